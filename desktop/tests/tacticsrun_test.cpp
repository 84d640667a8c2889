// A server tactics run on the real display: logged on to the loopback playing server, whose
// tactics scene starts a run, the program opens the run's tactics window over the online
// window, asks for the first task and shows it from the side to move; the server deals out the
// task it judges.
#include "desktop/tests/lobbysession.h"

#include <string>

namespace desktoptest {
namespace {

using lobbysession::kOnlineItemX;
using lobbysession::kOnlineItemY;

// The board's squares and its inner corner in thousandths of the window's client height (the
// board fills the window's height beside its panes).
constexpr int kSquarePerMille = 113;
constexpr int kBoardLeftPerMille = 45;
constexpr int kBoardTopPerMille = 51;

class TacticsRunPath : public lobbysession::LobbySessionTest {};

TEST_F(TacticsRunPath, AServerStartedRunOpensTheTacticsWindowWithItsFirstTask) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "tactics-start"});
    WriteOnlineSettings("tester");
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("tacticsrun-no-portal");
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + kOnlineItemX, at.y + kOnlineItemY);
    ASSERT_NO_FATAL_FAILURE(ConfirmLogOnDialog(portal));
    ASSERT_TRUE(ServerSaid("ACCEPTED tester"));
    ASSERT_TRUE(ServerSaid("TACTICS 802"))
        << "the run's window asked for no task; " << desk.Shot("tacticsrun-no-request");
    ASSERT_TRUE(ServerSaid("TACTICS 804 task=1")) << desk.Shot("tacticsrun-no-task");
    // The first task has White to move; the window's title names the side to move and the user.
    const WindowId run = WaitForTitled("White to move");
    ASSERT_NE(run, 0u) << desk.Shot("tacticsrun-no-window");
    WaitForSettledWindow(run);
    EXPECT_NE(desk.WindowTitle(run).find("tester"), std::string::npos) << desk.WindowTitle(run);
    desk.Shot("tacticsrun-task");

    // The user drags the queen from d1 to d8: the server judges the answer and deals the next
    // task, with Black to move.
    const Rect window = desk.WindowRect(run);
    const int square = window.height * kSquarePerMille / 1000;
    const int left = window.x + window.height * kBoardLeftPerMille / 1000;
    const int top = window.y + window.height * kBoardTopPerMille / 1000;
    const int file = 3;
    desk.Drag(left + file * square + square / 2, top + 7 * square + square / 2,
              left + file * square + square / 2, top + square / 2);
    ASSERT_TRUE(ServerSaid("TACTICS 803 solved")) << desk.Shot("tacticsrun-not-solved");
    ASSERT_TRUE(ServerSaid("TACTICS 804 task=2"));
    const WindowId second = WaitForTitled("Black to move");
    ASSERT_NE(second, 0u) << desk.Shot("tacticsrun-no-second-task");
    desk.Shot("tacticsrun-second-task");

    // Seen from Black: the d-file is the fifth column, the first rank the top row. Black's
    // queen goes from d8 to d1; the run is over and the server's results page shows.
    const Rect flipped = desk.WindowRect(second);
    const int across = flipped.height * kSquarePerMille / 1000;
    const int column = flipped.x + flipped.height * kBoardLeftPerMille / 1000 + 4 * across;
    const int row = flipped.y + flipped.height * kBoardTopPerMille / 1000;
    desk.Drag(column + across / 2, row + 7 * across + across / 2, column + across / 2,
              row + across / 2);
    ASSERT_TRUE(ServerSaid("TACTICS 803 solved")) << desk.Shot("tacticsrun-second-not-solved");
    ASSERT_TRUE(ServerSaid("TACTICS 805 solved=2 failed=0"));
    const WindowId results = WaitForTitled("Tactics Results");
    ASSERT_NE(results, 0u) << desk.Shot("tacticsrun-no-results");
    WaitForSettledWindow(results);
    desk.Shot("tacticsrun-results");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(results, kWait)) << desk.Shot("tacticsrun-results-stay");
    EXPECT_TRUE(desk.WaitForWindowGone(second, kWait))
        << "the run's window stays; " << desk.Shot("tacticsrun-window-stays");
}

} // namespace
} // namespace desktoptest
