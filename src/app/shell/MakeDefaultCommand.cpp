/*
 * Asks to become the default browser, then reads the setting back to choose the exit status.
 */
#include "app/shell/MakeDefaultCommand.h"

#include "services/defaultbrowser/DefaultBrowser.h"

namespace fw {

int runMakeDefaultCommand(DefaultHandler& handler, std::ostream& err) {
    DefaultBrowser browser(handler);
    browser.makeDefault();
    if (browser.isDefault()) return 0;
    err << "forkwright: Forkwright could not be made the default web browser";
    // The current handler is named only when one is known.
    if (const auto& name = browser.currentName())
        err << "; " << name->toStdString() << " still handles links";
    err << "\n";
    return 1;
}

} // namespace fw
