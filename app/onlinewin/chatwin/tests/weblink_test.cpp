// Web addresses in chat lines: only http:// and https:// addresses open, each up to its first
// blank, through the desktop's opener; other schemes and paths never.
#include "app/onlinewin/chatwin/weblink.h"

#include <gtest/gtest.h>

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct LinkCase {
    const char* name;
    const char* text;
    const char* opened; // empty: nothing opens
};

class ChatWebLink : public ::testing::TestWithParam<LinkCase> {
protected:
    // The opener is one static for the whole program and the test's lambda refers to a local
    // vector, so it must be cleared before the next test.
    void TearDown() override { SetChatWebOpener({}); }
};

TEST_P(ChatWebLink, OpensOnlyWebAddresses) {
    const LinkCase& c = GetParam();
    std::vector<std::string> opened;
    // Set before the call, so no process is started. OpenChatWebLink passes on the opener's
    // answer, hence the true.
    SetChatWebOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    const bool started = OpenChatWebLink(SString(c.text));
    if (std::string(c.opened).empty()) {
        EXPECT_FALSE(started);
        EXPECT_TRUE(opened.empty());
    } else {
        EXPECT_TRUE(started);
        EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ChatWebLink,
    ::testing::Values(
        LinkCase{"Http", "look at http://example.org/page?x=1 now", "http://example.org/page?x=1"},
        LinkCase{"Https", "see https://example.org/a", "https://example.org/a"},
        LinkCase{"UpperCaseScheme", "see HTTPS://example.org/a", "HTTPS://example.org/a"},
        LinkCase{"SingleSlashPath", "try http:/etc/passwd please", ""},
        LinkCase{"NoHost", "try http:///etc/passwd please", ""},
        LinkCase{"FileScheme", "open file:///etc/passwd now", ""},
        LinkCase{"ShellText", "x; rm -rf ~ http:/$(reboot)", ""},
        LinkCase{"OtherScheme", "go to ftp://example.org/file", ""},
        LinkCase{"ShortText", "http://a.b", ""},
        LinkCase{"QuoteEndsAddress", "\"http://example.org/\"x", "http://example.org/"},
        LinkCase{"FirstOfTwoAddresses", "http://first.org/ or https://second.org/",
                 "http://first.org/"},
        LinkCase{"SchemeAloneBeforeABlank", "look at http:// here", ""},
        LinkCase{"SchemeAloneAtTheEnd", "look at https://", ""}),
    [](const auto& info) { return info.param.name; });

} // namespace
