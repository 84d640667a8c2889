// The calculation training in the play kernel: the game is put aside while a line is entered on
// a rule-less board that shows the start position, the line is checked, scored and merged, and
// the game from before comes back at the end; a promotion in the line keeps the piece entered.
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/play/calculationtraining.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <sstream>
#include <string>
#include <vector>

namespace playtest {
namespace {

// Each test begins inside a running training: SetUp plays 1. e4 e5, keeps that board and starts
// the training. The game put aside is thus two plies long, and White moves first in the line.
class CalculationTrainingTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel->SetView(&playView);
        // The panel is recorded as "caption|text", the form the panel test compares with. Its
        // action runs at once, so the kernel goes on without a user to close the panel.
        playView.showPanel = [this](const SString& caption, const SString& text,
                                    const std::function<void()>& action) {
            panels.push_back(std::string(caption.GetStr()) + "|" + text.GetStr());
            action();
        };
        ASSERT_TRUE(UserPlays("e2e4 e7e5"));
        // Copied before the training starts, because from then on the kernel's cursor belongs to
        // the rule-less line.
        startBoard = kernel->GetCursor().position->GetBoard();
        ASSERT_TRUE(kernel->StartCalculationTraining());
    }
    // Enters the moves on the rule-less board as the board enters them: any squares are taken.
    bool Enters(const std::string& moves) {
        std::istringstream stream(moves);
        // AddMove returns 0 when it took the move. A refused move ends the loop, with the moves
        // before it still entered; an empty string enters nothing and returns true.
        for (std::string text; stream >> text;)
            if (kernel->GetCursor().AddMove(MoveOf(text), GameCursor::kModeOverwrite) != 0)
                return false;
        return true;
    }
    // The text of the kernel's current game. A game without an annotation block has a null pointer
    // here and reads as an empty text.
    std::string GameText() {
        const MoveAnnoBlock* block = kernel->GetGame().body.gameAnnotations;
        return block == nullptr ? std::string() : block->GetText(7).GetStr();
    }

    std::vector<std::string> panels;
    Board startBoard;
};

TEST_F(CalculationTrainingTest, TheLineIsEnteredOnARulelessBoardThatShowsTheStart) {
    EXPECT_TRUE(kernel->IsCalculationTraining());
    EXPECT_TRUE(kernel->IsStartingTraining());
    EXPECT_FALSE(kernel->IsPlayingGame());
    EXPECT_EQ(kernel->GetVariant(), Variant::kIllegal);
    // The two plies played in SetUp belong to the game put aside, so the line starts empty.
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
    // After 1. e4 e5 it is White's turn, and the header tells the user so in the place of White's
    // name.
    EXPECT_EQ(kernel->GetGameHeader().whitePlayer.GetDisplayName().GetStr(),
              Message(GameDocument::PlayGameKernel::kWhiteToMoveNameMessage));
    ASSERT_TRUE(Enters("g1f3 b8c6 f1b5"));
    EXPECT_TRUE(kernel->GetDisplayedBoard().Equals(startBoard)) << "the board keeps the start";
    EXPECT_EQ(kernel->SaveGameToDatabase(), GameDocument::PlayGameKernel::kSaveSkipped);
}

struct LineCase {
    std::string name;
    std::string line;
    bool correct;
};

class TrainingLineTest : public CalculationTrainingTest,
                         public ::testing::WithParamInterface<LineCase> {};

// The check returns true for legal and illegal lines alike, so its result does not tell whether
// the line is correct; the panel does.
TEST_P(TrainingLineTest, OnlyACorrectLineIsToldInAPanel) {
    ASSERT_TRUE(Enters(GetParam().line));
    EXPECT_TRUE(kernel->CheckTrainingLineLegal());
    EXPECT_EQ(panels.size(), GetParam().correct ? 1u : 0u);
    if (GetParam().correct)
        EXPECT_EQ(panels[0],
                  Message(3506) + "|" + Message(GameDocument::PlayGameKernel::kLineCorrectMessage));
}

// Both illegal cases move a knight straight up a file, once as the first ply and once after two
// legal plies, so the check has to follow the line and not stop at its first move.
INSTANTIATE_TEST_SUITE_P(Lines, TrainingLineTest,
                         ::testing::Values(LineCase{"Legal", "g1f3 b8c6 f1b5", true},
                                           LineCase{"IllegalFirstMove", "g1g5", false},
                                           LineCase{"IllegalLaterMove", "g1f3 b8c6 f3f5", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CalculationTrainingTest, ScoringMakesANormalGameFromTheStartWithTheScoreInItsText) {
    // The knight cannot go from f3 to f5, so two of three plies are legal: 200 / 3 gives 66 in
    // whole numbers. With no engine to compare with, this share alone is the score.
    ASSERT_TRUE(Enters("g1f3 b8c6 f3f5"));
    EXPECT_FALSE(kernel->ScoreTrainingLine()) << "no engine to compare with";
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2) << "the legal part of the line";
    // The cursor is put back to the start of the new game, so the line's solution is not on the
    // board after scoring.
    EXPECT_EQ(kernel->GetCurrentPly(), 0);
    EXPECT_TRUE(kernel->GetCursor().position->GetBoard().Equals(startBoard));
    EXPECT_EQ(GameText(), Message(GameDocument::PlayGameKernel::kScoreMessage) + " = 66\n");
}

// With no plies there is no share to work out: the score is 0, and it is still written into the
// game's text.
TEST_F(CalculationTrainingTest, AnEmptyLineScoresNothing) {
    EXPECT_FALSE(kernel->ScoreTrainingLine());
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
    EXPECT_EQ(GameText(), Message(GameDocument::PlayGameKernel::kScoreMessage) + " = 0\n");
}

TEST_F(CalculationTrainingTest, AResetAsksAndClearsTheLineOnlyOnOk) {
    ASSERT_TRUE(Enters("g1f3 b8c6"));
    // Cancel comes first, to show that the two plies survive it; the same line is then cleared on
    // OK.
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(kernel->ResetTrainingLine());
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_TRUE(kernel->ResetTrainingLine());
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
    // The refused question counts too, so the one answered with OK is at index 1.
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1], Message(GameDocument::PlayGameKernel::kResetLineMessage));
}

TEST_F(CalculationTrainingTest, TheEndBringsBackTheGameWithAMergedLine) {
    ASSERT_TRUE(Enters("g1f3 b8c6 f1b5"));
    // The merge comes while the training still runs; its effect is read after the end, when the
    // game from before is back. Two plies of the game and three of the line make 5, and the cursor
    // returns to ply 2, where the training began.
    kernel->MergeTrainingLine();
    kernel->EndCalculationTraining();
    EXPECT_FALSE(kernel->IsCalculationTraining());
    EXPECT_FALSE(kernel->IsStartingTraining());
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_EQ(kernel->GetCurrentPly(), 2);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 5) << "the line continues the game";
}

// The merge leaves a line of one ply out: the game keeps its 2 plies instead of growing to 3.
TEST_F(CalculationTrainingTest, AOnePlyLineIsNotMerged) {
    ASSERT_TRUE(Enters("g1f3"));
    kernel->MergeTrainingLine();
    kernel->EndCalculationTraining();
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
    EXPECT_TRUE(kernel->GetCursor().position->GetBoard().Equals(startBoard));
}

// A pawn promotes on the first move of the line: the piece entered, the queen's and the
// under-promotions alike, is the piece of the line made a normal game.
struct PromotionCase {
    const char* name;
    const char* move;
};

// Derived from PlayKernelTest and not from CalculationTrainingTest, whose SetUp would already have
// started a training from 1. e4 e5. Here the position must be set up first.
class TrainingPromotionTest : public PlayKernelTest,
                              public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(TrainingPromotionTest, TheEnteredPieceIsPromotedTo) {
    const std::unique_ptr<Position> start = chesstest::SetupFromFen("8/P6k/8/8/8/8/8/K7 w - - 0 1");
    kernel->GetCursor().ClearGame();
    kernel->GetCursor().SetStartPosition(*start);
    ASSERT_TRUE(kernel->StartCalculationTraining());
    const Move entered = MoveOf(GetParam().move);
    ASSERT_EQ(kernel->GetCursor().AddMove(entered, GameCursor::kModeOverwrite), 0);
    EXPECT_FALSE(kernel->ScoreTrainingLine()) << "no engine to compare with";
    ASSERT_EQ(kernel->GetCursor().GetLineLength(), 1) << "the promotion is legal";
    // Scoring leaves the cursor at ply 0, so it has to step past the promotion before GetLastMove
    // can give it.
    kernel->GetCursor().GotoPly(1);
    const Move made(kernel->GetCursor().GetLastMove());
    EXPECT_EQ(made.from, entered.from);
    EXPECT_EQ(made.to, entered.to);
    // The three cases share their squares, a7 to a8, so this comparison is what tells them apart.
    EXPECT_EQ(made.promotion, entered.promotion);
}

INSTANTIATE_TEST_SUITE_P(Pieces, TrainingPromotionTest,
                         ::testing::Values(PromotionCase{"Queen", "a7a8q"},
                                           PromotionCase{"Knight", "a7a8n"},
                                           PromotionCase{"Rook", "a7a8r"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace playtest
