// The account data's camera on the real display: Edit › User data, its Camera... button opens
// the camera dialog with the live test picture (no camera in CI), Capture takes it as the
// member's picture, which the account dialog then shows; Escape leaves the account dialog.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace {

// Dialog units of the descriptions (MS Sans Serif 8) are 1.5 pixels.
constexpr double kCameraPixelsPerUnit = 1.5;

std::pair<int, int> UnitsToScreen(const Rect& dialog, int left, int top, int width, int height) {
    return {dialog.x + static_cast<int>((left + width / 2.0) * kCameraPixelsPerUnit),
            dialog.y + static_cast<int>((top + height / 2.0) * kCameraPixelsPerUnit)};
}

// Pixels of the colour bars' yellow bar (videotestsrc's 191, 191, 0 or brighter) in the area.
int CountTestPictureYellow(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); y += 2)
        for (int x = area.x; x < area.Right(); x += 2) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 170 && pixel.green > 170 && pixel.blue < 60 ? 1 : 0;
        }
    return count;
}

using AccountCameraPath = lobbysession::LobbySessionTest;

TEST_F(AccountCameraPath, TheCameraTakesTheTestPictureAsTheMembersPicture) {
    if (std::filesystem::exists("/dev/video0"))
        GTEST_SKIP() << "a real camera would stand in for the test picture";
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, lobbysession::LobbyMenus(), "Edit", "User data", kWait))
        << desk.Shot("camera-no-menu");
    const WindowId account = WaitForOtherWindow(known);
    ASSERT_NE(account, 0u) << "no account data; " << desk.Shot("camera-no-account-dialog");
    WaitForSettledWindow(account);
    const Rect box = desk.WindowRect(account);
    const int yellowBefore = CountTestPictureYellow(desk.Screen(), box);

    known = desk.FindWindowsOfProcess(program.Pid());
    const auto [cameraX, cameraY] = UnitsToScreen(box, 262, 150, 60, 14);
    desk.Click(cameraX, cameraY);
    const WindowId camera = WaitForOtherWindow(known);
    ASSERT_NE(camera, 0u) << "no camera dialog; " << desk.Shot("camera-no-dialog");
    const Rect cameraBox = desk.WindowRect(camera);
    bool previewed = false;
    const ScreenImage preview = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountTestPictureYellow(now, cameraBox) > 300; }, kWait,
        &previewed);
    EXPECT_TRUE(previewed) << "no live picture; " << desk.Shot("camera-no-preview", preview);
    desk.Shot("camera-dialog", preview);

    const auto [captureX, captureY] = UnitsToScreen(cameraBox, 216, 126, 66, 14);
    desk.Click(captureX, captureY);
    ASSERT_TRUE(desk.WaitForWindowGone(camera, kWait)) << desk.Shot("camera-dialog-stays");
    bool taken = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return CountTestPictureYellow(now, box) > yellowBefore + 200;
        },
        kWait, &taken);
    EXPECT_TRUE(taken) << "the account shows no new picture; "
                       << desk.Shot("camera-no-picture", after);
    desk.Shot("camera-account-picture", after);
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(account, kWait)) << desk.Shot("camera-account-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("camera-lobby-stays");
}

} // namespace
} // namespace desktoptest
