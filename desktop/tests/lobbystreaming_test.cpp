// The lobby's streaming on the real display: logged on to the loopback playing server, whose
// streaming scene names the room's one channel on the loopback media host, the lobby shows its
// streaming pane and plays the channel: the media host's colour bars appear in the player. In a
// room with media the lobby asks the server for the room's channels as it enters, and plays the
// one the answer lists.
#include "common/testing/loopbackhttpserver.h"
#include "common/testing/mediahost.h"
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/screentext.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

class LobbyStreamingPath : public lobbysession::LobbySessionTest {
protected:
    // Window › Panes › Streaming: the submenu is the new menu window farthest right; its item
    // is found by its text. False when a step found nothing.
    bool ToggleStreamingPane() {
        const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        if (!desk.ClickMenuPath(lobby, lobbysession::LobbyMenus(), "Window", "Panes", kWait))
            return false;
        WindowId submenu = 0;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                std::vector<WindowId> menus;
                for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                    if (std::find(known.begin(), known.end(), window) == known.end() &&
                        !desk.WindowRect(window).Empty())
                        menus.push_back(window);
                if (menus.size() < 2)
                    return false;
                submenu =
                    *std::max_element(menus.begin(), menus.end(), [&](WindowId a, WindowId b) {
                        return desk.WindowRect(a).x < desk.WindowRect(b).x;
                    });
                return true;
            },
            kWait);
        if (submenu == 0)
            return false;
        WaitForSettledWindow(submenu);
        // The submenu read once: its lines stand in the order of its items.
        const Rect area = desk.WindowRect(submenu);
        const ScreenImage shown = desk.SettledScreen(kWait, area);
        const std::vector<Rect> items = desk.MenuItems(area, shown);
        const std::vector<std::string> lines = ReadScreenLines(shown, area);
        for (std::size_t i = 0; i < lines.size() && lines.size() == items.size(); ++i)
            if (HoldsWords(lines[i], "Streaming")) {
                desk.Click(items[i].x + items[i].width / 2, items[i].y + items[i].height / 2);
                return desk.WaitForWindowGone(submenu, kWait);
            }
        desk.Shot("streaming-panes-menu", shown);
        desk.Key("Escape");
        desk.Key("Escape");
        return false;
    }
};

TEST_F(LobbyStreamingPath, AViewerWatchesTheRoomsChannelInTheLobbysPlayer) {
    ardenix_testing::MediaHost media;
    ASSERT_GT(media.Port(), 0);
    media.AddTestChannel("CASTER0TEST");
    StartServer({"--user", "tester:", "--then", "room", "--then",
                 "streams:" + media.Host() + "/CASTER0TEST"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    // The bars' yellow bar fills some 8,000 of the pixels counted; the lobby's own yellow (the
    // output's lines) a few hundred. The first picture after the lobby opens may already show the
    // channel playing.
    constexpr int kBarShown = 2000;
    bool playing = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountBarYellow(now) > kBarShown; }, kWait, &playing);
    EXPECT_TRUE(playing) << "no picture of the channel; "
                         << desk.Shot("lobbystreaming-missing", shown);
    desk.Shot("lobbystreaming-player", shown);
    EXPECT_TRUE(ServerSaid("STREAMING 852 CASTER0TEST")) << desk.Shot("lobbystreaming-no-notice");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbystreaming-stays");
}

TEST_F(LobbyStreamingPath, EnteringARoomWithMediaListsItsChannelsAndPlaysOne) {
    ardenix_testing::MediaHost media;
    ASSERT_GT(media.Port(), 0);
    media.AddTestChannel("HALL0TEST");
    StartServer({"--rooms", "--user", "tester:", "--then", "media-rooms", "--then",
                 "room-streams:" + media.Host() + "/HALL0TEST"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    // The Main Hall the log-on names carries media: entering it asks for its channels.
    EXPECT_TRUE(ServerSaid("ROOMSTREAMS room=10")) << desk.Shot("roomstreams-not-asked");
    // The bars' yellow bar fills some 8,000 of the pixels counted; the lobby's own yellow (the
    // output's lines) a few hundred. The first picture after the lobby opens may already show the
    // channel playing.
    constexpr int kBarShown = 2000;
    bool playing = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountBarYellow(now) > kBarShown; }, kWait, &playing);
    EXPECT_TRUE(playing) << "the room's channel does not play; "
                         << desk.Shot("roomstreams-missing", shown);
    desk.Shot("roomstreams-player", shown);
    EXPECT_TRUE(ServerSaid("STREAMING 852 HALL0TEST")) << desk.Shot("roomstreams-no-notice");
    // Window › Panes › Streaming hides the pane; shown again, it asks for the room's channels.
    ASSERT_TRUE(ToggleStreamingPane()) << desk.Shot("roomstreams-no-hide");
    ASSERT_TRUE(ToggleStreamingPane()) << desk.Shot("roomstreams-no-show");
    EXPECT_TRUE(ServerSaid("ROOMSTREAMS room=10")) << desk.Shot("roomstreams-not-asked-again");
    desk.Shot("roomstreams-shown-again", desk.Screen());
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("roomstreams-stays");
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
