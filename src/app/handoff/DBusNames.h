#pragma once

namespace fw::handoff {

// Forkwright's well-known name on the session bus, and where its freedesktop Application
// interface lives (the object path the desktop derives from the name).
inline constexpr const char* busName = "app.forkwright.Forkwright";
inline constexpr const char* objectPath = "/app/forkwright/Forkwright";
inline constexpr const char* applicationInterface = "org.freedesktop.Application";

// Actions of ActivateAction.
inline constexpr const char* settingsAction = "settings";
inline constexpr const char* testLinkAction = "test-link";

} // namespace fw::handoff
