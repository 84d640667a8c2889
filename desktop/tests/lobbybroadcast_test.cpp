// A member broadcasts his room on the real display, against the project's loopback playing
// server and media host: the rooms carry media, the server grants broadcasting, the encoder
// pane's wizard is walked to its end (streams, devices, the test recording), and the pane's
// record button starts the room's broadcast: the server hears the leader stream and the room
// broadcast announced, and the media host the point published; record again ends both and
// offers the recording for saving, and the lobby does not close under that chooser.
#include "common/testing/mediahost.h"
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/screentext.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The recorder's state light at the pane's right edge; its red lamp (dark while idle, bright
// while recording) is a few pixels above the buttons' middle.
constexpr int kCastLightStrip = 60;
constexpr int kCastButtonsBelowLamp = 6;
// The record and wizard buttons' centres from the pane's left edge.
constexpr int kCastRecordButtonCentre = 70;
constexpr int kCastWizardButtonCentre = 164 + 70;
// The wizard's pages: streams, devices, the test recording.
constexpr int kWizardPages = 3;
// In thousandths of the wizard's window: the first page's Video check and its 128 kbit/s
// audience, and the Next (on the last page Finish) button.
constexpr int kVideoCheckX = 80;
constexpr int kVideoCheckY = 130;
constexpr int kAudienceX = 587;
constexpr int kAudienceY = 348;
// The second page's test tone, the audio list's second entry (no sound card here).
constexpr int kTestToneX = 663;
constexpr int kTestToneY = 180;
constexpr int kNextX = 555;
constexpr int kNextY = 954;

// The top row of the red lamp, dark or lit, in the strip at the window's right edge; -1 when
// it does not show.
int CastLampTop(const ScreenImage& image, const Rect& window) {
    for (int y = window.y; y < window.Bottom(); ++y)
        for (int x = window.Right() - kCastLightStrip; x < window.Right(); ++x) {
            const auto pixel = image.At(x, y);
            if (pixel.red > 70 && pixel.green < 50 && pixel.blue < 50)
                return y;
        }
    return -1;
}

using LobbyBroadcastPath = lobbysession::LobbySessionTest;

TEST_F(LobbyBroadcastPath, AMemberWalksTheWizardAndBroadcastsHisRoom) {
    ardenix_testing::MediaHost media;
    ASSERT_GT(media.Port(), 0);
    StartServer({"--user", "tester:", "--rooms", "--then", "media-rooms", "--then",
                 "broadcasthost:" + media.Host()});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    int lampTop = -1;
    bool shown = false;
    const ScreenImage pane = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            lampTop = CastLampTop(now, window);
            return lampTop > 0;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no encoder pane; " << desk.Shot("broadcast-no-pane", pane);
    WaitForSettledWindow(lobby);

    // The wizard: pictures besides the sound for an audience of 128 kbit/s, the test tone for
    // the sound, the test recording as it stands.
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(ChatPane().x + kCastWizardButtonCentre, lampTop + kCastButtonsBelowLamp);
    const WindowId wizard = WaitForOtherWindow(known);
    ASSERT_NE(wizard, 0u) << "no wizard; " << desk.Shot("broadcast-no-wizard");
    WaitForSettledWindow(wizard);
    const Rect box = desk.WindowRect(wizard);
    const auto in = [&](int x, int y) {
        desk.Click(box.x + box.width * x / 1000, box.y + box.height * y / 1000);
    };
    in(kVideoCheckX, kVideoCheckY);
    in(kAudienceX, kAudienceY);
    for (int page = 1; page <= kWizardPages; ++page) {
        WaitForSettledWindow(wizard);
        if (page == 2) {
            in(kTestToneX, kTestToneY);
            WaitForSettledWindow(wizard);
        }
        desk.Shot("broadcast-wizard-page-" + std::to_string(page), desk.SettledScreen(kWait, box));
        in(kNextX, kNextY);
    }
    ASSERT_TRUE(desk.WaitForWindowGone(wizard, kWait)) << desk.Shot("broadcast-wizard-stays");
    // The pane's buttons stand again (the preview beside them keeps playing, so the window as a
    // whole never stands still).
    desk.SettledScreen(
        kWait, Rect{ChatPane().x, lampTop, kCastWizardButtonCentre * 2, kCastButtonsBelowLamp * 4});

    // Record: the room's broadcast starts, on the server and on the media host.
    desk.Click(ChatPane().x + kCastRecordButtonCentre, lampTop + kCastButtonsBelowLamp);
    ASSERT_TRUE(ServerSaid("STREAMING 919")) << desk.Shot("broadcast-no-leader-stream");
    ASSERT_TRUE(ServerSaid("STREAMING 119")) << desk.Shot("broadcast-not-announced");
    EXPECT_TRUE(WaitUntil([&] { return !media.Broadcasts().empty(); }))
        << desk.Shot("broadcast-not-published");
    // The pane shows the broadcaster that it records: its button offers the stop.
    const Rect buttons{ChatPane().x, lampTop, kCastWizardButtonCentre * 2,
                       kCastButtonsBelowLamp * 4};
    bool recording = false;
    std::string offered;
    const ScreenImage broadcasting = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            offered = ReadScreenText(now, buttons);
            return HoldsWords(offered, "Stop Recording");
        },
        kWait, &recording);
    desk.Shot("broadcast-pane-broadcasting", broadcasting);
    EXPECT_TRUE(recording) << offered;

    // Record again ends it, and the recording is offered for saving.
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(ChatPane().x + kCastRecordButtonCentre, lampTop + kCastButtonsBelowLamp);
    EXPECT_TRUE(ServerSaid("STREAMING 121")) << desk.Shot("broadcast-not-ended");
    EXPECT_TRUE(ServerSaid("STREAMING 920")) << desk.Shot("broadcast-leader-stays");
    const WindowId chooser = WaitForOtherWindow(before);
    ASSERT_NE(chooser, 0u) << desk.Shot("broadcast-no-save-chooser");
    WaitForSettledWindow(chooser);
    // The lobby does not close under the chooser: its close brings the chooser forward, and no
    // log-off question comes.
    EXPECT_TRUE(desk.CloseByWindowManager(lobby, kWait, [&] {
        return desk.WaitForActive(chooser, std::chrono::milliseconds(0));
    })) << desk.Shot("broadcast-chooser-not-forward");
    EXPECT_FALSE(desk.WindowRect(lobby).Empty())
        << desk.Shot("broadcast-lobby-closed-under-chooser");
    std::vector<WindowId> expected = before;
    expected.push_back(chooser);
    std::vector<WindowId> now = desk.FindWindowsOfProcess(program.Pid());
    std::sort(expected.begin(), expected.end());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, expected) << desk.Shot("broadcast-question-under-chooser");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("broadcast-chooser-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("broadcast-lobby-stays");
}

} // namespace
} // namespace desktoptest
