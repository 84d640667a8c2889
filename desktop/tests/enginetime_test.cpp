// The engine's opening moves at the play frame's 4+2 blitz level (the level a new user's first
// game is played at): the engine answers the user's first moves from the book the window shows,
// in a moment, instead of searching each of them on its clock (stockfish gave its first search
// of a 4+2 game ten seconds and more); when it does search, it is told both sides' times and
// increments as the clocks hold them.
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>

namespace desktoptest {
namespace enginetime {

// The level's clocks in milliseconds: four minutes and two seconds a move.
constexpr long kLevelTime = 240000;
constexpr long kLevelIncrement = 2000;

class EngineTimePath : public PlayWindowGameTest {
protected:
    // Installs stockfish behind a script that keeps the lines the program sends it.
    bool InstallLoggedStockfish() {
        if (!InstallStockfish())
            return false;
        const std::filesystem::path script = program.Home() / "logged-stockfish";
        log = program.Home() / "engine-input.log";
        std::ofstream(script) << "#!/bin/sh\nexec tee -a '" << log.string() << "' | " << kStockfish
                              << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::ofstream(engines / "Stockfish.uci")
            << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\nFilename="
            << script.string() << "\n";
        return true;
    }
    // The user's move, then the engine's answer (the position Edit > Copy Position gives has
    // White to move again); whether it came, and how long it took.
    bool MoveAndAwaitAnswer(const std::string& from, const std::string& to,
                            std::chrono::duration<double>& took) {
        bool moved = false;
        DragUntilMoved(board, from, to, moved);
        if (!moved)
            return false;
        const auto start = std::chrono::steady_clock::now();
        const std::string position = CopiedPlayPosition(
            frame, [](const std::string& fen) { return fen.find(" w ") != std::string::npos; },
            kEngineAnswerWait);
        took = std::chrono::steady_clock::now() - start;
        desk.Shot("answered-" + to);
        return position.find(" w ") != std::string::npos;
    }

    std::filesystem::path log;
};

TEST_F(EngineTimePath, TheFirstRepliesOfA4Plus2GameComeFromTheBookAndASearchGetsTheClocks) {
    if (!InstallLoggedStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    WaitForSettledWindow(frame);

    std::chrono::duration<double> first{}, second{};
    ASSERT_TRUE(MoveAndAwaitAnswer("e2", "e4", first)) << desk.Shot("no-first-answer");
    const std::string afterFirst = FileBytes(log);
    ASSERT_TRUE(MoveAndAwaitAnswer("g1", "f3", second)) << desk.Shot("no-second-answer");
    std::cout << "the engine answered 1.e4 in " << first.count() << " s and 2.Nf3 in "
              << second.count() << " s\n";
    // The book knows the answers to 1.e4: the engine was not asked to search for one.
    EXPECT_EQ(afterFirst.find("go"), std::string::npos)
        << "the engine searched its answer to 1.e4 instead of playing it from the book:\n"
        << afterFirst;

    // Every search the engine was asked for carries the level's times as the clocks hold them:
    // both sides' remaining times (at most the four minutes and the increments since) and the
    // two-second increments.
    const std::string sent = FileBytes(log);
    const std::regex go("go( ponder)? (w|b)time ([0-9]+) (w|b)time ([0-9]+) (w|b)inc ([0-9]+) "
                        "(w|b)inc ([0-9]+)");
    for (auto line = std::sregex_iterator(sent.begin(), sent.end(), go);
         line != std::sregex_iterator(); ++line) {
        const std::smatch& m = *line;
        for (const int time : {3, 5})
            EXPECT_LE(std::stol(m[time]), kLevelTime + 2 * kLevelIncrement) << m.str();
        for (const int increment : {7, 9})
            EXPECT_EQ(std::stol(m[increment]), kLevelIncrement) << m.str();
    }
    EXPECT_EQ(sent.find("go infinite"), std::string::npos) << sent;
}

} // namespace enginetime
} // namespace desktoptest
