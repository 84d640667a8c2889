// The coach of a play kernel on its own: which squares it highlights for either side to move,
// when it may draw at all, and the hint arrows of a lifted knight of either colour or of a
// capture, none for a piece dropped where it cannot go, drawn only with the dynamic hints on.
#include "app/play/coach/playcoach.h"

#include "app/engines/searchsettings.h"
#include "app/play/coachmarks.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace playtest {
namespace {

// A view's display flags as the test sets them.
class CoachDisplayFlags : public GameKernelWinLink {
public:
    std::uint32_t GetDisplayFlags(std::uint32_t& out) override {
        out = flags;
        return out;
    }
    std::uint32_t flags = 0xFFFFFFFFu;
};

// Puts its own kernel in place of the inherited one, so UserPlays acts on the coached kernel
// directly. The scripted view logs drawn marks and highlighted squares separately, which lets a
// test tell silence from a drawing of the other kind.
class PlayCoachTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &flags, ticks);
        kernel->SetView(&view);
        view.drawMarks = [this](const Board&, const BoardMarks& marks) { drawn.push_back(marks); };
        view.highlightSquare = [this](int square) { highlighted.push_back(square); };
        // Only the dynamic hints are switched on; a test of another aid sets fresh settings, which
        // turns these hints off again.
        GameDocument::PlayGameKernel::PlaySettings settings;
        settings.dynamicHints = true;
        kernel->SetPlaySettings(settings);
    }
    GameDocument::PlayCoach& Coach() { return kernel->GetCoach(); }
    // The arrows of the last marks drawn, as "g1f3" texts.
    std::set<std::string> LastArrows() const {
        // A set makes the order of the arrows irrelevant, while comparing it whole still catches
        // an arrow too many. Only the latest marks are read, and no marks at all give the empty
        // set.
        std::set<std::string> texts;
        if (drawn.empty())
            return texts;
        const ArrowList& arrows = drawn.back().arrows;
        for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
            const BoardArrow arrow = arrows.GetAt(i);
            // Checked for each arrow here, so every test that reads the arrows also proves their
            // colour; a mismatch is recorded and the loop goes on.
            EXPECT_EQ(arrow.color, CoachMarks::kHintColour);
            texts.insert(chesstest::SquareName(arrow.from) + chesstest::SquareName(arrow.to));
        }
        return texts;
    }

    CoachDisplayFlags flags;
    ScriptedPlayGameView view;
    std::vector<BoardMarks> drawn;
    std::vector<int> highlighted;
};

// One pick: the moves played first from the initial position (empty for none), the square picked,
// and whether it must light up. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct HighlightCase {
    const char* name;
    const char* moves;
    const char* square;
    bool highlighted;
};

class CoachHighlightTest : public PlayCoachTest,
                           public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(CoachHighlightTest, OnlyASquareWhereALegalMoveStartsOrEndsIsHighlighted) {
    const HighlightCase& c = GetParam();
    ASSERT_TRUE(UserPlays(c.moves));
    kernel->RefreshViews(); // the legal moves of the position shown
    Coach().OnSquarePicked(chesstest::Square(c.square));
    // Comparing the whole log demands exactly one highlight of that very square, or none; a second
    // call for the same square would fail as well.
    EXPECT_EQ(highlighted,
              c.highlighted ? std::vector<int>{chesstest::Square(c.square)} : std::vector<int>{});
}

// The same five situations for each side to move: a pawn's start, a pawn's target, a knight's
// target, a pawn of the side not to move, and a king shut in by its own pieces. After e2e4, for
// example, e4 stays dark because no Black move starts or ends there.
INSTANTIATE_TEST_SUITE_P(
    BothSides, CoachHighlightTest,
    ::testing::Values(HighlightCase{"WhitePawnStart", "", "e2", true},
                      HighlightCase{"WhitePawnTarget", "", "e4", true},
                      HighlightCase{"WhiteKnightTarget", "", "f3", true},
                      HighlightCase{"BlackPawnWithWhiteToMove", "", "e7", false},
                      HighlightCase{"WhiteKingBlocked", "", "e1", false},
                      HighlightCase{"BlackPawnStart", "e2e4", "e7", true},
                      HighlightCase{"BlackPawnTarget", "e2e4", "e5", true},
                      HighlightCase{"BlackKnightTarget", "e2e4", "f6", true},
                      HighlightCase{"WhitePawnWithBlackToMove", "e2e4", "e4", false},
                      HighlightCase{"BlackKingBlocked", "e2e4", "e8", false}),
    [](const ::testing::TestParamInfo<HighlightCase>& info) { return info.param.name; });

TEST_F(PlayCoachTest, TheCoachDrawsOnlyWithTheCoachBitAndOutsideARatedLevel) {
    EXPECT_TRUE(Coach().MayDraw());
    // Every bit but the coach bit is set here, and the next step reverses that, so the two
    // together show that this bit alone decides.
    flags.flags = ~CoachMarks::kCoachDisplayFlag;
    EXPECT_FALSE(Coach().MayDraw()) << "without the coach bit";
    flags.flags = CoachMarks::kCoachDisplayFlag;
    EXPECT_TRUE(Coach().MayDraw()) << "the coach bit alone is enough";
    // The coach bit is still set at this point, so the refusal can only come from the level.
    kernel->GetLevel().SetRatedElo(ChessEngine64::EloLimiter{});
    EXPECT_FALSE(Coach().MayDraw()) << "a rated level keeps the coach away";
}

TEST_F(PlayCoachTest, ALiftedKnightOfEitherColourShowsItsSafeSquares) {
    Coach().OnPiecePicked(chesstest::Square("g1"), chesstest::Square("g1"));
    EXPECT_EQ(LastArrows(), (std::set<std::string>{"g1f3", "g1h3"}));
    // With Black to move the same question is asked of the g8 knight. Its own pawn on e7 blocks
    // the third square, as e2 does for White.
    ASSERT_TRUE(UserPlays("e2e4"));
    Coach().OnPiecePicked(chesstest::Square("g8"), chesstest::Square("g8"));
    EXPECT_EQ(LastArrows(), (std::set<std::string>{"g8f6", "g8h6"}));
}

TEST_F(PlayCoachTest, ADroppedCaptureShowsThePiecesThatTakeBack) {
    ASSERT_TRUE(UserPlays("e2e4 d7d5"));
    // The pawn is dropped on the pawn at d5. Since d7 is empty, the queen on d8 sees d5 and is the
    // only piece that can take back.
    Coach().OnPiecePicked(chesstest::Square("e4"), chesstest::Square("d5"));
    EXPECT_EQ(LastArrows(), (std::set<std::string>{"d8d5"}));
}

// The dropped piece may not go to the target, though another piece may, or the piece may go
// elsewhere: nothing is drawn.
TEST_F(PlayCoachTest, APieceDroppedWhereItCannotGoDrawsNothingForEitherColour) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    // White's knight and queen can both reach f3, so a test of the target square alone would let
    // this through; the bishop on c1 is shut in by b2 and d2.
    Coach().OnPiecePicked(chesstest::Square("c1"), chesstest::Square("f3"));
    EXPECT_TRUE(drawn.empty()) << "the knight's and queen's square, not the blocked bishop's";
    // The pawn on g2 may go to g3, so this too is a legal target, only not for the knight. The log
    // is not cleared in between, so each check covers the earlier drops as well.
    Coach().OnPiecePicked(chesstest::Square("g1"), chesstest::Square("g3"));
    EXPECT_TRUE(drawn.empty()) << "a square the knight does not reach";
    ASSERT_TRUE(UserPlays("g1f3"));
    // The mirrored cases: the knight and queen can reach f6, the queen over e7, while b7 and d7
    // shut in the bishop on c8; g6 is open to the g7 pawn only.
    Coach().OnPiecePicked(chesstest::Square("c8"), chesstest::Square("f6"));
    EXPECT_TRUE(drawn.empty()) << "Black's knight and queen may go there, not the bishop";
    Coach().OnPiecePicked(chesstest::Square("g8"), chesstest::Square("g6"));
    EXPECT_TRUE(drawn.empty()) << "nor Black's knight to a square it does not reach";
}

TEST_F(PlayCoachTest, WithoutTheDynamicHintsAPickDrawsNothing) {
    // Default settings leave every aid off, although the view and the coach bit are still in
    // place.
    kernel->SetPlaySettings(GameDocument::PlayGameKernel::PlaySettings{});
    Coach().OnPiecePicked(chesstest::Square("g1"), chesstest::Square("g1"));
    EXPECT_TRUE(drawn.empty());
    EXPECT_FALSE(Coach().ShowThreatenedSquares(64)) << "the threatened squares are off too";
}

TEST_F(PlayCoachTest, WithoutABoardAMarkingIsNotKept) {
    BoardMarks marking;
    // One coloured square is enough for HasMarks to answer true if the marking were kept, so the
    // false below is not the result of an empty marking.
    marking.squares.SetAt(chesstest::Square("e4"), CoachMarks::kLostColour);
    Coach().ShowBoardMarking(marking);
    EXPECT_FALSE(Coach().GetMarks().HasMarks());
    Coach().ClearBoardMarkings();
    EXPECT_FALSE(Coach().GetMarks().HasMarks());
}

TEST_F(PlayCoachTest, WithoutABoardOrAViewNoSquareIsColoured) {
    GameDocument::PlayGameKernel::PlaySettings settings;
    settings.threatenedSquares = true;
    kernel->SetPlaySettings(settings);
    // The pawn on e4 hangs, so there is something to colour. The first answer proves it, and the
    // second can then be false only because the view is gone.
    ASSERT_TRUE(UserPlays("e2e4 d7d5"));
    EXPECT_TRUE(Coach().ShowThreatenedSquares(64)) << "the view shows them";
    kernel->SetView(nullptr);
    EXPECT_FALSE(Coach().ShowThreatenedSquares(64));
}

TEST_F(PlayCoachTest, WithoutBookMovesNoHintIsDrawn) {
    GameDocument::PlayGameKernel::PlaySettings settings;
    settings.bookHints = true;
    kernel->SetPlaySettings(settings);
    // The setting is on but the test scripts no bookMoves for the view, so the answer depends on
    // the book alone and not on the switch.
    EXPECT_FALSE(Coach().ShowOpeningHints());
    EXPECT_TRUE(drawn.empty());
}

TEST_F(PlayCoachTest, WithoutTheCoachBitTheSpyShowsNoCheck) {
    GameDocument::PlayGameKernel::PlaySettings settings;
    settings.spy = true;
    kernel->SetPlaySettings(settings);
    // The queen on h4 gives mate, so the spy has a check to show from here on.
    ASSERT_TRUE(UserPlays("f2f3 e7e5 g2g4 d8h4"));
    drawn.clear();
    flags.flags = ~CoachMarks::kCoachDisplayFlag;
    // The same call is made twice with only the flags changed in between, so the bit alone
    // explains why the first draws nothing and the second draws the check.
    Coach().RefreshDisplays(true);
    EXPECT_TRUE(drawn.empty());
    flags.flags = CoachMarks::kCoachDisplayFlag;
    Coach().RefreshDisplays(true);
    EXPECT_FALSE(drawn.empty()) << "with the bit the check is drawn";
}

} // namespace
} // namespace playtest
