// Database frame analyses: in the play frame Stockfish, started by Analysis > Kibitzer, is the
// main engine; File > Open Database opens a native database of real games in the database
// window; with its first two games selected, the database window's Analysis > Blunder Check...
// shows the blunder-check settings once, and OK checks each game in the play frame, which shows
// the last, and appends the checked games to the database (the stored settings do not replace
// the originals): the database window's title counts two games more. Without an engine in the play
// frame the command says that no engine is loaded. Close in the list's context menu closes the
// database window; cursor keys in the list do not.
#include "app/settings/rzconfig.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// Loading an engine starts its process and waits for its handshake.
constexpr auto kCheckEngineWait = 3 * kWait;
// Two games of some seventy plies each checked at a fixed depth; a loaded machine takes longer.
constexpr auto kBlunderCheckWait = 10 * kWait;
constexpr const char* kCheckEngineProgram = "stockfish";
// The database's games before and after the check.
constexpr const char* kGamesBefore = ", 34 ";
constexpr const char* kGamesAfter = ", 36 ";
// A player of the database's second game, as the play frame's title shows it.
constexpr const char* kSecondGamePlayer = "Addison";

const MenuLayout& CheckedDatabaseMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "276.menu").string());
    return layout;
}

// A click of the right mouse button at the point.
void RightClickAt(int x, int y) {
    desktop::RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3"});
}

class DatabaseFramePath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::filesystem::copy_file(data / "Stockfish.uci", engines / "Stockfish.uci");
        for (const auto& entry : std::filesystem::directory_iterator(data))
            if (entry.path().stem() == "Fischer games")
                std::filesystem::copy_file(entry.path(), program.Home() / entry.path().filename());
        WriteBlunderCheckSettings();
    }

    // The stored blunder-check settings: a fixed depth (not a time per position), the main line
    // only, the checked game appended to its database.
    void WriteBlunderCheckSettings() const {
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("Blundercheck"));
        config.WriteBool(SString("DoPly"), true);
        config.WriteBool(SString("Replace"), false);
        config.WriteBool(SString("Variations"), false);
        config.Save();
    }

    // Analysis > Kibitzer in the play frame, until the engine's process runs and its pane
    // shows lines; whether it came.
    bool StartKibitzer(WindowId frame) {
        const Rect window = desk.WindowRect(frame);
        const ScreenImage before = desk.Screen();
        if (!desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Kibitzer", kWait))
            return false;
        const Rect pane{window.x + window.width * 2 / 3, window.y + window.height / 8,
                        window.width / 3, window.height * 6 / 8};
        bool running = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return !RunningChildren(program.Pid(), kCheckEngineProgram).empty() &&
                       NewTextRows(before, now, pane) >= 3;
            },
            kCheckEngineWait, &running);
        return running;
    }

    // Waits until the window's title holds the text; whether it came within the time.
    bool WaitForTitleText(WindowId window, const std::string& text,
                          std::chrono::milliseconds wait) {
        bool found = false;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                return desk.WindowTitle(window).find(text) != std::string::npos;
            },
            wait, &found);
        return found;
    }
    // From the play frame's File > Open Database to the database window with its menu bar and
    // its rows of games painted and the cursor on the first game's row (it goes down a row and
    // back, which selects the row); the window, 0 when a step failed.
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
        if (list == 0)
            return 0;
        const Rect window = desk.WindowRect(list);
        rows = Rect{window.x + 4, window.y + 70, window.width / 3, window.height * 3 / 4};
        bool painted = false;
        const ScreenImage listed = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return desk.MenuBarTitles(list, now).size() ==
                           CheckedDatabaseMenus().Titles().size() &&
                       now.DarkSpans(rows, false, 2).size() >= 30;
            },
            kWait, &painted);
        rowsBefore = listed.DarkSpans(rows, false, 2).size();
        desk.Key("Down");
        desk.Key("Up");
        return painted ? list : 0;
    }

    // The list's area, and how many rows of text it showed when the database opened.
    Rect rows;
    std::size_t rowsBefore = 0;
};

TEST_F(DatabaseFramePath, BlunderCheckOfSelectedGamesAppendsTheCheckedGames) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the analysing engine, is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(play);
    ASSERT_TRUE(StartKibitzer(play)) << desk.Shot("no-engine");
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    EXPECT_NE(desk.WindowTitle(list).find(kGamesBefore), std::string::npos)
        << desk.WindowTitle(list);
    // Shift+Down adds the second game to the selection: its highlight joins the first row's,
    // the list shows one dark band fewer.
    desk.Key("shift+Down");
    bool extended = false;
    const ScreenImage selected = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DarkSpans(rows, false, 2).size() + 1 == rowsBefore;
        },
        kWait, &extended);
    ASSERT_TRUE(extended) << desk.Shot("no-second-row", selected);
    rowsBefore = selected.DarkSpans(rows, false, 2).size();

    ASSERT_TRUE(
        desk.ClickMenuPath(list, CheckedDatabaseMenus(), "Analysis", "Blunder Check", kWait))
        << desk.Shot("no-analysis-menu");
    const WindowId dialog = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(dialog, 0u) << "the command showed no settings; " << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    desk.Shot("blunder-check-settings");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // The checked games are appended: the title counts 36 games and the list shows two rows
    // more; the play frame shows the last game checked.
    EXPECT_TRUE(WaitForTitleText(list, kGamesAfter, kBlunderCheckWait))
        << desk.WindowTitle(list) << " " << desk.Shot("not-appended");
    bool added = false;
    const ScreenImage appended = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DarkSpans(rows, false, 2).size() == rowsBefore + 2;
        },
        kWait, &added);
    EXPECT_TRUE(added) << desk.Shot("no-new-row", appended);
    desk.Shot("checked-game-appended", appended);
    EXPECT_NE(desk.WindowTitle(play).find(kSecondGamePlayer), std::string::npos)
        << desk.WindowTitle(play) << " " << desk.Shot("game-not-shown");
}

// Without an engine in the play frame the check says so and changes nothing.
TEST_F(DatabaseFramePath, WithoutAnEngineTheBlunderCheckSaysSo) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(play);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");

    ASSERT_TRUE(
        desk.ClickMenuPath(list, CheckedDatabaseMenus(), "Analysis", "Blunder Check", kWait))
        << desk.Shot("no-analysis-menu");
    const WindowId message = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(message, 0u) << "no message; " << desk.Shot("no-message");
    WaitForSettledWindow(message);
    desk.Shot("no-engine-message");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("message-stays");
    EXPECT_NE(desk.WindowTitle(list).find(kGamesBefore), std::string::npos)
        << desk.WindowTitle(list);
}

// A key list names the database in the window's title (and the key below the key's root); the
// game list names the database and its count of games.
TEST_F(DatabaseFramePath, AKeyListNamesTheDatabaseInTheTitle) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(play);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    EXPECT_NE(desk.WindowTitle(list).find(kGamesBefore), std::string::npos)
        << desk.WindowTitle(list);

    // The Openings tab offers its four buttons; the top-right one creates an empty key.
    const Rect area = desk.WindowRect(list);
    desk.Click(area.x + kDatabaseOpeningsTab, area.y + kDatabaseTabRow);
    const Rect middle{area.x + area.width / 2 - 200, area.y + area.height / 2 - 60, 400, 120};
    bool offered = false;
    const ScreenImage panel = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DarkSpans(middle, false, 2).size() == 2; }, kWait,
        &offered);
    ASSERT_TRUE(offered) << desk.Shot("no-key-panel", panel);
    desk.Click(area.x + area.width / 2 + 40, area.y + area.height / 2 - 20);
    bool keyTitle = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DarkSpans(middle, false, 2).empty() &&
                   desk.WindowTitle(list) == "Fischer games.rzh";
        },
        kWait, &keyTitle);
    EXPECT_TRUE(keyTitle) << desk.WindowTitle(list) << " " << desk.Shot("no-key-title");
    desk.Shot("key-list-title");

    // The Games tab: the title counts the games again.
    desk.Click(area.x + kDatabaseGamesTab, area.y + kDatabaseTabRow);
    EXPECT_TRUE(WaitForTitleText(list, kGamesBefore, kWait))
        << desk.WindowTitle(list) << " " << desk.Shot("no-games-title");
}

// Cursor keys in the game list leave the database window open; Close, the last entry of the
// list's context menu, closes it.
TEST_F(DatabaseFramePath, TheListMenusCloseClosesTheWindow) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(play);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    for (const char* key : {"Down", "Down", "Up", "Next", "Home"})
        desk.Key(key);

    // The menu shows only after the keys were handled, so a close they had asked for would
    // have come first. The picture without it is taken once the keys' effects (the cursor row,
    // the footer's moves) are drawn.
    const ScreenImage closed = desk.SettledScreen(kWait);
    RightClickAt(rows.x + rows.width / 2, rows.y + 8);
    std::vector<Rect> items;
    const ScreenImage menu = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect opened = now.DifferenceFrom(closed, Rect{0, 0, now.Width(), now.Height()});
            items = opened.Empty() ? std::vector<Rect>{} : desk.MenuItems(opened, now);
            return items.size() >= 3;
        },
        kWait);
    ASSERT_GE(items.size(), 3u) << "no context menu; " << desk.Shot("no-list-menu", menu);
    const std::vector<WindowId> open = desk.FindWindowsOfProcess(program.Pid());
    EXPECT_NE(std::find(open.begin(), open.end(), list), open.end())
        << "a cursor key closed the window";
    desk.Shot("list-menu", menu);

    const Rect& close = items.back();
    desk.Click(close.x + close.width / 3, close.y + close.height / 2);
    EXPECT_TRUE(desk.WaitForWindowGone(list, kWait)) << desk.Shot("window-stays");
}

} // namespace
} // namespace desktoptest
