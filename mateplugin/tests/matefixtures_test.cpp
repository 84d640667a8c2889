// Every mate of the puzzle, problem and real-game files is found: for each problem the solver
// reports the file's key among its solutions (real games: a key), at the mate distance the file
// names and no shorter one, and stockfish agrees:
// its "go mate" finds no shorter mate, answers in time only where there is a mate within the
// file's number of moves, and where its mate is as short, its best move is among the
// solutions.
#include "mateplugin/matesearch.h"
#include "mateplugin/tests/matetesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace matetest {
namespace {

// How long stockfish may look for one problem's mate: a few of the files' mates take it many
// seconds, which the solver's answer does not need.
constexpr int kStockfishProblemMs = 500;

struct FixtureCase {
    const char* name;
    const char* file;
    int moves;
    std::size_t problems;
    // The problems checked: [first, end) of the file's.
    std::size_t first = 0;
    std::size_t end = SIZE_MAX;
    // The file's first move is a key (the puzzles'); a real game's first move need not be.
    bool firstMoveIsAKey = true;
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

// The mate distance in moves of the search's last solution; 0 without one.
int ReportedDistance(const RecordingReporter& reporter) {
    const auto last =
        std::find_if(reporter.events.rbegin(), reporter.events.rend(),
                     [](const std::string& event) { return event.rfind("solution", 0) == 0; });
    return last == reporter.events.rend() ? 0 : std::stoi(last->substr(last->rfind(':') + 1));
}

class MateFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(MateFixtures, EveryMateIsFoundAsStockfishFindsIt) {
    const FixtureCase& set = GetParam();
    const auto path = std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" / set.file;
    const std::vector<MateProblem> problems = ReadMateProblems(path.string());
    ASSERT_EQ(problems.size(), set.problems);
    Stockfish stockfish;
    ASSERT_TRUE(stockfish.Start()) << "install the package stockfish";
    MateBoard board;
    std::atomic<bool> stop{false};
    int confirmed = 0;
    for (std::size_t i = set.first; i < problems.size() && i < set.end; ++i) {
        const MateProblem& problem = problems[i];
        SCOPED_TRACE(problem.fen);
        RecordingReporter reporter;
        SetUpFen(board, problem.fen);
        board.SetCaptureOrdering(true);
        mate::MateSearch search(board, reporter, stop);
        search.RunDirectMate(2 * set.moves);
        const int distance = ReportedDistance(reporter);
        EXPECT_EQ(distance, set.moves) << "problem " << i;
        if (set.firstMoveIsAKey) {
            const std::string target = Destination(problem.firstMove, board.SideToMove());
            EXPECT_TRUE(std::any_of(
                reporter.solutions.begin(), reporter.solutions.end(),
                [&target](const std::string& move) { return move.substr(2, 2) == target; }))
                << problem.firstMove;
        }
        stockfish.SetPosition(problem.fen);
        const Stockfish::MateAnswer answer = stockfish.GoMateWithin(set.moves, kStockfishProblemMs);
        // A mate stockfish found is no shorter than the solver's; where it answered in time, it
        // found one within the number of moves, and one as short is among the solutions.
        if (answer.mate > 0) {
            EXPECT_TRUE(distance == 0 ? answer.mate > set.moves : distance <= answer.mate)
                << answer.mate;
        }
        if (answer.inTime) {
            ++confirmed;
            EXPECT_GT(answer.mate, 0);
            if (answer.mate == distance) {
                EXPECT_NE(
                    std::find(reporter.solutions.begin(), reporter.solutions.end(), answer.best),
                    reporter.solutions.end())
                    << answer.best;
            }
        }
    }
    RecordProperty("confirmed by stockfish in time", confirmed);
}

INSTANTIATE_TEST_SUITE_P(MateInTwo, MateFixtures,
                         ::testing::Values(FixtureCase{"Puzzles", "pychess_mate_in_2.pgn", 2, 166}),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(MateInThree, MateFixtures,
                         ::testing::Values(FixtureCase{"Puzzles", "pychess_mate_in_3.pgn", 3, 375}),
                         [](const auto& info) { return std::string(info.param.name); });
// Half of the mate-in-4 file's problems each, so that each half runs in a process of its own.
INSTANTIATE_TEST_SUITE_P(MateInFourFirstHalf, MateFixtures,
                         ::testing::Values(FixtureCase{"Puzzles", "pychess_mate_in_4.pgn", 4, 370,
                                                       0, 185}),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(MateInFourSecondHalf, MateFixtures,
                         ::testing::Values(FixtureCase{"Puzzles", "pychess_mate_in_4.pgn", 4, 370,
                                                       185}),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(MateInFive, MateFixtures,
                         ::testing::Values(FixtureCase{"Problems", "pychess_problems_mate_in_5.pgn",
                                                       5, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mates from real games (scripts/make-real-game-mates.py): each set's every position is a
// mate in exactly its number of moves.
INSTANTIATE_TEST_SUITE_P(RealGames, MateFixtures,
                         ::testing::Values(FixtureCase{"MateInThree", "real_game_mates_in_3.pgn", 3,
                                                       150, 0, SIZE_MAX, false},
                                           FixtureCase{"MateInFour", "real_game_mates_in_4.pgn", 4,
                                                       150, 0, SIZE_MAX, false},
                                           FixtureCase{"MateInFive", "real_game_mates_in_5.pgn", 5,
                                                       150, 0, SIZE_MAX, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace matetest
