/*
 * Decides how a link is opened from the entry's launch mode, its browser family and the wish for a
 * new window. Modes with a profile or flag become an argument list ending in the link; a plain
 * entry gets arguments or a script only when a new window is wanted, and is otherwise opened the
 * ordinary way. The display text is built alongside the arguments, not from them, so a change to
 * one needs the same change to the other.
 */
#include "core/launch/LaunchPlan.h"

#include <utility>

namespace fw {

namespace {

constexpr std::string_view kNewWindow = "--new-window";

std::string quotedForDisplay(std::string_view text) {
    // Display only: inner quotes are left as they are.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// Completes a plan that starts the application with `arguments` and the link.
LaunchPlan withArguments(const Entry& entry, std::vector<std::string> arguments, std::string_view url,
                         const std::string& fragment, const LaunchDisplay& display) {
    LaunchPlan plan;
    plan.kind = LaunchPlan::Kind::withArguments;
    // The link is added here, so callers pass only the options before it, and a `fragment` that
    // shows those same options.
    arguments.emplace_back(url);
    plan.arguments = std::move(arguments);
    if (display.form == LaunchDisplay::Form::macOS) {
        plan.display = "open -na " + quotedForDisplay(applicationName(entry.appPath)) + " --args " +
                       fragment + " " + std::string(url);
    } else {
        // `display.program` may hold several words and is used as it is; quoting it would turn
        // them into one.
        const std::string program =
            display.program.empty() ? shellQuoted(applicationName(entry.appPath)) : display.program;
        plan.display = program + " " + fragment + " " + std::string(url);
    }
    return plan;
}

LaunchPlan plainOpen(const Entry& entry, std::string_view url, const LaunchDisplay& display) {
    LaunchPlan plan;
    plan.kind = LaunchPlan::Kind::workspace;
    if (display.form == LaunchDisplay::Form::macOS) {
        plan.display = "open -a " + quotedForDisplay(applicationName(entry.appPath)) + " " + std::string(url);
    } else {
        plan.display = "gio launch " + shellQuoted(entry.appPath) + " " + std::string(url);
    }
    return plan;
}

} // namespace

std::string_view kindName(LaunchPlan::Kind kind) {
    switch (kind) {
    case LaunchPlan::Kind::workspace:
        return "workspace";
    case LaunchPlan::Kind::withArguments:
        return "withArguments";
    case LaunchPlan::Kind::safariScript:
        return "safariScript";
    }
    // Reached only by a value outside the enum.
    return "workspace";
}

LaunchPlan launchPlan(const Entry& entry, std::string_view url, bool newWindow,
                      const LaunchDisplay& display) {
    const std::string& payload = entry.launchMode.payload;
    // The leading space lets this be appended directly to a fragment, as in `-P "work"
    // --new-window`; without a new window it adds nothing.
    const std::string windowFragment = newWindow ? std::string(" ").append(kNewWindow) : std::string();
    switch (entry.launchMode.kind) {
    case LaunchMode::Kind::chromiumProfile: {
        // Option and directory form one argument. For "Profile 1" that is
        // --profile-directory=Profile 1, with the space inside, while the display shows
        // --profile-directory="Profile 1".
        std::vector<std::string> arguments{"--profile-directory=" + payload};
        if (newWindow) arguments.emplace_back(kNewWindow);
        return withArguments(entry, std::move(arguments), url,
                             "--profile-directory=" + quotedForDisplay(payload) + windowFragment, display);
    }
    case LaunchMode::Kind::firefoxProfile: {
        // Here option and profile name are two separate arguments, unlike the Chromium form.
        std::vector<std::string> arguments{"-P", payload};
        if (newWindow) arguments.emplace_back(kNewWindow);
        return withArguments(entry, std::move(arguments), url,
                             "-P " + quotedForDisplay(payload) + windowFragment, display);
    }
    case LaunchMode::Kind::firefoxProfileFolder: {
        std::vector<std::string> arguments{"--profile", payload};
        if (newWindow) arguments.emplace_back(kNewWindow);
        return withArguments(entry, std::move(arguments), url,
                             "--profile " + quotedForDisplay(payload) + windowFragment, display);
    }
    // The flag is the sole option passed, so `newWindow` has no effect in this mode.
    case LaunchMode::Kind::flag:
        return withArguments(entry, {payload}, url, payload, display);
    case LaunchMode::Kind::plain:
        break;
    }
    // Only plain entries get this far; the other modes have returned. A family not handled below
    // falls through to the ordinary open, even when a new window was asked for.
    if (newWindow && (entry.family == BrowserFamily::chromium || entry.family == BrowserFamily::firefox)) {
        return withArguments(entry, {std::string(kNewWindow)}, url, std::string(kNewWindow), display);
    }
    if (newWindow && entry.family == BrowserFamily::safari) {
        LaunchPlan plan;
        plan.kind = LaunchPlan::Kind::safariScript;
        plan.display = "osascript: make new Safari document with " + std::string(url);
        return plan;
    }
    return plainOpen(entry, url, display);
}

std::string applicationName(std::string_view appPath) {
    while (appPath.size() > 1 && appPath.back() == '/') appPath.remove_suffix(1);
    // "/Applications/Google Chrome.app/" has lost its last slash by now, so this leaves "Google
    // Chrome.app", and the next step "Google Chrome".
    if (const auto slash = appPath.rfind('/'); slash != std::string_view::npos)
        appPath.remove_prefix(slash + 1);
    // Only the last extension goes: "org.mozilla.firefox.desktop" gives "org.mozilla.firefox". A
    // dot in first place is part of the name, so ".app" stays whole.
    if (const auto dot = appPath.rfind('.'); dot != std::string_view::npos && dot > 0) {
        appPath = appPath.substr(0, dot);
    }
    return std::string(appPath);
}

std::string shellQuoted(std::string_view word) {
    constexpr std::string_view safe =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_@%+=:,./-";
    // An empty word must be written as '' or the shell would not see an argument at all.
    if (!word.empty() && word.find_first_not_of(safe) == std::string_view::npos) return std::string(word);
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
            // added and a new one opened: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

} // namespace fw
