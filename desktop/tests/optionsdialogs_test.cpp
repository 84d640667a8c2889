// Options dialogs: View > Options (Ctrl+Alt+O) shows every page of the sheet, one after the
// other from its tab strip; the design page's "Board..." button opens the board colours
// dialog; Help > About shows the credits with the build's date; View > Customize opens the
// keyboard shortcut editor, where a key assigned to a command then runs that command in the
// game window; and a start with tips switched on shows the tip of the day.
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

#include <ctime>

#include <sys/stat.h>

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace optionsdialogs {
namespace {

using OptionsDialogsPath = DesktopTest;

// Where the sheet's pages and tabs lie (pixels from the sheet's client corner), and the size
// of a dialog unit on the test display.
constexpr int kPageLeft = 12;
constexpr int kPageTop = 39;
constexpr double kPixelsPerUnit = 1.5;
constexpr int kFirstTabX = 30;
constexpr int kTabY = 18;
// The pages of the sheet in the program (no version page in the program's edition: up to 11).
constexpr int kMostPages = 11;
// The design page's place in the tab order and its "Board..." button, in dialog units.
constexpr int kDesignPage = 5;
constexpr int kBoardButtonX = 380;
constexpr int kBoardButtonY = 23;

TEST_F(OptionsDialogsPath, EveryPageShowsAndTheDesignPageOpensTheBoardColours) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    desk.Key("ctrl+alt+o");
    const WindowId sheet = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sheet, 0u) << "Ctrl+Alt+O showed nothing; " << desk.Shot("no-options");
    const Rect area = desk.WindowRect(sheet);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                       kWait);
    const Rect page{area.x + kPageLeft, area.y + kPageTop, area.width - 2 * kPageLeft,
                    area.height - kPageTop - 40};
    // The first tab takes the keyboard; Right turns to the next page until the last.
    desk.Click(area.x + kFirstTabX, area.y + kTabY);
    ScreenImage shown = desk.SettledScreen(kWait);
    desk.Shot("page-0", shown);
    int pages = 1;
    for (; pages < kMostPages; ++pages) {
        desk.Key("Right");
        bool changed = false;
        const ScreenImage before = shown;
        shown = desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, page).Empty(); },
            kWait / 6, &changed);
        if (!changed)
            break;
        shown = desk.SettledScreen(kWait);
        desk.Shot("page-" + std::to_string(pages), shown);
    }
    EXPECT_GE(pages, 9) << "the sheet showed " << pages << " pages; " << desk.Shot("pages", shown);

    // Back to the design page, whose button opens the board colours dialog.
    for (int back = pages - 1; back > kDesignPage; --back)
        desk.Key("Left");
    desk.SettledScreen(kWait);
    desk.Click(area.x + kPageLeft + int(kBoardButtonX * kPixelsPerUnit),
               area.y + kPageTop + int(kBoardButtonY * kPixelsPerUnit));
    const WindowId colours = WaitForOtherWindow({portal, frame, sheet});
    ASSERT_NE(colours, 0u) << "Board... opened nothing; " << desk.Shot("no-board-colours");
    EXPECT_NE(desk.WindowTitle(colours).find("Board colours"), std::string::npos)
        << desk.WindowTitle(colours);
    const Rect coloursArea = desk.WindowRect(colours);
    desk.Shot(
        "board-colours",
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return Desktop::IsPainted(now, coloursArea); }, kWait));
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(colours, kWait)) << desk.Shot("board-colours-stay");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(OptionsDialogsPath, AboutShowsTheCreditsAndCustomizeTheShortcutEditor) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Help", "About...", kWait))
        << desk.Shot("no-help-menu");
    const WindowId credits = WaitForOtherWindow({portal, frame});
    ASSERT_NE(credits, 0u) << "Help > About showed nothing; " << desk.Shot("no-credits");
    // The title carries the edition's name and the day the program was built.
    const std::string title = desk.WindowTitle(credits);
    EXPECT_NE(title.find("About Ardenix"), std::string::npos) << title;
    const std::string programFile = std::filesystem::path(ARDENIX_PROGRAM).string();
    struct stat file {};
    ASSERT_EQ(stat(programFile.c_str(), &file), 0);
    std::tm built{};
    gmtime_r(&file.st_mtime, &built);
    char day[32] = {};
    std::strftime(day, sizeof day, "%b %d %Y", &built);
    EXPECT_NE(title.find(day), std::string::npos) << title << " lacks " << day;
    const Rect creditsArea = desk.WindowRect(credits);
    desk.Shot(
        "credits",
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return Desktop::IsPainted(now, creditsArea); }, kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(credits, kWait)) << desk.Shot("credits-stay");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Customize...", kWait))
        << desk.Shot("no-view-menu");
    const WindowId editor = WaitForOtherWindow({portal, frame});
    ASSERT_NE(editor, 0u) << "View > Customize showed nothing; " << desk.Shot("no-editor");
    EXPECT_NE(desk.WindowTitle(editor).find("Customize"), std::string::npos)
        << desk.WindowTitle(editor);
    const Rect editorArea = desk.WindowRect(editor);
    desk.Shot(
        "shortcut-editor",
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return Desktop::IsPainted(now, editorArea); }, kWait));
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(editor, kWait)) << desk.Shot("editor-stays");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

// The shortcut editor's page: its command list's first row, the capture edit and Assign, in
// dialog units from the page's corner (the page lies in its sheet as the options' pages do).
constexpr std::pair<int, int> kFirstCommandRow{26, 21};
constexpr std::pair<int, int> kCaptureEdit{234, 52};
constexpr std::pair<int, int> kAssignButton{239, 77};

TEST_F(OptionsDialogsPath, AKeyAssignedInTheShortcutEditorRunsItsCommand) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Customize...", kWait))
        << desk.Shot("no-view-menu");
    const WindowId editor = WaitForOtherWindow({portal, frame});
    ASSERT_NE(editor, 0u) << "View > Customize showed nothing; " << desk.Shot("no-editor");
    const Rect area = desk.WindowRect(editor);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                       kWait);
    const auto clickPage = [&](std::pair<int, int> place) {
        desk.Click(area.x + kPageLeft + int(place.first * kPixelsPerUnit),
                   area.y + kPageTop + int(place.second * kPixelsPerUnit));
    };
    // The second command of the list ("Change Main Engine", which opens its dialog) gets
    // Ctrl+Shift+F11, a key no command has.
    clickPage(kFirstCommandRow);
    desk.Key("Down");
    clickPage(kCaptureEdit);
    desk.Key("ctrl+shift+F11");
    desk.SettledScreen(kWait);
    clickPage(kAssignButton);
    desk.Shot("key-assigned", desk.SettledScreen(kWait));
    // Back on the list, Return is the sheet's OK.
    clickPage(kFirstCommandRow);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(editor, kWait)) << desk.Shot("editor-stays");

    // The key in the game window opens the command's dialog.
    ASSERT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("frame-not-active");
    desk.Key("ctrl+shift+F11");
    const WindowId engines = WaitForOtherWindow({portal, frame});
    ASSERT_NE(engines, 0u) << "the assigned key ran nothing; " << desk.Shot("key-runs-nothing");
    const Rect enginesArea = desk.WindowRect(engines);
    desk.Shot(
        "key-ran-its-command",
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return Desktop::IsPainted(now, enginesArea); }, kWait));
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(engines, kWait)) << desk.Shot("engines-stay");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(OptionsDialogsPath, AStartWithTipsOnShowsTheTipOfTheDay) {
    std::filesystem::create_directories(program.MainSettings().parent_path());
    {
        RZConfig settings(DirEntry(SString(program.MainSettings().c_str())));
        settings.ContinueGroup(SString("General"));
        settings.WriteBool(SString("Tips"), true);
        settings.WriteInt(SString("Life"), 5);
        settings.Flush();
    }
    ASSERT_TRUE(program.Start());
    const WindowId tip = WaitForTitled("Tip of the day");
    ASSERT_NE(tip, 0u) << "no tip at start; " << desk.Shot("no-tip");
    const Rect tipArea = desk.WindowRect(tip);
    desk.Shot("tip-of-the-day",
              desk.WaitForScreen(
                  [&](const ScreenImage& now) { return Desktop::IsPainted(now, tipArea); }, kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(tip, kWait)) << desk.Shot("tip-stays");
}

} // namespace
} // namespace optionsdialogs
} // namespace desktoptest
