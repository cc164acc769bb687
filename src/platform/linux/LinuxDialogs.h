#pragma once

#include "platform/api/Dialogs.h"

namespace fw {

class AppRegistry;

// Qt dialogs: an application chooser listing the installed desktop entries by name and icon
// (with a file dialog for entries elsewhere), and an image file dialog.
class LinuxDialogs final : public Dialogs {
public:
    explicit LinuxDialogs(AppRegistry& apps)
        : apps_(apps) {}

    std::optional<std::string> chooseApplication() override;
    std::optional<std::string> chooseImage() override;
    std::optional<std::string> chooseFile(const std::string& folder, const std::string& message) override;

private:
    AppRegistry& apps_;
};

} // namespace fw
