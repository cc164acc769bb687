#pragma once

#include "platform/api/Platform.h"
#include "platform/linux/LinuxAppRegistry.h"
#include "platform/linux/LinuxClipboard.h"
#include "platform/linux/LinuxDefaultHandler.h"
#include "platform/linux/LinuxDialogs.h"
#include "platform/linux/LinuxWorkspace.h"

#include <memory>

namespace fw {

// The freedesktop implementation of the whole platform: GIO for applications and handlers,
// X11 for windows, pointer and keys, Qt for dialogs and the clipboard.
class LinuxPlatform final : public Platform {
public:
    LinuxPlatform();
    ~LinuxPlatform() override;

    AppRegistry& apps() override { return apps_; }
    DefaultHandler& defaultHandler() override { return defaultHandler_; }
    Workspace& workspace() override { return workspace_; }
    Dialogs& dialogs() override { return dialogs_; }
    Clipboard& clipboard() override { return clipboard_; }
    // Asks the session bus's settings portal on first use.
    ColorScheme& colorScheme() override;

private:
    LinuxAppRegistry apps_;
    LinuxDefaultHandler defaultHandler_;
    LinuxWorkspace workspace_;
    LinuxDialogs dialogs_;
    LinuxClipboard clipboard_;
    std::unique_ptr<ColorScheme> colorScheme_;
};

} // namespace fw
