// The solver on a game kernel: the mate in 2 of the fixtures set up in a game, an engine that
// names the key move and the mating replies, and the solution left in the game as moves and
// variations with the game back at the problem, entered as moves of neither side's play.
#include "app/gamewindow/matedialogs/kernelmatesearchgame.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gamekernelwinlink.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

namespace kernelmatesearchgametest {
namespace {

// Square = file * 8 + rank.
constexpr int Square(char file, char rank) {
    return (file - 'a') * 8 + (rank - '1');
}

CompactMove MoveOf(const char* text) {
    return CompactMove(Square(text[0], text[1]), Square(text[2], text[3]), 0, 0);
}

// Whether the move goes between the squares the text names (the game stores its moves with the
// flags of a capture or a check).
bool SameSquares(const CompactMove& move, const char* text) {
    const CompactMove named = MoveOf(text);
    return move.from == named.from && move.to == named.to;
}

// 1. Nf6+ at the root (mate in 2), then for every defence the mate in 1 Bxf7 (after gxf6)
// or whatever the game names first.
class KeyMoveEngine : public MateSearchEngine {
public:
    explicit KeyMoveEngine(MateSearchGame& game) : game(game) {}
    bool Analyse(std::vector<MateEngineLine>& lines) override {
        ++analyses;
        if (game.CurrentPly() == 0)
            lines = {MateEngineLine{{MoveOf("d5f6")}, 2}};
        else
            lines = {MateEngineLine{{MoveOf("c4f7")}, 1}};
        return true;
    }
    bool AnalysePass(int, MateEngineLine& best) override {
        best = MateEngineLine{{MoveOf("c4f7")}, 1};
        return true;
    }
    MateSearchGame& game;
    int analyses = 0;
};

// A kernel that counts the moves entered as the user's or the engine's: a play kernel runs its
// clocks, records move times and checks for the game's end on those.
class PlayMoveCountingKernel : public GameDocument::GameKernel {
public:
    using GameKernel::GameKernel;
    int playMoves = 0;

protected:
    void BeforeUserMove(const Move&) override { ++playMoves; }
    void BeforeEngineMove(const Move&) override { ++playMoves; }
    void AfterUserMove(const Move&) override { ++playMoves; }
    void AfterEngineMove(const Move&) override { ++playMoves; }
};

TEST(KernelMateSearchGame, TheSolverWalksAMateInTwoInTheKernelsGame) {
    GameKernelWinLink link;
    PlayMoveCountingKernel kernel(new RZGame, true, &link);
    kernel.StartFromSetupPosition(
        SetupPosition(SString("r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1"),
                      kFenPieceLetters));
    KernelMateSearchGame game(kernel);
    EXPECT_FALSE(game.IsBlackToMove());
    EXPECT_FALSE(game.IsInCheck());
    EXPECT_FALSE(game.LegalMoves().empty());
    KeyMoveEngine engine(game);
    MateProblemSolver solver(game, engine);
    solver.Solve(MateProblemSolver::kClassicalMate, true);
    EXPECT_EQ(solver.BestLength(), 3);
    EXPECT_EQ(game.CurrentPly(), 0) << "back at the problem";
    ASSERT_GE(game.LineLength(), 1);
    EXPECT_TRUE(game.MoveAt(0).Equals(MoveOf("d5f6"))) << "the key move is in the game";
    EXPECT_GE(engine.analyses, 2) << "the defences were examined";
    // In a play window the examined moves would otherwise run the clocks and announce the
    // mate, whose message box stops the search.
    EXPECT_EQ(kernel.playMoves, 0) << "the solver's moves were entered as played moves";
}

// A game that goes on from the problem: the solution goes into it without a move of the game
// lost, the moves it shares with the game staying the game's and the others a variation.
struct GameAfterTheProblem {
    const char* name;
    std::vector<const char*> gameMoves;
    bool solutionIsVariation;
};

void PrintTo(const GameAfterTheProblem& game, std::ostream* out) {
    *out << game.name;
}

class KernelMateSearchGameKeepsTheGame : public ::testing::TestWithParam<GameAfterTheProblem> {};

TEST_P(KernelMateSearchGameKeepsTheGame, TheSolutionJoinsTheGamesMoves) {
    const GameAfterTheProblem& param = GetParam();
    GameKernelWinLink link;
    GameDocument::GameKernel kernel(new RZGame, true, &link);
    kernel.StartFromSetupPosition(
        SetupPosition(SString("r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1"),
                      kFenPieceLetters));
    KernelMateSearchGame game(kernel);
    for (const char* move : param.gameMoves)
        game.EnterMove(MoveOf(move));
    game.GotoPly(0);
    KeyMoveEngine engine(game);
    MateProblemSolver solver(game, engine);
    solver.Solve(MateProblemSolver::kClassicalMate, true);

    EXPECT_EQ(game.CurrentPly(), 0) << "back at the problem";
    EXPECT_EQ(game.LineDepth(), 0) << "on the game's line";
    ASSERT_EQ(game.LineLength(), static_cast<int>(param.gameMoves.size()))
        << "the game's moves are all there";
    for (std::size_t ply = 0; ply < param.gameMoves.size(); ++ply)
        EXPECT_TRUE(SameSquares(game.MoveAt(static_cast<int>(ply)), param.gameMoves[ply]))
            << "ply " << ply;
    GameCursor& cursor = kernel.GetCursor();
    if (!param.solutionIsVariation) {
        EXPECT_LE(cursor.GetVariationCount(0), 0) << "no variation repeats the game";
        return;
    }
    ASSERT_EQ(cursor.GetVariationCount(0), 1);
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    EXPECT_TRUE(SameSquares(game.MoveAt(0), "d5f6")) << "the key move";
}

INSTANTIATE_TEST_SUITE_P(
    Games, KernelMateSearchGameKeepsTheGame,
    ::testing::Values(GameAfterTheProblem{"PlayingTheSolution", {"d5f6", "g7f6", "c4f7"}, false},
                      GameAfterTheProblem{"GoingOnOtherwise", {"e1d1", "g7g6", "d5f6"}, true}),
    [](const ::testing::TestParamInfo<GameAfterTheProblem>& info) { return info.param.name; });

} // namespace
} // namespace kernelmatesearchgametest
