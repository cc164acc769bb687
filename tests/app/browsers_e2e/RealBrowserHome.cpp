/*
 * Runs programs with a time limit and sets up a throwaway home for browser tests. The constructor
 * creates the folders, environment points HOME and the XDG variables at them, and
 * installDesktopEntry fills the applications folder that those variables name. A process started
 * through runProcess with that environment therefore sees only the entries a test has installed.
 */
#include "RealBrowserHome.h"

#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fw::test {

namespace fs = std::filesystem;

ProcessResult runProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                         int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    ProcessResult result;
    // On this path the result keeps its defaults: not finished, exit code -1.
    if (!process.waitForStarted(10000)) {
        result.err = "could not start " + program.toStdString();
        return result;
    }
    // A program that reads standard input gets end of file instead of waiting until the timeout.
    process.closeWriteChannel();
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        // Waits for the killed process to end, so its exit status and remaining output can be
        // read.
        process.waitForFinished(5000);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

RealBrowserHome::RealBrowserHome() {
    // QTemporaryDir creates its folder for the owner alone; another user needs the execute bit to
    // pass through.
    fs::permissions(root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(home());
    fs::create_directories(dataHome() + "/applications");
    fs::create_directories(root() + "/data-dirs");
}

QProcessEnvironment RealBrowserHome::environment() const {
    // Starts empty, so nothing is inherited from the test's own environment except PATH below.
    QProcessEnvironment env;
    env.insert("HOME", QString::fromStdString(home()));
    env.insert("PATH", qEnvironmentVariable("PATH", "/usr/local/bin:/usr/bin:/bin"));
    env.insert("XDG_DATA_HOME", QString::fromStdString(dataHome()));
    env.insert("XDG_DATA_DIRS", QString::fromStdString(root() + "/data-dirs"));
    env.insert("LANG", "C.UTF-8");
    return env;
}

std::string RealBrowserHome::installDesktopEntry(const std::string& id, const std::string& program) const {
    const std::string target = dataHome() + "/applications/" + id + ".desktop";
    const std::string system = "/usr/share/applications/" + id + ".desktop";
    std::error_code error;
    // With the error code a missing system entry returns false instead of throwing, which leads to
    // the minimal entry.
    if (!fs::copy_file(system, target, fs::copy_options::overwrite_existing, error)) {
        std::ofstream(target) << "[Desktop Entry]\nType=Application\nName=" << id << "\nExec=" << program
                              << " %U\nMimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n";
    }
    return target;
}

QString forkwrightProgram() {
    // This test lives in <build>/tests/app/browsers_e2e; FW_BINARY_DIR names <build> when set.
    const char* binary = std::getenv("FW_BINARY_DIR");
    // An empty variable counts as unset. Otherwise /b/tests/app/browsers_e2e/test loses its file
    // name and three folders, leaving /b, and the result is /b/src/app/forkwright.
    const fs::path build =
        binary && *binary ? fs::path(binary) : fs::read_symlink("/proc/self/exe").parent_path() / "../../..";
    return QString::fromStdString((build / "src/app/forkwright").lexically_normal().string());
}

} // namespace fw::test
