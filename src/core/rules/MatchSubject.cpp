/*
 * Computes a link's derived forms on first request and keeps each in its own member, so a repeated
 * call returns the stored value. The link text is only viewed, so it must outlive the subject.
 * destination() makes a second subject whose text is owned beside it, and the same calls work on
 * that one.
 */
#include "core/rules/MatchSubject.h"

#include "core/links/LinkWrappers.h"
#include "core/rules/TextOps.h"

#include <algorithm>
#include <climits>
#include <unicode/ustring.h>

namespace fw {

struct MatchSubject::Unwrapped {
    explicit Unwrapped(std::string address)
        : url(std::move(address))
        , subject(url) {}
    // Declared before subject because members are built in this order and subject views url.
    std::string url;
    MatchSubject subject;
};

MatchSubject* MatchSubject::destination() {
    if (!unwrapped_) {
        // Set before the lookup so that a link without a wrapper is not looked up again.
        unwrapped_ = true;
        // Nearly every link is not wrapped: its host, read anyway for the rules, says so.
        if (!LinkWrappers::mayBeWrapperHost(host())) return nullptr;
        if (auto found = LinkWrappers::destination(url_))
            destination_ = std::make_shared<Unwrapped>(std::move(*found));
    }
    return destination_ ? &destination_->subject : nullptr;
}

const std::string& MatchSubject::host() {
    if (!host_) host_ = text::lowerCased(text::urlHost(url_).value_or(std::string()));
    return *host_;
}

const std::string& MatchSubject::lowered() {
    if (!lowered_) lowered_ = text::lowerCased(url_);
    return *lowered_;
}

bool MatchSubject::isAscii() {
    if (!ascii_)
        ascii_ = std::all_of(url_.begin(), url_.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return *ascii_;
}

const std::u16string& MatchSubject::utf16() {
    if (utf16_) return *utf16_;
    utf16_.emplace();
    if (url_.empty() || url_.size() > INT32_MAX / 2) return *utf16_;
    const auto size = static_cast<int32_t>(url_.size());
    // UTF-16 never needs more code units than the UTF-8 text has bytes.
    utf16_->resize(url_.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(utf16_->data(), size, &length, url_.data(), size, 0xFFFD, nullptr, &status);
    // A failed conversion leaves an empty text, as an oversized link does above.
    utf16_->resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return *utf16_;
}

} // namespace fw
