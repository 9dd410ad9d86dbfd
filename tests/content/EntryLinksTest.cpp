// The entry screen's links as configured: the project's own file, and every fault refused with
// the file and the field named.
#include "content/EntryLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentError.h"
#include "platform/LinkOpener.h"

namespace content {
namespace {

// Load is given DECK_CONTENT_DIR, so this test reads the project's real data and needs a change
// whenever the number of configured links changes.
TEST(EntryLinks, TheProjectsLinksAreTwoWebAddresses) {
    std::vector<EntryLink> links = EntryLinks::Load(DECK_CONTENT_DIR);
    ASSERT_EQ(links.size(), 2u);
    // Streaming the address into the expectation shows which link broke the rule, as the loop
    // itself gives no index.
    for (const EntryLink& link : links) EXPECT_TRUE(platform::LinkOpener::IsWebAddress(link.address)) << link.address;
}

// Each text holds one fault and must make Read throw a ContentError. An empty list is refused just
// like a third link, and so is an extra key such as "adress" beside a correct "address".
TEST(EntryLinks, AnythingButOneOrTwoHttpOrHttpsLinksStopsTheLoad) {
    struct Case {
        const char* text;
        // Null where the wording is left open; such a case still has to be refused and still has
        // to name the file.
        const char* message;
    };
    const std::vector<Case> cases{
        {R"j({"links": [{"caption": "Site", "address": "ftp://example.com/"}]})j",
         "content/data/links.json: links[0].address: only http and https addresses are opened"},
        {R"j({"links": [{"caption": "Site", "address": "javascript:alert(1)"}]})j",
         "content/data/links.json: links[0].address: only http and https addresses are opened"},
        {R"j({"links": [{"caption": "Site", "address": "https://a.example/"}, {"caption": "", "address": "http://b.example/"}]})j",
         "content/data/links.json: links[1].caption: must be a text that is not empty"},
        {R"j({"links": []})j", nullptr},
        {R"j({"links": [{"caption": "A", "address": "https://a.example/"}, {"caption": "B", "address": "https://b.example/"}, {"caption": "C", "address": "https://c.example/"}]})j",
         "content/data/links.json: links: the entry screen has room for two links"},
        {R"j({"links": [{"caption": "A", "address": "https://a.example/", "adress": "x"}]})j", nullptr},
    };
    for (const Case& c : cases) {
        try {
            EntryLinks::Read(c.text);
            // Reached only when Read returns normally. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.File(), "content/data/links.json") << c.text;
            if (c.message) {
                EXPECT_EQ(std::string(error.what()), c.message) << c.text;
            }
        }
    }
}

TEST(EntryLinks, TwoWebAddressesAreReadInOrder) {
    std::vector<EntryLink> links = EntryLinks::Read(
        R"j({"links": [{"caption": "A", "address": "https://a.example/"}, {"caption": "B", "address": "HTTP://b.example/x"}]})j");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].caption, "A");
    EXPECT_EQ(links[1].address, "HTTP://b.example/x");
}

}  // namespace
}  // namespace content
