#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fw {

// The argument that marks a start by the session's autostart.
inline constexpr const char* atLoginArgument = "--at-login";

// The autostart entry made from the installed desktop entry `installed` (empty when none is
// installed; a minimal entry running `program` is made then). Only the keys Forkwright owns in
// the main group change: Exec gains --at-login after the program, the entry is not hidden and
// the session's autostart switch is on, and D-Bus activation is dropped so the session runs
// Exec with its argument. Everything else is kept as written.
QByteArray autostartEntry(const QByteArray& installed, const QString& program);

// Whether an autostart entry's text starts Forkwright at login: an Exec carrying --at-login,
// not hidden and not switched off.
bool autostartEntryEnabled(const QByteArray& entry);

// Whether a start carried --at-login.
bool launchedAtLogin(const QStringList& arguments);

// Whether the desktop entry's text runs `program`: the first word of its Exec, looked up on
// $PATH when it is a bare name, is the same file (links followed). This is what makes a program
// installed, wherever its prefix; a build folder has no entry that runs it.
bool entryRunsProgram(const QByteArray& entry, const QString& program);

} // namespace fw
