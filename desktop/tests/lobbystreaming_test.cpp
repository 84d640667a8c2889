// The lobby's streaming on the real display: logged on to the loopback playing server, whose
// streaming scene names the room's one channel on the loopback media host, the lobby shows its
// streaming pane and plays the channel: the media host's colour bars appear in the player.
#include "common/testing/loopbackhttpserver.h"
#include "common/testing/mediahost.h"
#include "desktop/tests/lobbysession.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

// Pixels of the colour bars' yellow bar (videotestsrc's 191, 191, 0 or brighter).
int CountBarYellow(const ScreenImage& image) {
    int count = 0;
    for (int y = 0; y < image.Height(); y += 2)
        for (int x = 0; x < image.Width(); x += 2) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 170 && pixel.green > 170 && pixel.blue < 60 ? 1 : 0;
        }
    return count;
}

using LobbyStreamingPath = lobbysession::LobbySessionTest;

TEST_F(LobbyStreamingPath, AViewerWatchesTheRoomsChannelInTheLobbysPlayer) {
    ardenix_testing::MediaHost media;
    ASSERT_GT(media.Port(), 0);
    media.AddTestChannel("CASTER0TEST");
    StartServer({"--user", "tester:", "--then", "room", "--then",
                 "streams:" + media.Host() + "/CASTER0TEST"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const int yellowBefore =
        CountBarYellow(desk.WaitForScreen([](const ScreenImage&) { return true; }, kWait));
    bool playing = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountBarYellow(now) > yellowBefore + 500; }, kWait,
        &playing);
    EXPECT_TRUE(playing) << "no picture of the channel; "
                         << desk.Shot("lobbystreaming-missing", shown);
    desk.Shot("lobbystreaming-player", shown);
    EXPECT_TRUE(ServerSaid("STREAMING 852 CASTER0TEST")) << desk.Shot("lobbystreaming-no-notice");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbystreaming-stays");
}

// Pixels of the picture's red top rows (the fixture runs from red down to blue).
int CountPictureRed(const ScreenImage& image) {
    int count = 0;
    for (int y = 0; y < image.Height(); y += 2)
        for (int x = 0; x < image.Width(); x += 2) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 200 && pixel.green < 40 && pixel.blue < 60 ? 1 : 0;
        }
    return count;
}

TEST_F(LobbyStreamingPath, APictureNoticeShowsThePictureWithItsCaption) {
    const std::filesystem::path served = program.Home().parent_path() / "pictures";
    std::filesystem::create_directories(served);
    std::filesystem::copy_file(
        ardenix_testing::SourcePath("app/online/streaming/tests/data/colour.jpg"),
        served / "pic-5.jpg");
    ardenix_testing::LoopbackHttpServer pictures(served);
    ASSERT_GT(pictures.Port(), 0);
    StartServer({"--user", "tester:", "--then", "room", "--then",
                 "picture:" + pictures.Address("pic-5.jpg") + "|The opening"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    bool shown = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountPictureRed(now) > 500; }, kWait, &shown);
    EXPECT_TRUE(shown) << "no picture; " << desk.Shot("lobbystreaming-no-picture", after);
    desk.Shot("lobbystreaming-picture", after);
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbystreaming-picture-stays");
}

} // namespace
} // namespace desktoptest
