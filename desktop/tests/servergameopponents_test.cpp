// One program plays server games in a row against two other programs, each with a home of its
// own: the loopback server starts alice's game against bob, a second after its end her game
// against carol, and then her game against bob again. The game against carol, another
// opponent, opens a window of its own in alice's program, named "alice - carol", whose chat
// chooses carol and echoes a line as "->carol: ...", which carol reads from alice; bob's window
// stays his. Bob's next game comes back in the window of his first, which names bob in its
// title, its chat and its opponent pane (his full name, as in the first game), not carol.
#include "desktop/tests/screentext.h"
#include "desktop/tests/servergametwoprograms.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace servergameopponents {
namespace {

using servergame::Player;
using servergame::TwoProgramsTest;

// Where a window that is not looked at waits: mostly off the screen.
constexpr int kAsideX = 1560;
constexpr int kAsideY = 960;
// Each game's frame takes half the screen: White's the left, Black's the right.
constexpr int kRightHalf = 800;
constexpr int kFrameHeight = 960;
// The chat's input line, this far above the chat pane's bottom edge, and half its height.
constexpr int kInputFromBottom = 44;
constexpr int kInputHalfHeight = 10;
// The height of a frame's chat pane at the frame's size.
constexpr int kChatPaneHeight = 200;
// The frame's column of panes right of its board starts at this part of its width; in it, the
// opponent pane from this part of the frame's height.
constexpr int kRightColumnPercent = 53;
constexpr int kOpponentTopPercent = 11;
constexpr int kOpponentHeightPercent = 12;

class ServerGameOpponentsPath : public TwoProgramsTest {
protected:
    ServerGameOpponentsPath() : thirdProgram(ARDENIX_PROGRAM) {
        white.name = "alice";
        black.name = "bob";
        carol.program = &thirdProgram;
        carol.name = "carol";
        carol.white = false;
    }
    ~ServerGameOpponentsPath() override { thirdProgram.Stop(); }
    void SetUp() override {
        TwoProgramsTest::SetUp();
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        if (HasFailure() && !ServerSaid("\x01", std::chrono::seconds(2)))
            for (const std::string& line : said)
                std::cout << "server: " << line << "\n";
        std::cout << "[ figures  ] path took "
                  << std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " s\n";
    }
    void PutAside(WindowId window) { desk.MoveWindow(window, kAsideX, kAsideY); }
    // The mate on the fifth ply (3. Qh5#), each move reaching the other board.
    void PlayTheMate() {
        ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
        ASSERT_NO_FATAL_FAILURE(PlayMove(black, "g7", "g5"));
        ASSERT_NO_FATAL_FAILURE(PlayMove(white, "d2", "d4"));
        ASSERT_NO_FATAL_FAILURE(PlayMove(black, "f7", "f6"));
        ASSERT_NO_FATAL_FAILURE(PlayMove(white, "d1", "h5"));
    }

    // Puts the player's game frame (found by the caller) at the left given, half the screen
    // wide, and waits for its board.
    void LayOutFrame(Player& player, WindowId frame, int left) {
        player.frame = frame;
        desk.MoveWindow(frame, left, 0);
        desk.ResizeWindow(frame, kRightHalf, kFrameHeight);
        ASSERT_TRUE(desk.WaitForRect(
            frame,
            [&](const Rect& rect) { return rect.width <= kRightHalf && rect.x >= left - 10; },
            kWait))
            << desk.Shot(player.name + "-frame-not-laid-out");
        ASSERT_NO_FATAL_FAILURE(WaitForSettledWindowOf(player));
    }
    // The player's game frame's chat pane, its title to its input line (the panes above it
    // hold dark grounds too); empty when it does not show.
    Rect ChatPaneOf(const Player& player) {
        Rect pane;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                pane = lobbysession::FindChatPane(now, desk.WindowRect(player.frame));
                return !pane.Empty();
            },
            kWait);
        if (pane.Empty())
            return pane;
        // The pane's bottom is found by its emoticon button; its left edge is the column's (the
        // lines of the chat may hide the list's ground the pane's search follows).
        const Rect frame = desk.WindowRect(player.frame);
        const int left = frame.x + frame.width * kRightColumnPercent / 100;
        return Rect{left, pane.Bottom() - kChatPaneHeight, pane.Right() - left, kChatPaneHeight};
    }
    // The chooser of the frame's chat, below its list of lines, once it reads the words; its
    // last reading otherwise.
    std::string ChooserOf(const Player& player, const std::string& words) {
        const Rect pane = ChatPaneOf(player);
        std::string read;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect list = ChatLines(now, pane);
                const int input = pane.Bottom() - kInputFromBottom - kInputHalfHeight;
                if (list.Empty() || input <= list.Bottom())
                    return false;
                read = ReadScreenText(
                    now, Rect{list.x, list.Bottom(), list.width, input - list.Bottom()});
                return HoldsWords(read, words);
            },
            kWait);
        return read;
    }
    // The line of the frame's chat that holds the text, once it shows; the lines read last
    // otherwise.
    std::string ChatLineOf(const Player& player, const std::string& text) {
        const Rect pane = ChatPaneOf(player);
        std::string read;
        bool found = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                read.clear();
                for (const std::string& line : ReadScreenLines(now, ChatLines(now, pane))) {
                    if (HoldsWords(line, text)) {
                        read = line;
                        return found = true;
                    }
                    read += line + " | ";
                }
                return false;
            },
            kWait);
        return found ? read : "(not found) " + read;
    }
    // The opponent pane of the player's frame (beside the board, below the clocks), once it
    // reads the words; its last reading otherwise.
    std::string OpponentPaneOf(const Player& player, const std::string& words) {
        std::string read;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect frame = desk.WindowRect(player.frame);
                const Rect pane{frame.x + frame.width * kRightColumnPercent / 100,
                                frame.y + frame.height * kOpponentTopPercent / 100,
                                frame.width * (100 - kRightColumnPercent) / 100,
                                frame.height * kOpponentHeightPercent / 100};
                read = ReadScreenText(now, pane);
                return HoldsWords(read, words);
            },
            kWait);
        return read;
    }
    // Types the line into the frame's chat and sends it.
    void Say(const Player& player, const std::string& text) {
        const Rect pane = ChatPaneOf(player);
        ASSERT_FALSE(pane.Empty()) << desk.Shot(player.name + "-no-game-chat");
        desk.Click(pane.x + pane.width / 2, pane.Bottom() - kInputFromBottom);
        desk.Type(text);
        desk.Key("Return");
    }

    DesktopProgram thirdProgram;
    Player carol;
    std::chrono::steady_clock::time_point started;
};

TEST_F(ServerGameOpponentsPath, EachGameNamesItsOwnOpponentAndTheSameOpponentsWindowIsReused) {
    StartServer({"--rooms", "--user", "alice:", "--user", "bob:", "--user", "carol:", "--then",
                 "opponentgames:5:0"});
    for (Player* player : {&white, &black, &carol}) {
        ASSERT_NO_FATAL_FAILURE(LogOn(*player));
        PutAside(player->lobby);
        PutAside(player->portal);
    }
    // Game 1: alice against bob, mated.
    ASSERT_TRUE(ServerSaid("START GAME 3301")) << desk.Shot("no-first-game");
    ASSERT_NO_FATAL_FAILURE(LayOutGameFrame(white, 0));
    ASSERT_NO_FATAL_FAILURE(LayOutGameFrame(black, kRightHalf));
    ASSERT_NO_FATAL_FAILURE(WaitForSettledWindowOf(white));
    ASSERT_NO_FATAL_FAILURE(WaitForSettledWindowOf(black));
    ASSERT_TRUE(ServerSaid("REQUEST code=401")) << desk.Shot("no-first-handshake");
    const WindowId bobsGame = white.frame;
    EXPECT_EQ(desk.WindowTitle(bobsGame), "alice - bob");
    EXPECT_TRUE(HoldsWords(ChooserOf(white, "bob"), "bob")) << desk.Shot("first-chooser");
    EXPECT_TRUE(HoldsWords(OpponentPaneOf(white, "bob Tester"), "bob Tester"))
        << desk.Shot("first-opponent-pane");
    ASSERT_NO_FATAL_FAILURE(PlayTheMate());
    ASSERT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("no-first-result");

    // Game 2: alice against carol, who takes Black's place; bob's frame goes aside.
    PutAside(black.frame);
    std::swap(black, carol);
    ASSERT_TRUE(ServerSaid("START GAME 3302")) << desk.Shot("no-second-game");
    const WindowId carolsGame = WaitForOtherWindowOf(white, {white.portal, white.lobby, bobsGame});
    ASSERT_NE(carolsGame, 0u) << WindowsOf(white) << desk.Shot("no-second-window");
    PutAside(bobsGame);
    // Carol's frame first: it may open over alice's.
    ASSERT_NO_FATAL_FAILURE(LayOutGameFrame(black, kRightHalf));
    ASSERT_NO_FATAL_FAILURE(LayOutFrame(white, carolsGame, 0));
    ASSERT_NO_FATAL_FAILURE(WaitForSettledWindowOf(black));
    ASSERT_TRUE(ServerSaid("REQUEST code=401")) << desk.Shot("no-second-handshake");
    desk.Shot("second-game", desk.Screen());
    EXPECT_EQ(desk.WindowTitle(carolsGame), "alice - carol");
    EXPECT_EQ(desk.WindowTitle(bobsGame), "alice - bob") << "bob's game keeps its window";
    const std::string chooser = ChooserOf(white, "carol");
    EXPECT_TRUE(HoldsWords(chooser, "carol") && !HoldsWords(chooser, "bob"))
        << chooser << desk.Shot("second-chooser");
    ASSERT_NO_FATAL_FAILURE(Say(white, "good luck carol"));
    const std::string echo = ChatLineOf(white, "good luck carol");
    EXPECT_TRUE(HoldsWords(echo, "carol: good luck carol")) << echo << desk.Shot("second-echo");
    EXPECT_FALSE(HoldsWords(echo, "bob")) << echo;
    const std::string arrived = ChatLineOf(black, "good luck carol");
    EXPECT_TRUE(HoldsWords(arrived, "alice: good luck carol"))
        << arrived << desk.Shot("second-arrived");
    desk.Shot("second-chat", desk.Screen());
    ASSERT_NO_FATAL_FAILURE(PlayTheMate());
    ASSERT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("no-second-result");

    // Game 3: alice against bob again, in the windows of their first game.
    std::swap(black, carol);
    ASSERT_TRUE(ServerSaid("START GAME 3303")) << desk.Shot("no-third-game");
    PutAside(carol.frame);
    PutAside(carolsGame);
    ASSERT_NO_FATAL_FAILURE(LayOutFrame(black, black.frame, kRightHalf));
    ASSERT_NO_FATAL_FAILURE(LayOutFrame(white, bobsGame, 0));
    ASSERT_TRUE(ServerSaid("REQUEST code=401")) << desk.Shot("no-third-handshake");
    for (const WindowId window : desk.FindWindowsOfProcess(white.program->Pid()))
        EXPECT_TRUE(window == white.portal || window == white.lobby || window == bobsGame ||
                    window == carolsGame || desk.WindowTitle(window).empty())
            << "another window for bob's next game: " << WindowsOf(white);
    EXPECT_EQ(desk.WindowTitle(bobsGame), "alice - bob");
    EXPECT_EQ(desk.WindowTitle(carolsGame), "alice - carol");
    // The reused window's opponent pane names bob as the first game's did.
    const std::string opponent = OpponentPaneOf(white, "bob Tester");
    EXPECT_TRUE(HoldsWords(opponent, "bob Tester")) << opponent << desk.Shot("third-opponent");
    const std::string again = ChooserOf(white, "bob");
    EXPECT_TRUE(HoldsWords(again, "bob") && !HoldsWords(again, "carol"))
        << again << desk.Shot("third-chooser");
    ASSERT_NO_FATAL_FAILURE(Say(white, "again bob"));
    const std::string echoed = ChatLineOf(white, "again bob");
    EXPECT_TRUE(HoldsWords(echoed, "bob: again bob")) << echoed << desk.Shot("third-echo");
    EXPECT_FALSE(HoldsWords(echoed, "carol")) << echoed;
    const std::string reached = ChatLineOf(black, "again bob");
    EXPECT_TRUE(HoldsWords(reached, "alice: again bob")) << reached << desk.Shot("third-arrived");
    desk.Shot("third-chat", desk.Screen());
    ASSERT_NO_FATAL_FAILURE(PlayTheMate());
    EXPECT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("no-third-result");
}

} // namespace
} // namespace servergameopponents
} // namespace desktoptest
