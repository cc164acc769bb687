/*
 * Checks when the make-default option counts as a command of its own, and what that command
 * returns and prints. A fake handler stands for the desktop, so success and refusal can both be
 * played without changing real defaults.
 */
#include "app/shell/MakeDefaultCommand.h"

#include "app/shell/StartOptions.h"
#include "platform/fake/FakeDefaultHandler.h"

#include <gtest/gtest.h>
#include <sstream>

namespace fw {
namespace {

TEST(StartOptions, OnlyMakeDefaultOnItsOwnIsACommand) {
    const struct {
        std::vector<std::string> args;
        bool command;
    } rows[] = {{{"--make-default"}, true},
                {{}, false},
                {{"--settings"}, false},
                {{"--make-default", "--settings"}, false},
                {{"--make-default", "https://example.org/"}, false},
                {{"--at-login", "--make-default"}, false},
                {{"--dbus-service", "--make-default"}, false}};
    for (const auto& row : rows) {
        StartOptions options;
        std::string error;
        // Every row parses without error; a combination is still valid input and merely stops
        // being a command.
        ASSERT_TRUE(StartOptions::parse(row.args, options, error));
        EXPECT_EQ(options.isCommand(), row.command) << ::testing::PrintToString(row.args);
    }
}

TEST(MakeDefaultCommand, AnswersWithAStatus) {
    FakeDefaultHandler handler;
    handler.handlers["https"] = {"firefox-esr", "Firefox ESR"};
    handler.names["app.forkwright.Forkwright"] = "Forkwright";
    std::ostringstream err;
    EXPECT_EQ(runMakeDefaultCommand(handler, err), 0);
    EXPECT_EQ(err.str(), "");
    // Both schemes must change hands, although only https had a handler at the outset.
    EXPECT_EQ(handler.handlers["http"].desktopId, "app.forkwright.Forkwright");
    EXPECT_EQ(handler.handlers["https"].desktopId, "app.forkwright.Forkwright");

    FakeDefaultHandler refusing;
    refusing.handlers["https"] = {"firefox-esr", "Firefox ESR"};
    // With both schemes refused, Firefox ESR keeps https. The status becomes 1 and the message
    // names that remaining handler by its display name, not its desktop id.
    refusing.refusedSchemes = {"http", "https"};
    std::ostringstream refused;
    EXPECT_EQ(runMakeDefaultCommand(refusing, refused), 1);
    EXPECT_EQ(refused.str(), "forkwright: Forkwright could not be made the default web browser; Firefox ESR "
                             "still handles links\n");
}

} // namespace
} // namespace fw
