// A shared game session on the real display: a player of the room invites the user into his
// session; Yes opens the session's game frame, the player's moves appear on its board, a chat
// line reaches the session, the Window menu hides the session chat, and closing the frame
// leaves the session.
#include "desktop/tests/lobbysession.h"

#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The player of the room who invites the user (Orlanda of the server's room).
constexpr const char* kInviter = "7002";

// The session chat's input line, in thousandths of the frame's rectangle.
constexpr int kChatInputX = 800;
constexpr int kChatInputY = 752;
// The session chat pane in the right column, in thousandths of the frame's rectangle.
constexpr int kChatAreaLeft = 620;
constexpr int kChatAreaTop = 590;
constexpr int kChatAreaBottom = 770;

// How many pixels differ between the two pictures inside the area.
int CountChanged(const ScreenImage& before, const ScreenImage& after, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto a = before.At(x, y);
            const auto b = after.At(x, y);
            count += a.red != b.red || a.green != b.green || a.blue != b.blue ? 1 : 0;
        }
    return count;
}

class SharedSessionPath : public LobbySessionTest {};

TEST_F(SharedSessionPath, AnInvitationAnsweredYesOpensTheSessionsBoardWhichFollowsTheMoves) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:2", "--then",
                 std::string("invite-from:") + kInviter});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    // The invitation asks the user; Yes joins the session.
    const WindowId question = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(question, 0u) << desk.Shot("session-no-invitation");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("session-question-inactive");
    desk.Shot("session-invitation-question", desk.SettledScreen(kWait));
    desk.Key("alt+y");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("session-question-stays");
    ASSERT_TRUE(ServerSaid("JOIN session=3302")) << desk.Shot("session-not-joined");

    // The session's game frame opens with its board.
    const WindowId frame = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(frame, 0u) << desk.Shot("session-no-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    const ScreenImage opened = desk.SettledScreen(kWait, window);
    desk.Shot("session-frame-opened", opened);

    // The inviter's three moves reach the board.
    ASSERT_TRUE(ServerSaid("MOVE session=3302 g1f3")) << desk.Shot("session-no-moves");
    bool moved = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChanged(opened, now, window) > 500; }, kWait,
        &moved);
    EXPECT_TRUE(moved) << "the board did not follow; " << desk.Shot("session-board-still", after);
    desk.Shot("session-frame-moves", desk.SettledScreen(kWait, window));

    // A line typed in the session chat (its input line above the watchers' list) reaches the
    // session.
    desk.Click(window.x + window.width * kChatInputX / 1000,
               window.y + window.height * kChatInputY / 1000);
    desk.Type("Good move");
    desk.Key("Return");
    EXPECT_TRUE(ServerSaid("SESSIONCHAT session=3302")) << desk.Shot("session-chat-not-sent");
    desk.Shot("session-frame-chat", desk.SettledScreen(kWait, window));

    // Window › Panes › Chat hides the session chat pane.
    const Rect chat{window.x + window.width * kChatAreaLeft / 1000,
                    window.y + window.height * kChatAreaTop / 1000,
                    window.width * (1000 - kChatAreaLeft) / 1000,
                    window.height * (kChatAreaBottom - kChatAreaTop) / 1000};
    const ScreenImage shown = desk.SettledScreen(kWait, window);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Window", "Panes", kWait))
        << desk.Shot("session-no-panes-menu");
    desk.SettledScreen(kWait);
    desk.Key("c");
    bool hidden = false;
    const ScreenImage chatGone = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChanged(shown, now, chat) > 2000; }, kWait,
        &hidden);
    EXPECT_TRUE(hidden) << "the chat pane stayed; " << desk.Shot("session-chat-stays", chatGone);
    desk.Shot("session-chat-hidden", desk.SettledScreen(kWait, window));

    // The popup opens again, and its Chat item shows the pane again.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Window", "Panes", kWait))
        << desk.Shot("session-no-panes-menu-again");
    desk.SettledScreen(kWait);
    desk.Key("c");
    bool back = false;
    const ScreenImage chatBack = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChanged(chatGone, now, chat) > 2000; }, kWait,
        &back);
    EXPECT_TRUE(back) << "the chat pane stayed hidden; "
                      << desk.Shot("session-chat-gone", chatBack);

    // Closing the frame leaves the session.
    EXPECT_TRUE(desk.CloseByWindowManager(frame, kWait)) << desk.Shot("session-frame-stays");
    EXPECT_TRUE(ServerSaid("LEAVE session=3302")) << desk.Shot("session-not-left");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("session-lobby-stays");
}

} // namespace
} // namespace desktoptest
