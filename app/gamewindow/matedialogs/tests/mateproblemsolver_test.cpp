// The mate problem solver's walk over a scripted game and engine: the best length a mate in 3
// gives, the threat annotation only outside check, at most 20 remembered refutations, a
// defender without moves, the side each kind needs, and the game back where it started.
#include "app/gamewindow/matedialogs/mateproblemsolver.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/localenginemanager.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace mateproblemsolvertest {
namespace {

// Builds a move from two square numbers, with the remaining fields zero. The scripted game checks
// no chess rules, so the squares need only differ where a test has to tell moves apart.
CompactMove MoveOf(int from, int to) {
    return CompactMove(from, to, 0, 0);
}

// A game as a single line of moves and a position on it.
class ScriptedGame : public MateSearchGame {
public:
    bool IsBlackToMove() const override { return blackToMove; }
    bool IsInCheck() const override { return inCheck; }
    bool IsCheckmate() const override { return false; }
    std::vector<CompactMove> LegalMoves() const override { return legal; }
    int CurrentPly() const override { return ply; }
    int LineDepth() const override { return 0; }
    int LineLength() const override { return static_cast<int>(line.size()); }
    // Counts each read, which lets a test see how many moves the solver fetched from the game. An
    // index outside the line throws instead of giving a wrong move.
    CompactMove MoveAt(int at) const override {
        ++movesRead;
        return line.at(static_cast<std::size_t>(at));
    }
    // Entering a move replaces what followed the position: with three moves and the position after
    // the first, the line is cut to one, the new move becomes the second and the ply goes to 2.
    // The side to move does not change; it stays as the test set it.
    void EnterMove(const CompactMove& move) override {
        line.resize(static_cast<std::size_t>(ply));
        line.push_back(move);
        ++ply;
        ++entered;
    }
    // Steps back without deleting, so a move taken back can still be found in the line after a
    // run.
    void TakeBack() override { --ply; }
    void CutAfterCurrent() override { line.resize(static_cast<std::size_t>(ply)); }
    // There are no variations in a single line, so setting the continuation aside simply cuts it
    // off.
    void SetContinuationAside() override { CutAfterCurrent(); }
    void MergeSolutionIntoGame() override {}
    void DeleteVariation() override { CutAfterCurrent(); }
    void GotoPly(int at) override { ply = at; }
    void Refresh() override {}
    void AnnotateLastMove(const SString& text) override { notes.push_back(text.GetStr()); }
    void ShowError(int message) override { errors.push_back(message); }

    // Set directly by the tests; entering or taking back moves changes neither the flags nor the
    // legal moves.
    bool blackToMove = false;
    bool inCheck = false;
    std::vector<CompactMove> legal;
    std::vector<CompactMove> line;
    int ply = 0;
    int entered = 0;
    // Mutable because MoveAt is const and still has to count.
    mutable int movesRead = 0;
    std::vector<std::string> notes;
    std::vector<int> errors;
};

// An engine answering analyses from a script; once the script ends, one line of the fallback
// value whose move changes with every answer.
class ScriptedEngine : public MateSearchEngine {
public:
    // The count goes up before the callback runs, so the callback sees the number of the analysis
    // in progress and can cancel in the middle of it. The answer is true each time; a failing
    // engine is not played here.
    bool Analyse(std::vector<MateEngineLine>& lines) override {
        ++analyses;
        if (onAnalyse)
            onAnalyse();
        if (!script.empty()) {
            lines = script.front();
            script.pop_front();
        } else {
            // The destination is 16 plus the count modulo 40: the first answer goes to 17, the
            // 25th to 41. Moves repeat only after 40 answers, so within the tests' counts no
            // fallback answer equals an earlier one.
            lines = {MateEngineLine{{MoveOf(8, 16 + analyses % 40)}, fallbackValue}};
        }
        return true;
    }
    // Notes the depth it was asked for and answers with the same threat each time.
    bool AnalysePass(int depth, MateEngineLine& best) override {
        passDepths.push_back(depth);
        best = threat;
        return true;
    }

    std::deque<std::vector<MateEngineLine>> script;
    // Called at each analysis, after it is counted.
    std::function<void()> onAnalyse;
    int fallbackValue = 3;
    int analyses = 0;
    MateEngineLine threat{{MoveOf(3, 59)}, 1};
    std::vector<int> passDepths;
};

class MateProblemSolverTest : public ::testing::Test {
protected:
    // The solver is built from the game and the engine, so both must be declared before it.
    ScriptedGame game;
    ScriptedEngine engine;
    MateProblemSolver solver{game, engine};
};

TEST_F(MateProblemSolverTest, AMateInThreeGivesTheBestLengthFive) {
    // A value of 3 means mate in three moves. The attacker moves three times and the defender
    // twice in between, which makes the 5 plies expected below.
    engine.script.push_back({MateEngineLine{{MoveOf(12, 28)}, 3}});
    solver.Solve(MateProblemSolver::kClassicalMate, false);
    EXPECT_EQ(solver.BestLength(), 5);
    EXPECT_EQ(game.ply, 0) << "back at the problem";
    ASSERT_FALSE(game.line.empty());
    EXPECT_EQ(game.line.front(), MoveOf(12, 28)) << "the key move stays in the game";
    EXPECT_TRUE(game.errors.empty());
}

TEST_F(MateProblemSolverTest, ADefenderWithoutMovesAnswersAtOnce) {
    // The list of legal moves is empty by default, so there is no defence to refute: the step
    // succeeds without asking the engine.
    EXPECT_TRUE(solver.MateDefend(5, 2));
    EXPECT_EQ(engine.analyses, 0);
}

TEST_F(MateProblemSolverTest, AThreatIsAnnotatedOnlyOutsideCheck) {
    EXPECT_TRUE(solver.ThreatSearch(5));
    ASSERT_EQ(game.notes.size(), 1u);
    // For 5 plies the pass analysis is asked with depth 3, two plies fewer.
    EXPECT_EQ(engine.passDepths, std::vector<int>{3});

    // The same call again with only the check flag changed; the counts of notes and searches must
    // therefore stay where they were.
    game.inCheck = true;
    EXPECT_FALSE(solver.ThreatSearch(5));
    EXPECT_EQ(game.notes.size(), 1u) << "no threat annotation in check";
    EXPECT_EQ(engine.passDepths.size(), 1u) << "no search either";
}

TEST_F(MateProblemSolverTest, ADefendingStepRemembersAtMostTwentyRefutations) {
    // Gives 25 different defences: the destinations run from 0 to 24, whatever the start square
    // repeats.
    for (int square = 0; square < 25; ++square)
        game.legal.push_back(MoveOf(40 + square % 8, square));
    EXPECT_FALSE(solver.MateDefend(5, 2));
    EXPECT_EQ(engine.analyses, 25) << "every defence examined";
    // Each analysis brings a new move, so without the limit all 25 would be remembered. A
    // refutation is read from the game once, when it is stored, which makes the number of reads
    // the number stored.
    EXPECT_EQ(game.movesRead, static_cast<int>(MateProblemSolver::kMaxEarlierReplies));
}

TEST_F(MateProblemSolverTest, AnEarlierRefutationSettlesTheNextDefence) {
    game.legal = {MoveOf(48, 40), MoveOf(49, 41)};
    // Both defences get the same answer, so the second refutation is already among the remembered
    // ones and must not be read from the game again.
    engine.script.push_back({MateEngineLine{{MoveOf(1, 18)}, 3}});
    engine.script.push_back({MateEngineLine{{MoveOf(1, 18)}, 3}});
    solver.MateDefend(5, 2);
    EXPECT_EQ(game.movesRead, 1) << "the first refutation is kept, the second found in it";
}

// While the problem is solved, a press on an engine pane's start button cancels the run, and
// so does the feedback manager's cancel of the operation; afterwards neither reaches it.
TEST_F(MateProblemSolverTest, APanesButtonOrTheOperationsCancelStopsTheRunWhileItLasts) {
    LocalEngineManager engines;
    FeedBackManager feedback;
    for (const bool byPane : {true, false}) {
        SCOPED_TRACE(byPane ? "pane" : "feedback");
        // A mate in three at the root, then mates in one after every defence.
        ScriptedEngine pressing;
        // The root's mate in three starts the walk through the defences; the fallback value of 1
        // then answers each of them.
        pressing.script.push_back({MateEngineLine{{MoveOf(12, 28)}, 3}});
        pressing.fallbackValue = 1;
        MateProblemSolver run{game, pressing};
        // With three defences there is work left after the second analysis, so stopping there can
        // only be the cancel's doing.
        game.legal = {MoveOf(48, 40), MoveOf(49, 41), MoveOf(50, 42)};
        bool operation = false;
        // The first analysis is the root's and the second belongs to a defence. Cancelling at the
        // second therefore strikes inside the walk, while the run is connected to both sources.
        pressing.onAnalyse = [&] {
            if (pressing.analyses != 2)
                return;
            if (byPane) {
                engines.OnPaneStartPressed(nullptr);
            } else {
                // The abort is requested inside an operation, so one is begun first. Its result is
                // kept so that the operation is ended below only if it really began.
                operation = feedback.BeginOperation(SString("Mate search"));
                feedback.RequestAbort();
            }
        };
        run.SolveStoppable(MateProblemSolver::kClassicalMate, true, &engines);
        if (operation)
            feedback.EndOperation();
        EXPECT_TRUE(run.IsCancelled());
        EXPECT_EQ(pressing.analyses, 2) << "no analysis after the cancel";
        EXPECT_FALSE(engines.GetPaneStopLink().IsSet()) << "cleared after the run";

        pressing.onAnalyse = nullptr;
        pressing.script.push_back({MateEngineLine{{MoveOf(12, 28)}, 1}});
        // The same solver runs again after its cancelled run, which also shows that a new run
        // starts with the cancel cleared.
        run.SolveStoppable(MateProblemSolver::kClassicalMate, false, &engines);
        ASSERT_FALSE(run.IsCancelled());
        engines.OnPaneStartPressed(nullptr);
        EXPECT_FALSE(run.IsCancelled()) << "a press after the run reaches nothing";
        game.legal.clear();
    }
}

struct KindCase {
    const char* name;
    int kind;
    bool blackToMove;
    int error; // 0: none
};

class MateProblemSolverKinds : public MateProblemSolverTest,
                               public ::testing::WithParamInterface<KindCase> {};

TEST_P(MateProblemSolverKinds, NeedTheirSideToMove) {
    game.blackToMove = GetParam().blackToMove;
    // An empty answer ends an allowed kind after its root analysis. With the script left empty,
    // the engine would offer its fallback mate and the walk would go on.
    engine.script.push_back({});
    solver.Solve(GetParam().kind, false);
    EXPECT_EQ(game.errors,
              GetParam().error ? std::vector<int>{GetParam().error} : std::vector<int>{});
    // The wrong side is reported before the engine is asked, so a refused kind costs no analysis.
    EXPECT_EQ(engine.analyses, GetParam().error ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MateProblemSolverKinds,
    ::testing::Values(KindCase{"SelfmateWhite", MateProblemSolver::kSelfmate, false, 0},
                      KindCase{"SelfmateBlack", MateProblemSolver::kSelfmate, true,
                               MateProblemSolver::kSelfmateNeedsWhite},
                      KindCase{"HelpmateBlack", MateProblemSolver::kHelpmate, true, 0},
                      KindCase{"HelpmateWhite", MateProblemSolver::kHelpmate, false,
                               MateProblemSolver::kHelpmateNeedsBlack},
                      KindCase{"ClassicalBlack", MateProblemSolver::kClassicalMate, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MateProblemSolverTest, AHelpmateEntersEveryLineAndReturns) {
    game.blackToMove = true;
    // Two solutions of two plies each, a black move and then a white one. Entering both makes the
    // 4 entered moves, and the position has to come back to 0 after each.
    engine.script.push_back({MateEngineLine{{MoveOf(60, 52), MoveOf(3, 39)}, 1},
                             MateEngineLine{{MoveOf(62, 45), MoveOf(3, 30)}, 1}});
    solver.Solve(MateProblemSolver::kHelpmate, false);
    EXPECT_EQ(game.entered, 4);
    EXPECT_EQ(game.ply, 0);
}

TEST_F(MateProblemSolverTest, ACancelledRunEndsItsSteps) {
    game.legal = {MoveOf(48, 40), MoveOf(49, 41)};
    // Calls the cancel handler directly, with no run in progress.
    solver.OnCancel(nullptr);
    EXPECT_TRUE(solver.IsCancelled());
    solver.MateDefend(5, 2);
    // Two defences are waiting, so the zero comes from the cancel and not from a lack of moves.
    EXPECT_EQ(engine.analyses, 0);
}

} // namespace
} // namespace mateproblemsolvertest
