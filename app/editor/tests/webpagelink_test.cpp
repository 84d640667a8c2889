// A web link made in the editor: what the desktop's opener may get of an address, and the link
// the editor's command makes of what the user typed.
#include "app/chess/gameheader.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/linkmaker.h"
#include "app/editor/textlinkdatabase.h"
#include "app/editor/webpagelink.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// The link keeps the address as typed without the blanks around it: spaces, tabs and line ends
// on either side.
TEST(LinkMakerWebAddress, TheLinkKeepsTheAddressWithoutSurroundingBlanks) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{" www.example.org ", "www.example.org"},
                 {"\twww.example.org\t", "www.example.org"},
                 {"\rwww.example.org\r", "www.example.org"},
                 {"\nwww.example.org\n", "www.example.org"},
                 {"\t\r\n https://example.org/a \n\r\t", "https://example.org/a"},
                 {"https://example.org/a", "https://example.org/a"}};
    for (const auto& c : cases) {
        const std::unique_ptr<AHyperLink> made = LinkMaker::ToWebAddress(SString(c.typed));
        ASSERT_NE(made, nullptr) << c.kept;
        EXPECT_STREQ(made->GetText().GetStr(), c.kept);
    }
}

// A database whose items 1 and 2 are games, 3 and 4 texts; item 5 cannot be read.
class ItemsDatabase : public TextLinkDatabase {
public:
    int GetGameCount() override { return 5; }
    int FindByHeader(GameHeader&, bool) override { return 0; }
    int FindText(const SString&, RZTournament&) override { return 0; }
    std::unique_ptr<RZBaseTextItem> LoadText(int) override { return nullptr; }
    DirEntry GetMediaFilePath(const SString&, int) override { return DirEntry(); }
    bool CopyMediaFileFrom(TextLinkDatabase&, const SString&, SString&, int) override {
        return false;
    }
    bool LoadItemHeader(int n, GameHeader& header) override {
        if (n < 1 || n > 4)
            return false;
        header = GameHeader();
        header.record.kindWord = n <= 2 ? HeaderRecord::KindGame : HeaderRecord::KindText;
        header.title = SString(("item " + std::to_string(n)).c_str());
        return true;
    }
    std::vector<int> GetTextNumbers() override { return {1, 3, 4, 5}; }
};

// A game link is made only of a game, a text link only of a text, and an item that cannot be
// read gives neither; the texts to choose from are the database's texts alone.
TEST(LinkMakerItems, GamesAndTextsLinkOnlyToTheirOwnKind) {
    ItemsDatabase database;
    for (int n = 0; n <= 5; ++n) {
        EXPECT_EQ(LinkMaker::ToGame(database, n) != nullptr, n == 1 || n == 2) << n;
        EXPECT_EQ(LinkMaker::ToText(database, n) != nullptr, n == 3 || n == 4) << n;
    }
    std::vector<std::pair<int, std::string>> texts;
    for (const LinkMaker::TextChoice& choice : LinkMaker::TextsOf(database))
        texts.emplace_back(choice.number, choice.title.GetStr());
    EXPECT_EQ(texts, (std::vector<std::pair<int, std::string>>{{3, "item 3"}, {4, "item 4"}}));
}

// The program's link manager: it takes the links it is told to and records each it was
// offered.
class ProgramLinks : public LinkManager {
public:
    explicit ProgramLinks(bool takes) : takes(takes) { LinkManager::Install(this); }
    ~ProgramLinks() override { LinkManager::Install(nullptr); }
    std::unique_ptr<AHyperLink> CreateLink(int, EditorLinkManager&, CBuffer&, bool, bool) override {
        return nullptr;
    }
    bool ActivateLink(AHyperLink& link, EditorLinkManager&) override {
        offered.push_back(std::string(link.GetText().GetStr()));
        return takes;
    }
    bool takes;
    std::vector<std::string> offered;
};

// A followed link goes to the program's link manager when the program has one and the link
// an owner; what the manager does not take, and every link without a manager or an owner,
// goes to the desktop's opener, but only a web or mail address. Every followed link is
// visited.
TEST(WebPageLinkFollowing, TheProgramOrElseTheDesktopOpensTheAddress) {
    const struct {
        const char* name;
        int manager; // 0 none, 1 declines, 2 takes
        bool owned;
        const char* address;
        std::vector<std::string> offered;
        std::vector<std::string> opened;
    } cases[] = {
        {"no manager", 0, true, "www.example.org", {}, {"http://www.example.org"}},
        {"no manager, no owner", 0, false, "www.example.org", {}, {"http://www.example.org"}},
        {"declined",
         1,
         true,
         "https://example.org/a",
         {"https://example.org/a"},
         {"https://example.org/a"}},
        {"taken", 2, true, "https://example.org/a", {"https://example.org/a"}, {}},
        {"a manager, no owner", 2, false, "https://example.org/a", {}, {"https://example.org/a"}},
        {"a local file", 0, true, "file:///etc/passwd", {}, {}},
        {"a local file declined", 1, true, "file:///etc/passwd", {"file:///etc/passwd"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> opened;
        WebPageLink::SetDesktopOpener(
            [&](const std::string& address) { opened.push_back(address); });
        EditorLinkManager owner;
        std::unique_ptr<ProgramLinks> program;
        if (c.manager > 0)
            program = std::make_unique<ProgramLinks>(c.manager == 2);
        WebPageLink link{SString(c.address)};
        if (c.owned)
            link.SetOwner(&owner);
        link.Activate();
        EXPECT_TRUE(link.IsVisited()) << c.name;
        EXPECT_EQ(program ? program->offered : std::vector<std::string>{}, c.offered) << c.name;
        EXPECT_EQ(opened, c.opened) << c.name;
    }
    WebPageLink::SetDesktopOpener(nullptr);
}

} // namespace
