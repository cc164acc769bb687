#include "app/handoff/HandoffRequest.h"

#include <cctype>
#include <filesystem>

namespace fw::handoff {

namespace {

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Percent-encodes what may not stand in a file URI path.
std::string fileUri(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(hex[c >> 4]);
            uri.push_back(hex[c & 0x0F]);
        }
    }
    return uri;
}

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
        if (hasUriScheme(arg)) {
            request.uris.push_back(arg);
        } else if (!arg.empty() && arg[0] != '-' && std::filesystem::exists(arg)) {
            request.uris.push_back(fileUri(arg[0] == '/' ? arg : workingDirectory + "/" + arg));
        } else {
            // A command word or an option: the full program handles it.
            return HandoffRequest{};
        }
    }
    request.kind = HandoffRequest::Kind::open;
    return request;
}

} // namespace fw::handoff
