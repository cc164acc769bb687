/*
 * Checks how outgoingLink picks the address to open from a clicked link and two options. The
 * clicked link and the unwrapped destination are reported the same way whatever the options say;
 * only the opened address varies.
 */
#include "core/links/OutgoingLink.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// The url parameter holds the percent-encoded destination, so unwrapping has to decode it to reach
// the text below.
const std::string wrapped = "https://eur01.safelinks.protection.outlook.com/"
                            "?url=https%3A%2F%2Fgithub.com%2Forg%2Frepo%3Futm_source%3Dmail&data=05";
const std::string destination = "https://github.com/org/repo?utm_source=mail";

TEST(OutgoingLink, OpensTheClickedLinkUnlessTheUserChoseOtherwise) {
    struct Case {
        LinkOptions options;
        std::string opened;
    };
    const Case cases[] = {
        {{false, false}, wrapped},
        {{true, false}, destination},
        {{true, true}, "https://github.com/org/repo"},
        // The wrapper's own parameters carry no tracking names, so only the destination changes.
        {{false, true}, wrapped},
    };
    for (const Case& c : cases) {
        const OutgoingLink link = outgoingLink(wrapped, c.options);
        EXPECT_EQ(link.clicked, wrapped);
        EXPECT_EQ(link.destination, destination);
        // The two streamed flags print as a pair such as 10, which identifies the failing row.
        EXPECT_EQ(link.opened, c.opened) << c.options.openDestination << c.options.removeTrackingParameters;
    }
}

TEST(OutgoingLink, PlainLinkHasNoDestination) {
    // With no destination to switch to, the clicked link is opened, and gclid is still stripped
    // from it.
    const OutgoingLink link = outgoingLink("https://example.org/?gclid=1&a=2", {true, true});
    EXPECT_EQ(link.destination, std::nullopt);
    EXPECT_EQ(link.opened, "https://example.org/?a=2");
}

} // namespace
} // namespace fw
