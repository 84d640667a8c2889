// A server game between two real programs watched from a third: the watcher's lobby lists the
// game the server plays, a double click on its row (or its Watch button) opens it in a watch
// frame that names both players, lists the watcher among its watchers, follows each move as it
// is played on its board, runs the side to move's clock, and says in its notation how the game
// ended.
#include "desktop/tests/servergametwoprograms.h"

#include "app/settings/rzconfig.h"

#include <string>
#include <vector>

namespace desktoptest {
namespace {

using servergame::Player;
using servergame::TwoProgramsTest;

// The central tabs' Games tab and the list's first row, in thousandths of the lobby window.
constexpr int kGamesTabX = 60;
constexpr int kGamesTabY = 41;
constexpr int kFirstRowX = 60;
constexpr int kFirstRowY = 109;
// The game list's Watch button in its tool row.
constexpr int kWatchButtonX = 25;
constexpr int kWatchButtonY = 767;

// How many pixels differ between the two pictures inside the area.
int CountChanged(const ScreenImage& before, const ScreenImage& after, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const Rgb a = before.At(x, y);
            const Rgb b = after.At(x, y);
            count += a.red != b.red || a.green != b.green || a.blue != b.blue ? 1 : 0;
        }
    return count;
}

class WatchServerGamePath : public TwoProgramsTest {
protected:
    WatchServerGamePath() : thirdProgram(ARDENIX_PROGRAM) {
        watcher.program = &thirdProgram;
        watcher.name = "watcher";
        // The watch frame lies over White's and shows White at the bottom.
        watcher.white = true;
    }
    ~WatchServerGamePath() override { thirdProgram.Stop(); }

    // Raises the frame above the others, as a click on it does.
    void Raise(WindowId frame) {
        desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(frame)});
        desk.WaitForActive(frame, kWait);
    }
    // The watcher logs on after both players are at their game; his lobby shows the room's
    // list of games (the player list is the first tab without the Info page).
    void LogOnTheWatcher() {
        WriteSettingsOf(watcher);
        {
            RZConfig config(DirEntry(SString(watcher.program->MainSettings().c_str())));
            config.ContinueGroup(SString("GameServer"));
            config.WriteBool(SString("HTML"), false);
            config.Save();
        }
        ASSERT_NO_FATAL_FAILURE(LogOn(watcher));
    }
    // A double click on the first row of the lobby's game list (or, withButton, a click on it
    // and one on the list's Watch button) opens the game's watch frame, laid over White's
    // frame.
    void WatchTheListedGame(bool withButton = false) {
        const Rect window = desk.WindowRect(watcher.lobby);
        const auto at = [&](int x, int y) {
            return std::pair{window.x + window.width * x / 1000,
                             window.y + window.height * y / 1000};
        };
        const auto [tabX, tabY] = at(kGamesTabX, kGamesTabY);
        desk.Click(tabX, tabY);
        desk.Shot("watcher-games", desk.SettledScreen(kWait, window));
        const auto [rowX, rowY] = at(kFirstRowX, kFirstRowY);
        // The game's row, once the server's list has filled it (on a busy machine after the
        // tab showed), as the lobby's accessibility tree lists it: a click before it lands on
        // an empty list.
        AccessibilityDriver& tree = Tree(*watcher.program);
        Accessible row;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Accessible& list : tree.FindAll("list", ".*"))
                for (const Accessible& item : tree.Children(list))
                    if (item.role == "list item" && item.Has("showing") && !item.name.empty()) {
                        row = item;
                        return true;
                    }
            return false;
        })) << "no game in the list;\n"
            << tree.Describe() << desk.Shot("watcher-no-game");
        if (withButton) {
            // The Watch button once the tree says the row is selected.
            desk.Click(rowX, rowY);
            ASSERT_TRUE(tree.WaitUntil(
                row, [](const AccessibleInfo& info) { return info.Has("selected"); }, kWait))
                << desk.Shot("watcher-row-not-selected");
            const auto [watchX, watchY] = at(kWatchButtonX, kWatchButtonY);
            desk.Click(watchX, watchY);
        } else {
            desktop::RunTool({"xdotool", "mousemove", std::to_string(rowX), std::to_string(rowY),
                              "click", "--repeat", "2", "1"});
        }
        // The frame asks for the whole game, then joins.
        ASSERT_TRUE(ServerSaid("WATCHGAME")) << desk.Shot("watcher-no-game-request");
        ASSERT_TRUE(ServerSaid("WATCHJOIN")) << desk.Shot("watcher-not-joined");
        watcher.frame = WaitForOtherWindowOf(watcher, {watcher.portal, watcher.lobby});
        ASSERT_NE(watcher.frame, 0u) << desk.Shot("watcher-no-frame");
        desk.MoveWindow(watcher.frame, 0, 0);
        desk.ResizeWindow(watcher.frame, white.window.width, white.window.height);
        bool found = false;
        const ScreenImage image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                watcher.window = desk.WindowRect(watcher.frame);
                const Rect board = BoardRect(now, watcher.window);
                const bool same = board == watcher.board && board.width > 150 &&
                                  board.Right() <= watcher.window.x + watcher.window.width * 3 / 4;
                watcher.board = board;
                return same;
            },
            kWait, &found);
        ASSERT_TRUE(found) << desk.Shot("watcher-no-board", image);
        desk.Shot("watcher-frame", image);
    }
    // The player moves on his board (both players' frames raised over the watcher's lobby and
    // frame first), then the watch frame, raised, shows the move on its board.
    void PlayWatchedMove(Player& mover, const std::string& from, const std::string& to) {
        Raise(black.frame);
        Raise(white.frame);
        ASSERT_NO_FATAL_FAILURE(PlayMove(mover, from, to));
        Raise(watcher.frame);
        bool shown = false;
        const ScreenImage image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return IsEmptySquare(now, watcher.board, from) &&
                       !IsEmptySquare(now, watcher.board, to);
            },
            kWait, &shown);
        ASSERT_TRUE(shown) << from << "-" << to << " not on the watcher's board "
                           << desk.Shot("watcher-move-not-shown", image);
    }
    // The watch frame's panes right of the board, by their share of the frame's height: the
    // clock, the players' texts beside their picture, the Watchers list's first row.
    Rect ClockArea() const { return Band(10, 30, 115); }
    Rect PlayersText() const { return Band(125, 145, 250); }
    Rect FirstWatcherRow() const { return Band(20, 895, 925); }
    Rect Band(int indent, int top, int bottom) const {
        const Rect& w = watcher.window;
        const int left = watcher.board.Right() + indent;
        return Rect{left, w.y + w.height * top / 1000, w.Right() - 30 - left,
                    w.height * (bottom - top) / 1000};
    }
    // The rows of the area holding text's dark ink.
    static int InkRows(const ScreenImage& image, const Rect& area) {
        int rows = 0;
        for (int y = area.y; y < area.Bottom(); ++y) {
            bool ink = false;
            for (int x = area.x; x < area.Right() && !ink; ++x) {
                const Rgb pixel = image.At(x, y);
                ink = pixel.red < 110 && pixel.green < 110;
            }
            rows += ink ? 1 : 0;
        }
        return rows;
    }
    // The pixels of the area in dark ink: a row's text.
    static int Ink(const ScreenImage& image, const Rect& area) {
        int count = 0;
        for (int y = area.y; y < area.Bottom(); ++y)
            for (int x = area.x; x < area.Right(); ++x) {
                const Rgb pixel = image.At(x, y);
                count += pixel.red < 110 && pixel.green < 110 ? 1 : 0;
            }
        return count;
    }

    DesktopProgram thirdProgram;
    Player watcher;
};

TEST_F(WatchServerGamePath, TheWatchersBoardFollowsEachMoveItsClockRunsAndItSaysTheEnd) {
    StartGameServer(5, 0, {"--user", "watcher:"});
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(LogOnTheWatcher());
    ASSERT_NO_FATAL_FAILURE(WatchTheListedGame());
    // The players' pane names both players and the time control on two lines (not the one
    // line "Opponent"); the Watchers list holds the watcher.
    const ScreenImage opened = desk.SettledScreen(kWait, PlayersText());
    EXPECT_GT(InkRows(opened, PlayersText()), 18)
        << "the players' pane shows one line " << desk.Shot("watcher-players", opened);
    EXPECT_GT(Ink(opened, FirstWatcherRow()), 40)
        << "no watcher in the list " << desk.Shot("watcher-no-watchers", opened);

    ASSERT_NO_FATAL_FAILURE(PlayWatchedMove(white, "e2", "e4"));
    // Black's clock runs on the watcher's frame while Black thinks.
    const ScreenImage thinking = desk.SettledScreen(kWait, ClockArea());
    bool running = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChanged(thinking, now, ClockArea()) > 20; },
        kWait, &running);
    EXPECT_TRUE(running) << "the watcher's clock stands still " << desk.Shot("watcher-clock");
    ASSERT_NO_FATAL_FAILURE(PlayWatchedMove(black, "g7", "g5"));
    ASSERT_NO_FATAL_FAILURE(PlayWatchedMove(white, "d2", "d4"));
    ASSERT_NO_FATAL_FAILURE(PlayWatchedMove(black, "f7", "f6"));
    ASSERT_NO_FATAL_FAILURE(PlayWatchedMove(white, "d1", "h5"));
    EXPECT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("no-result");
    // The watcher's notation says the end in words after the mating move ("Checkmate. white
    // wins.") and the score.
    std::string text;
    EXPECT_TRUE(NotationEndsWith(*watcher.program, watcher.frame, "3.Qh5# Checkmate. white wins.",
                                 "1-0", text))
        << "the end is not in the watcher's notation: " << text << " "
        << desk.Shot("watcher-end-not-said");
    desk.Shot("watcher-end");
    // The watcher's game list, for the eye: the game's row with its result.
    Raise(watcher.lobby);
    desk.Shot("watcher-game-list", desk.SettledScreen(kWait, desk.WindowRect(watcher.lobby)));
}

// The game list's Watch button with the game's row chosen opens it as well, and its board
// follows the moves.
TEST_F(WatchServerGamePath, TheGameListsWatchButtonOpensTheGameWhichFollowsTheMoves) {
    StartGameServer(5, 0, {"--user", "watcher:"});
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(LogOnTheWatcher());
    ASSERT_NO_FATAL_FAILURE(WatchTheListedGame(true));
    ASSERT_NO_FATAL_FAILURE(PlayWatchedMove(white, "e2", "e4"));
    ASSERT_NO_FATAL_FAILURE(PlayWatchedMove(black, "e7", "e5"));
}

} // namespace
} // namespace desktoptest
