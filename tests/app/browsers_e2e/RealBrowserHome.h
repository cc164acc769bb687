#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace fw::test {

struct ProcessResult {
    int exitCode = -1;
    bool finished = false;
    std::string out;
    std::string err;
};

// Runs `program` with `args` in `env`, waiting at most `timeoutMs`; a process still running
// then is killed and reported as not finished.
ProcessResult runProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                         int timeoutMs);

// A temporary home with its own XDG data folders, world-traversable so another user can be
// given a home inside it. Desktop entries go to <root>/data-home/applications; XDG_DATA_DIRS
// names an empty folder, so only those entries count.
class RealBrowserHome {
public:
    RealBrowserHome();

    bool valid() const { return dir_.isValid(); }
    std::string root() const { return dir_.path().toStdString(); }
    std::string home() const { return root() + "/home"; }
    std::string dataHome() const { return root() + "/data-home"; }

    // The environment browsers and forkwright run in: this home, no XDG_CONFIG_HOME, no display.
    QProcessEnvironment environment() const;

    // Copies the system's desktop entry `id` (or writes a minimal one) into the data home and
    // returns its path there.
    std::string installDesktopEntry(const std::string& id, const std::string& program) const;

private:
    QTemporaryDir dir_;
};

// The path of the built forkwright program.
QString forkwrightProgram();

} // namespace fw::test
