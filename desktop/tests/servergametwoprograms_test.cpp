// A server game played to its end by two real programs, each with a home of its own, through
// the loopback server, which relays every message of the game: each move reaches the other
// board, the result goes to the server after the move that decided it, and both windows say
// how the game ended in their notation (the result in words and its score after the moves, read
// as a screen reader reads the notation).
// The ends: a mate, a resignation from the Game menu and a draw offered and accepted there.
#include "desktop/tests/servergametwoprograms.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace desktoptest {
namespace {

using servergame::Player;
using servergame::TwoProgramsTest;

// A drawn game's result as the notation writes it.
constexpr const char* kDrawn = "\xC2\xBD-\xC2\xBD";

class ServerGameTwoProgramsPath : public TwoProgramsTest {
protected:
    void SetUp() override {
        TwoProgramsTest::SetUp();
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        std::cout << "[ figures  ] path took "
                  << std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " s\n";
        TwoProgramsTest::TearDown();
    }
    // Each notation says how the game ended, in White's and Black's own words, and its result.
    void ExpectTheEndInBothNotations(const std::string& shot, const std::string& whiteEnd,
                                     const std::string& blackEnd, const std::string& result) {
        for (Player* player : {&white, &black}) {
            std::string text;
            EXPECT_TRUE(NotationEndsWith(*player->program, player->frame,
                                         player->white ? whiteEnd : blackEnd, result, text))
                << player->name << ": the end is not in the notation: " << text << " "
                << desk.Shot(player->name + "-" + shot + "-not-announced");
        }
        desk.Shot(shot);
    }
    // Each frame's Edit › Copy Game gives the finished game's text: its moves to the last,
    // each with the time it took (the clock reading the notation shows), and the result.
    void ExpectTheFinishedGameCopiedInBothWindows(const std::string& last,
                                                  const std::string& result) {
        for (Player* player : {&white, &black}) {
            const std::string text = CopiedGameOf(*player, result);
            EXPECT_NE(text.find(last), std::string::npos) << player->name << ": " << text;
            // Every game here opens 1.e4; its time (whole seconds) follows in braces.
            EXPECT_NE(text.find("1. e4 {"), std::string::npos) << player->name << ": " << text;
            EXPECT_NE(text.find("[Result \"" + result + "\"]"), std::string::npos)
                << player->name << ": " << text;
        }
    }
    // Whether the server said a line beginning with the prefix among those already read.
    bool SaidBefore(const std::string& prefix) const {
        return std::any_of(said.begin(), said.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
    // Each player closes his finished game's frame: the game goes into his played server games'
    // database ("MyInternetGames") without a question.
    void ExpectTheGameStoredOnClosingInBothPrograms() {
        for (Player* player : {&white, &black}) {
            EXPECT_TRUE(desk.CloseByWindowManager(player->frame, kWait))
                << player->name << " " << desk.Shot(player->name + "-frame-stays");
            std::filesystem::path stored;
            WaitUntil([&] {
                for (const auto& entry : std::filesystem::recursive_directory_iterator(
                         player->program->Home().parent_path(),
                         std::filesystem::directory_options::skip_permission_denied))
                    if (entry.path().filename() == "MyInternetGames.rzh")
                        stored = entry.path();
                return !stored.empty();
            });
            ASSERT_FALSE(stored.empty()) << player->name << ": no played server games' database";
            // The database's player file names both players of the stored game.
            std::filesystem::path players = stored;
            players.replace_extension(".rzp");
            std::ifstream file(players, std::ios::binary);
            const std::string names{std::istreambuf_iterator<char>(file), {}};
            EXPECT_NE(names.find("white"), std::string::npos) << player->name;
            EXPECT_NE(names.find("black"), std::string::npos) << player->name;
        }
    }
    // Opens the Game menu of the player's frame and clicks the item; the frame is made the
    // active window first (a click on its status bar), as the other program's may be.
    void ChooseGameItem(const Player& player, const std::string& item) {
        const Rect& w = player.window;
        desk.Click(w.x + w.width / 2, w.Bottom() - 6);
        ASSERT_TRUE(desk.WaitForActive(player.frame, kWait))
            << desk.Shot(player.name + "-inactive");
        ASSERT_TRUE(desk.ClickMenuPath(player.frame, PlayMenus(), "Game", item, kWait))
            << desk.Shot(player.name + "-no-game-menu");
    }

    std::chrono::steady_clock::time_point started;
};

TEST_F(ServerGameTwoProgramsPath, AMateReachesTheOtherBoardAndEndsTheGameInBothWindows) {
    StartGameServer(5, 0);
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "g7", "g5"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "d2", "d4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "f7", "f6"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "d1", "h5"));
    // The mating move went to the server, then the result (White won: 2).
    EXPECT_TRUE(ServerSaid("MOVE ply=4")) << desk.Shot("no-mating-move");
    EXPECT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("no-result");
    ExpectTheEndInBothNotations("mate", "3.Qh5# Checkmate. white wins.",
                                "3.Qh5# Checkmate. white wins.", "1-0");
    ExpectTheFinishedGameCopiedInBothWindows("3. Qh5#", "1-0");
    ExpectTheGameStoredOnClosingInBothPrograms();
    // Each told the room he was playing (state 0x484) when the game began and, once his
    // finished game's window closed, that he is free again (0x482); White logged on first.
    EXPECT_TRUE(SaidBefore("STATUS 5001 0x484") && SaidBefore("STATUS 5002 0x484"));
    EXPECT_TRUE(ServerSaid("STATUS 5001 0x482") || SaidBefore("STATUS 5001 0x482"));
    EXPECT_TRUE(ServerSaid("STATUS 5002 0x482") || SaidBefore("STATUS 5002 0x482"));
}

TEST_F(ServerGameTwoProgramsPath, AResignationEndsTheGameInBothWindows) {
    StartGameServer(5, 0);
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "e7", "e5"));
    // Black resigns: Game › Resign asks, OK resigns.
    ASSERT_NO_FATAL_FAILURE(ChooseGameItem(black, "Resign"));
    const WindowId question = WaitForOtherWindowOf(black, {black.portal, black.lobby, black.frame});
    ASSERT_NE(question, 0u) << desk.Shot("no-resign-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("question-inactive");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    EXPECT_TRUE(ServerSaid("REQUEST code=260")) << desk.Shot("no-resignation");
    EXPECT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("no-result");
    ExpectTheEndInBothNotations("resigned", "black resigns. white wins.",
                                "black resigns. white wins.", "1-0");
    ExpectTheFinishedGameCopiedInBothWindows("e5", "1-0");
}

TEST_F(ServerGameTwoProgramsPath, ADrawOfferedAndAcceptedEndsTheGameInBothWindows) {
    StartGameServer(5, 0);
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "e7", "e5"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "g1", "f3"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "b8", "c6"));
    // White offers (request 270), Black accepts with the same menu item.
    ASSERT_NO_FATAL_FAILURE(ChooseGameItem(white, "Offer Draw"));
    ASSERT_TRUE(ServerSaid("REQUEST code=270")) << desk.Shot("no-offer");
    ASSERT_NO_FATAL_FAILURE(ChooseGameItem(black, "Offer Draw"));
    EXPECT_TRUE(ServerSaid("RESULT code=1")) << desk.Shot("no-draw");
    ExpectTheEndInBothNotations("draw", "white offers a draw. Do you accept? Draw agreed.",
                                "Draw agreed.", kDrawn);
    ExpectTheFinishedGameCopiedInBothWindows("Nc6", "1/2-1/2");
}

// White's program runs on a clock twice as fast, so that his minute passes in thirty seconds,
// which leave time for his first move also on a busy machine: he lets it run out after the
// first moves. His program says he lost on time, Black's that he won on time, and both copy the
// game with its result.
TEST_F(ServerGameTwoProgramsPath, AFlagFallEndsTheGameInBothWindows) {
    white.clockSpeed = 2;
    StartGameServer(1, 0);
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "e7", "e5"));
    // Black won on time (0), once the rest of White's half minute has run, then White's own
    // word that his flag fell (261).
    EXPECT_TRUE(ServerSaid("RESULT code=0", 2 * kWait)) << desk.Shot("no-result");
    EXPECT_TRUE(ServerSaid("REQUEST code=261")) << desk.Shot("no-flag-report");
    ExpectTheEndInBothNotations("flag", "white has run out of time. black wins.",
                                "black wins. white has run out of time.", "0-1");
    ExpectTheFinishedGameCopiedInBothWindows("e5", "0-1");
}

} // namespace
} // namespace desktoptest
