// A chairman's transmission on the real display, against the project's loopback playing
// server: the server hands the user the transmission of a game (its broadcast record, once the
// lobby has entered the Main Hall, a thematic room), and a watch frame of the chairman opens
// and asks for the whole game. Extras › Set Moves for Room sends the board's game as the
// room's moves and the room's page; Window › Panes › Publish PGN shows the transmitted PGN
// beside the board; the Game menu holds the chairman's functions, and its Manual Clock opens
// the chairman's clock input and, chosen again, closes it; the window manager's close asks
// whether the transmission ends, and Yes ends it.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace chairman {
namespace {

using namespace lobbysession;

// Publish PGN is the third item of Window › Panes, which opens with no item marked.
constexpr int kDownsToPublishPgn = 3;
// The transmitted game of the chairman scene.
const std::string kTransmitted = "session=3211";

const MenuLayout& WatchMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "277.menu").string());
    return layout;
}

// How many pixels differ between the two pictures inside the area.
int CountChangedPixels(const ScreenImage& before, const ScreenImage& after, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto a = before.At(x, y);
            const auto b = after.At(x, y);
            count += a.red != b.red || a.green != b.green || a.blue != b.blue ? 1 : 0;
        }
    return count;
}

class ChairmanPath : public LobbySessionTest {};

TEST_F(ChairmanPath, TheChairmanSetsTheRoomsMovesPublishesThePgnAndKeepsTheClock) {
    StartServer({"--user", "tester:", "--rooms", "--then", "thematic-hall", "--then",
                 "chairman-broadcast"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    known.push_back(lobby);

    // The broadcast record opens the chairman's watch frame, which asks for the whole game.
    ASSERT_TRUE(ServerSaid("ENTER 10")) << desk.Shot("chairman-no-room");
    ASSERT_TRUE(ServerSaid("CHAIRMAN " + kTransmitted)) << desk.Shot("chairman-no-record");
    const WindowId frame = WaitForOtherWindow(known);
    ASSERT_NE(frame, 0u) << desk.Shot("chairman-no-frame");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ServerSaid("WATCHGAME " + kTransmitted)) << desk.Shot("chairman-no-game-request");
    const Rect window = desk.WindowRect(frame);
    const ScreenImage opened = desk.SettledScreen(kWait, window);
    desk.Shot("chairman-frame", opened);

    // Extras › Set Moves for Room: the popup keeps it first for a chairman of a thematic room.
    const Rect extras = desk.OpenMenu(frame, WatchMenus().TitleIndex("Extras"), kWait,
                                      WatchMenus().Titles().size());
    ASSERT_FALSE(extras.Empty()) << desk.Shot("chairman-no-extras");
    desk.Shot("chairman-extras", desk.SettledScreen(kWait, extras));
    desk.Key("Down");
    desk.Key("Return");
    EXPECT_TRUE(ServerSaid("ROOMMOVES room=10")) << desk.Shot("chairman-no-room-moves");
    EXPECT_TRUE(ServerSaid("ROOMTEXT from=")) << desk.Shot("chairman-no-room-text");

    // Window › Panes › Publish PGN: the transmitted PGN shows beside the board.
    const ScreenImage beforePane = desk.SettledScreen(kWait, window);
    ASSERT_TRUE(desk.ClickMenuPath(frame, WatchMenus(), "Window", "Panes", kWait))
        << desk.Shot("chairman-no-panes");
    for (int down = 0; down < kDownsToPublishPgn; ++down)
        desk.Key("Down");
    desk.Key("Return");
    bool shown = false;
    const ScreenImage withPane = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChangedPixels(beforePane, now, window) > 2000; },
        kWait, &shown);
    EXPECT_TRUE(shown) << "no Publish PGN pane; " << desk.Shot("chairman-no-pgn-pane", withPane);
    desk.Shot("chairman-publish-pgn", desk.SettledScreen(kWait, window));

    // Game › Manual Clock: the chairman's clock input.
    const Rect game =
        desk.OpenMenu(frame, WatchMenus().TitleIndex("Game"), kWait, WatchMenus().Titles().size());
    ASSERT_FALSE(game.Empty()) << desk.Shot("chairman-no-game-menu");
    desk.Shot("chairman-game-menu", desk.SettledScreen(kWait, game));
    desk.Key("Escape");
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, WatchMenus(), "Game", "Manual Clock", kWait))
        << desk.Shot("chairman-no-clock-item");
    const WindowId first = WaitForOtherWindow(known);
    ASSERT_NE(first, 0u) << desk.Shot("chairman-no-clock-input");
    WaitForSettledWindow(first);
    // Manual Clock again closes the input, which does not stay behind on the screen. A click on
    // the frame's status bar gives the frame back the focus the input took.
    const Rect frameArea = desk.WindowRect(frame);
    desk.Click(frameArea.x + 100, frameArea.Bottom() - 8);
    EXPECT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("chairman-frame-inactive");
    ASSERT_TRUE(desk.ClickMenuPath(frame, WatchMenus(), "Game", "Manual Clock", kWait))
        << desk.Shot("chairman-no-clock-item-again");
    EXPECT_TRUE(desk.WaitForWindowGone(first, kWait)) << desk.Shot("chairman-clock-left-open");
    ASSERT_TRUE(desk.ClickMenuPath(frame, WatchMenus(), "Game", "Manual Clock", kWait))
        << desk.Shot("chairman-no-clock-item-third");
    const WindowId clock = WaitForOtherWindow(known);
    ASSERT_NE(clock, 0u) << desk.Shot("chairman-no-clock-input-again");
    WaitForSettledWindow(clock);
    desk.Shot("chairman-clock-input", desk.SettledScreen(kWait, desk.WindowRect(clock)));
    EXPECT_TRUE(desk.CloseByWindowManager(clock, kWait)) << desk.Shot("chairman-clock-stays");

    // The window manager's close asks whether the transmission ends; Yes ends it.
    known = desk.FindWindowsOfProcess(program.Pid());
    const auto asked = [&] {
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(known.begin(), known.end(), window) == known.end())
                return true;
        return false;
    };
    ASSERT_TRUE(desk.CloseByWindowManager(frame, kWait, asked))
        << desk.Shot("chairman-no-question");
    const WindowId question = WaitForOtherWindow(known);
    ASSERT_NE(question, 0u) << desk.Shot("chairman-no-question-window");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("chairman-question-inactive");
    desk.Shot("chairman-end-question", desk.SettledScreen(kWait, desk.WindowRect(question)));
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(frame, kWait)) << desk.Shot("chairman-frame-stays");
    EXPECT_TRUE(ServerSaid("STOPBROADCAST " + kTransmitted)) << desk.Shot("chairman-not-stopped");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("chairman-lobby-stays");
}

} // namespace
} // namespace chairman
} // namespace desktoptest
