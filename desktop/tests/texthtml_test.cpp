// A text saved as HTML on the real display: File > Open Database opens the Fischer games with a
// text appended to them (a link to the second game, a heading, a table of tabs, a diagram);
// Return on the text's row shows it in the editor frame, whose File > Save as HTML... writes it
// into the file chosen, the diagram's square pictures in a folder beside it. The page passes
// tidy, chromium shows it, and the game link's call in the page, parsed as the HTML view parses
// a click, finds the second game in the database again.
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelink.h"
#include "app/editor/htmllinkparser.h"
#include "app/editor/positionlink.h"
#include "app/editor/rztextitem.h"
#include "app/editor/textfragment.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

constexpr const char* kHtmlTextTitle = "Fischer notes";

// A diagram of the starting position as a text stores it (version 700): the packed board (square
// file * 8 + rank, two squares a byte, high half first), its size, no extras, its design and
// design switch.
std::unique_ptr<PositionLink> StartingDiagram() {
    static constexpr std::uint8_t kBackRank[8] = {5, 3, 4, 2, 1, 4, 3, 5};
    std::array<std::uint8_t, 64> squares{};
    for (int file = 0; file < 8; ++file) {
        squares[std::size_t(file * 8)] = kBackRank[file];
        squares[std::size_t(file * 8 + 1)] = 6;
        squares[std::size_t(file * 8 + 6)] = 6 + 8;
        squares[std::size_t(file * 8 + 7)] = std::uint8_t(kBackRank[file] + 8);
    }
    std::array<std::uint8_t, 32> board{};
    for (std::size_t i = 0; i < 64; i += 2)
        board[i / 2] = std::uint8_t(squares[i] << 4 | squares[i + 1]);
    CBuffer writer(64);
    writer.WriteBytes(board.data(), board.size());
    writer.WriteWord(1);
    writer.WriteBytes(nullptr, 0);
    writer.WriteWord(0);
    writer.WriteByte(0);
    CBuffer reader(writer.ToString());
    return std::make_unique<PositionLink>(reader, 700);
}

// Appends the text to the database: the link to its second game, a heading, a table and a
// diagram.
void AppendLinkedText(const std::filesystem::path& database) {
    RzgDatabase db(SString(database.c_str()), false, false);
    GameHeader second;
    ASSERT_EQ(db.LoadHeader(2, &second), 0);
    TextBuilder body;
    body.Append(SString("\rFischer's notes\rThe second game, linked above.\r"));
    for (std::size_t k = 1; k < 16; ++k)
        body.attributes.SetKind(k, KindHeading1);
    const std::size_t tableAt = body.GetLength();
    body.Append(SString("\tOpponent\tResult\r\tAddison\t1-0\r"));
    CTextStyle table = CTextStyle();
    table.present = CTextStyle::HasAll;
    table.tabs = {30, 260};
    const std::uint16_t tableStyle = body.attributes.GetTable().Intern(table);
    for (std::size_t k = tableAt; k < body.GetLength(); ++k)
        body.attributes.SetStyleIndex(k, tableStyle);
    body.Append(SString("A closing line & <more>."));
    RZText text;
    EditorLinkManager links;
    ASSERT_TRUE(text.InsertFragment(body, 0, body.GetLength(), 0, links, false));
    // The diagram as a paragraph of its own before the table, then the game link at the start.
    ASSERT_GT(text.InsertLink(tableAt, StartingDiagram(), true), 0);
    ASSERT_EQ(text.InsertLink(0, std::make_unique<GameLink>(second), false), 1);
    SString chars;
    SString format;
    ASSERT_TRUE(text.Save(chars, format));
    RZTextItem item;
    item.SetTitle(SString(kHtmlTextTitle), 0);
    item.SetText(chars, 0);
    item.SetFormat(format, 0);
    ASSERT_EQ(db.AppendTextItem(&item), 0);
}

// The first link call of the page, as the view takes it from the anchor.
std::string FirstLinkCall(const std::string& page) {
    const std::string prefix = "href=\"javascript:RZLink(";
    const std::size_t start = page.find(prefix);
    if (start == std::string::npos)
        return std::string();
    const std::size_t end = page.find('"', start + 6);
    return page.substr(start + 6, end - start - 6);
}

class TextHtmlPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        CopyFischerGames(program.Home());
        AppendLinkedText(program.Home() / "Fischer games.rzh");
    }

    static const MenuLayout& EditorMenus() {
        static const MenuLayout layout = MenuLayout::Read(
            (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "5120.menu")
                .string());
        return layout;
    }

    // File > Open Database in the play frame, the Fischer games chosen; the list window.
    WindowId OpenDatabase(WindowId portal, WindowId play) {
        if (!desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, play});
        if (chooser == 0)
            return 0;
        desk.Type("Fischer games");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        const WindowId list = WaitForTitled("Fischer games");
        if (list != 0)
            WaitForSettledWindow(list);
        return list;
    }
};

TEST_F(TextHtmlPath, TheTextIsSavedAsAPageWhoseGameLinkLeadsBackToTheGame) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    desk.Key("ctrl+End");
    desk.Key("Return");
    const WindowId editor = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(editor, 0u) << desk.Shot("no-editor");
    WaitForSettledWindow(editor);
    const std::string editorShot = desk.Shot("text-in-editor");

    const std::filesystem::path page = program.Home() / "fischer notes.htm";
    ASSERT_TRUE(desk.ClickMenuPath(editor, EditorMenus(), "File", "Save as HTML...", kWait))
        << desk.Shot("no-save-item");
    const WindowId chooser = WaitForOtherWindow({portal, play, list, editor});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Shot("chooser");
    desk.Type(page.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    bool written = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            std::error_code error;
            return std::filesystem::file_size(page, error) > 0 && !error;
        },
        kWait, &written);
    ASSERT_TRUE(written) << "no file " << page << "; " << desk.Shot("not-written");
    // The editor still shows the whole text after writing it: the heading and the table too.
    bool whole = false;
    const ScreenImage saved = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DarkSpans(desk.WindowRect(editor), false, 2).size() >= 5;
        },
        kWait, &whole);
    EXPECT_TRUE(whole) << desk.Shot("text-lost-after-saving", saved);
    desk.Shot("saved", saved);

    const desktop::ToolResult tidy = desktop::RunTool({"tidy", "-q", "-e", page.string()});
    EXPECT_LT(tidy.exitCode, 2) << tidy.output;
    const std::string html = FileBytes(page);
    EXPECT_NE(html.find("<title>Fischer notes</title>"), std::string::npos) << html;
    EXPECT_NE(html.find("<table"), std::string::npos) << html;
    EXPECT_NE(html.find("&amp; &lt;more&gt;"), std::string::npos) << html;
    // The diagram's 64 squares name their pictures in the "gif" folder beside the page, where
    // each one is.
    std::vector<std::string> pictures;
    for (std::size_t at = html.find("src=\"gif/"); at != std::string::npos;
         at = html.find("src=\"gif/", at + 1)) {
        pictures.push_back(html.substr(at + 5, html.find('"', at + 5) - at - 5));
        EXPECT_TRUE(std::filesystem::is_regular_file(page.parent_path() / pictures.back()))
            << pictures.back();
    }
    ASSERT_EQ(pictures.size(), 64u) << html;
    // Seen from White: a8 first (Black's rook on a light square), e8 Black's king, a1 White's
    // rook on a dark square.
    EXPECT_EQ(pictures[0], "gif/brw.gif");
    EXPECT_EQ(pictures[4], "gif/bkw.gif");
    EXPECT_EQ(pictures[56], "gif/wrb.gif");

    // chromium shows the page; its picture goes beside the program's screenshots.
    const std::string prefix = "screenshot: ";
    const std::filesystem::path shot =
        std::filesystem::path(editorShot.substr(editorShot.find(prefix) + prefix.size()))
            .parent_path() /
        "TextHtmlPath-page-in-chromium.png";
    const desktop::ToolResult browser = desktop::RunTool(
        {"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--window-size=800,600",
         "--screenshot=" + shot.string(), "file://" + page.string()});
    EXPECT_TRUE(std::filesystem::exists(shot)) << browser.output;

    // The game link's call, followed as the HTML view follows a click, finds the game.
    const std::string call = FirstLinkCall(html);
    ASSERT_FALSE(call.empty()) << html;
    SString tag;
    SString arguments;
    ASSERT_TRUE(HtmlLinkParser::SplitCall(SString(call.c_str()), tag, arguments)) << call;
    const std::unique_ptr<AHtmlLink> link = CreateHtmlLink(tag, arguments);
    auto* game = dynamic_cast<HtmlGameLink*>(link.get());
    ASSERT_NE(game, nullptr) << call;
    ASSERT_NE(game->GetHeader(), nullptr) << call;
    RzgDatabase db(SString((program.Home() / "Fischer games.rzh").c_str()), false, false);
    RzgLinkDatabase linked(db);
    GameHeader wanted = *game->GetHeader();
    EXPECT_EQ(linked.FindByHeader(wanted, false), 2) << call;
}

} // namespace
} // namespace desktoptest
