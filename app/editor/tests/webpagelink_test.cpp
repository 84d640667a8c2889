// A web link made in the editor: what the desktop's opener may get of an address, and the link
// the editor's command makes of what the user typed.
#include "app/editor/linkmaker.h"
#include "app/editor/webpagelink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AddressCase {
    const char* name;
    const char* typed;
    const char* opened; // empty: not opened
};

class BrowserAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BrowserAddressTest, OnlyWebAndMailAddressesReachTheOpener) {
    const AddressCase& c = GetParam();
    EXPECT_STREQ(WebPageLink::BrowserAddress(SString(c.typed)).GetStr(), c.opened);
    const std::unique_ptr<AHyperLink> made = LinkMaker::ToWebAddress(SString(c.typed));
    EXPECT_EQ(made != nullptr, std::string(c.opened).size() > 0);
    if (made)
        EXPECT_EQ(WebPageLink::BrowserAddress(made->GetText()),
                  WebPageLink::BrowserAddress(SString(c.typed)));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, BrowserAddressTest,
    ::testing::Values(
        AddressCase{"Https", "https://ardenix.example/club", "https://ardenix.example/club"},
        AddressCase{"HttpCapitals", "HTTP://Example.org", "HTTP://Example.org"},
        AddressCase{"BlanksAround", "  http://example.org/a  ", "http://example.org/a"},
        AddressCase{"TabsAndLineEndsAround", "\t\r\n http://example.org/a \n\r\t",
                    "http://example.org/a"},
        AddressCase{"BareHost", "www.example.org/page", "http://www.example.org/page"},
        AddressCase{"Mail", "mailto:club@example.org", "mailto:club@example.org"},
        AddressCase{"SchemeAlone", "https://", ""}, AddressCase{"Empty", "", ""},
        AddressCase{"LocalFile", "file:///etc/passwd", ""},
        AddressCase{"AbsolutePath", "/usr/bin/xterm", ""},
        AddressCase{"DesktopFile", "run.desktop", "http://run.desktop"},
        AddressCase{"Option", "--help", ""}, AddressCase{"OtherScheme", "javascript:alert(1)", ""},
        AddressCase{"BlankInside", "http://example.org/a b", ""},
        AddressCase{"NoDot", "localhost", ""}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return info.param.name; });

} // namespace
