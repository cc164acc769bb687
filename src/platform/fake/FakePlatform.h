/*
 * Exposes the fakes it owns through the platform interface by reference, so a value a test writes
 * into a member is what the code under test meets at its next call.
 */
#pragma once

#include "platform/api/Platform.h"
#include "platform/fake/FakeAppRegistry.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeColorScheme.h"
#include "platform/fake/FakeDefaultHandler.h"
#include "platform/fake/FakeDialogs.h"
#include "platform/fake/FakeWorkspace.h"

namespace fw {

// The whole platform, scripted: every part is a fake that tests set up and inspect.
class FakePlatform final : public Platform {
public:
    AppRegistry& apps() override { return appRegistry; }
    DefaultHandler& defaultHandler() override { return handler; }
    Workspace& workspace() override { return fakeWorkspace; }
    Dialogs& dialogs() override { return fakeDialogs; }
    Clipboard& clipboard() override { return fakeClipboard; }
    ColorScheme& colorScheme() override { return fakeColorScheme; }

    // Held by value: references obtained through the accessors are valid just as long as this
    // object lives.
    FakeAppRegistry appRegistry;
    FakeDefaultHandler handler;
    FakeWorkspace fakeWorkspace;
    FakeDialogs fakeDialogs;
    FakeClipboard fakeClipboard;
    FakeColorScheme fakeColorScheme;
};

} // namespace fw
