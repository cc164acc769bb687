#include "app/handoff/HandoffRequest.h"

#include "app/handoff/LinkArgument.h"

#include <cctype>

namespace fw::handoff {

namespace {

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

bool hasUriScheme(const std::string& text) {
    if (text.empty() || !isAsciiAlpha(text[0])) return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') return true;
        if (!isAsciiAlpha(c) && !std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' &&
            c != '.')
            return false;
    }
    return false;
}

HandoffRequest classify(const std::vector<std::string>& args, const std::string& workingDirectory) {
    HandoffRequest request;
    if (args.empty()) {
        request.kind = HandoffRequest::Kind::activate;
        return request;
    }
    if (args.size() == 1 && args[0] == "--settings") {
        request.kind = HandoffRequest::Kind::settings;
        return request;
    }
    if (args.size() == 1 && args[0] == "--test-link") {
        request.kind = HandoffRequest::Kind::testLink;
        return request;
    }
    for (const std::string& arg : args) {
        // A bare word may be a command as well as a file of that name; only the full program
        // knows the commands. A word with a slash never names one.
        const bool mayBeCommand = !hasUriScheme(arg) && arg.find('/') == std::string::npos;
        const auto link = mayBeCommand ? std::nullopt : linkArgument(arg, workingDirectory);
        if (!link) return HandoffRequest{}; // the full program runs it, or refuses it
        request.uris.push_back(*link);
    }
    request.kind = HandoffRequest::Kind::open;
    return request;
}

} // namespace fw::handoff
