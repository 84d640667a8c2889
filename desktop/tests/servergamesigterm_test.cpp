// A termination signal (SIGTERM, as a session manager or a user's kill sends) reaches one of two
// real programs playing a server game through the loopback server. The program ends within
// seconds with its settings written and asks nothing, doing with the game what Quit does once
// its question is answered Yes: a game under way is resigned, one not yet begun is aborted. The
// server hears the resignation or the abort and ends the game; the other program says so (the
// resignation's end in its notation, with the result in its copied game; the abort in a
// message box), and its clock stands. The ended program's game is kept in its played server
// games' database, as Quit keeps it, with its result; so is the other program's. The window
// manager's close of the game's window asks the question the signal answers Yes to.
#include "desktop/tests/servergametwoprograms.h"
#include "desktop/tests/settingsfile.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <string>

namespace desktoptest {
namespace {

using servergame::Player;
using servergame::TwoProgramsTest;

// How long the other program's clock must show the same reading to count as stopped: a running
// clock shows a new second within one.
constexpr auto kClockStillFor = 3s;

class ServerGameSigtermPath : public TwoProgramsTest {
protected:
    void TearDown() override {
        // What the server said, the lines after the last one the path waited for too.
        if (HasFailure() && !ServerSaid("\x01", std::chrono::seconds(2)))
            for (const std::string& line : said)
                std::cout << "server: " << line << "\n";
        TwoProgramsTest::TearDown();
    }
    // The clocks of the player's frame: right of the board, above the opponent's pane.
    static Rect ClockArea(const Player& player) {
        const Rect& w = player.window;
        const int left = player.board.Right() + 10;
        return Rect{left, w.y + w.height * 3 / 100, w.Right() - 30 - left, w.height * 9 / 100};
    }
    // Sends SIGTERM to the player's program and waits for its end: its exit code (-2 when it
    // still ran after the wait); prints how long the end took.
    int TerminateProgramOf(Player& player, const std::string& what) {
        const auto sent = std::chrono::steady_clock::now();
        player.program->Signal(SIGTERM);
        const int code = player.program->WaitForExit(kWait);
        std::cout << "[ figures  ] " << player.name << "'s program "
                  << (code == -2 ? "still ran " : "ended ")
                  << std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - sent)
                         .count()
                  << " ms after SIGTERM " << what << "\n";
        return code;
    }
    // The player's notation says that Black resigned and White won, and the result.
    void ExpectTheResignationInTheNotationOf(const Player& player, const std::string& shot) {
        std::string text;
        EXPECT_TRUE(NotationEndsWith(*player.program, player.frame, "black resigns. white wins.",
                                     "1-0", text))
            << player.name << ": the end is not in the notation: " << text << " "
            << desk.Shot(player.name + "-" + shot + "-not-said");
        desk.Shot(shot);
    }
    // Waits until the player's clocks have shown one reading for kClockStillFor; whether they
    // did within the wait.
    bool ClocksStandStillOf(const Player& player) {
        const Rect area = ClockArea(player);
        ScreenImage reading = desk.Screen();
        auto since = std::chrono::steady_clock::now();
        const auto end = since + kWait;
        while (std::chrono::steady_clock::now() < end) {
            ScreenImage now = desk.Screen();
            if (!now.DifferenceFrom(reading, area).Empty()) {
                reading = std::move(now);
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since >= kClockStillFor) {
                return true;
            }
        }
        desk.Shot(player.name + "-clock-runs", reading);
        return false;
    }
    // Whether the player's clocks show another reading within kClockStillFor and a half.
    bool ClocksRunOf(const Player& player) {
        const Rect area = ClockArea(player);
        const ScreenImage reading = desk.Screen();
        bool changed = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(reading, area).Empty(); },
            kClockStillFor + kClockStillFor / 2, &changed);
        return changed;
    }
};

TEST_F(ServerGameSigtermPath, SigtermInAGameUnderWayResignsItAndTheOtherProgramSaysTheEnd) {
    StartGameServer(5, 0);
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "e7", "e5"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "g1", "f3"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "b8", "c6"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "f1", "c4"));
    // Black thinks: his clock runs in White's window.
    EXPECT_TRUE(ClocksRunOf(white)) << desk.Shot("white-clock-stands-before");
    desk.Shot("before-signal");
    // The settings file holds what the path wrote before the start, and no count of runs yet.
    ASSERT_EQ(StoredRuns(black.program->MainSettings()), -1);

    EXPECT_EQ(TerminateProgramOf(black, "in a game under way"), 0)
        << "still running (-2) or killed (-1) " << desk.Shot("black-still-running");
    // Black resigned (260) and the server ended the game: White won (2).
    EXPECT_TRUE(ServerSaid("REQUEST code=260")) << desk.Shot("no-resignation");
    EXPECT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("no-result");
    EXPECT_EQ(StoredRuns(black.program->MainSettings()), 1) << "black's settings were not written";
    // Black's program kept the game with its result, as its Quit does.
    EXPECT_EQ(StoredGamesOf(black), 1);
    EXPECT_EQ(StoredResultOf(black, 1), 2);

    ExpectTheResignationInTheNotationOf(white, "white-told-the-resignation");
    EXPECT_TRUE(ClocksStandStillOf(white)) << "white's clock runs on after the end";
    const std::string copied = CopiedGameOf(white, "1-0");
    EXPECT_NE(copied.find("3. Bc4"), std::string::npos) << copied;
    EXPECT_NE(copied.find("[Result \"1-0\"]"), std::string::npos) << copied;
    // White's program stored the finished game as it ended.
    EXPECT_TRUE(WaitUntil([&] { return StoredGamesOf(white) == 1; }))
        << StoredGamesOf(white) << " stored";
    EXPECT_EQ(StoredResultOf(white, 1), 2);
}

TEST_F(ServerGameSigtermPath, SigtermBeforeTheFirstMoveAbortsTheGameAndTheOtherProgramSaysSo) {
    StartGameServer(5, 0);
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    // White thinks over his first move: his clock runs in Black's window.
    EXPECT_TRUE(ClocksRunOf(black)) << desk.Shot("black-clock-stands-before");
    desk.Shot("before-signal");
    // The settings file holds what the path wrote before the start, and no count of runs yet.
    ASSERT_EQ(StoredRuns(white.program->MainSettings()), -1);

    EXPECT_EQ(TerminateProgramOf(white, "before the game's first move"), 0)
        << "still running (-2) or killed (-1) " << desk.Shot("white-still-running");
    // White aborted the game (result 3) and the server ended it.
    EXPECT_TRUE(ServerSaid("RESULT code=3")) << desk.Shot("no-abort");
    EXPECT_EQ(StoredRuns(white.program->MainSettings()), 1) << "white's settings were not written";
    // A game without a move is not worth keeping, by Quit either.
    EXPECT_EQ(StoredGamesOf(white), -1);

    // Black's program says so in a message box, and his clock stands.
    const WindowId told = WaitForOtherWindowOf(black, {black.portal, black.lobby, black.frame});
    ASSERT_NE(told, 0u) << desk.Shot("black-not-told-the-abort");
    desk.Shot("black-told-the-abort", desk.SettledScreen(kWait, desk.WindowRect(told)));
    EXPECT_EQ(desk.WindowTitle(told), "Info");
    ASSERT_TRUE(desk.WaitForActive(told, kWait)) << desk.Shot("black-message-inactive");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(told, kWait)) << desk.Shot("black-message-stays");
    EXPECT_TRUE(ClocksStandStillOf(black)) << "black's clock runs on after the abort";
}

// The same two programs, the game closed by the user.
class ServerGameClosePath : public ServerGameSigtermPath {};

// The window manager's close of the window of a game under way asks whether to resign; Yes
// resigns, the window closes and the server ends the game for the other program.
TEST_F(ServerGameClosePath, ClosingTheWindowOfAGameUnderWayAsksAndYesResignsIt) {
    StartGameServer(5, 0);
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "e7", "e5"));
    WindowId question = 0;
    const auto asked = [&] {
        for (const WindowId window : desk.FindWindowsOfProcess(black.program->Pid()))
            if (window != black.portal && window != black.lobby && window != black.frame &&
                !desk.WindowRect(window).Empty())
                question = window;
        return question != 0;
    };
    ASSERT_TRUE(desk.CloseByWindowManager(black.frame, kWait, asked))
        << desk.Shot("no-resign-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("question-inactive");
    desk.Shot("resign-question", desk.SettledScreen(kWait, desk.WindowRect(question)));
    desk.Key("alt+y");
    EXPECT_TRUE(desk.WaitForWindowGone(black.frame, kWait)) << desk.Shot("frame-stays");
    EXPECT_TRUE(ServerSaid("REQUEST code=260")) << desk.Shot("no-resignation");
    EXPECT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("no-result");
    ExpectTheResignationInTheNotationOf(white, "white-told-the-resignation");
    EXPECT_TRUE(ClocksStandStillOf(white)) << "white's clock runs on after the end";
}

} // namespace
} // namespace desktoptest
