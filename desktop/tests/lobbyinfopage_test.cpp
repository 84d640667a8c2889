// The lobby's Info page on the real display, against the project's loopback playing server:
// the room's page comes as HTML text, and the Info tab shows it (its sea-green background)
// instead of a blank white page; a room whose page is a text of its own shows that text there.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/screentext.h"

#include "app/settings/rzconfig.h"

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The pixels of the lobby window in the page's background colour (#2e8b57).
int PagePixels(const ScreenImage& image, const Rect& window) {
    int count = 0;
    for (int y = window.y; y < window.Bottom(); y += 2)
        for (int x = window.x; x < window.Right(); x += 2) {
            const Rgb pixel = image.At(x, y);
            count += std::abs(pixel.red - 0x2e) < 12 && std::abs(pixel.green - 0x8b) < 12 &&
                             std::abs(pixel.blue - 0x57) < 12
                         ? 1
                         : 0;
        }
    return count;
}

class LobbyInfoPagePath : public LobbySessionTest {};

TEST_F(LobbyInfoPagePath, TheRoomsPageSentAsHtmlShowsInTheInfoTab) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:1", "--then", "infopage"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), true); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("STEP infopage"));
    const Rect window = desk.WindowRect(lobby);
    bool shown = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return PagePixels(now, window) > 2000; }, kWait, &shown);
    EXPECT_TRUE(shown) << desk.Shot("info-page-blank", image);
    desk.Shot("info-page", image);
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("info-lobby-stays");
}

TEST_F(LobbyInfoPagePath, TheRoomsWelcomeTextShowsInTheInfoTab) {
    StartServer({"--rooms", "--user", "tester:"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), true); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("ENTER 10"));
    const Rect window = desk.WindowRect(lobby);
    // The Info tab's page, left of the chat pane and below the tabs.
    const Rect page{window.x, window.y + 60, ChatPane().x - window.x - 10, window.height / 3};
    std::string read;
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < end) {
        read = ReadScreenText(desk.Screen(), page);
        if (HoldsWords(read, "Welcome to the Main Hall"))
            break;
    }
    EXPECT_TRUE(HoldsWords(read, "Welcome to the Main Hall"))
        << read << desk.Shot("info-text-blank");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("info-lobby-stays");
}

} // namespace
} // namespace desktoptest
