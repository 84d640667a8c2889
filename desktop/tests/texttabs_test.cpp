// The text editor's language tabs and history on the real display: File > Open Database opens
// the Fischer games with two texts appended; Return on the last text shows it in the editor
// frame with a tab per language; a click on the German tab shows its German text; a double
// click on its link to the other text shows that text in the same frame, and the Back button
// of the history bar returns to the first text.
#include "app/db/database/rzgdatabase.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/rztextitem.h"
#include "app/editor/textlink.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

constexpr Rgb kTabsEditorBackground{0xFE, 0xFD, 0xE8};
constexpr Rgb kTabsLinkColour{0xB7, 0x08, 0x01};
constexpr const char* kTabsLinkedTitle = "Endgame notes";

// The stored characters and format of a text, with a link at its start when given.
void StoreLanguage(RZTextItem& item, int language, const char* words,
                   std::unique_ptr<AHyperLink> link = nullptr) {
    RZText text;
    const SString chars(words);
    ASSERT_TRUE(text.InsertChars(0, reinterpret_cast<const std::uint8_t*>(chars.GetStr()),
                                 chars.Len(), false, false));
    if (link)
        ASSERT_EQ(text.InsertLink(0, std::move(link), false), 1);
    SString stored;
    SString format;
    ASSERT_TRUE(text.Save(stored, format));
    item.SetText(stored, language);
    item.SetFormat(format, language);
}

// Appends the linked text, then a text in English and German whose English text links to it.
void AppendTexts(const std::filesystem::path& database) {
    RzgDatabase db(SString(database.c_str()), false, false);
    RZTextItem linked;
    linked.SetTitle(SString(kTabsLinkedTitle), 0);
    StoreLanguage(linked, 0, "\rRook endings are drawn more often than not.\r");
    ASSERT_EQ(db.AppendTextItem(&linked), 0);

    RZTextItem notes;
    notes.SetTitle(SString("Opening notes"), 0);
    notes.SetTitle(SString("Eroeffnungen"), 1);
    StoreLanguage(notes, 0, "\rKings and queens.\r",
                  std::make_unique<TextLink>(SString(kTabsLinkedTitle), SString(), SString(), 0));
    StoreLanguage(notes, 1, "\rKoenige und Damen, Tuerme und Laeufer.\r");
    ASSERT_EQ(db.AppendTextItem(&notes), 0);
}

class TextTabsPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        CopyFischerGames(program.Home());
        AppendTexts(program.Home() / "Fischer games.rzh");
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

    // Waits until the area differs from the picture; the new picture, `changed` telling.
    ScreenImage WaitForChange(const ScreenImage& before, const Rect& area, bool* changed) {
        return desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, area).Empty(); },
            kWait, changed);
    }
};

TEST_F(TextTabsPath, LanguageTabsAndBackThroughALinkedText) {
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
    const Rect window = desk.WindowRect(editor);
    bool shown = false;
    const ScreenImage english = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect area = now.FindColour(window, kTabsEditorBackground);
            return !area.Empty() && now.CountColour(area, kTabsLinkColour, 40) > 20;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "the text did not show; " << desk.Shot("no-text", english);
    desk.Shot("english-tab", english);
    const Rect area = english.FindColour(window, kTabsEditorBackground);
    const Rect link = english.FindColour(area, kTabsLinkColour, 40);

    // The tab strip lies right above the text; the German tab is the second.
    const Rect strip{window.x, area.y - 24, window.width, 22};
    const std::vector<desktop::Span> tabs = english.DarkSpans(strip, true, 8);
    ASSERT_GE(tabs.size(), 2u) << desk.Shot("no-tabs", english);
    desk.Click(tabs[1].Middle(), strip.y + strip.height / 2);
    bool german = false;
    const ScreenImage germanShot = WaitForChange(english, area, &german);
    ASSERT_TRUE(german) << desk.Shot("german-tab-shows-nothing", germanShot);
    EXPECT_EQ(germanShot.CountColour(area, kTabsLinkColour, 40), 0)
        << "the German text has no link";
    desk.Shot("german-tab", germanShot);

    // Back to English, then the link opens the linked text in the same frame.
    desk.Click(tabs[0].Middle(), strip.y + strip.height / 2);
    bool englishAgain = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.CountColour(link, kTabsLinkColour, 40) > 20; },
        kWait, &englishAgain);
    ASSERT_TRUE(englishAgain) << desk.Shot("english-tab-not-shown");
    const ScreenImage beforeLink = desk.SettledScreen(kWait, area);
    desk.MoveMouse(link.x + link.width / 2, link.y + link.height / 2);
    desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    bool linked = false;
    const ScreenImage linkedShot = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            // The linked text's words on the editor's background, without the link.
            return !now.DifferenceFrom(beforeLink, area).Empty() &&
                   now.CountColour(area, kTabsLinkColour, 40) == 0 &&
                   now.CountColour(area, kTabsEditorBackground) > area.width * area.height / 2 &&
                   !now.DarkSpans(area, false, 2).empty();
        },
        kWait, &linked);
    ASSERT_TRUE(linked) << desk.Shot("link-shows-nothing", linkedShot);
    desk.Shot("linked-text", linkedShot);

    // The history bar's Back button, at the bar's left below the text.
    desk.Click(window.x + 30, area.y + area.height + 13);
    bool back = false;
    const ScreenImage backShot = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.CountColour(link, kTabsLinkColour, 40) > 20; },
        kWait, &back);
    EXPECT_TRUE(back) << desk.Shot("back-did-not-return", backShot);
    desk.Shot("back-to-first-text", backShot);
}

} // namespace
} // namespace desktoptest
