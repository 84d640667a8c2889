// The lobby's shortcut for a new broadcast on the real display: a staff member logged on to the
// loopback playing server presses Ctrl+B in his lobby, typing in its chat's input line, and the
// broadcast's start dialog opens as File › New › Broadcast opens it. Its labels name each
// rating with its side, and its OK hands the broadcast to the server.
#include "desktop/tests/screentext.h"
#include "desktop/tests/servergametwoprograms.h"

#include <string>
#include <vector>

namespace desktoptest {
namespace {

using servergame::TwoProgramsTest;

// The chat's input line, this far above the chat pane's bottom edge.
constexpr int kChatInputFromBottom = 44;

class LobbyBroadcastKeyPath : public TwoProgramsTest {
protected:
    LobbyBroadcastKeyPath() { white.name = "caster"; }
};

TEST_F(LobbyBroadcastKeyPath, CtrlBInTheLobbyOpensTheBroadcastsStartDialog) {
    StartServer({"--rooms", "--user", "caster:", "--staff", "caster:10", "--broadcast-handover"});
    ASSERT_NO_FATAL_FAILURE(LogOn(white));
    ASSERT_TRUE(ServerSaid("ENTER 10")) << desk.Shot("caster-not-in-the-hall");
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(white.program->Pid());
    WaitForSettledWindow(white.lobby);
    // The lobby takes the keys: it is the active window, or becomes it by a click on its title.
    ASSERT_TRUE(
        desk.WaitForActive(white.lobby, kWait) ||
        (desk.Click(desk.WindowRect(white.lobby).x + 200, desk.WindowRect(white.lobby).y + 5),
         desk.WaitForActive(white.lobby, kWait)))
        << desk.Shot("lobby-inactive");
    // The keys go to the chat's input line, where a user in the lobby types.
    Rect pane;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            pane = lobbysession::FindChatPane(now, desk.WindowRect(white.lobby));
            return !pane.Empty();
        },
        kWait);
    ASSERT_FALSE(pane.Empty()) << desk.Shot("no-chat-pane");
    desk.Click(pane.x + pane.width / 2, pane.Bottom() - kChatInputFromBottom);
    desk.Key("ctrl+b");
    const WindowId dialog = WaitForOtherWindowOf(white, before);
    ASSERT_NE(dialog, 0u) << desk.Shot("ctrl-b-no-broadcast-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("broadcast-dialog-inactive");
    WaitForSettledWindow(dialog);
    // The labels stand in the dialog's left third, above its option.
    const Rect box = desk.WindowRect(dialog);
    const Rect labels{box.x, box.y, box.width / 3, box.height * 3 / 5};
    std::string read;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            read = ReadScreenText(now, labels);
            return HoldsWords(read, "Elo white") && HoldsWords(read, "Elo black");
        },
        kWait);
    EXPECT_TRUE(HoldsWords(read, "Elo white") && HoldsWords(read, "Elo black"))
        << "labels: " << read << desk.Shot("ctrl-b-broadcast-labels");
    desk.Shot("ctrl-b-broadcast-dialog", desk.Screen());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("broadcast-dialog-stays");
    EXPECT_TRUE(ServerSaid("BROADCAST HANDED")) << desk.Shot("broadcast-not-handed");
}

} // namespace
} // namespace desktoptest
