// The new-game assistant: which pieces return to their home squares, from the board and from
// beside it, with the drawing offsets it leaves on the board frame.
#include "app/game/characters/newgameassistant.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A board frame of square size 1 that records what the assistant sets.
class RecordingNewGameBoard : public NewGameBoard {
public:
    // The position the game stores and the one drawn on the frame are separate; the tests change
    // only the drawn one, so the stored board stays the starting position.
    Board stored;
    Board shown;
    bool turned = false;
    // Kinds stay below 8, so the two colours cannot share a key: a black pawn, kind 6, is 1 * 8 +
    // 6 = 14.
    std::map<int, int> captured; // colour * 8 + kind → count
    std::map<int, dxmath::Vector3f> offsets;
    // Counts the calls alone; the board handed to ShowPosition is not kept.
    int shownPositions = 0;

    RecordingNewGameBoard() { stored.SetStart(0); }
    Board GetStoredBoard() const override { return stored; }
    Board GetShownBoard() const override { return shown; }
    void ShowPosition(const Board&) override { ++shownPositions; }
    // The board is centred on the origin: a1 lies at (-3.5, 0, -3.5) and e2 at (0.5, 0, -2.5).
    // Turning it negates x and z, which is half a turn about the vertical axis.
    dxmath::Vector3f GetSquareCentre(int square) const override {
        const float x = float(FileOfSquare(square)) - 3.5f;
        const float z = float(RankOfSquare(square)) - 3.5f;
        return turned ? dxmath::Vector3f{-x, 0, -z} : dxmath::Vector3f{x, 0, z};
    }
    bool IsTurned() const override { return turned; }
    int GetCapturedCount(int colour, int kind) const override {
        // A lookup with find keeps the method const and adds no entry; a man the test did not list
        // counts as captured zero times.
        auto it = captured.find(colour * 8 + kind);
        return it == captured.end() ? 0 : it->second;
    }
    // Black men lie at x = -6 and white men at x = 6, each kind on its own z. The result ignores
    // `turned`, so a turned board has to be allowed for by the assistant.
    dxmath::Vector3f GetCapturedRowStart(int colour, int kind) const override {
        return {colour ? -6.0f : 6.0f, 0, float(kind)};
    }
    dxmath::Vector3f GetCapturedRowStep(int) const override { return {0, 0, 0.5f}; }
    void SetPieceOffset(int containerSquare, const dxmath::Vector3f& offset) override {
        offsets[containerSquare] = offset;
    }
};

constexpr int kE2 = MakeSquare(4, 1);
constexpr int kE4 = MakeSquare(4, 3);

Board StartBoard() {
    Board board;
    board.SetStart(0);
    return board;
}

} // namespace

// The basic case on the board itself: one empty home, one stray man of the right kind.
TEST(NewGameAssistant, APawnOnE4InsteadOfE2PlansOneReturnFromE4ToE2) {
    RecordingNewGameBoard frame;
    frame.shown = StartBoard();
    frame.shown[kE2] = Piece::kNone;
    frame.shown[kE4] = Piece::kPawn;
    NewGameAssistant assistant(&frame);
    assistant.PlanReturns();

    ASSERT_EQ(assistant.GetReturnCount(), 1);
    const auto& r = assistant.GetReturn(0);
    EXPECT_EQ(r.homeSquare, kE2);
    EXPECT_EQ(r.piece, Piece::kPawn);
    // e4 is file 4, rank 3, so its centre is (4 - 3.5, 0, 3 - 3.5).
    EXPECT_EQ(r.from, (dxmath::Vector3f{0.5f, 0, -0.5f}));
    EXPECT_EQ(r.to, (dxmath::Vector3f{0.5f, 0, -2.5f}));
    // The container numbers e2 rank × 8 + file; the piece is drawn two squares further on.
    ASSERT_EQ(frame.offsets.count(1 * 8 + 4), 1u);
    // The offset is from minus to, -0.5 - (-2.5) = 2: it draws the pawn on e4 although its
    // container is already e2.
    EXPECT_EQ(frame.offsets[1 * 8 + 4], (dxmath::Vector3f{0, 0, 2.0f}));
    // Planning already places the man at home in the assistant's position; only the offset still
    // tells where it came from.
    EXPECT_EQ(assistant.GetPieceAt(kE2), Piece::kPawn);
    EXPECT_EQ(assistant.GetPieceAt(kE4), Piece::kNone);
    EXPECT_EQ(frame.shownPositions, 1);
}

// Nothing to return means no change at all. The first plan leaves one record on purpose, so that a
// count of 1 afterwards proves the record was kept, where 0 would mean it was cleared.
TEST(NewGameAssistant, AStoredOrEmptyShownBoardPlansNothingAndKeepsThePreviousRecords) {
    RecordingNewGameBoard frame;
    frame.shown = StartBoard();
    frame.shown[kE2] = Piece::kNone;
    frame.shown[kE4] = Piece::kPawn;
    NewGameAssistant assistant(&frame);
    assistant.PlanReturns();
    ASSERT_EQ(assistant.GetReturnCount(), 1);

    for (const Board& shown : {StartBoard(), Board()}) {
        frame.shown = shown;
        assistant.PlanReturns();
        EXPECT_EQ(assistant.GetReturnCount(), 1);
        // Still the single call from the first plan: an idle plan does not show a position again.
        EXPECT_EQ(frame.shownPositions, 1);
    }
}

TEST(NewGameAssistant, PiecesOnAnyHomeSquareOfTheirKindNeverMove) {
    // The d2 and e2 pawns stand on d3 and e3, a knight on c3 instead of b1: three returns,
    // none of them from a square where the starting position has a piece of that kind.
    RecordingNewGameBoard frame;
    frame.shown = StartBoard();
    const int d2 = MakeSquare(3, 1), d3 = MakeSquare(3, 2), e3 = MakeSquare(4, 2);
    frame.shown[d2] = Piece::kNone;
    frame.shown[kE2] = Piece::kNone;
    frame.shown[d3] = Piece::kPawn;
    frame.shown[e3] = Piece::kPawn;
    frame.shown[MakeSquare(1, 0)] = Piece::kNone;
    // The other knight still stands on g1, its own home, so b1 has to be filled from c3.
    frame.shown[MakeSquare(2, 2)] = Piece::kKnight;
    NewGameAssistant assistant(&frame);
    assistant.PlanReturns();

    ASSERT_EQ(assistant.GetReturnCount(), 3);
    // The returns come out in a fixed order that the indexes rely on: the knight before the pawns,
    // and the pawns by file.
    const int homes[] = {MakeSquare(1, 0), d2, kE2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(assistant.GetReturn(i).homeSquare, homes[i]) << i;
    EXPECT_EQ(assistant.GetReturn(0).from, frame.GetSquareCentre(MakeSquare(2, 2)));
    // With every return planned, the assistant's position equals the starting position on all 64
    // squares.
    for (int square = 0; square < 64; ++square)
        EXPECT_EQ(assistant.GetPieceAt(square), StartBoard()[square])
            << SquareToText(square).GetStr();
}

TEST(NewGameAssistant, TwoCapturedBlackPawnsMakeTwoSideReturnsOneRowStepApart) {
    RecordingNewGameBoard frame;
    frame.shown = StartBoard();
    const int c7 = MakeSquare(2, 6), f7 = MakeSquare(5, 6);
    frame.shown[c7] = Piece::kNone;
    frame.shown[f7] = Piece::kNone;
    // Both missing pawns are covered by the captured count, and no black pawn stands astray, so
    // both must come from the side.
    frame.captured[1 * 8 + Piece::kPawn] = 2;
    NewGameAssistant assistant(&frame);
    assistant.PlanReturns();

    ASSERT_EQ(assistant.GetReturnCount(), 2);
    EXPECT_EQ(assistant.GetReturn(0).homeSquare, c7);
    EXPECT_EQ(assistant.GetReturn(1).homeSquare, f7);
    EXPECT_EQ(assistant.GetReturn(0).piece, Piece::kPawn | Piece::kBlack);
    // The first man taken lies at the row start, z = 6 for a pawn; the second lies one step of 0.5
    // further, at 6.5.
    EXPECT_EQ(assistant.GetReturn(0).from, (dxmath::Vector3f{-6.0f, 0, 6.0f}));
    EXPECT_EQ(assistant.GetReturn(1).from, (dxmath::Vector3f{-6.0f, 0, 6.5f}));
}

TEST(NewGameAssistant, OnATurnedBoardTheSidePlaceAndTheOffsetAreNegated) {
    RecordingNewGameBoard frame;
    frame.turned = true;
    frame.shown = StartBoard();
    const int c7 = MakeSquare(2, 6);
    frame.shown[c7] = Piece::kNone;
    frame.captured[1 * 8 + Piece::kPawn] = 1;
    NewGameAssistant assistant(&frame);
    assistant.PlanReturns();

    ASSERT_EQ(assistant.GetReturnCount(), 1);
    const auto& r = assistant.GetReturn(0);
    // The row start (-6, 0, 6) with x and z negated. The frame does not do this itself, unlike for
    // the square centre in `to`.
    EXPECT_EQ(r.from, (dxmath::Vector3f{6.0f, 0, -6.0f}));
    EXPECT_EQ(r.to, (dxmath::Vector3f{1.5f, 0, -2.5f}));
    // From minus to is (4.5, 0, -3.5); on a turned board the offset is stored negated, as (-4.5,
    // 0, 3.5).
    EXPECT_EQ(frame.offsets[6 * 8 + 2], (dxmath::Vector3f{-4.5f, 0, 3.5f}));
}

TEST(NewGameAssistant, HomeSquaresFollowTheStartingPosition) {
    EXPECT_EQ(NewGameAssistant::InstanceCount(Piece::kPawn), 8);
    EXPECT_EQ(NewGameAssistant::InstanceCount(Piece::kKing), 1);
    // Kinds run from king (1) to pawn (6); none beside them has a home.
    for (const int kind : {-1, 0, 7}) {
        EXPECT_EQ(NewGameAssistant::InstanceCount(kind), 0) << kind;
        EXPECT_EQ(NewGameAssistant::HomeSquare(0, kind, 0), -1) << kind;
    }
    // Instances count from the a-file: rook 0 belongs on a1 and rook 1 on h1.
    EXPECT_EQ(NewGameAssistant::HomeSquare(0, Piece::kRook, 0), MakeSquare(0, 0));
    EXPECT_EQ(NewGameAssistant::HomeSquare(0, Piece::kRook, 1), MakeSquare(7, 0));
    EXPECT_EQ(NewGameAssistant::HomeSquare(1, Piece::kQueen, 0), MakeSquare(3, 7));
    // One queen for each side, so instance 1 is already past the end and yields -1.
    EXPECT_EQ(NewGameAssistant::HomeSquare(1, Piece::kQueen, 1), -1);
    // g8 is a knight's home for Black only; the same square with colour 0 must fail.
    EXPECT_TRUE(NewGameAssistant::IsHomeSquareOf(1, Piece::kKnight, MakeSquare(6, 7)));
    EXPECT_FALSE(NewGameAssistant::IsHomeSquareOf(0, Piece::kKnight, MakeSquare(6, 7)));
    // Kinds, colours and instances outside the tables have no home.
    EXPECT_EQ(NewGameAssistant::InstanceCount(0), 0);
    EXPECT_EQ(NewGameAssistant::InstanceCount(7), 0);
    EXPECT_EQ(NewGameAssistant::InstanceCount(Piece::kPawn + 0), 8);
    EXPECT_EQ(NewGameAssistant::HomeSquare(-1, Piece::kRook, 0), -1);
    EXPECT_EQ(NewGameAssistant::HomeSquare(2, Piece::kRook, 0), -1);
    EXPECT_EQ(NewGameAssistant::HomeSquare(0, Piece::kRook, -1), -1);
    // Instance 7 is the last pawn, on h2, and 8 is the first one refused; the pair pins the upper
    // bound.
    EXPECT_EQ(NewGameAssistant::HomeSquare(0, Piece::kPawn, 7), MakeSquare(7, 1));
    EXPECT_EQ(NewGameAssistant::HomeSquare(0, Piece::kPawn, 8), -1);
    EXPECT_TRUE(NewGameAssistant::IsHomeSquareOf(0, Piece::kPawn, MakeSquare(7, 1)));
}

// A man missing from the board that was never captured does not come from beside the board;
// one missing from every home of its kind comes back to each home, the last included.
TEST(NewGameAssistant, OnlyCapturedMenComeFromBesideTheBoard) {
    RecordingNewGameBoard frame;
    frame.shown = StartBoard();
    const int h2 = MakeSquare(7, 1);
    const int a1 = MakeSquare(0, 0), h1 = MakeSquare(7, 0);
    // The h2 pawn is missing without a captured count, so it must stay missing; a third return
    // would mean it was invented.
    frame.shown[h2] = Piece::kNone;
    frame.shown[a1] = Piece::kNone;
    frame.shown[h1] = Piece::kNone;
    // Both rook homes are empty and two rooks are captured, so a1 and h1 each get one.
    frame.captured[0 * 8 + Piece::kRook] = 2;
    NewGameAssistant assistant(&frame);
    assistant.PlanReturns();
    ASSERT_EQ(assistant.GetReturnCount(), 2);
    EXPECT_EQ(assistant.GetReturn(0).homeSquare, a1);
    EXPECT_EQ(assistant.GetReturn(1).homeSquare, h1);
}
