// HTML text items on the real display: File > Open Database opens the Fischer games with a
// rich text and an HTML text appended. Return on each shows the editor frame with its
// language tab; the HTML text shows its page, editable in the frame. A word typed into the
// page and File > Store Text keep the change in the page written anew. A double click on the
// page's game link opens the game, on its text link shows the rich text in the same frame,
// and the Back button of the history bar returns to the HTML text. A web page followed from an
// HTML text opens as a new text in a frame of its own; File > Store Text collects its pictures
// beside the database, and once the site is gone the text shows them from there.
#include "app/db/database/rzgdatabase.h"
#include "app/editor/document/rztext.h"
#include "app/editor/htmllink.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"
#include "common/testing/loopbackhttpserver.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The web site's page: its background and two pictures of one pixel each, drawn large.
constexpr Rgb kSiteBackground{0xF0, 0xE0, 0x50};
constexpr Rgb kRedPicture{200, 40, 40};
constexpr Rgb kBluePicture{40, 90, 200};
constexpr Rgb kWebLinkColour{0x80, 0x00, 0xC0};

void WriteSite(const std::filesystem::path& site) {
    const std::string red("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00"
                          "\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00"
                          "\x0c\x49\x44\x41\x54\x78\x9c\x63\x38\xa1\xa1\x01\x00\x02\xd4\x01\x19\x05"
                          "\x50\x8f\xa4\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                          69);
    const std::string blue(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
        "\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63"
        "\xd0\x88\x3a\x01\x00\x01\xf8\x01\x4b\x29\xcf\xd7\x5e\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
        "\x42\x60\x82",
        69);
    std::filesystem::create_directories(site);
    std::ofstream(site / "red.png", std::ios::binary) << red;
    std::ofstream(site / "blue.png", std::ios::binary) << blue;
    std::ofstream(site / "openings.html")
        << "<html><head><title>Openings</title></head>"
           "<body style='background:#f0e050;margin:0;font-size:20px'>"
           "<h1 style='margin:10px'>Openings of the week</h1>"
           "<img src='red.png' width='200' height='120' style='margin:10px'>"
           "<img src='blue.png?size=2' width='200' height='120' style='margin:10px'>"
           "<p style='margin:10px'>Both pictures are kept with the text.</p></body></html>";
}

// Appends an HTML text whose page links to the web page.
void AppendWebLinkText(const std::filesystem::path& database, const std::string& address) {
    RzgDatabase db(SString(database.c_str()), false, false);
    RZHtmlTextItem html{DirEntry(SString(database.c_str()))};
    html.SetTitle(SString("Links to the web"), 0);
    const std::string page = "<html><head><title>Links</title></head>"
                             "<body style='background:#c8e6ff;margin:0;font-size:20px'>"
                             "<p style='margin:10px;height:40px'>Links</p>"
                             "<a href='" +
                             address +
                             "' style='display:block;margin:10px;width:220px;height:50px;"
                             "background:#8000c0;color:#8000c0'>web</a></body></html>";
    html.SetText(SString(page.c_str()), 0);
    ASSERT_EQ(db.AppendTextItem(&html), 0);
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
    WindowId OpenText(WindowId list, int up, std::vector<WindowId> known) {
        // The list's window may have been made anew since it was found (the database stored
        // into): the window of its title then stands for it.
        if (desk.WindowRect(list).Empty()) {
            const WindowId found = WaitForTitled("Fischer games");
            std::replace(known.begin(), known.end(), list, found);
            list = found;
        }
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
    // On a loaded machine the browser may only select the link's word, as it may the game
    // link's: the double click is repeated until the rich text shows.
    bool richInFrame = false;
    const ScreenImage richShot = RepeatUntilShown(
        [&] {
            desk.MoveMouse(text.x + text.width / 2, text.y + text.height / 2);
            desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
        },
        [&](const ScreenImage& now) {
            return now.CountColour(window, kRichBackground) > 10000 &&
                   now.CountColour(window, kPageBackground) == 0;
        },
        std::chrono::seconds(5), richInFrame);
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

// A web page followed from an HTML text opens as a new text; File > Store Text collects its
// pictures beside the database and adds the text to it. The frame closes and the program goes
// on; once the site is gone the text, opened again from the list, shows its pictures.
TEST_F(HtmlTextPath, AStoredWebPageShowsItsPicturesOnceTheSiteIsGone) {
    const std::filesystem::path site = program.Home() / "site";
    WriteSite(site);
    auto server = std::make_unique<ardenix_testing::LoopbackHttpServer>(site);
    ASSERT_NE(server->Port(), 0);
    AppendWebLinkText(Database(), server->Address("openings.html"));

    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    const WindowId links = OpenText(list, 0, {portal, play, list});
    ASSERT_NE(links, 0u) << desk.Shot("no-links-text");
    const Rect linksWindow = desk.WindowRect(links);
    bool linkShown = false;
    const ScreenImage linksPage = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.CountColour(linksWindow, kWebLinkColour) > 2000; },
        kWait, &linkShown);
    ASSERT_TRUE(linkShown) << desk.Shot("links-text-not-shown", linksPage);
    desk.Shot("links-text", linksPage);

    // A double click on the web link (the page is being edited) opens the page as a new text.
    // It is done again only after a long wait: on a loaded machine the new text's page takes
    // seconds to load, and a double click meanwhile would queue the page a second time.
    const Rect web = linksPage.FindColour(linksWindow, kWebLinkColour);
    WindowId webText = 0;
    bool opened = false;
    RepeatUntilShown(
        [&] {
            desk.MoveMouse(web.x + web.width / 2, web.y + web.height / 2);
            desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
        },
        [&](const ScreenImage& now) { return now.CountColour(linksWindow, kSiteBackground) > 0; },
        std::chrono::seconds(15), opened);
    webText = WaitForOtherWindow({portal, play, list, links});
    ASSERT_NE(webText, 0u) << desk.Shot("web-link-opens-nothing");
    const Rect webWindow = desk.WindowRect(webText);
    const auto picturesShown = [&](const Rect& window) {
        return [&, window](const ScreenImage& now) {
            return now.CountColour(window, kSiteBackground) > 2000 &&
                   now.CountColour(window, kRedPicture) > 10000 &&
                   now.CountColour(window, kBluePicture) > 10000;
        };
    };
    bool webShown = false;
    const ScreenImage webPage = desk.WaitForScreen(picturesShown(webWindow), kWait, &webShown);
    ASSERT_TRUE(webShown) << desk.Shot("web-page-not-shown", webPage);
    desk.Shot("web-page-from-link", webPage);

    // Stored: the pictures are collected beside the database.
    ASSERT_TRUE(desk.ClickMenuPath(webText, EditorMenus(), "File", "Store Text", kWait));
    const std::filesystem::path files = program.Home() / "Fischer games.html";
    ASSERT_TRUE(WaitUntil([&] {
        // The picture with a query is named after the process's query counter.
        std::error_code error;
        bool blue = false;
        for (const auto& entry : std::filesystem::directory_iterator(files, error))
            blue = blue || entry.path().filename().string().rfind("blue.png", 0) == 0;
        return std::filesystem::exists(files / "red.png") && blue;
    })) << desk.Shot("pictures-not-collected");
    // The page written with the collected pictures is shown in the window again.
    bool storedInWindow = false;
    const ScreenImage storedShot =
        desk.WaitForScreen(picturesShown(webWindow), kWait, &storedInWindow);
    ASSERT_TRUE(storedInWindow) << desk.Shot("stored-page-not-shown", storedShot);
    desk.Shot("web-page-stored", storedShot);
    ASSERT_TRUE(desk.CloseByWindowManager(webText, kWait));
    ASSERT_TRUE(desk.CloseByWindowManager(links, kWait));
    ASSERT_TRUE(program.Running())
        << "exit code " << program.WaitForExit(0ms) << desk.Shot("program-ended-after-store");

    // The site is gone: the text opened again shows the pictures kept beside the database.
    server.reset();
    std::filesystem::remove_all(site);
    const WindowId stored = OpenText(list, 0, {portal, play, list});
    ASSERT_NE(stored, 0u) << desk.Shot("stored-text-not-opened");
    bool storedShown = false;
    const ScreenImage storedPage =
        desk.WaitForScreen(picturesShown(desk.WindowRect(stored)), kWait, &storedShown);
    ASSERT_TRUE(storedShown) << desk.Shot("stored-page-not-shown", storedPage);
    desk.Shot("stored-web-page-from-database", storedPage);
    EXPECT_TRUE(program.Running());
}

} // namespace
} // namespace desktoptest
