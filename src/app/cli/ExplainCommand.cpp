/*
 * Implements "explain": it sends one link through LinkIntake with a fixed configuration and a
 * presenter that records calls instead of acting on them. The routing result and the recorded
 * calls together give the decision, printed as sentences or as JSON. The intake has to run first,
 * since the presenter's fields are empty until then. In text form, notes follow about the links
 * involved and about rules that matched but were passed over.
 */
#include "app/cli/ArgParser.h"
#include "app/cli/Commands.h"
#include "app/cli/ConfigPath.h"
#include "core/config/ConfigJson.h"
#include "core/intake/LinkIntake.h"
#include "core/links/LinkWrappers.h"
#include "core/links/OutgoingLink.h"
#include "core/text/Printable.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fw::cli {

namespace {

// The configuration as read from the file, unchanging for the one link explained.
class FixedConfig : public RoutingConfig {
public:
    // Keeps its own configuration, so the reference that config() returns is valid as long as this
    // object lives.
    explicit FixedConfig(AppConfig config)
        : config_(std::move(config)) {}

    const AppConfig& config() const override { return config_; }
    std::optional<Entry> entry(const std::string& id) const override {
        if (const Entry* found = findEntry(config_, id)) return *found;
        return std::nullopt;
    }

private:
    AppConfig config_;
};

// Notes what routing asks for instead of showing or launching anything.
class RecordingPresenter : public LinkPresenter {
public:
    void present(const IncomingLink&, const std::optional<std::string>& preselectedID,
                 const std::optional<std::string>&) override {
        shown = true;
        preselected = preselectedID;
    }
    void open(const IncomingLink&, const Entry& entry, bool) override { opened = entry; }

    // All three start out empty. If they are still so after an accepted link, routing neither
    // showed the picker nor opened an entry.
    bool shown = false;
    std::optional<std::string> preselected;
    std::optional<Entry> opened;
};

// Falls back to the bare id when the configuration has no such entry.
std::string entryTitle(const AppConfig& config, const std::string& id) {
    const Entry* found = findEntry(config, id);
    return printable(found ? found->fullName() : id);
}

// The order of the tests matters: no result means the link was refused, and a result without a
// match means the picker. Only with a match do the presenter's notes tell opening, preselecting
// and dropping apart.
std::string explanation(const std::optional<RouteResult>& result, const RecordingPresenter& presenter,
                        const AppConfig& config, bool optionHeld) {
    if (!result) return "The link is not an http, https or file link. Forkwright ignores it.";
    if (!result->match) {
        if (optionHeld) return "Alt is held, so rules are skipped. The picker will show.";
        return "No rule matches. The picker will show.";
    }
    // Rules are numbered from 1 for people, so index 2 reads "Rule 3"; the JSON keeps the index
    // from 0.
    const std::string rule = "Rule " + std::to_string(result->match->index + 1) + " matches. ";
    if (presenter.opened)
        return rule + "Opens in " + printable(presenter.opened->fullName()) + " without showing the picker.";
    if (presenter.preselected)
        return rule + "The picker shows with " + entryTitle(config, *presenter.preselected) + " selected.";
    return rule + "Its browser is no longer listed, so the link is dropped.";
}

// Rules before the deciding one (all rules when none decided) that match the link but were passed
// over because their browser is gone: the usual reason a rule seems not to work.
std::string passedOver(const std::optional<RouteResult>& result, const AppConfig& config,
                       const LinkSource& source, const std::string& url, bool optionHeld) {
    // A refused link was never matched against the rules, and with Alt held the rules were
    // skipped, so nothing was passed over.
    if (!result || optionHeld) return {};
    // The deciding rule itself is left out: with a match at index 2, only the rules shown as 1 and
    // 2 are looked at.
    const std::size_t end = result->match ? result->match->index : config.rules.size();
    std::string notes;
    for (std::size_t i = 0; i < end; ++i) {
        const Rule& rule = config.rules[i];
        if (!rule.matches(url, source.bundleID())) continue;
        const std::string wouldMatch = "Rule " + std::to_string(i + 1) + " would match, but ";
        // The disk is not checked here. That an earlier matching rule did not decide is taken to
        // mean its target is gone, and this lookup only tells an uninstalled browser from one no
        // longer listed.
        if (const Entry* target = findEntry(config, rule.targetID))
            notes += wouldMatch + printable(target->fullName()) + " is not installed (" +
                     printable(target->appPath) + " is missing).\n";
        else
            notes += wouldMatch + "its browser is no longer listed.\n";
    }
    return notes;
}

// The link as clicked, what the rules also saw behind a wrapper, and what a browser would be given;
// said only when the last two are not simply the clicked link.
std::string linkLines(const OutgoingLink& link) {
    // For a plain link that opens as clicked, these lines would repeat the same address.
    if (!link.destination && link.opened == link.clicked) return {};
    std::string lines = "Link as clicked: " + printable(link.clicked) + "\n";
    if (link.destination) {
        const auto wrapper = LinkWrappers::wrapperName(link.clicked);
        lines += "Destination behind " + std::string(wrapper.value_or("the link wrapper")) + ": " +
                 printable(*link.destination) + "\n";
    }
    return lines + "Link opened: " + printable(link.opened) + "\n";
}

nlohmann::json explanationJson(const std::optional<RouteResult>& result, const RecordingPresenter& presenter,
                               const OutgoingLink& link) {
    // Every key is present from the start, so readers of the JSON find the same keys for each
    // outcome. A refused link keeps the nulls, with `accepted` false and only `link` filled in.
    nlohmann::json out = {{"accepted", result.has_value()},
                          {"decision", nullptr},
                          {"destination", nullptr},
                          {"entryID", nullptr},
                          {"link", link.clicked},
                          {"opens", nullptr},
                          {"ruleIndex", nullptr}};
    if (!result) return out;
    if (link.destination) out["destination"] = *link.destination;
    out["opens"] = link.opened;
    // A dropped link reaches neither branch: `decision` stays null while `ruleIndex` still names
    // the rule that matched.
    if (presenter.opened) {
        out["decision"] = "openEntry";
        out["entryID"] = presenter.opened->id;
    } else if (presenter.shown) {
        out["decision"] = "showPicker";
        if (presenter.preselected) out["entryID"] = *presenter.preselected;
    }
    if (result->match) out["ruleIndex"] = result->match->index;
    return out;
}

int explain(const Args& args, Io& io) {
    const ArgParser parser(args, {"--option", "--json"}, {"--from", "--config"});
    parser.expectPositionals(1, 1);
    const LoadedConfig loaded = loadConfig(parser.value("--config"));
    if (!loaded.config) {
        io.err << loaded.error << '\n';
        return 1;
    }

    LinkSource source;
    // Only an id is known on the command line, so it fills both fields of the source application.
    if (const auto from = parser.value("--from")) source.app = SourceApp{*from, *from};
    const bool optionHeld = parser.has("--option");

    // The same intake a delivered link goes through, with a presenter that only takes notes.
    const FixedConfig config(*loaded.config);
    RecordingPresenter presenter;
    LinkIntake intake(config, presenter);
    const std::string& url = parser.positionals().front();
    // One link goes in, so the first result is the one that belongs to it. An empty result is a
    // refused link, which is still a successful explanation with status 0.
    const auto result = intake.open({url}, source, optionHeld).front();
    const OutgoingLink link = outgoingLink(url, loaded.config->linkOptions());

    // The JSON is written on one line. The replace handler matters because dump throws by default
    // on invalid UTF-8, which an argument may contain.
    if (parser.has("--json"))
        io.out << explanationJson(result, presenter, link)
                      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
               << '\n';
    else
        io.out << explanation(result, presenter, *loaded.config, optionHeld) << '\n'
               << (result ? linkLines(link) : std::string())
               << passedOver(result, *loaded.config, source, url, optionHeld);
    return 0;
}

} // namespace

Command explainCommand() {
    return {"explain", "URL [--from APP_ID] [--option] [--config FILE] [--json]",
            "Say how a link would be routed, without opening it: --from names the application it was "
            "clicked in, --option routes it as if Alt were held",
            explain};
}

} // namespace fw::cli
