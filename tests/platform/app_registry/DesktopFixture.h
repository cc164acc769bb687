#pragma once

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fw::test {

// Sets an environment variable for the lifetime of the object and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> old_;
};

// Writes `content` to `path`, creating the folders on the way.
inline void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A desktop entry for an application that opens `mimeTypes` (";"-separated) and runs `exec`.
inline std::string desktopEntry(const std::string& name, const std::string& mimeTypes,
                                const std::string& extra = {}, const std::string& exec = "true %U") {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\nMimeType=" + mimeTypes +
           "\n" + extra;
}

inline const std::string kWebTypes = "text/html;x-scheme-handler/http;x-scheme-handler/https;";

// A temporary home with its own XDG data folders: `dataHome` (XDG_DATA_HOME) and `dataDir`
// (the only folder of XDG_DATA_DIRS), both empty at the start.
class DesktopFixture {
public:
    DesktopFixture()
        : home_(root("home"))
        , dataHome_(root("data-home"))
        , dataDir_(root("data-dir"))
        , homeEnv_("HOME", home_)
        , dataHomeEnv_("XDG_DATA_HOME", dataHome_)
        , dataDirsEnv_("XDG_DATA_DIRS", dataDir_)
        , configHomeEnv_("XDG_CONFIG_HOME", std::nullopt) {
        std::filesystem::create_directories(home_);
    }

    const std::string& home() const { return home_; }
    const std::string& dataHome() const { return dataHome_; }
    const std::string& dataDir() const { return dataDir_; }

    // Writes <dataHome>/applications/<relative>.
    std::string addHomeEntry(const std::string& relative, const std::string& content) const {
        return add(dataHome_, relative, content);
    }
    // Writes <dataDir>/applications/<relative>.
    std::string addSystemEntry(const std::string& relative, const std::string& content) const {
        return add(dataDir_, relative, content);
    }
    // Writes <home>/<relative>.
    std::string addHomeFile(const std::string& relative, const std::string& content) const {
        const std::string path = home_ + "/" + relative;
        writeFile(path, content);
        return path;
    }

private:
    std::string root(const char* name) const { return dir_.path().toStdString() + "/" + name; }
    static std::string add(const std::string& base, const std::string& relative, const std::string& content) {
        const std::string path = base + "/applications/" + relative;
        writeFile(path, content);
        return path;
    }

    QTemporaryDir dir_;
    std::string home_;
    std::string dataHome_;
    std::string dataDir_;
    ScopedEnv homeEnv_;
    ScopedEnv dataHomeEnv_;
    ScopedEnv dataDirsEnv_;
    ScopedEnv configHomeEnv_;
};

} // namespace fw::test
