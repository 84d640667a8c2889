// A chat line longer than the 4096 characters a line may hold reaches the lobby from the server:
// the chat shows it cut there, its last row ending with the mark " [...]", instead of dropping it
// without a word.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/screentext.h"

#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The line's length: longer than a line may hold.
constexpr int kLineLength = 5000;

using LobbyLongChatLinePath = LobbySessionTest;

TEST_F(LobbyLongChatLinePath, ALineOverTheLimitShowsCutWithAMark) {
    StartServer({"--user", "tester:", "--then", "wait:2", "--then",
                 "flood:1:" + std::to_string(kLineLength)});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("FLOOD SENT")) << desk.Shot("no-line-sent");
    std::string read;
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < end) {
        const ScreenImage image = desk.Screen();
        read = ReadScreenText(image, ChatLines(image, ChatPane()));
        if (read.find("[...]") != std::string::npos)
            break;
    }
    EXPECT_NE(read.find("[...]"), std::string::npos) << read << desk.Shot("line-not-shown");
    desk.Shot("long-line", desk.Screen());
}

} // namespace
} // namespace desktoptest
