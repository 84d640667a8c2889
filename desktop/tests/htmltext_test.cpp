// HTML text items on the real display: File > Open Database opens the Fischer games with a
// rich text and an HTML text appended. Return on each shows the editor frame with its
// language tab; the HTML text shows its page, editable in the frame. A word typed into the
// page and File > Store Text keep the change in the page written anew. A double click on the
// page's game link opens the game, on its text link shows the rich text in the same frame,
// and the Back button of the history bar returns to the HTML text.
#include "app/db/database/rzgdatabase.h"
#include "app/editor/document/rztext.h"
#include "app/editor/htmllink.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace desktoptest {
namespace {

// The page's colours: its background, the game link's and the text link's blocks.
constexpr Rgb kPageBackground{0xC8, 0xE6, 0xFF};
constexpr Rgb kGameLinkColour{0x00, 0xA0, 0x00};
constexpr Rgb kTextLinkColour{0xFF, 0x80, 0x00};
// The rich text's editor background.
constexpr Rgb kRichBackground{0xFE, 0xFD, 0xE8};
constexpr const char* kRichTitle = "Opening notes";
constexpr const char* kHtmlTitle = "Web notes";
// How long one turn to the list window may take to show.
constexpr std::chrono::milliseconds kTurnWait{10000};
// The word typed into the page and stored.
constexpr const char* kTypedWord = "Stored";

// The page of the HTML text: a paragraph to type into, a link to the database's first game
// and a link to the rich text, each a coloured block to click.
std::string HtmlPage(const std::string& gameCall, const std::string& textCall) {
    return "<html><head><title>Web notes</title></head>"
           "<body style='background:#c8e6ff;margin:0;font-size:20px'>"
           "<p id='note' style='margin:10px;height:40px'>Notes</p>"
           "<a id='game' href='" +
           gameCall +
           "' style='display:block;margin:10px;width:220px;height:50px;"
           "background:#00a000;color:#00a000'>game</a>"
           "<a id='text' href='" +
           textCall +
           "' style='display:block;margin:10px;width:220px;height:50px;"
           "background:#ff8000;color:#ff8000'>text</a></body></html>";
}

// Appends the rich text, then the HTML text whose page links to the first game and to it.
void AppendTexts(const std::filesystem::path& database) {
    RzgDatabase db(SString(database.c_str()), false, false);
    RZTextItem rich;
    rich.SetTitle(SString(kRichTitle), 0);
    RZText text;
    const SString words("\rKings and queens.\r");
    ASSERT_TRUE(text.InsertChars(0, reinterpret_cast<const std::uint8_t*>(words.GetStr()),
                                 words.Len(), false, false));
    SString stored;
    SString format;
    ASSERT_TRUE(text.Save(stored, format));
    rich.SetText(stored, 0);
    rich.SetFormat(format, 0);
    ASSERT_EQ(db.AppendTextItem(&rich), 0);

    GameHeader header;
    ASSERT_EQ(db.LoadHeader(1, &header), 0);
    const std::string gameCall = HtmlGameLink(header, 1).GetScriptCall().GetStr();
    const std::string textCall =
        HtmlTextLink(SString(kRichTitle), SString(), SString(), 0).GetScriptCall().GetStr();
    RZHtmlTextItem html{DirEntry(SString(database.c_str()))};
    html.SetTitle(SString(kHtmlTitle), 0);
    html.SetText(SString(HtmlPage(gameCall, textCall).c_str()), 0);
    ASSERT_EQ(db.AppendTextItem(&html), 0);
}

// The words on the page's first line: the runs of ink in its top 45 pixels.
std::size_t FirstLineWords(const ScreenImage& image, const Rect& page) {
    return image.DarkSpans(Rect{page.x, page.y, std::min(page.width, 500), 45}, true, 3).size();
}

class HtmlTextPath : public DesktopTest {
protected:
    void SetUp() override {
        // The browser draws in software on the virtual display.
        ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
        ::setenv("QT_QUICK_BACKEND", "software", 0);
        DesktopTest::SetUp();
        CopyFischerGames(program.Home());
        AppendTexts(Database());
    }

    std::filesystem::path Database() const { return program.Home() / "Fischer games.rzh"; }

    static const MenuLayout& EditorMenus() {
        static const MenuLayout layout = MenuLayout::Read(
            (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "5120.menu")
                .string());
        return layout;
    }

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

    // Opens the list's last text (less `up` rows) with Return; the editor frame.
    WindowId OpenText(WindowId list, int up, const std::vector<WindowId>& known) {
        // Back to the list, as the window manager turns to it; a closed editor leaves another
        // frame in front.
        // A busy program may let the turn pass: it is made again until the list is active.
        bool active = false;
        for (int attempt = 0; attempt < 5 && !active; ++attempt) {
            desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(list)});
            active = desk.WaitForActive(list, kTurnWait);
        }
        if (!active)
            return 0;
        desk.Key("ctrl+End");
        for (int row = 0; row < up; ++row)
            desk.Key("Up");
        desk.Key("Return");
        const WindowId editor = WaitForOtherWindow(known);
        if (editor != 0)
            WaitForSettledWindow(editor);
        return editor;
    }

    // Waits for the HTML page in the window; its picture, shown telling.
    ScreenImage WaitForPage(const Rect& window, bool* shown) {
        return desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect page = now.FindColour(window, kPageBackground);
                return !page.Empty() && now.CountColour(window, kGameLinkColour) > 2000 &&
                       now.CountColour(window, kTextLinkColour) > 2000;
            },
            kWait, shown);
    }
};

TEST_F(HtmlTextPath, ShowEditStoreAndFollowTheLinksOfAnHtmlText) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");

    // The rich text in an editor frame of its own, with its language tab.
    const WindowId richEditor = OpenText(list, 1, {portal, play, list});
    ASSERT_NE(richEditor, 0u) << desk.Shot("no-rich-editor");
    bool richShown = false;
    const ScreenImage rich = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(desk.WindowRect(richEditor), kRichBackground) > 10000;
        },
        kWait, &richShown);
    ASSERT_TRUE(richShown) << desk.Shot("rich-text-not-shown", rich);
    desk.Shot("rich-text-tab", rich);
    ASSERT_TRUE(desk.CloseByWindowManager(richEditor, kWait));

    // The HTML text: its page on its tab, editable.
    const WindowId editor = OpenText(list, 0, {portal, play, list});
    ASSERT_NE(editor, 0u) << desk.Shot("no-html-editor");
    const Rect window = desk.WindowRect(editor);
    bool shown = false;
    const ScreenImage page = WaitForPage(window, &shown);
    ASSERT_TRUE(shown) << desk.Shot("html-page-not-shown", page);
    desk.Shot("html-tab-in-edit-mode", page);
    const Rect background = page.FindColour(window, kPageBackground);
    EXPECT_EQ(FirstLineWords(page, background), 1u);

    // A word typed at the end of the paragraph, then stored: the page written anew shows it.
    // The click reaches the page by the browser's own input and the keys by its scripts, two
    // ways that keep no order between them: the keys wait until the click's caret is drawn.
    desk.Click(background.x + background.width - 20, background.y + 30);
    desk.SettledScreen(kWait, window);
    desk.Key("End");
    desk.SettledScreen(kWait, window);
    desk.Type(std::string(" ") + kTypedWord);
    ASSERT_TRUE(desk.ClickMenuPath(editor, EditorMenus(), "File", "Store Text", kWait));
    bool stored = false;
    const ScreenImage storedShot = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect shownPage = now.FindColour(window, kPageBackground);
            return !shownPage.Empty() && FirstLineWords(now, shownPage) == 2;
        },
        kWait, &stored);
    ASSERT_TRUE(stored) << desk.Shot("not-stored", storedShot);
    desk.Shot("html-tab-stored", storedShot);

    // A double click on the game link (the page is being edited) opens the game.
    const Rect game = storedShot.FindColour(window, kGameLinkColour);
    ASSERT_FALSE(game.Empty()) << desk.Shot("no-game-link", storedShot);
    // The page written anew may still be loading: the double click is repeated until the
    // game's frame covers the page.
    bool covered = false;
    RepeatUntilShown(
        [&] {
            desk.MoveMouse(game.x + game.width / 2, game.y + game.height / 2);
            desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
        },
        [&](const ScreenImage& now) { return now.CountColour(window, kPageBackground) == 0; },
        std::chrono::seconds(5), covered);
    const WindowId gameFrame = WaitForOtherWindow({portal, play, list, editor});
    ASSERT_NE(gameFrame, 0u) << desk.Shot("game-link-opens-nothing");
    WaitForSettledWindow(gameFrame);
    desk.Shot("game-from-link", desk.Screen());
    ASSERT_TRUE(desk.CloseByWindowManager(gameFrame, kWait));

    // The text link shows the rich text in the same frame; Back returns to the HTML text.
    ASSERT_TRUE(desk.WaitForActive(editor, kWait)) << desk.Shot("editor-not-active");
    const ScreenImage beforeText = desk.SettledScreen(kWait, window);
    const Rect text = beforeText.FindColour(window, kTextLinkColour);
    ASSERT_FALSE(text.Empty()) << desk.Shot("text-link-hidden", beforeText);
    desk.MoveMouse(text.x + text.width / 2, text.y + text.height / 2);
    desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    bool richInFrame = false;
    const ScreenImage richShot = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(window, kRichBackground) > 10000 &&
                   now.CountColour(window, kPageBackground) == 0;
        },
        kWait, &richInFrame);
    ASSERT_TRUE(richInFrame) << desk.Shot("text-link-shows-nothing", richShot);
    desk.Shot("rich-text-from-link", richShot);
    const Rect richArea = richShot.FindColour(window, kRichBackground);
    desk.Click(window.x + 30, richArea.y + richArea.height + 13);
    bool back = false;
    const ScreenImage backShot = WaitForPage(window, &back);
    EXPECT_TRUE(back) << desk.Shot("back-did-not-return", backShot);
    desk.Shot("back-to-html-text", backShot);
}

// A word typed into the HTML text and stored is there when the text is opened again from the
// database list.
TEST_F(HtmlTextPath, TheStoredChangeShowsAfterReopening) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    const WindowId editor = OpenText(list, 0, {portal, play, list});
    ASSERT_NE(editor, 0u) << desk.Shot("no-html-editor");
    const Rect window = desk.WindowRect(editor);
    bool shown = false;
    const ScreenImage page = WaitForPage(window, &shown);
    ASSERT_TRUE(shown) << desk.Shot("html-page-not-shown", page);
    const Rect background = page.FindColour(window, kPageBackground);
    // The click reaches the page by the browser's own input and the keys by its scripts, two
    // ways that keep no order between them: the keys wait until the click's caret is drawn.
    desk.Click(background.x + background.width - 20, background.y + 30);
    desk.SettledScreen(kWait, window);
    desk.Key("End");
    desk.SettledScreen(kWait, window);
    desk.Type(std::string(" ") + kTypedWord);
    ASSERT_TRUE(desk.ClickMenuPath(editor, EditorMenus(), "File", "Store Text", kWait));
    ASSERT_TRUE(desk.CloseByWindowManager(editor, kWait));
    const WindowId reopened = OpenText(list, 0, {portal, play, list});
    ASSERT_NE(reopened, 0u) << desk.Shot("not-reopened");
    bool again = false;
    const ScreenImage reopenedShot = WaitForPage(desk.WindowRect(reopened), &again);
    ASSERT_TRUE(again) << desk.Shot("reopened-page-not-shown", reopenedShot);
    desk.Shot("html-tab-reopened", reopenedShot);
    EXPECT_EQ(FirstLineWords(reopenedShot,
                             reopenedShot.FindColour(desk.WindowRect(reopened), kPageBackground)),
              2u);
}

} // namespace
} // namespace desktoptest
