// Every mate of the real-game puzzle files is found: for each problem the solver reports the
// puzzle's first move among its solutions, at the mate distance stockfish's "go mate" finds,
// and stockfish's best move among them.
#include "mateplugin/matesearch.h"
#include "mateplugin/tests/matetesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace matetest {
namespace {

struct FixtureCase {
    const char* name;
    const char* file;
    int moves;
    std::size_t problems;
};

std::ostream& operator<<(std::ostream& out, const FixtureCase& c) {
    return out << c.name;
}

// The destination square of a move text of the file ("Nf6+", "cxb8=N#", "O-O").
std::string Destination(std::string san, int side) {
    if (san.rfind("O-O-O", 0) == 0) {
        return side == mate::kWhite ? "c1" : "c8";
    }
    if (san.rfind("O-O", 0) == 0) {
        return side == mate::kWhite ? "g1" : "g8";
    }
    san.erase(std::remove_if(san.begin(), san.end(),
                             [](char c) { return c == '+' || c == '#' || c == '!' || c == '?'; }),
              san.end());
    const std::size_t promotion = san.find('=');
    if (promotion != std::string::npos) {
        san.erase(promotion);
    }
    return san.substr(san.size() - 2);
}

class MateFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(MateFixtures, EveryMateIsFoundAsStockfishFindsIt) {
    const auto path = std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" / GetParam().file;
    const std::vector<MateProblem> problems = ReadMateProblems(path.string());
    ASSERT_EQ(problems.size(), GetParam().problems);
    Stockfish stockfish;
    ASSERT_TRUE(stockfish.Start()) << "install the package stockfish";
    MateBoard board;
    std::atomic<bool> stop{false};
    for (const MateProblem& problem : problems) {
        SCOPED_TRACE(problem.fen);
        RecordingReporter reporter;
        SetUpFen(board, problem.fen);
        board.SetCaptureOrdering(true);
        mate::MateSearch search(board, reporter, stop);
        search.RunDirectMate(2 * GetParam().moves);
        ASSERT_FALSE(reporter.solutions.empty());
        const std::string last =
            *std::find_if(reporter.events.rbegin(), reporter.events.rend(),
                          [](const std::string& event) { return event.rfind("solution", 0) == 0; });
        const int distance = std::stoi(last.substr(last.rfind(':') + 1));
        const std::string target = Destination(problem.firstMove, board.SideToMove());
        EXPECT_TRUE(
            std::any_of(reporter.solutions.begin(), reporter.solutions.end(),
                        [&target](const std::string& move) { return move.substr(2, 2) == target; }))
            << problem.firstMove;
        const auto [stockfishMate, stockfishMove] = stockfish.Mate(problem.fen, GetParam().moves);
        EXPECT_EQ(distance, stockfishMate);
        EXPECT_NE(std::find(reporter.solutions.begin(), reporter.solutions.end(), stockfishMove),
                  reporter.solutions.end())
            << stockfishMove;
    }
}

const FixtureCase kFixtureCases[] = {
    {"MateInTwo", "pychess_mate_in_2.pgn", 2, 166},
    {"MateInThree", "pychess_mate_in_3.pgn", 3, 375},
};

INSTANTIATE_TEST_SUITE_P(Files, MateFixtures, ::testing::ValuesIn(kFixtureCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace matetest
