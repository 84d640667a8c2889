// A server that floods the lobby with messages as fast as the program takes them: the program's
// memory stays within 64 MB of its level when the flood began (what is received and not yet
// handled is bounded, and the messages it ignores are dropped as they are read), and the chat
// shows the flood's lines. The memory is written down every second for the closing figures. A
// key typed while a long flood runs shows in the chat's input line before the flood ends: the
// reading gives the window its turn to handle keys and to draw.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/memorycurve.h"

#include <iostream>
#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The flood: chat lines of this many characters, each after an ignored message of the same
// size.
constexpr int kFloodLines = 20000;
constexpr int kFloodSize = 300;
// How far the memory may grow over its level before the flood, in kilobytes.
constexpr long kMostGrowth = 64 * 1024;
// A flood that lasts minutes: it is still running when the typed key has shown.
constexpr int kLongFloodLines = 400000;

class LobbyFloodPath : public LobbySessionTest {
protected:
    long ResidentKilobytes() const { return MemoryCurve::ResidentKilobytes(program.Pid()); }
};

TEST_F(LobbyFloodPath, MemoryStaysBoundedAndTheChatShowsTheLines) {
    StartServer({"--user", "tester:", "--then", "wait:3", "--then",
                 "flood:" + std::to_string(kFloodLines) + ":" + std::to_string(kFloodSize)});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect list = lobbysession::FindChatList(desk.Screen(), desk.WindowRect(lobby));
    const ScreenImage quiet = desk.Screen();
    ASSERT_TRUE(ServerSaid("STEP flood")) << desk.Shot("no-flood");
    const long before = ResidentKilobytes();
    long most = before;
    std::string curve;
    // The server says when it has written the last line; it can only write as fast as the
    // program reads. One sample each second meanwhile.
    for (int second = 0; second < 4 * 60 && !ServerSaid("FLOOD SENT", 1s); ++second) {
        const long now = ResidentKilobytes();
        most = std::max(most, now);
        curve += " " + std::to_string(now / 1024);
    }
    std::cout << "[ figures  ] memory before the flood " << before / 1024
              << " MB; each second (MB):" << curve << "; most " << most / 1024 << " MB\n";
    EXPECT_LT(most - before, kMostGrowth) << desk.Shot("memory-grew");
    // The chat shows lines of the flood (its last ones, once the program has handled them).
    bool shown = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DifferenceFrom(quiet, list).height > 40; }, kWait,
        &shown);
    EXPECT_TRUE(shown) << desk.Shot("no-flood-lines", image);
    desk.Shot("flood-lines", image);
}

TEST_F(LobbyFloodPath, AKeyTypedDuringTheFloodShowsBeforeItEnds) {
    StartServer({"--user", "tester:", "--then", "wait:3", "--then",
                 "flood:" + std::to_string(kLongFloodLines) + ":" + std::to_string(kFloodSize)});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect list = lobbysession::FindChatList(desk.Screen(), desk.WindowRect(lobby));
    // The chat's input line lies below the chat list and its recipient box.
    const Rect input{list.x + 5, list.Bottom() + 47, 300, 20};
    desk.Click(input.x + 150, input.y + 10);
    ASSERT_TRUE(ServerSaid("STEP flood")) << desk.Shot("no-flood");
    const ScreenImage before = desk.SettledScreen(kWait, input);
    desk.Type("x");
    bool shown = false;
    const ScreenImage typed = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DifferenceFrom(before, input).height > 3; }, kWait,
        &shown);
    desk.Shot("typed", typed);
    ASSERT_TRUE(shown) << "the typed key never showed during the flood";
    EXPECT_FALSE(ServerSaid("FLOOD SENT", 0ms)) << "the key showed only once the flood had ended";
}

} // namespace
} // namespace desktoptest
