#pragma once

namespace fw {

class AppRegistry;
class DefaultHandler;
class Workspace;
class Dialogs;
class Clipboard;
class ColorScheme;

// Everything the system offers, behind one interface so a second operating system can be
// added beside Linux and tests can run headless with a scripted fake. Services take the
// parts they need; the application assembles the whole.
class Platform {
public:
    virtual ~Platform();

    // Installed applications (desktop entries) and the ones that open web links.
    virtual AppRegistry& apps() = 0;
    // The system's default handler of URL schemes.
    virtual DefaultHandler& defaultHandler() = 0;
    // Launching, running applications, windows, pointer, screens, modifier keys, icons.
    virtual Workspace& workspace() = 0;
    // Choosing an application or an image file.
    virtual Dialogs& dialogs() = 0;
    virtual Clipboard& clipboard() = 0;
    // The desktop's light or dark choice.
    virtual ColorScheme& colorScheme() = 0;
};

} // namespace fw
