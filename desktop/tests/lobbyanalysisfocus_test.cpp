// The analysis focus of a shared session on the real display: the user joins a player's
// session, the player invites him into the analysis and the focus window opens in the corner of
// the session frame; its button asks for the focus, the server grants it and the light turns
// green; the button gives it back and the light goes red; closing the window leaves the
// session frame open.
#include "desktop/tests/lobbysession.h"

#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The player of the room whose session the user joins (Orlanda of the server's room).
constexpr const char* kFocusInviter = "7002";
// The focus window's button and its light's lowest (green) and highest (red) lamp, in
// thousandths of the window's area.
constexpr int kFocusButtonX = 440;
constexpr int kFocusButtonY = 803;
constexpr int kLampX = 95;
constexpr int kGreenLampY = 770;
constexpr int kRedLampY = 240;

// Whether the lamp at the point of the window's area is lit: bright in its own colour.
bool LampLit(const ScreenImage& screen, const Rect& window, int lampY, bool green) {
    const auto pixel =
        screen.At(window.x + window.width * kLampX / 1000, window.y + window.height * lampY / 1000);
    return green ? pixel.green > 180 && pixel.red < 120 : pixel.red > 180 && pixel.green < 120;
}

class AnalysisFocusPath : public LobbySessionTest {};

TEST_F(AnalysisFocusPath, TheInvitedUserAsksForTheFocusHoldsItAndGivesItBack) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:2", "--then",
                 std::string("invite-from:") + kFocusInviter, "--then", "focus-invite"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    const WindowId question = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(question, 0u) << desk.Shot("focus-no-invitation");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("focus-question-inactive");
    desk.Key("alt+y");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("focus-question-stays");
    ASSERT_TRUE(ServerSaid("JOIN session=3302")) << desk.Shot("focus-not-joined");
    const WindowId frame = WaitForOtherWindow({portal, lobby});
    ASSERT_NE(frame, 0u) << desk.Shot("focus-no-frame");

    // The invitation into the analysis opens the focus window in the frame's corner.
    ASSERT_TRUE(ServerSaid("FOCUSINVITE session=3302")) << desk.Shot("focus-not-invited");
    const WindowId focus = WaitForTitled("Analysis focus");
    ASSERT_NE(focus, 0u) << desk.Shot("focus-no-window");
    WaitForSettledWindow(focus);
    const Rect area = desk.WindowRect(focus);
    const Rect frameArea = desk.WindowRect(frame);
    EXPECT_LE(area.Right(), frameArea.Right() + 16) << "near the frame's bottom-right corner";
    EXPECT_GE(area.Right(), frameArea.Right() - 16);
    EXPECT_LE(area.Bottom(), frameArea.Bottom() + 40);
    EXPECT_GE(area.Bottom(), frameArea.Bottom() - 40);
    // The window paints its light once it has its place; a loaded machine may take a while.
    bool opensRed = false;
    const ScreenImage opened = desk.WaitForScreen(
        [&](const ScreenImage& now) { return LampLit(now, area, kRedLampY, false); }, kWait,
        &opensRed);
    EXPECT_TRUE(opensRed) << desk.Shot("focus-not-red", opened);
    desk.Shot("focus-window-opened", opened);

    // The button asks; the server's grant lights the green lamp.
    const int buttonX = area.x + area.width * kFocusButtonX / 1000;
    const int buttonY = area.y + area.height * kFocusButtonY / 1000;
    desk.Click(buttonX, buttonY);
    ASSERT_TRUE(ServerSaid("FOCUSREQUEST session=3302")) << desk.Shot("focus-not-asked");
    bool green = false;
    const ScreenImage granted = desk.WaitForScreen(
        [&](const ScreenImage& now) { return LampLit(now, area, kGreenLampY, true); }, kWait,
        &green);
    EXPECT_TRUE(green) << desk.Shot("focus-not-granted", granted);
    desk.Shot("focus-window-granted", desk.SettledScreen(kWait));

    // The same button gives it back: the red lamp again.
    desk.Click(buttonX, buttonY);
    ASSERT_TRUE(ServerSaid("FOCUSBACK session=3302")) << desk.Shot("focus-not-given-back");
    bool red = false;
    const ScreenImage back = desk.WaitForScreen(
        [&](const ScreenImage& now) { return LampLit(now, area, kRedLampY, false); }, kWait, &red);
    EXPECT_TRUE(red) << desk.Shot("focus-still-held", back);
    desk.Shot("focus-window-given-back", desk.SettledScreen(kWait));

    // Closing the focus window leaves the session frame open.
    EXPECT_TRUE(desk.CloseByWindowManager(focus, kWait)) << desk.Shot("focus-window-stays");
    EXPECT_FALSE(desk.WindowRect(frame).Empty()) << desk.Shot("focus-frame-gone");
    EXPECT_TRUE(desk.CloseByWindowManager(frame, kWait)) << desk.Shot("focus-frame-stays");
    EXPECT_TRUE(ServerSaid("LEAVE session=3302")) << desk.Shot("focus-not-left");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("focus-lobby-stays");
}

} // namespace
} // namespace desktoptest
