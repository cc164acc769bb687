/*
 * Lists and edits the saved rules from the command line. Each command first reads config.json
 * directly through savedConfig and checks its request against that copy; an editing command then
 * calls edit, which opens a ConfigStore on the same folder, applies one change and compares the
 * file with the result. Two kinds of failure are kept apart: UsageError for malformed arguments,
 * which leaves this code uncaught, and Refusal for a well-formed request that cannot be met, which
 * guarded turns into a message and status 1. Rules are numbered from 1 for the user and indexed
 * from 0 inside.
 */
#include "app/cli/ArgParser.h"
#include "app/cli/Commands.h"
#include "app/cli/ConfigPath.h"
#include "core/config/ConfigJson.h"
#include "core/model/Enums.h"
#include "core/rules/RegexCache.h"
#include "core/text/Printable.h"
#include "platform/linux/LinuxAppRegistry.h"
#include "services/store/ConfigFile.h"
#include "services/store/ConfigStore.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>

namespace fw::cli {

namespace {

// Refused before anything is written: the message and exit status 1.
struct Refusal {
    std::string message;
};

std::filesystem::path configFolder(const ArgParser& parser) {
    if (const auto named = parser.value("--config-dir")) return *named;
    // The default path names the file itself, while the store and savedConfig take its folder.
    return defaultConfigPath().parent_path();
}

// The configuration as saved, or a refusal when config.json exists but does not read: editing
// it through the store would set the user's file aside.
AppConfig savedConfig(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kConfigFileName;
    const ConfigFileBytes onDisk = readConfigFileBytes(file);
    // A missing file is not an error: the command goes on with a default AppConfig. Only a file
    // that exists but cannot be read or parsed is refused.
    if (!onDisk.exists) return AppConfig{};
    if (!onDisk.bytes) throw Refusal{file.string() + ": " + std::strerror(onDisk.error)};
    ConfigReadResult read = readConfig(*onDisk.bytes);
    if (!read) throw Refusal{file.string() + " does not read (" + read.error + "); nothing was changed"};
    return std::move(*read.config);
}

// Runs `change` on a store over `folder` (no browser scan, so entries stay as saved) and checks
// that the result reached the disk.
void edit(const std::filesystem::path& folder, const std::function<void(ConfigStore&)>& change) {
    ConfigStore store(QString::fromStdString(folder.string()), StoreServices{});
    // This has to be a copy, because the change alters the configuration held by the store and the
    // two are compared afterwards.
    const AppConfig before = store.config();
    change(store);
    // Nothing to write when the rule already was as asked.
    if (store.config() == before) return;
    const ConfigFileBytes onDisk = readConfigFileBytes(folder / kConfigFileName);
    // The bytes are optional: if the file cannot be read back, the empty optional differs from the
    // expected text, so that case is refused too.
    if (onDisk.bytes != writeConfig(store.config()))
        throw Refusal{"could not save " + (folder / kConfigFileName).string()};
}

// A rule's 1-based number as typed, checked against the list.
std::size_t ruleNumber(const std::string& text, std::size_t count, std::size_t limit) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Checking the end as well as the error rejects trailing text: "2x" parses as 2 but stops at
    // the x. Empty text, a leading minus sign and a number too large for size_t fail in from_chars
    // itself.
    if (error != std::errc() || end != text.data() + text.size())
        throw UsageError{"rule numbers are whole numbers from 1, not \"" + text + "\""};
    // The limit is the highest number accepted, and the count is how many rules exist. With 3
    // rules, add passes a limit of 4, so 4 is accepted and 5 is answered with "1 to 3 (4 to add at
    // the end)". The other commands pass the count as the limit, so with no rules even 1 is
    // refused.
    if (number < 1 || number > limit) {
        if (count == 0) throw Refusal{"there are no rules, so there is no rule " + text};
        throw Refusal{"there is no rule " + text + "; the rules are numbered 1 to " + std::to_string(count) +
                      (limit > count ? " (" + std::to_string(limit) + " to add at the end)" : "")};
    }
    return number;
}

// Builds one line from raw configuration text, so callers pass it through printable before writing
// it out. The configuration is needed to turn the target id into an entry's name; a rule whose
// target is not found is still described, by id.
std::string describe(const AppConfig& config, const Rule& rule) {
    std::string line = std::string(storedString(rule.kind)) + " " + rule.pattern + " \u2192 ";
    if (const Entry* target = findEntry(config, rule.targetID))
        line += target->fullName() + " (" + rule.targetID + ")";
    else
        line += rule.targetID + " (no such entry)";
    if (rule.sourceApp) line += ", only from " + rule.sourceApp->name + " (" + rule.sourceApp->bundleID + ")";
    if (!rule.isEnabled) line += ", disabled";
    return line;
}

void printList(const AppConfig& config, std::ostream& out) {
    if (config.rules.empty()) out << "No rules.\n";
    for (std::size_t i = 0; i < config.rules.size(); ++i)
        out << i + 1 << ". " << printable(describe(config, config.rules[i])) << '\n';
}

// Runs one rules command, turning refusals into a message and exit status 1.
int guarded(Io& io, const std::function<int()>& body) {
    // Only Refusal is caught. A UsageError thrown inside the body, such as one from ruleNumber,
    // passes through to the caller of the command.
    try {
        return body();
    } catch (const Refusal& refusal) {
        io.err << "forkwright: " << printable(refusal.message) << '\n';
        return 1;
    }
}

int list(const Args& args, Io& io) {
    const ArgParser parser(args, {"--json"}, {"--config-dir"});
    parser.expectPositionals(0, 0);
    return guarded(io, [&] {
        // Listing reads the file directly and builds no store, so it writes nothing.
        const AppConfig config = savedConfig(configFolder(parser));
        if (parser.has("--json")) {
            nlohmann::json rules = nlohmann::json::array();
            for (const Rule& rule : config.rules) rules.push_back(toJson(rule));
            io.out << dumpJson({{"rules", rules}}) << '\n';
        } else {
            printList(config, io.out);
        }
        return 0;
    });
}

// Runs before guarded, so both a missing and an unknown kind are reported as usage errors before
// the configuration is read.
RuleKind ruleKind(const std::optional<std::string>& text) {
    if (!text) throw UsageError{"--match domain|exact|contains|regex is required"};
    if (const auto kind = parseStored<RuleKind>(*text)) return *kind;
    throw UsageError{"--match takes domain, exact, contains or regex, not \"" + *text + "\""};
}

std::string appName(const std::string& id) {
    LinuxAppRegistry apps;
    // An application that is not found, or that has no name, is shown by its id, so the result is
    // empty only if the id is.
    if (const auto app = apps.find(id); app && !app->name.empty()) return app->name;
    return id;
}

int add(const Args& args, Io& io) {
    const ArgParser parser(args, {}, {"--match", "--open", "--from", "--at", "--config-dir"});
    parser.expectPositionals(1, 1);
    const RuleKind kind = ruleKind(parser.value("--match"));
    const auto target = parser.value("--open");
    if (!target) throw UsageError{"--open ENTRY_ID is required"};
    return guarded(io, [&] {
        const std::filesystem::path folder = configFolder(parser);
        const AppConfig config = savedConfig(folder);

        Rule rule;
        rule.id = Uuid::random();
        rule.kind = kind;
        // Normalizing depends on the kind. The emptiness and regex checks below look at the
        // normalized pattern because that is the form stored in the rule.
        rule.pattern = Rule::normalized(parser.positionals().front(), kind);
        rule.targetID = *target;
        if (rule.pattern.empty()) throw Refusal{"the pattern is empty"};
        if (kind == RuleKind::regex && !RegexCache::isValid(rule.pattern))
            throw Refusal{"the regular expression " + rule.pattern + " does not compile"};
        const Entry* entry = findEntry(config, *target);
        if (!entry)
            throw Refusal{"no entry has the id " + *target + "; `forkwright rescan` lists the entries"};
        // A removed entry can still be found by id, so finding it is not enough to accept it as a
        // target.
        if (entry->isRemoved())
            throw Refusal{entry->fullName() + " (" + *target +
                          ") was removed; restore it in the settings before sending links to it"};
        if (const auto from = parser.value("--from")) rule.sourceApp = SourceApp{*from, appName(*from)};

        // Without --at the index is the list's size, which means the end. With 3 rules that is
        // index 3, reported as rule 4, while --at 1 gives index 0.
        std::size_t at = config.rules.size();
        if (const auto number = parser.value("--at"))
            at = ruleNumber(*number, config.rules.size(), config.rules.size() + 1) - 1;
        // Everything that can be refused about the rule has been checked by now, so a bad request
        // never reaches the store.
        edit(folder, [&](ConfigStore& store) { store.addRule(rule, at); });
        io.out << "Added rule " << at + 1 << ": " << printable(describe(config, rule)) << '\n';
        return 0;
    });
}

// remove, enable and disable: one rule by number.
Command oneRule(const std::string& verb, const std::string& summary,
                std::function<void(ConfigStore&, const Rule&)> change) {
    // The verb and the change are captured by value because the returned Command outlives this
    // call and its parameters.
    return {"rules " + verb, "N [--config-dir DIR]", summary, [verb, change](const Args& args, Io& io) {
                const ArgParser parser(args, {}, {"--config-dir"});
                parser.expectPositionals(1, 1);
                return guarded(io, [&] {
                    const std::filesystem::path folder = configFolder(parser);
                    const AppConfig config = savedConfig(folder);
                    const std::size_t count = config.rules.size();
                    const std::size_t number = ruleNumber(parser.positionals().front(), count, count);
                    // Refers to this function's own copy of the configuration, not to the store's
                    // list, so it stays valid for the message after the store has deleted its
                    // rule.
                    const Rule& rule = config.rules[number - 1];
                    edit(folder, [&](ConfigStore& store) { change(store, rule); });
                    io.out << (verb == "remove"   ? "Removed"
                               : verb == "enable" ? "Enabled"
                                                  : "Disabled")
                           << " rule " << number << ": " << printable(describe(config, rule)) << '\n';
                    return 0;
                });
            }};
}

int move(const Args& args, Io& io) {
    const ArgParser parser(args, {}, {"--to", "--config-dir"});
    parser.expectPositionals(1, 1);
    const auto to = parser.value("--to");
    if (!to) throw UsageError{"--to M is required"};
    return guarded(io, [&] {
        const std::filesystem::path folder = configFolder(parser);
        const AppConfig config = savedConfig(folder);
        const std::size_t count = config.rules.size();
        const std::size_t from = ruleNumber(parser.positionals().front(), count, count);
        // The limit is the count, not one more as in add, because moving does not lengthen the
        // list: with 3 rules the last place is 3.
        const std::size_t target = ruleNumber(*to, count, count);
        const Rule& rule = config.rules[from - 1];
        // The target is the 0-based place, so "--to 3" passes 2. The rule is named by its id,
        // which does not depend on its position.
        edit(folder, [&](ConfigStore& store) { store.moveRuleTo(rule.id, target - 1); });
        io.out << "Moved rule " << from << " to " << target << ": " << printable(describe(config, rule))
               << '\n';
        return 0;
    });
}

} // namespace

// The verb given to oneRule forms the command's name and also selects the word printed afterwards;
// a verb other than "remove" or "enable" prints "Disabled".
std::vector<Command> rulesCommands() {
    return {
        {"rules list", "[--json] [--config-dir DIR]", "List the rules in the order they are tried", list},
        {"rules add",
         "PATTERN --match domain|exact|contains|regex --open ENTRY_ID [--from APP_ID] [--at N] [--config-dir "
         "DIR]",
         "Add a rule sending matching links to an entry (last, or at number N); --from limits it to links "
         "clicked in one application",
         add},
        oneRule("remove", "Delete rule N",
                [](ConfigStore& store, const Rule& rule) { store.removeRule(rule.id); }),
        {"rules move", "N --to M [--config-dir DIR]", "Move rule N so that it becomes rule M", move},
        oneRule("enable", "Turn rule N on",
                [](ConfigStore& store, const Rule& rule) { store.setRuleEnabled(rule.id, true); }),
        oneRule("disable", "Turn rule N off; it stays in the list",
                [](ConfigStore& store, const Rule& rule) { store.setRuleEnabled(rule.id, false); }),
    };
}

} // namespace fw::cli
