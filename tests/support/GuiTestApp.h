#pragma once

#include "gui/theme/Fonts.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace fw::test {

// The offscreen platform's screens, in its configuration file's form; read when the application
// is made. One desktop screen roomy enough for every window's first size unless a test program
// sets others first.
inline QByteArray& offscreenScreens() {
    static QByteArray screens = R"([{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1200}])";
    return screens;
}

// One application for the whole test program, made before any widget. It is never destroyed:
// tearing it down among the other static objects at exit crashes.
inline QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "forkwright_gui_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The platform reads its configuration while the application is made.
        QString config;
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
            config = QDir::temp().filePath(QStringLiteral("fw-offscreen-%1.json").arg(getpid()));
            QFile file(config);
            if (file.open(QIODevice::WriteOnly)) {
                file.write("{\"screens\": " + offscreenScreens() + "}");
                qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
            }
        }
        auto* made = new QApplication(argc, argv);
        if (!config.isEmpty()) QFile::remove(config);
        return made;
    }();
    static const bool fonts = Fonts::load();
    (void)fonts;
    return *app;
}

} // namespace fw::test
