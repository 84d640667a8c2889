// The lobby's encoder on the real display: the loopback playing server grants this member
// broadcasting on the loopback media host, the lobby opens its encoder pane, and the pane's
// wizard button runs the encoder set-up, whose first page shows over the lobby; Cancel closes
// it and the lobby stays.
#include "common/testing/mediahost.h"
#include "desktop/tests/lobbysession.h"

#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The recorder's state light stands at the pane's right edge, level with the record and
// wizard buttons; its red lamp (dark while idle) is a few pixels below the buttons' top.
constexpr int kLightStrip = 60;
constexpr int kButtonsBelowRedLamp = 6;
// The wizard button's centre from the pane's left edge.
constexpr int kWizardButtonCentre = 164 + 70;

// The top row of the idle red lamp in the strip at the window's right edge; -1 when it does
// not show. (The chat pane above it may have been found before the encoder pane took its
// place in the column, so the search starts at the window's top.)
int RedLampTop(const ScreenImage& image, const Rect& window) {
    for (int y = window.y; y < window.Bottom(); ++y)
        for (int x = window.Right() - kLightStrip; x < window.Right(); ++x) {
            const auto pixel = image.At(x, y);
            if (pixel.red > 70 && pixel.red < 170 && pixel.green < 50 && pixel.blue < 50)
                return y;
        }
    return -1;
}

using LobbyEncoderPath = lobbysession::LobbySessionTest;

TEST_F(LobbyEncoderPath, TheEncoderPanesWizardRunsTheEncoderSetUp) {
    ardenix_testing::MediaHost media;
    ASSERT_GT(media.Port(), 0);
    StartServer({"--user", "tester:", "--then", "room", "--then", "broadcasthost:" + media.Host()});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    int lampTop = -1;
    bool shown = false;
    const ScreenImage pane = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            lampTop = RedLampTop(now, window);
            return lampTop > 0;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no encoder pane; " << desk.Shot("lobbyencoder-no-pane", pane);
    WaitForSettledWindow(lobby);
    desk.Shot("lobbyencoder-pane", desk.SettledScreen(kWait));

    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(ChatPane().x + kWizardButtonCentre, lampTop + kButtonsBelowRedLamp);
    const WindowId wizard = WaitForOtherWindow(known);
    ASSERT_NE(wizard, 0u) << "no wizard; " << desk.Shot("lobbyencoder-no-wizard");
    WaitForSettledWindow(wizard);
    desk.Shot("lobbyencoder-wizard", desk.SettledScreen(kWait));
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(wizard, kWait)) << desk.Shot("lobbyencoder-wizard-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbyencoder-lobby-stays");
}

} // namespace
} // namespace desktoptest
