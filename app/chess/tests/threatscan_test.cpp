// Move tests for commentary and training, loss estimates and the material watch.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "app/chess/classicalposition.h"
#include "app/chess/movelist.h"
#include "app/chess/scoredmovelist.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/threatscan.h"

namespace {

using namespace chesstest;

std::unique_ptr<ChessPosition> Classical(const char* fen) {
    return PositionFromFen(Variant::kClassical, fen, " KQNBRP  kqnbrp ", ChessRights);
}

TEST(ThreatScan, GivesCheckAndOnlyMove) {
    const auto position = Classical("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    const ThreatScan scan(*position);
    EXPECT_TRUE(scan.GivesCheck(Move(0, 7, 0)));
    EXPECT_FALSE(scan.GivesCheck(Move(0, 6, 0)));
    EXPECT_FALSE(scan.IsOnlyLegalMove(Move(0, 7, 0)));

    const auto forced = Classical("7k/8/8/8/8/8/6q1/7K w - - 0 1");
    const ThreatScan only(*forced);
    EXPECT_TRUE(only.IsOnlyLegalMove(Move(56, 49, 0))); // the king must take the queen on g2
    EXPECT_FALSE(only.IsOnlyLegalMove(Move(56, 57, 0)));
}

TEST(ThreatScan, LeavesStartSquareDependsOnTheSideToMove) {
    ClassicalPosition start;
    EXPECT_TRUE(ThreatScan(start).LeavesStartSquare(Move(8, 18, 0)));
    EXPECT_FALSE(ThreatScan(start).LeavesStartSquare(Move(33, 35, 0)));
    ClassicalPosition blackToMove;
    blackToMove.SetBlackToMove(true);
    EXPECT_FALSE(ThreatScan(blackToMove).LeavesStartSquare(Move(8, 18, 0)));
}

TEST(ThreatScan, IsRecaptureNeedsACaptureOnTheSameSquare) {
    const auto position = Classical("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    const ThreatScan scan(*position);
    Move earlier(36, 35, 0);
    earlier.captured = 6;
    EXPECT_TRUE(scan.IsRecapture(earlier, Move(28, 35, 0)));
    Move quiet(36, 35, 0);
    EXPECT_FALSE(scan.IsRecapture(quiet, Move(28, 35, 0)));
}

TEST(MoveThreatClass, CaptureAndKingMoveComeFirst) {
    const auto position = Classical("4k3/8/8/8/8/8/3r4/4K2R w - - 0 1");
    MoveThreatClass threat;
    EXPECT_EQ(threat.Classify(25, 32, Move(32, 25, 0), *position), 6); // the king takes the checker
    EXPECT_EQ(threat.Classify(25, 32, Move(32, 40, 0), *position), 5); // the king steps away
    EXPECT_EQ(threat.GetCode(), 5);
}

TEST(MoveThreatClass, SkewerBehindTheTarget) {
    const auto position = Classical("8/8/8/3k4/8/3r4/8/3RK3 w - - 0 1");
    // Rd1-d2 attacks the rook on d3, with the black king on d5 behind it.
    EXPECT_EQ(FindPieceBehind(26, Move(24, 25, 0), *position, false), 9);
    MoveThreatClass threat;
    EXPECT_EQ(threat.Classify(26, 63, Move(24, 25, 0), *position), 3);
    EXPECT_EQ(threat.GetPiece(), 9);
}

TEST(EstimateMoveLoss, TakingAQueenAndHangingOne) {
    const auto capture = Classical("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    EXPECT_EQ(EstimateMoveLoss(*capture, Move(35, 28, 0)), -800);
    const auto hanging = Classical("4k3/8/4p3/8/8/8/8/3QK3 w - - 0 1");
    EXPECT_EQ(EstimateMoveLoss(*hanging, Move(24, 28, 0)),
              800); // Qd1-d5, attacked by the pawn on e6
}

TEST(MaterialWatch, CountsOnlyAfterTwoPlies) {
    ClassicalPosition start;
    MaterialWatch watch;
    EXPECT_EQ(watch.plyStamp, -99);
    watch.Update(start.board, 10, true);
    EXPECT_EQ(watch.plyStamp, 10);
    watch.Update(start.board, 12, false);
    EXPECT_EQ(watch.white, 0);
    EXPECT_EQ(watch.changed, 0);
    watch.Update(start.board, 13, false);
    EXPECT_EQ(watch.changed, 1);
    EXPECT_EQ(watch.white, 90 + 80 + 2 * 31 + 2 * 34 + 2 * 44 + 8 * 11);
    EXPECT_EQ(watch.black, watch.white);
}

} // namespace

namespace {

TEST(EstimateMoveLoss, ScoresAndTheDistanceToTheBestMove) {
    const auto position = Classical("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    ScoredMoveList scored;
    ScoreAllMoves(*position, scored);
    std::unique_ptr<MoveList> legal(position->NewMoveList(true, true));
    EXPECT_EQ(scored.count, legal->GetCount());
    int score = 0;
    EXPECT_EQ(MoveLossBehindBest(*position, Move(35, 28, 0), score), 0); // taking the queen is best
    EXPECT_EQ(score, -800);
    EXPECT_EQ(MoveLossBehindBest(*position, Move(35, 36, 0), score), 910); // e4-e5 hangs the pawn
    EXPECT_EQ(score, 110);
    EXPECT_EQ(MoveLossBehindBest(*position, Move(0, 63, 0), score), 0);
    EXPECT_EQ(score, 0);
}

} // namespace

namespace {

// Squares of a list, for comparing with expected sets.
std::vector<int> Squares(const SquareArray& list) {
    return std::vector<int>(list.squares, list.squares + list.count);
}

struct ControlCase {
    const char* fen;
    int square;
    int whiteCount, whiteLeast, blackCount, blackLeast;
};

TEST(CountSquareControl, CountsBatteriesAndTheCheapestAttacker) {
    const ControlCase cases[] = {
        {"4k3/8/8/8/8/8/R7/R3K3 w - - 0 1", 7, 2, 44, 0, 127},   // doubled rooks on a8
        {"4k3/1P6/8/8/8/8/R7/R3K3 w - - 0 1", 7, 3, 11, 0, 127}, // plus the pawn on b7
        {"4k3/8/8/8/8/8/r7/R3K3 w - - 0 1", 7, 0, 127, 1, 44},   // a black rook blocks the line
        {"4k3/8/8/8/4N3/8/8/4K3 w - - 0 1", 45, 1, 31, 0, 127},  // knight e4 to f6
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 33, 1, 90, 0, 127},    // king e1 to e2
    };
    for (const ControlCase& c : cases) {
        const auto position = Classical(c.fen);
        SquareControl white;
        SquareControl black;
        CountSquareControl(position->board, white, black, c.square);
        EXPECT_EQ(white.count, c.whiteCount) << c.fen;
        EXPECT_EQ(white.least, c.whiteLeast) << c.fen;
        EXPECT_EQ(black.count, c.blackCount) << c.fen;
        EXPECT_EQ(black.least, c.blackLeast) << c.fen;
    }
}

TEST(ClassifySquareControl, LostHeldDoubtfulAndQuiet) {
    const auto position = Classical("4k3/8/8/3p4/4P3/5P2/8/4K3 w - - 0 1");
    const auto classify = [&](int square) {
        SquareControl white;
        SquareControl black;
        CountSquareControl(position->board, white, black, square);
        return ClassifySquareControl(position->board, white, black, square, 0);
    };
    EXPECT_EQ(classify(28), 1 | 8);      // d5 attacked and undefended
    EXPECT_EQ(classify(35), 2 | 8 | 16); // e4 attacked by a pawn, defended by f3
    EXPECT_EQ(classify(42), 32);         // f3: nobody attacks it
    EXPECT_EQ(classify(0), 32);          // a1: nobody attacks it
    SquareControl white{1, 44};
    SquareControl black{2, 44};
    const auto knight = Classical("4k3/8/8/8/4N3/8/8/4K3 w - - 0 1");
    EXPECT_EQ(ClassifySquareControl(knight->board, white, black, 35, 0),
              4 | 8 | 16); // outnumbered, not cheaper
}

TEST(UpgradeFavourableCapture, ByTheKindsOfBothPieces) {
    EXPECT_EQ(UpgradeFavourableCapture(1 | 8, 2, 2), 2 | 8); // queen takes queen
    EXPECT_EQ(UpgradeFavourableCapture(4, 6, 3), 2);         // pawn takes anything
    EXPECT_EQ(UpgradeFavourableCapture(1, 3, 6), 1);         // knight takes pawn: no upgrade
    EXPECT_EQ(UpgradeFavourableCapture(1, 5, 4), 1);         // rook takes bishop: no upgrade
    EXPECT_EQ(UpgradeFavourableCapture(4, 4, 5), 2);         // bishop takes rook
}

TEST(ClassifyPieceSafety, SortsThePiecesOfBothColours) {
    const auto position = Classical("4k3/8/8/3p4/4P3/5P2/8/4K3 w - - 0 1");
    SquareArray a;
    SquareArray b;
    SquareArray c;
    ClassifyPieceSafety(*position, a, b, c);
    EXPECT_EQ(Squares(a), std::vector<int>({35}));
    EXPECT_EQ(Squares(b), std::vector<int>({28}));
    EXPECT_EQ(Squares(c), std::vector<int>());
}

TEST(ClassifyTargetSafety, KnightTargetsByThreat) {
    const auto position = Classical("4k3/8/8/8/3p4/8/8/1N2K3 w - - 0 1");
    SquareArray a;
    SquareArray b;
    SquareArray c;
    ClassifyTargetSafety(*position, 8, a, b, c);
    EXPECT_EQ(Squares(a), std::vector<int>({25, 2})); // a3 and d2 are safe
    EXPECT_EQ(Squares(b), std::vector<int>({18}));    // c3 is taken by the pawn on d4
    SquareArray none;
    ClassifyTargetSafety(*position, 20, none, none, none);
    EXPECT_EQ(none.count, 0);
}

TEST(ExchangeValues, CaptureAndSquare) {
    const auto hanging = Classical("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    EXPECT_GT(ExchangeValueOfCapture(*hanging, 35, 28), 0);
    EXPECT_GT(QuickExchangeValueOfCapture(*hanging, 35, 28), 0);
    EXPECT_GT(QuickExchangeValueOfSquare(*hanging, 28), 0); // white wins the queen
    const auto defended = Classical("4k3/8/8/3q4/4P3/5P2/8/4K3 b - - 0 1");
    EXPECT_LT(ExchangeValueOfCapture(*defended, 28, 35), 0); // Qxe4 fxe4
}

TEST(CollectCaptureThreats, EveryCaptureOfTheSide) {
    const auto position = Classical("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    std::map<std::uint32_t, int> white;
    CollectCaptureThreats(white, *position, 0);
    ASSERT_EQ(white.size(), 1u);
    EXPECT_EQ((white.begin()->first >> 8) & 0xFF, 28u);
    std::map<std::uint32_t, int> black;
    CollectCaptureThreats(black, *position, 1); // as if black were to move
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ((black.begin()->first >> 8) & 0xFF, 35u);
}

TEST(ListTargetDefenders, EnemyPiecesGuardingTheTarget) {
    const auto position = Classical("4k3/8/5n2/3r4/8/8/3Q4/4K3 w - - 0 1");
    const std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
    ASSERT_GT(list->GetCount(), 0);
    MoveList& moves = *list;
    moves.At(0) = CompactMove(25, 28, MoveFlag::kCapture, 0); // Qd2xd5
    std::uint16_t out[64] = {};
    ASSERT_EQ(ListTargetDefenders(*position, moves, out), 1);
    EXPECT_EQ(out[0], 3 + 45 * 256);         // the knight on f6
    moves.At(0) = CompactMove(32, 40, 0, 0); // Ke1-f1: black has no piece there to defend
    EXPECT_EQ(ListTargetDefenders(*position, moves, out), 0);
}

TEST(ThreatScanArrows, AttackersAndCaptures) {
    const auto hanging = Classical("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    const ThreatScan scan(*hanging);
    ThreatArrowList arrows = scan.AttackerArrows(28, 0, ArrowStylePresetA);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].from, 35);
    EXPECT_TRUE(arrows[0].flag);
    EXPECT_EQ(arrows[0].style.first, 230);
    EXPECT_TRUE(scan.AttackerArrows(28, 1, ArrowStylePresetA).empty());
    arrows = scan.CaptureArrows(28, ArrowStylePresetB);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].to, 35);
    EXPECT_TRUE(arrows[0].flag); // Qxe4 wins the undefended pawn
    EXPECT_EQ(arrows[0].style.second, 230);

    const auto defended = Classical("4k3/8/8/3q4/4P3/5P2/8/4K3 w - - 0 1");
    const ThreatScan held(*defended);
    arrows = held.AttackerArrows(35, 1, ArrowStylePresetA);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_FALSE(arrows[0].flag); // Qxe4 fxe4 loses the queen
    EXPECT_FALSE(held.CaptureArrows(28, ArrowStylePresetA)[0].flag);
    arrows = held.PlainAttackerArrows(35, 1, ArrowStylePresetA);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_FALSE(arrows[0].flag);
    EXPECT_TRUE(held.PlainAttackerArrows(39, 0, ArrowStylePresetA).empty()); // a king stands there
}

TEST(ThreatScanArrows, NewThreatsAndProtectionChanges) {
    const auto rooks = Classical("4k3/8/8/r7/8/8/8/4K2R w - - 0 1");
    ThreatArrowList arrows =
        ThreatScan(*rooks).NewThreatArrows(Move(56, 60, 0), 0, ArrowStylePresetA); // Rh1-h5
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].from, 60);
    EXPECT_EQ(arrows[0].to, 4);
    EXPECT_TRUE(arrows[0].flag);
    EXPECT_TRUE(ThreatScan(*rooks).NewThreatArrows(Move(56, 57, 0), 0, ArrowStylePresetA).empty());

    const auto knight = Classical("3rk3/8/8/8/3N4/8/4K3/8 w - - 0 1");
    arrows =
        ThreatScan(*knight).ProtectionChangeArrows(Move(33, 34, 0), 0, ArrowStylePresetA); // Ke2-e3
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].from, 34);
    EXPECT_EQ(arrows[0].to, 27);
    EXPECT_TRUE(arrows[0].flag); // the knight on d4 is held now
    EXPECT_TRUE(ThreatScan(*knight)
                    .ProtectionChangeArrows(Move(33, 41, 0), 0, ArrowStylePresetA)
                    .empty()); // Kf2
}

// A position that counts its living copies, so that freeing the scan's copy shows.
class CountedPosition : public ClassicalPosition {
public:
    CountedPosition() { ++living; }
    CountedPosition(const CountedPosition& other) : ClassicalPosition(other) { ++living; }
    ~CountedPosition() override { --living; }
    Position* Clone() const override { return new CountedPosition(*this); }
    static inline int living = 0;
};

TEST(ThreatScan, DeleteOwnedPointerFreesThePosition) {
    CountedPosition start;
    ThreatScan scan(start);
    EXPECT_EQ(CountedPosition::living, 2);
    scan.DeleteOwnedPointer();
    EXPECT_EQ(CountedPosition::living, 1);
}

TEST(Variation, MovesOfOneSide) {
    Move capture(35, 28, 0);
    capture.special = MoveFlag::kCapture;
    const Variation line({Move(12, 14, 0), Move(51, 49, 0), capture, Move(30, 28, 0)},
                         1); // black moves first
    EXPECT_EQ(line.FindMoveTo(14, 1), 0);
    EXPECT_EQ(line.FindMoveTo(28, 1), 2);
    EXPECT_EQ(line.FindMoveTo(28, 0), 3);
    EXPECT_EQ(line.FindMoveTo(14, 0), -1);
    EXPECT_EQ(line.CaptureTargets(1), Bitboard{1} << 28);
    EXPECT_EQ(line.CaptureTargets(0), Bitboard{0});
    EXPECT_EQ(line.TargetSquares(0), (Bitboard{1} << 49) | (Bitboard{1} << 28));
}

// The piece behind the attacked one on the moved slider's line: a queen looks along lines and
// diagonals, a rook along lines only, a bishop along diagonals only; each with its Black mirror.
TEST(MoveThreatClass, ThePieceBehindIsLookedForAlongTheMoversOwnLines) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        const char* to;
        const char* square;
        int behind;
    };
    const Case cases[] = {
        {"WhiteQueenDiagonal", "8/8/7k/8/5r2/8/8/3QK3 w - - 0 1", "d1", "d2", "f4", 9},
        {"BlackQueenDiagonal", "3qk3/8/8/5R2/8/7K/8/8 b - - 0 1", "d8", "d7", "f5", 1},
        {"WhiteQueenLine", "8/8/8/3k4/8/3r4/8/3QK3 w - - 0 1", "d1", "d2", "d3", 9},
        {"BlackQueenLine", "3qk3/8/3R4/8/3K4/8/8/8 b - - 0 1", "d8", "d7", "d6", 1},
        {"WhiteRookNotDiagonal", "8/8/7k/8/5r2/8/8/3RK3 w - - 0 1", "d1", "d2", "f4", 0},
        {"BlackRookNotDiagonal", "3rk3/8/8/5R2/8/7K/8/8 b - - 0 1", "d8", "d7", "f5", 0},
        {"WhiteBishopDiagonal", "8/8/7k/8/5r2/8/8/2B1K3 w - - 0 1", "c1", "d2", "f4", 9},
        {"BlackBishopDiagonal", "2b1k3/8/8/5R2/8/7K/8/8 b - - 0 1", "c8", "d7", "f5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto position = Classical(c.fen);
        const Move move(Square(c.from), Square(c.to), 0);
        EXPECT_EQ(FindPieceBehind(Square(c.square), move, *position, false), c.behind);
    }
}

// The defenders are listed only when the side to move attacks the first move's target: a pawn's
// step ahead attacks nothing, whoever guards the square; each case with its Black mirror.
TEST(ListTargetDefenders, OnlyATargetTheMoverAttacksHasDefenders) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        const char* to;
        std::vector<std::uint16_t> defenders;
    };
    const Case cases[] = {
        {"WhiteQueenTakes", "4k3/8/5n2/3r4/8/8/3Q2P1/4K3 w - - 0 1", "d2", "d5", {3 + 45 * 256}},
        {"BlackQueenTakes", "4k3/3q2p1/8/8/3R4/5N2/8/4K3 b - - 0 1", "d7", "d4", {3 + 42 * 256}},
        {"WhitePawnStepsAhead", "4k3/8/5n2/3r4/8/8/3Q2P1/4K3 w - - 0 1", "g2", "g4", {}},
        {"BlackPawnStepsAhead", "4k3/3q2p1/8/8/3R4/5N2/8/4K3 b - - 0 1", "g7", "g5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto position = Classical(c.fen);
        const std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
        ASSERT_GT(list->GetCount(), 0);
        list->At(0) = CompactMove(static_cast<std::uint8_t>(Square(c.from)),
                                  static_cast<std::uint8_t>(Square(c.to)), 0, 0);
        std::uint16_t out[64] = {};
        const int count = ListTargetDefenders(*position, *list, out);
        EXPECT_EQ(std::vector<std::uint16_t>(out, out + count), c.defenders);
    }
}

// While the side to move is in check, the capture of the checker is valued by the legal
// exchange: the recapturer pinned to its king takes no part, so the knight wins the rook whole;
// each case with its Black mirror.
TEST(CollectCaptureThreats, APinnedRecapturerTakesNoPartWhileTheMoverIsInCheck) {
    struct Case {
        const char* name;
        const char* fen;
        int side;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"White", "8/4k3/3p4/4r3/1B6/3N4/8/4K3 w - - 0 1", 0, "d3", "e5"},
        {"Black", "4k3/8/3n4/1b6/4R3/3P4/4K3/8 b - - 0 1", 1, "d6", "e4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto position = Classical(c.fen);
        std::map<std::uint32_t, int> threats;
        CollectCaptureThreats(threats, *position, c.side);
        ASSERT_EQ(threats.size(), 1u);
        EXPECT_EQ(threats.begin()->first & 0xFFFF, Square(c.from) | Square(c.to) << 8);
        EXPECT_EQ(threats.begin()->second, 500); // the rook, the knight kept
    }
}

// A capture that was there before the move is drawn again only when the move makes it gain more:
// here a knight steps between the attacked knight and the rook that guarded it; a king's step
// leaves the exchange as it was and draws nothing. Each case with its Black mirror.
TEST(ThreatScanArrows, AThreatThatGrowsIsDrawnAndOneThatStaysIsNot) {
    struct Case {
        const char* name;
        const char* fen;
        int side;
        const char* from;
        const char* to;
        std::vector<std::pair<int, int>> arrows;
    };
    const Case cases[] = {
        {"WhiteBlocksTheGuard", "r3k3/8/8/n7/1N6/8/8/R3K3 w - - 0 1", 0, "b4", "a6", {{0, 4}}},
        {"BlackBlocksTheGuard", "r3k3/8/8/1n6/N7/8/8/R3K3 b - - 0 1", 1, "b5", "a3", {{7, 3}}},
        {"WhiteKingSteps", "r3k3/8/8/n7/1N6/8/8/R3K3 w - - 0 1", 0, "e1", "d1", {}},
        {"BlackKingSteps", "r3k3/8/8/1n6/N7/8/8/R3K3 b - - 0 1", 1, "e8", "d8", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto position = Classical(c.fen);
        const ThreatArrowList arrows = ThreatScan(*position).NewThreatArrows(
            Move(Square(c.from), Square(c.to), 0), c.side, ArrowStylePresetA);
        std::vector<std::pair<int, int>> drawn;
        for (const auto& arrow : arrows) {
            drawn.emplace_back(arrow.from, arrow.to);
            EXPECT_TRUE(arrow.flag);
        }
        EXPECT_EQ(drawn, c.arrows);
    }
}

} // namespace
