// The coach aids of the play kernel on real positions: the threatened squares, the spy's check
// arrows, the opening hints and the dynamic hints, each drawn through the window's binding only
// while the view's display flags hold the coach bit and the setting is on.
#include "app/core/tests/pumping.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <vector>

namespace playtest {
namespace {

// A view whose display-flag word the test sets.
class FlagLink : public GameKernelWinLink {
public:
    // The word goes out through both the parameter and the return value, so a caller reading
    // either one sees what the test set.
    std::uint32_t GetDisplayFlags(std::uint32_t& out) override {
        out = flags;
        return out;
    }
    // Every bit starts set, the coach bit among them. A test clears that bit alone with
    // ~kCoachDisplayFlag, so a change in behaviour can come from no other bit.
    std::uint32_t flags = 0xFFFFFFFFu;
};

// Holds a second kernel, coached, beside the inherited one. It is bound to the flag link and to a
// scripted view whose drawMarks appends each set of marks to drawn, so drawn.back() is the latest
// drawing and an empty list means the aids stayed silent.
class CoachAidsTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        coached = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &view, ticks);
        coached->SetView(&playView);
        playView.drawMarks = [this](const Board&, const BoardMarks& marks) {
            drawn.push_back(marks);
        };
        GameDocument::PlayGameKernel::PlaySettings settings;
        settings.threatenedSquares = settings.spy = settings.dynamicHints = settings.bookHints =
            true;
        coached->SetPlaySettings(settings);
    }
    // The kernel goes before the base fixture is torn down. Left to the member destructors it
    // would outlive drawn, which is declared after it and which its view's drawMarks writes to.
    void TearDown() override {
        coached.reset();
        PlayKernelTest::TearDown();
    }
    // UserPlays works on the inherited kernel member, so the coached kernel takes that place for
    // the call. The second swap must run whether or not the moves were accepted, or TearDown would
    // reset the wrong kernel.
    bool Plays(const std::string& moves) {
        std::swap(kernel, coached);
        const bool played = UserPlays(moves);
        std::swap(kernel, coached);
        return played;
    }
    // Whether the last marks drawn hold the arrow.
    bool HasArrow(int colour, const std::string& from, const std::string& to) const {
        // Nothing drawn counts as no arrow, so an EXPECT_FALSE on this also passes when no marks
        // came at all.
        if (drawn.empty())
            return false;
        const ArrowList& arrows = drawn.back().arrows;
        for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
            const BoardArrow arrow = arrows.GetAt(i);
            if (arrow.color == colour && arrow.from == chesstest::Square(from) &&
                arrow.to == chesstest::Square(to))
                return true;
        }
        return false;
    }

    FlagLink view;
    std::unique_ptr<GameDocument::PlayGameKernel> coached;
    std::vector<BoardMarks> drawn;
};

TEST_F(CoachAidsTest, WithoutTheCoachBitNoAidDraws) {
    ASSERT_TRUE(Plays("e2e4 d7d5"));
    // Playing the moves may draw too; clearing here leaves only what the calls below cause.
    drawn.clear();
    view.flags = ~CoachMarks::kCoachDisplayFlag;
    // 64, one past the last square index, asks for the whole board instead of a single square.
    EXPECT_FALSE(coached->ShowThreatenedSquares(64));
    coached->RefreshCoachDisplays(true);
    coached->OnPiecePicked(chesstest::Square("g1"), chesstest::Square("g1"));
    EXPECT_TRUE(drawn.empty());
}

TEST_F(CoachAidsTest, TheHangingPawnIsColouredAndASinglePieceOnlyItsOwnSquare) {
    ASSERT_TRUE(Plays("e2e4 d7d5"));
    drawn.clear();
    ASSERT_TRUE(coached->ShowThreatenedSquares(64));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.back().squares.At(chesstest::Square("e4")), CoachMarks::kLostColour)
        << "the pawn on e4 is attacked and not defended";
    // The same pawn is asked for by its own square; the loop then proves that the other 63 squares
    // carry no colour.
    ASSERT_TRUE(coached->ShowThreatenedSquares(chesstest::Square("e4")));
    for (int square = 0; square < 64; ++square)
        if (square != chesstest::Square("e4"))
            EXPECT_EQ(drawn.back().squares.At(square), 0) << square;
}

TEST_F(CoachAidsTest, TheSpyDrawsTheCheckingPieceToTheKing) {
    // The pawns have left f2 and g2, so the diagonal h4-g3-f2-e1 is open and the queen gives mate.
    ASSERT_TRUE(Plays("f2f3 e7e5 g2g4 d8h4"));
    drawn.clear();
    // The check arrow is there as soon as the call returns, with no messages pumped, and no threat
    // search is left busy.
    coached->UpdateSpy();
    EXPECT_TRUE(HasArrow(CoachMarks::kCheckColour, "h4", "e1"));
    EXPECT_FALSE(coached->GetCoach().IsThreatSearchBusy());
}

TEST_F(CoachAidsTest, TheSpyDrawsTheThreatFoundInTheBackground) {
    // Were Black to pass, the queen would mate on f7.
    ASSERT_TRUE(Plays("e2e4 e7e5 f1c4 b8c6 d1h5"));
    drawn.clear();
    coached->UpdateSpy();
    // The threat comes from a background search, so messages are pumped until the coach has
    // finished with it before the arrow is looked for.
    ASSERT_TRUE(coretest::PumpUntil([&] { return !coached->GetCoach().IsThreatSearchBusy(); }));
    EXPECT_TRUE(HasArrow(CoachMarks::kThreatColour, "h5", "f7"));
}

TEST_F(CoachAidsTest, AThreatOfAnEarlierPositionIsNotDrawn) {
    ASSERT_TRUE(Plays("e2e4 e7e5 f1c4 b8c6 d1h5"));
    coached->UpdateSpy();
    // The position changes after the spy was started for the queen on h5, so a threat found for
    // the old position is out of date.
    ASSERT_TRUE(Plays("g7g6"));
    drawn.clear();
    // Waits for the search itself to end, then pumps a little longer, so that a late result has
    // its chance to be delivered and wrongly drawn.
    ASSERT_TRUE(
        coretest::PumpUntil([&] { return !coached->GetCoach().GetThreatSearch()->IsRunning(); }));
    coretest::PumpFor(20);
    EXPECT_FALSE(HasArrow(CoachMarks::kThreatColour, "h5", "f7"));
}

TEST_F(CoachAidsTest, OpeningHintsComeFromTheBoundBookOnlyFromTheInitialPosition) {
    using CoachMarks::BookHint;
    // The first move is drawn for its 900 games. The second has 50, one short of kBookGamesShown,
    // and no mark in its flags, so it is left out.
    playView.bookMoves = [](const Position&) {
        return std::vector<BookHint>{{chesstest::Square("e2"), chesstest::Square("e4"), 900, 0},
                                     {chesstest::Square("d2"), chesstest::Square("d4"), 50, 0}};
    };
    ASSERT_TRUE(coached->ShowOpeningHints());
    EXPECT_TRUE(HasArrow(CoachMarks::kWhiteBookColour, "e2", "e4"));
    EXPECT_FALSE(HasArrow(CoachMarks::kWhiteBookColour, "d2", "d4")) << "50 games, not first";
    // Changing a copy of the current settings switches off the book hints alone; the other aids
    // stay on.
    GameDocument::PlayGameKernel::PlaySettings off = coached->GetPlaySettings();
    off.bookHints = false;
    coached->SetPlaySettings(off);
    EXPECT_FALSE(coached->ShowOpeningHints());
}

TEST_F(CoachAidsTest, ALiftedKnightShowsItsSafeSquaresButNotInGiveawayChess) {
    // Equal squares mean the piece is lifted and not yet dropped. From g1 the knight has f3 and
    // h3, as its own pawn holds e2.
    coached->OnPiecePicked(chesstest::Square("g1"), chesstest::Square("g1"));
    EXPECT_TRUE(HasArrow(CoachMarks::kHintColour, "g1", "f3"));
    EXPECT_TRUE(HasArrow(CoachMarks::kHintColour, "g1", "h3"));
    drawn.clear();
    ASSERT_TRUE(coached->StartGiveawayGame());
    drawn.clear();
    coached->OnPiecePicked(chesstest::Square("g1"), chesstest::Square("g1"));
    EXPECT_TRUE(drawn.empty());
}

TEST_F(CoachAidsTest, ADroppedPieceShowsWhoAttacksItsTarget) {
    ASSERT_TRUE(Plays("e2e4 d7d5"));
    // The queen reaches g4 over e2 and f3, opened by e2e4, and d7d5 has opened the line from c8 to
    // g4 for the bishop.
    coached->OnPiecePicked(chesstest::Square("d1"), chesstest::Square("g4"));
    EXPECT_TRUE(HasArrow(CoachMarks::kHintColour, "c8", "g4"));
}

} // namespace
} // namespace playtest
