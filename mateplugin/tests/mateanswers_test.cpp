// The direct mate gives, on every problem of the puzzle, problem and real-game files, the
// answers of the test file "mate set answers.txt": the same solutions at the same distance, and
// no solution where it gave none. Each problem is searched to its file's number of moves, plain
// and heuristic, and plain to one move fewer, where a search proves that no shorter mate exists
// and answers "no solution". A change meant only to make the search faster must keep every one.
#include "mateplugin/matesearch.h"
#include "mateplugin/tests/matetesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace matetest {
namespace {

struct AnswerSet {
    const char* name;
    const char* file;
    int moves;
};

std::ostream& operator<<(std::ostream& out, const AnswerSet& set) {
    return out << set.name;
}

// The search's answer in the file's words: "4 d1d8 h5f7" (the distance in moves, then the
// solutions in the order of their squares) or "none".
std::string Answer(const std::string& fen, int moves, bool heuristic) {
    MateBoard board;
    RecordingReporter reporter;
    std::atomic<bool> stop{false};
    SetUpFen(board, fen);
    board.SetCaptureOrdering(true);
    mate::MateSearch search(board, reporter, stop);
    mate::MateOptions options;
    options.heuristic = heuristic;
    search.SetOptions(options);
    search.RunDirectMate(2 * moves);
    if (reporter.solutions.empty()) {
        return "none";
    }
    std::vector<std::string> solutions = reporter.solutions;
    std::sort(solutions.begin(), solutions.end());
    const auto last =
        std::find_if(reporter.events.rbegin(), reporter.events.rend(),
                     [](const std::string& event) { return event.rfind("solution", 0) == 0; });
    std::string answer = last->substr(last->rfind(':') + 1);
    for (const std::string& solution : solutions) {
        answer += " " + solution;
    }
    return answer;
}

// The file's answers: "real_game_mates_in_5.pgn 17 plain 4" (file, problem from 0, search,
// number of moves) to the answer.
const std::map<std::string, std::string>& KnownAnswers() {
    static const std::map<std::string, std::string> answers = [] {
        std::map<std::string, std::string> read;
        std::ifstream file(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                           "mateplugin/tests/data/mate set answers.txt");
        std::string line;
        while (std::getline(file, line)) {
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos) {
                read[line.substr(0, colon)] = line.substr(colon + 2);
            }
        }
        return read;
    }();
    return answers;
}

class MateSetAnswers : public ::testing::TestWithParam<AnswerSet> {};

TEST_P(MateSetAnswers, EveryProblemKeepsItsSolutionsAndDistance) {
    const AnswerSet& set = GetParam();
    const std::vector<MateProblem> problems = ReadMateProblems(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata/pgn" / set.file).string());
    ASSERT_FALSE(problems.empty());
    struct Search {
        const char* name;
        int moves;
        bool heuristic;
    };
    const Search searches[] = {{"plain", set.moves, false},
                               {"heuristic", set.moves, true},
                               {"plain", set.moves - 1, false}};
    for (std::size_t i = 0; i < problems.size(); ++i) {
        for (const Search& search : searches) {
            std::ostringstream name;
            name << set.file << " " << i << " " << search.name << " " << search.moves;
            const auto known = KnownAnswers().find(name.str());
            ASSERT_NE(known, KnownAnswers().end()) << name.str();
            EXPECT_EQ(Answer(problems[i].fen, search.moves, search.heuristic), known->second)
                << name.str() << "  " << problems[i].fen;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, MateSetAnswers,
    ::testing::Values(AnswerSet{"PuzzlesMateInTwo", "pychess_mate_in_2.pgn", 2},
                      AnswerSet{"PuzzlesMateInThree", "pychess_mate_in_3.pgn", 3},
                      AnswerSet{"PuzzlesMateInFour", "pychess_mate_in_4.pgn", 4},
                      AnswerSet{"ProblemsMateInFive", "pychess_problems_mate_in_5.pgn", 5},
                      AnswerSet{"RealGamesMateInThree", "real_game_mates_in_3.pgn", 3},
                      AnswerSet{"RealGamesMateInFour", "real_game_mates_in_4.pgn", 4},
                      AnswerSet{"RealGamesMateInFive", "real_game_mates_in_5.pgn", 5}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace matetest
