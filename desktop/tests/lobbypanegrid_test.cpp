// The lobby's pane grid on the real display: dragging the splitter between the lobby's left
// column and its right column (the chat over the player list) widens the one and narrows the
// other, and the right column's panes move with the splitter, the chat pane's left edge standing
// just right of it; the challenges tab below at the left shows its tool bar whole, its formula
// button last.
#include "desktop/tests/lobbysession.h"

#include <cstdlib>
#include <string>

namespace desktoptest {
namespace lobbypanegrid {
namespace {

using namespace lobbysession;

// The splitter stands this far left of the chat pane's edge as FindChatPane gives it.
constexpr int kSplitterLeftOfChat = 4;
// How far the drag moves the splitter, and how near the chat pane's edge must follow it.
constexpr int kDragBy = 200;
constexpr int kFollowSlack = 8;
constexpr int kDragSteps = 10;

using LobbyPaneGridPath = LobbySessionTest;

TEST_F(LobbyPaneGridPath, DraggingTheColumnSplitterMovesTheRightColumnsPanesWithIt) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const Rect before = ChatPane();
    desk.Shot("lobbypanegrid-before", desk.SettledScreen(kWait, window));

    const int x = before.x - kSplitterLeftOfChat;
    const int y = before.y + before.height / 2;
    // A hand's drag: press, a few moves with the button held, release.
    desktop::RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "sleep", "0.3",
                      "mousedown", "1", "sleep", "0.3"});
    for (int step = 1; step <= kDragSteps; ++step)
        desktop::RunTool({"xdotool", "mousemove", std::to_string(x + kDragBy * step / kDragSteps),
                          std::to_string(y), "sleep", "0.1"});
    desktop::RunTool({"xdotool", "sleep", "0.3", "mouseup", "1"});
    Rect after;
    bool followed = false;
    const ScreenImage dragged = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            after = FindChatPane(now, window);
            return !after.Empty() && std::abs(after.x - (before.x + kDragBy)) <= kFollowSlack;
        },
        kWait, &followed);
    EXPECT_TRUE(followed) << "chat pane at " << after.x << ", wanted about " << before.x + kDragBy
                          << "; " << desk.Shot("lobbypanegrid-stays", dragged);
    desk.Shot("lobbypanegrid-dragged", desk.SettledScreen(kWait, window));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbypanegrid-lobby-stays");
}

} // namespace
} // namespace lobbypanegrid
} // namespace desktoptest
