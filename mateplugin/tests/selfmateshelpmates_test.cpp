// The selfmate and helpmate searches report for each composed problem of the test file what
// they reported before their board was rewritten: the same solutions, the same mating lines in
// the same order, the same depth and current-move reports.
#include "mateplugin/matesearch.h"
#include "mateplugin/tests/matetesthelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace matetest {
namespace {

// What a search reports, in the file's words: "e5g6:-15995" for a solution, "c3d4 a2a4:-15995"
// for a line, "depth 4" and "move e5g6 23/42" for progress.
class ReportText : public mate::MateReporter {
public:
    void ReportSolution(int score, const MateMove& move) override {
        Add(solutions, MoveText(move) + ":" + std::to_string(score));
    }
    void ReportLine(int score, const MateBoard& board, std::int64_t) override {
        std::string line;
        for (int i = 0; i < board.Ply(); ++i) {
            line += (i ? " " : "") + MoveText(board.MoveMadeAt(i));
        }
        Add(lines, line + ":" + std::to_string(score));
    }
    void ReportRootMove(const MateMove& move, int number, int count) override {
        Add(events,
            "move " + MoveText(move) + " " + std::to_string(number) + "/" + std::to_string(count));
    }
    void ReportDepth(int plies) override { Add(events, "depth " + std::to_string(plies)); }

    std::string solutions, lines, events;

private:
    static void Add(std::string& list, const std::string& item) {
        list += (list.empty() ? "" : ", ") + item;
    }
};

// One problem of the file: "self 4 <FEN>" or "help 6 <FEN>" (the kind and the plies), then
// its solutions, lines and events, each on a line of its own after its name.
struct Problem {
    std::string kind;
    int plies = 0;
    std::string fen;
    std::string solutions, lines, events;
};

std::string FieldOf(const std::string& line) {
    const std::size_t colon = line.find(':');
    return colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
}

std::vector<Problem> ReadProblems() {
    std::ifstream file(std::filesystem::path(ARDENIX_TEST_DATA) / "selfmates and helpmates.txt");
    std::vector<Problem> problems;
    std::string head, solutions, lines, events;
    while (std::getline(file, head) && std::getline(file, solutions) && std::getline(file, lines) &&
           std::getline(file, events)) {
        Problem problem;
        std::istringstream words(head);
        words >> problem.kind >> problem.plies;
        std::getline(words >> std::ws, problem.fen);
        problem.solutions = FieldOf(solutions);
        problem.lines = FieldOf(lines);
        problem.events = FieldOf(events);
        problems.push_back(problem);
    }
    return problems;
}

TEST(SelfmatesAndHelpmates, EachReportsWhatItReportedBefore) {
    const std::vector<Problem> problems = ReadProblems();
    ASSERT_EQ(problems.size(), 107u);
    MateBoard board;
    std::atomic<bool> stop{false};
    for (const Problem& problem : problems) {
        SCOPED_TRACE(problem.kind + " " + problem.fen);
        ReportText reporter;
        SetUpFen(board, problem.fen);
        mate::MateSearch search(board, reporter, stop);
        if (problem.kind == "self") {
            search.RunSelfmate(problem.plies);
        } else {
            search.RunHelpmate(problem.plies);
        }
        EXPECT_EQ(reporter.solutions, problem.solutions);
        EXPECT_EQ(reporter.lines, problem.lines);
        EXPECT_EQ(reporter.events, problem.events);
    }
}

} // namespace
} // namespace matetest
