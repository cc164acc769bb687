#pragma once

#include "gui/theme/Fonts.h"

#include <QApplication>

namespace fw::test {

// One application for the whole test program, made before any widget. It is never destroyed:
// tearing it down among the other static objects at exit crashes.
inline QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "forkwright_gui_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    static const bool fonts = Fonts::load();
    (void)fonts;
    return *app;
}

} // namespace fw::test
