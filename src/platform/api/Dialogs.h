#pragma once

#include <optional>
#include <string>

namespace fw {

// Modal choices the user makes in a system dialog. Each brings the program to the front first
// and blocks until the dialog closes.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Lets the user choose one application (a desktop entry). The chosen desktop file's path,
    // or none when the user cancelled.
    virtual std::optional<std::string> chooseApplication() = 0;

    // Lets the user choose one existing file, starting in `folder` (hidden files shown, as the
    // wanted file may sit in a hidden folder), with `message` telling what to choose. Its path,
    // or none when the user cancelled.
    virtual std::optional<std::string> chooseFile(const std::string& folder, const std::string& message) = 0;

    // Lets the user choose one image file. Its path, or none when the user cancelled.
    virtual std::optional<std::string> chooseImage() = 0;
};

} // namespace fw
