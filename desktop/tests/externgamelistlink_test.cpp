// A link to a game of another database in a text: the Fischer games hold a text whose link
// names the last game of "Book lines.pgn", a PGN file of 5,000 real games beside them. Opened
// in the editor, a double click on the link opens that database in its own list window with
// the cursor on the game, which Return then opens.
#include "app/db/database/rzgdatabase.h"
#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/rztextitem.h"
#include "app/editor/textfragment.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

// The colour of a link not yet followed, on the editor's background.
constexpr Rgb kExternLinkColour{0xB7, 0x08, 0x01};
constexpr Rgb kExternEditorBackground{0xFE, 0xFD, 0xE8};
// The stored type of a link to a game of another database.
constexpr int kExternGameListType = 28;
// The other database, beside the Fischer games, and its last game's black player.
constexpr const char* kOtherDatabase = "Book lines";
constexpr int kOtherGame = 5000;
constexpr const char* kOtherGamePlayer = "Rozentalis";

// A link to the game of the database at the stored path, relative to the text's database.
std::unique_ptr<AHyperLink> ExternGameList(EditorLinkManager& links, const std::string& shown,
                                           const std::string& stored) {
    CBuffer writer(64);
    writer.WriteWord(static_cast<std::uint16_t>(4 + 2 + shown.size() + 2 + stored.size()));
    writer.WriteLong(kOtherGame);
    writer.WriteString(SString(shown.c_str()));
    writer.WriteString(SString(stored.c_str()));
    CBuffer reader(writer.ToString());
    return links.CreateLink(kExternGameListType, reader);
}

// Appends a text to the database: a line with the link to the other database's last game.
void AppendLinkText(const std::filesystem::path& database) {
    RzgDatabase db(SString(database.c_str()), false, false);
    TextBuilder body;
    body.Append(SString("\rThe last game of the book lines.\r"));
    RZText text;
    EditorLinkManager links;
    ASSERT_TRUE(text.InsertFragment(body, 0, body.GetLength(), 0, links, false));
    ASSERT_EQ(text.InsertLink(0,
                              ExternGameList(links, "Book lines, last game",
                                             std::string(kOtherDatabase) + ".pgn"),
                              false),
              1);
    SString chars;
    SString format;
    ASSERT_TRUE(text.Save(chars, format));
    RZTextItem item;
    item.SetTitle(SString("Book notes"), 0);
    item.SetText(chars, 0);
    item.SetFormat(format, 0);
    ASSERT_EQ(db.AppendTextItem(&item), 0);
}

class ExternGameListLinkPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        CopyFischerGames(program.Home());
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" /
                                       "gnuchess-book_book_1.02_first5000.pgn",
                                   program.Home() / (std::string(kOtherDatabase) + ".pgn"));
        AppendLinkText(program.Home() / "Fischer games.rzh");
    }
};

TEST_F(ExternGameListLinkPath, TheLinkOpensTheOtherDatabasesListAtItsGame) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait));
    const WindowId chooser = WaitForOtherWindow({portal, play});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type("Fischer games");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    WaitForSettledWindow(list);

    // The text is the database's last item; the editor shows its link.
    desk.Key("ctrl+End");
    desk.Key("Return");
    const WindowId editor = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(editor, 0u) << desk.Shot("no-editor");
    WaitForSettledWindow(editor);
    const Rect window = desk.WindowRect(editor);
    bool shown = false;
    const ScreenImage opened = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect area = now.FindColour(window, kExternEditorBackground);
            return !area.Empty() && now.CountColour(area, kExternLinkColour, 40) > 20;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "the link did not show; " << desk.Shot("no-link", opened);
    desk.Shot("text-with-link", opened);
    const Rect link = opened.FindColour(opened.FindColour(window, kExternEditorBackground),
                                        kExternLinkColour, 40);

    // A double click opens the other database in a window of its own.
    desk.MoveMouse(link.x + link.width / 2, link.y + link.height / 2);
    desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    const WindowId other = WaitForTitled(kOtherDatabase);
    ASSERT_NE(other, 0u) << desk.Shot("no-other-database");
    EXPECT_NE(other, list);
    WaitForSettledWindow(other);
    desk.Shot("other-database");

    // The cursor stands on the linked game: Return opens it.
    desk.Key("Return");
    const WindowId game = WaitForTitled(kOtherGamePlayer);
    EXPECT_NE(game, 0u) << desk.Shot("linked-game-not-opened");
    if (game != 0)
        desk.Shot("linked-game");
}

} // namespace
} // namespace desktoptest
