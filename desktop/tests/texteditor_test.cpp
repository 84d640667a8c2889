// The text editor on the real display: File > Open Database opens the Fischer games with a
// text item appended to them; Return on the text's row shows it in the editor frame with its
// heading, its styles, a table of tabs, a rule and a link to the database's second game. Typing
// changes the text, Ctrl+Z takes the typing back, Shift+Left with Ctrl+C and Ctrl+V copies and
// pastes, Ctrl+F and Edit > Find find a word of the text, paragraphs typed past the window's
// height bring the scroll bar, Ctrl+Home scrolls back, and a double click on the game link
// opens that game in a game window. A sound of the database's sound folder shows as the
// speaker symbol.
#include "app/db/database/rzgdatabase.h"
#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelink.h"
#include "app/editor/rztextitem.h"
#include "app/editor/textfragment.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The colours of the editor's background and of a link not yet followed.
constexpr Rgb kEditorBackground{0xFE, 0xFD, 0xE8};
constexpr Rgb kLinkColour{0xB7, 0x08, 0x01};
// The blue of the speaker symbol's sound waves.
constexpr Rgb kSpeakerBlue{0x00, 0x00, 0xC8};
// A player of the database's second game, as the game window's title shows it.
constexpr const char* kSecondGamePlayer = "Addison";
constexpr const char* kTextTitle = "Fischer notes";
// A sound file that its link owns, and the database's media type of sounds.
constexpr int kSoundLinkType = 21;
constexpr int kSoundMediaType = 16;

// A horizontal rule in dark red, built from its stored fields.
std::unique_ptr<AHyperLink> Rule(EditorLinkManager& links) {
    CBuffer writer(32);
    writer.WriteWord(16);
    for (const std::uint16_t word : {0, 0, 5, 5, 2, 0x8000, 0, 0})
        writer.WriteWord(word);
    CBuffer reader(writer.ToString());
    return links.CreateLink(15, reader);
}

// A sound of the database's sound folder, which the link owns; the file is written there.
std::unique_ptr<AHyperLink> Sound(RzgDatabase& db, EditorLinkManager& links) {
    const char* const key = "1";
    DirEntry path;
    GetMediaFilePath(&db, &path, SString(key), kSoundMediaType);
    const std::filesystem::path file(path.GetFull().GetStr());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "RIFF";
    CBuffer writer(32);
    writer.WriteWord(2 + 1 + 2);
    writer.WriteString(SString(key));
    writer.WriteString(SString());
    CBuffer reader(writer.ToString());
    return links.CreateLink(kSoundLinkType, reader);
}

// Appends a text to the database: a link to its second game, a heading, a table of tabs, a
// rule, a sound and a body line to type on.
void AppendNotesText(const std::filesystem::path& database) {
    RzgDatabase db(SString(database.c_str()), false, false);
    GameHeader second;
    ASSERT_EQ(db.LoadHeader(2, &second), 0);
    TextBuilder body;
    body.Append(SString("\rFischer's notes\rThe second game of the collection, linked above.\r"));
    for (std::size_t k = 1; k < 16; ++k)
        body.attributes.SetKind(k, KindHeading1);
    const std::size_t tableAt = body.GetLength();
    body.Append(SString("\tOpponent\tResult\r\tAddison\t1-0\r\tReshevsky\t1/2\r"));
    CTextStyle table = CTextStyle();
    table.present = CTextStyle::HasAll;
    table.tabs = {30, 260};
    const std::uint16_t tableStyle = body.attributes.GetTable().Intern(table);
    for (std::size_t k = tableAt; k < body.GetLength(); ++k)
        body.attributes.SetStyleIndex(k, tableStyle);
    RZText text;
    EditorLinkManager links;
    ASSERT_TRUE(text.InsertFragment(body, 0, body.GetLength(), 0, links, false));
    ASSERT_EQ(text.InsertLink(0, std::make_unique<GameLink>(second), false), 1);
    ASSERT_GT(text.InsertLink(text.GetLength(), Rule(links), true), 0);
    const SString listen("Listen: ");
    ASSERT_TRUE(text.InsertChars(text.GetLength(),
                                 reinterpret_cast<const std::uint8_t*>(listen.GetStr()),
                                 listen.Len(), false, false));
    ASSERT_EQ(text.InsertLink(text.GetLength(), Sound(db, links), false), 1);
    const SString last("\rTyped words follow: ");
    ASSERT_TRUE(text.InsertChars(text.GetLength(),
                                 reinterpret_cast<const std::uint8_t*>(last.GetStr()), last.Len(),
                                 false, false));
    SString chars;
    SString format;
    ASSERT_TRUE(text.Save(chars, format));
    RZTextItem item;
    item.SetTitle(SString(kTextTitle), 0);
    item.SetText(chars, 0);
    item.SetFormat(format, 0);
    ASSERT_EQ(db.AppendTextItem(&item), 0);
}

class TextEditorPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        CopyFischerGames(program.Home());
        AppendNotesText(program.Home() / "Fischer games.rzh");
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

    // The editor frame's menus.
    static const MenuLayout& EditorMenus() {
        static const MenuLayout layout = MenuLayout::Read(
            (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "5120.menu")
                .string());
        return layout;
    }

    // Answers the find dialog that opened beside the windows with the word; true when the
    // dialog came and went.
    bool AnswerFind(const std::vector<WindowId>& windows, const std::string& word) {
        const WindowId dialog = WaitForOtherWindow(windows);
        if (dialog == 0)
            return false;
        WaitForSettledWindow(dialog);
        desk.Key("ctrl+a");
        desk.Type(word);
        desk.Key("Return");
        return desk.WaitForWindowGone(dialog, kWait);
    }

    // The editor's text area inside the window: where its background shows.
    static Rect EditorArea(const ScreenImage& image, const Rect& window) {
        return image.FindColour(window, kEditorBackground);
    }
};

TEST_F(TextEditorPath, TheTextShowsWithItsStylesAndItsGameLinkOpensTheGame) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");

    // The text is the database's last item.
    desk.Key("ctrl+End");
    desk.Key("Return");
    const WindowId editor = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(editor, 0u) << desk.Shot("no-editor");
    WaitForSettledWindow(editor);
    const Rect window = desk.WindowRect(editor);
    bool shown = false;
    const ScreenImage opened = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect area = EditorArea(now, window);
            return !area.Empty() && now.CountColour(area, kLinkColour, 40) > 20 &&
                   now.DarkSpans(area, false, 2).size() >= 3;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "the text did not show; " << desk.Shot("no-text", opened);
    desk.Shot("text-in-editor", opened);
    const Rect area = EditorArea(opened, window);
    EXPECT_GT(opened.CountColour(area, kSpeakerBlue, 30), 8)
        << "no speaker symbol; " << desk.Shot("no-speaker", opened);
    const Rect link = opened.FindColour(area, kLinkColour, 40);

    // Typing at the end of the text changes it; Ctrl+Z takes the typing back.
    desk.Click(area.x + area.width / 2, area.y + area.height - 10);
    desk.Key("ctrl+End");
    const ScreenImage beforeTyping = desk.SettledScreen(kWait, area);
    desk.Type("queen");
    bool typed = false;
    const ScreenImage afterTyping = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(beforeTyping, area).Empty(); },
        kWait, &typed);
    ASSERT_TRUE(typed) << desk.Shot("typing-shows-nothing", afterTyping);
    desk.Shot("typed", afterTyping);
    const Rect typedBand = afterTyping.DifferenceFrom(beforeTyping, area);
    desk.Key("ctrl+z");
    bool undone = false;
    const ScreenImage afterUndo = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DifferenceFrom(beforeTyping, typedBand).Empty(); },
        kWait, &undone);
    EXPECT_TRUE(undone) << desk.Shot("undo-left-the-typing", afterUndo);

    // Shift+Left selects the last word's end; Ctrl+C and Ctrl+V paste it once more.
    for (int step = 0; step < 3; ++step)
        desk.Key("shift+Left");
    desk.Shot("selection");
    desk.Key("ctrl+c");
    desk.Key("ctrl+End");
    desk.Key("ctrl+v");
    bool pasted = false;
    const ScreenImage afterPaste = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(afterUndo, area).Empty(); }, kWait,
        &pasted);
    EXPECT_TRUE(pasted) << desk.Shot("paste-shows-nothing", afterPaste);
    desk.Shot("pasted", afterPaste);

    // Ctrl+F asks for a word; the found word shows selected (inverted).
    const ScreenImage beforeFind = desk.SettledScreen(kWait, area);
    desk.Key("ctrl+f");
    ASSERT_TRUE(AnswerFind({portal, play, list, editor}, "Reshevsky")) << desk.Shot("no-find");
    bool found = false;
    const ScreenImage afterFind = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(beforeFind, area).Empty(); },
        kWait, &found);
    ASSERT_TRUE(found) << desk.Shot("find-shows-nothing", afterFind);
    desk.Shot("found-by-ctrl-f", afterFind);
    const Rect firstMatch = afterFind.DifferenceFrom(beforeFind, area);

    // Edit > Find finds another word: the selection moves.
    ASSERT_TRUE(desk.ClickMenuPath(editor, EditorMenus(), "Edit", "Find", kWait))
        << desk.Shot("no-edit-find");
    ASSERT_TRUE(AnswerFind({portal, play, list, editor}, "Opponent")) << desk.Shot("no-find");
    bool moved = false;
    const ScreenImage afterMenuFind = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(afterFind, firstMatch).Empty(); },
        kWait, &moved);
    EXPECT_TRUE(moved) << desk.Shot("edit-find-did-not-move", afterMenuFind);
    desk.Shot("found-by-edit-find", afterMenuFind);

    // Paragraphs typed past the window's height bring the scroll bar to the right edge.
    const Rect barStrip{area.x + area.width - 16, area.y, 16, area.height};
    const int backgroundInStrip = afterMenuFind.CountColour(barStrip, kEditorBackground);
    desk.Key("ctrl+End");
    for (int line = 0; line < 60; ++line)
        desk.Key("Return");
    bool barShown = false;
    const ScreenImage tall = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(barStrip, kEditorBackground) < backgroundInStrip / 2;
        },
        kWait, &barShown);
    EXPECT_TRUE(barShown) << desk.Shot("no-scroll-bar", tall);
    desk.Shot("scroll-bar", tall);
    // Ctrl+Home scrolls back to the link at the top.
    desk.Key("ctrl+Home");
    bool back = false;
    const ScreenImage top = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.CountColour(link, kLinkColour, 40) > 20; }, kWait,
        &back);
    ASSERT_TRUE(back) << desk.Shot("not-scrolled-back", top);

    // A double click on the game link opens the game.
    desk.MoveMouse(link.x + link.width / 2, link.y + link.height / 2);
    desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    const WindowId game = WaitForOtherWindow({portal, play, list, editor});
    ASSERT_NE(game, 0u) << desk.Shot("no-game-window");
    WaitForSettledWindow(game);
    EXPECT_NE(desk.WindowTitle(game).find(kSecondGamePlayer), std::string::npos)
        << desk.WindowTitle(game) << "; " << desk.Shot("another-game");
    desk.Shot("linked-game");
}

} // namespace
} // namespace desktoptest
