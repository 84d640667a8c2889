/*
 * Checks a material search criterion over recorded games, and the pawn structure functions on bare
 * bitboards. A game is set up from a FEN and a move list; MatchGame scans its buffer for a long
 * enough run of fitting plies and gives the ply of the hit, while MatchPly judges a single ply.
 * Tests of one condition start from Wide, whose open ranges let any position through, and then
 * narrow the fields they are about. Several tests go on changing the same criterion between calls,
 * so the order of their assignments matters.
 */
#include "app/db/search/materialcriterion.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/chess/position.h"
#include "app/db/search/pawnstructure.h"
#include "app/db/tests/recordedgame.h"

namespace {

using criteriatest::kStart;
using criteriatest::RecordedGame;

// What MatchGame is expected to give when no run is long enough. Zero could not serve, since ply
// 0, the start position, is a valid hit.
constexpr std::int32_t kMaterialNoMatch = 0x1FFFFFFF;

// A pawn bitboard from square names separated by spaces ("a2 b3").
Bitboard Squares(const char* text) {
    // An empty text gives an empty set, which the tables below use for a side without pawns. The
    // names are not checked: a lower-case file letter and a rank digit are required.
    Bitboard set = 0;
    // Testing p[0] before p[1] keeps the loop from reading behind the terminator; a single
    // character left at the end is dropped.
    for (const char* p = text; p[0] != '\0' && p[1] != '\0'; p += 2) {
        // One space is skipped, so names must be separated by exactly one.
        if (*p == ' ')
            ++p;
        // File and rank count from zero: "b3" gives file 1 and rank 2. The 1 is widened to a
        // Bitboard before the shift, as an int has too few bits for 64 squares.
        set |= Bitboard{1} << MakeSquare(p[0] - 'a', p[1] - '1');
    }
    return set;
}

// A criterion that any legal position passes: every range wide open, one orientation.
MaterialCriterion Wide() {
    // Fields not set here keep their defaults, among them minPlies at 2, so a test that wants a
    // hit lasting one ply has to lower it itself.
    MaterialCriterion c;
    c.eitherColour = 0;
    // The lower bounds are negative because in difference mode a range holds B minus A, which can
    // fall below zero.
    for (std::int16_t* low :
         {&c.queensMinA, &c.knightsMinA, &c.bishopsMinA, &c.rooksMinA, &c.pawnsMinA, &c.minorsMinA,
          &c.piecesMinA, &c.queensMinB, &c.knightsMinB, &c.bishopsMinB, &c.rooksMinB, &c.pawnsMinB,
          &c.minorsMinB, &c.piecesMinB})
        *low = -40;
    // 40 lies above the 32 men of a full board, so the upper bounds also let the totals of sum
    // mode through.
    for (std::int16_t* high :
         {&c.queensMaxA, &c.knightsMaxA, &c.bishopsMaxA, &c.rooksMaxA, &c.pawnsMaxA, &c.minorsMaxA,
          &c.piecesMaxA, &c.queensMaxB, &c.knightsMaxB, &c.bishopsMaxB, &c.rooksMaxB, &c.pawnsMaxB,
          &c.minorsMaxB, &c.piecesMaxB})
        *high = 40;
    return c;
}

TEST(MaterialCriterion, DefaultsMatchOnlyKingsAndPawns) {
    MaterialCriterion defaults;
    EXPECT_EQ(defaults.eitherColour, 1);
    EXPECT_EQ(defaults.minPlies, 2);
    // Three king moves leave the material unchanged, so the run starts at ply 0 and is longer than
    // the default two plies. The 0 expected below is a hit, not a failure.
    RecordedGame pawns("4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", "1.Kd2 Kd8 2.Kc3");
    EXPECT_EQ(defaults.MatchGame(pawns.buffer), 0);
    // The same moves with a white knight on f1: one piece besides kings and pawns is enough to
    // rule out the whole game, though the defaults try both orientations.
    RecordedGame knight("4k3/4p3/8/8/8/8/4P3/4KN2 w - - 0 1", "1.Kd2 Kd8 2.Kc3");
    EXPECT_EQ(defaults.MatchGame(knight.buffer), kMaterialNoMatch);
    RecordedGame start(kStart, "1.e4 e5");
    EXPECT_EQ(defaults.MatchGame(start.buffer), kMaterialNoMatch);
}

TEST(MaterialCriterion, ResetRangesKeepsPliesAndFlags) {
    // Wide has moved all the ranges away from their defaults, so each range checked below shows
    // that ResetRanges really wrote it.
    MaterialCriterion c = Wide();
    c.minPlies = 6;
    c.differenceMode = 1;
    c.passedA = 1;
    c.ResetRanges();
    const MaterialCriterion defaults;
    EXPECT_EQ(c.queensMaxA, defaults.queensMaxA);
    EXPECT_EQ(c.pawnsMaxB, 8);
    // The king counts as a piece, hence a minimum of 1 and not 0.
    EXPECT_EQ(c.piecesMinA, 1);
    EXPECT_EQ(c.minorsMaxB, 4);
    EXPECT_EQ(c.minPlies, 6);
    EXPECT_EQ(c.differenceMode, 1);
    EXPECT_EQ(c.passedA, 1);
    // Wide set this to 0 while a new criterion has 1, so a 0 here shows that the reset left it
    // alone.
    EXPECT_EQ(c.eitherColour, 0);
}

// After 4...Nxd5 (ply 8) Black has a knight more for one ply; 5.exd5 restores the balance.
constexpr const char* kKnightTrade = "1.e4 e5 2.Nf3 Nc6 3.Nc3 Nf6 4.Nd5 Nxd5 5.exd5 Ne7 6.d4 d6";

TEST(MaterialCriterion, MinPliesIgnoresAnExchangeRecapturedAtOnce) {
    RecordedGame game(kStart, kKnightTrade);
    MaterialCriterion c = Wide();
    // In difference mode B's ranges are compared with B minus A. At ply 8 White has one knight and
    // Black two, so the value is 2 - 1 = 1; at ply 9 it is 1 - 1 = 0.
    c.differenceMode = 1;
    c.knightsMinB = 1;
    c.knightsMaxB = 1;
    c.minPlies = 1;
    EXPECT_EQ(c.MatchGame(game.buffer), 8);
    // The surplus lasts for ply 8 alone, so a run of two is not reached.
    c.minPlies = 2;
    EXPECT_EQ(c.MatchGame(game.buffer), kMaterialNoMatch);
}

TEST(MaterialCriterion, HitIsTheFirstPlyOfTheRun) {
    RecordedGame game(kStart, kKnightTrade);
    MaterialCriterion c = Wide();
    // Outside difference mode both sides have their own ranges, here exactly one knight for White
    // and one for Black.
    c.knightsMinA = 1;
    c.knightsMaxA = 1;
    c.knightsMinB = 1;
    c.knightsMaxB = 1;
    // The game ends at ply 12, so the run covers plies 9 to 12. It reaches three plies at ply 11,
    // yet the answer is 9, where it began.
    c.minPlies = 3;
    EXPECT_EQ(c.MatchGame(game.buffer), 9) << "5.exd5: one knight each from here on";
    EXPECT_TRUE(c.MatchPly(game.buffer, 9));
    // At ply 8 Black still has two knights, which breaks B's range.
    EXPECT_FALSE(c.MatchPly(game.buffer, 8));
}

TEST(MaterialCriterion, RangesInNormalAndDifferenceModeWithEitherColour) {
    // White: king, knight, two pawns; Black: king, two knights, rook, pawn.
    RecordedGame game("4k3/p7/1nn5/8/8/8/PP6/4K1Nr w - - 0 1", "");
    // The two flags are the answers expected with White fixed as side A and with both orientations
    // allowed. A case that fails as stated but hits with either colour fits only with Black as
    // side A.
    const struct {
        const char* name;
        std::function<void(MaterialCriterion&)> set;
        bool stated;
        bool either;
    } cases[] = {
        {"A one knight, B two",
         [](MaterialCriterion& c) {
             c.knightsMinA = c.knightsMaxA = 1;
             c.knightsMinB = c.knightsMaxB = 2;
         },
         true, true},
        {"A two knights, B one",
         [](MaterialCriterion& c) {
             c.knightsMinA = c.knightsMaxA = 2;
             c.knightsMinB = c.knightsMaxB = 1;
         },
         false, true},
        {"difference: B a knight more",
         [](MaterialCriterion& c) {
             // Black has two knights against one, so B - A is 1 as stated.
             c.differenceMode = 1;
             c.knightsMinB = c.knightsMaxB = 1;
         },
         true, true},
        {"difference: B a knight less",
         [](MaterialCriterion& c) {
             // With White as A the difference is +1; only the swapped sides give 1 - 2 = -1.
             c.differenceMode = 1;
             c.knightsMinB = c.knightsMaxB = -1;
         },
         false, true},
        {"difference: pieces B - A = 2, pawns B - A = -1",
         [](MaterialCriterion& c) {
             // Kings are counted: Black's king, two knights and rook against White's king and
             // knight give 4 - 2 = 2, and the pawns give 1 - 2 = -1. Both ranges must hold
             // together.
             c.differenceMode = 1;
             c.piecesMinB = c.piecesMaxB = 2;
             c.pawnsMinB = c.pawnsMaxB = -1;
         },
         true, true},
        {"minors of B at most 1", [](MaterialCriterion& c) { c.minorsMaxB = 1; }, false, true},
        {"pieces of A: king and knight",
         [](MaterialCriterion& c) { c.piecesMinA = c.piecesMaxA = 2; }, true, true},
        {"no rooks at all",
         [](MaterialCriterion& c) {
             // Black's rook falls to B in one orientation and to A in the other, so swapping the
             // sides cannot help.
             c.rooksMaxA = 0;
             c.rooksMaxB = 0;
         },
         false, false},
    };
    for (const auto& t : cases) {
        // A new criterion for each row keeps the ranges of one case from leaking into the next.
        MaterialCriterion c = Wide();
        t.set(c);
        // The game has no moves and minPlies is still 2, yet hits are expected: MatchPly looks at
        // one position and does not ask for a run.
        EXPECT_EQ(c.MatchPly(game.buffer, 0), t.stated) << t.name;
        c.eitherColour = 1;
        EXPECT_EQ(c.MatchPly(game.buffer, 0), t.either) << t.name << " (either colour)";
    }
}

TEST(MaterialCriterion, SumModeBoundsTheTotalsInMatchGameOnly) {
    RecordedGame game(kStart, "1.e4 d5 2.exd5 Qxd5 3.Nc3");
    MaterialCriterion c = Wide();
    // In sum mode A's ranges bound the men of both sides together; B's stay wide open here.
    c.sumMode = 1;
    c.queensMinA = c.queensMaxA = 2;
    c.piecesMinA = c.piecesMaxA = 31; // all men, kings and pawns included
    c.pawnsMinA = c.pawnsMaxA = 15;
    c.minorsMinA = c.minorsMaxA = 8;
    c.minPlies = 1;
    EXPECT_EQ(c.MatchGame(game.buffer), 3) << "2.exd5 leaves 31 men, 15 pawns";
    // 2...Qxd5 takes the white pawn, leaving 30 men and 14 pawns, and 3.Nc3 changes nothing. Plies
    // 4 and 5 make up the run of two, so the hit is at 4.
    c.minPlies = 2;
    c.piecesMinA = c.piecesMaxA = 30;
    c.pawnsMinA = c.pawnsMaxA = 14;
    EXPECT_EQ(c.MatchGame(game.buffer), 4);
    EXPECT_FALSE(c.MatchPly(game.buffer, 4)) << "MatchPly tests the sides' own ranges";
    c.sumMode = 0;
    EXPECT_EQ(c.MatchGame(game.buffer), kMaterialNoMatch) << "White alone has one queen";
}

// White pawn g7 takes h8 promoting to a knight, Black's b2 takes a1 promoting to a knight:
// Black is a knight up at ply 0, White at ply 1, Black again at ply 2.
constexpr const char* kKnightSwings = "7n/6P1/2n5/7k/8/8/1p6/N3K3 w - - 0 1";

TEST(MaterialCriterion, OrientationCountersShareTheStart) {
    // White has 1, 2, 1, 1 knights at plies 0 to 3 and Black 2, 1, 2, 2. The condition set below
    // therefore holds with Black as A at plies 0, 2 and 3, and with White as A at ply 1 alone.
    RecordedGame game(kKnightSwings, "1.gxh8=N bxa1=N 2.Kd2");
    MaterialCriterion c = Wide();
    c.eitherColour = 1;
    c.differenceMode = 1;
    c.knightsMinB = c.knightsMaxB = -1; // side A has a knight more
    c.minPlies = 1;
    EXPECT_EQ(c.MatchGame(game.buffer), 0);
    // The run is counted per orientation but its start is kept once for both, so the ply reported
    // need not be one at which the orientation that completes the run fits.
    c.minPlies = 2;
    EXPECT_EQ(c.MatchGame(game.buffer), 1)
        << "run[1] reaches 2 at ply 2; start was last set at ply 1";
    // Only White as A is left, and that fits at ply 1 alone: too short for two plies, enough for
    // one.
    c.eitherColour = 0;
    EXPECT_EQ(c.MatchGame(game.buffer), kMaterialNoMatch);
    c.minPlies = 1;
    EXPECT_EQ(c.MatchGame(game.buffer), 1);
}

// One structure condition tested on one position.
struct StructureCase {
    const char* name;
    const char* fen;
    // Applied to a Wide criterion, so the condition it switches on is the one thing that can fail.
    std::function<void(MaterialCriterion&)> set;
    bool hit;
};

// United asks for one group on neighbouring files without a doubled pawn; separated needs at least
// two pawns and no neighbours. A has- and a has-no flag set together must both hold, so passedA
// with noPassedA fails. The two rams flags differ: set together they accept the position between
// closed and open.
TEST(MaterialCriterion, PawnAndBishopConditions) {
    // A bishop scores its own pawns off its square colour plus the enemy pawns on it. With the
    // good and the bad flag both set, one side's bishop must be good and the other's bad,
    // whichever side has which: in the last mirror case Black's is the good one. Opposite bishops
    // need exactly one bishop on each side, so c1 and f1 against c8 fail.
    const StructureCase cases[] = {
        {"united c d e", "4k3/8/8/8/8/8/2PPP3/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.unitedA = 1; }, true},
        {"united with a doubled pawn", "4k3/8/8/8/8/4P3/2PPP3/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.unitedA = 1; }, false},
        {"united a and c", "4k3/8/8/8/8/8/P1P5/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.unitedA = 1; }, false},
        {"separated a and c", "4k3/8/8/8/8/8/P1P5/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.separatedA = 1; }, true},
        {"separated needs two pawns", "4k3/8/8/8/8/8/P7/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.separatedA = 1; }, false},
        {"united B", "4k3/5ppp/8/8/8/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.unitedB = 1; }, true},
        {"passed A", "4k3/8/8/3P4/8/8/8/4K3 w - - 0 1", [](MaterialCriterion& c) { c.passedA = 1; },
         true},
        {"no passed A with one", "4k3/8/8/3P4/8/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.noPassedA = 1; }, false},
        {"passed B stopped", "4k3/8/8/3p4/3P4/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.passedB = 1; }, false},
        {"no passed B", "4k3/8/8/3p4/3P4/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.noPassedB = 1; }, true},
        {"both flags: must hold", "4k3/8/8/3p4/3P4/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.passedA = c.noPassedA = 1; }, false},
        {"doubled B", "4k3/3p4/3p4/8/8/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.doubledB = 1; }, true},
        {"no doubled A", "4k3/3p4/3p4/8/8/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.noDoubledA = 1; }, true},
        {"symmetric", "4k3/pp6/8/8/8/8/PP6/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.symmetric = 1; }, true},
        {"not symmetric", "4k3/pp6/8/8/8/8/P1P5/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.notSymmetric = 1; }, true},
        {"both wings", "4k3/7p/8/8/8/8/P7/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.bothWings = 1; }, true},
        {"not both wings", "4k3/3p4/8/8/8/8/P7/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.notBothWings = 1; }, true},
        {"opposite bishops", "2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.oppositeBishops = 1; }, true},
        {"same bishops", "2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.sameBishops = 1; }, false},
        {"same bishops c1 f8", "4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.sameBishops = 1; }, true},
        {"opposite bishops with two", "2b1k3/8/8/8/8/8/8/2B1KB2 w - - 0 1",
         [](MaterialCriterion& c) { c.oppositeBishops = 1; }, false},
        {"opposite bishops with none", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.oppositeBishops = 1; }, false},
        // White's dark bishop, pawns on light squares b3 d3 f3 (3), Black's on dark b6 d6 f6 (3):
        // score 3 + 3 = 6 > 3.
        {"good bishop", "4k3/8/1p1p1p2/8/8/1P1P1P2/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.goodBishopA = 1; }, true},
        {"bad bishop", "4k3/8/1p1p1p2/8/8/1P1P1P2/8/3BK3 w - - 0 1",
         [](MaterialCriterion& c) { c.badBishopA = 1; }, true},
        {"good bishop is not bad", "4k3/8/1p1p1p2/8/8/1P1P1P2/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.badBishopA = 1; }, false},
        {"good and bad: one of each", "4kb2/8/1p1p1p2/8/8/1P1P1P2/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.goodBishopA = c.badBishopA = 1; }, true},
        {"good and bad: B has no bishop", "4k3/8/1p1p1p2/8/8/1P1P1P2/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.goodBishopA = c.badBishopA = 1; }, false},
        // A good bishop scores more than its side's pawns: at the score itself it is not good.
        // White's dark bishop with b3 d3 f3 scores 3 for its 3 pawns, 4 with Black's b6 beside.
        {"good and bad: A's score at its pawns", "4kb2/8/8/8/8/1P1P1P2/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.goodBishopA = c.badBishopA = 1; }, false},
        {"good and bad: A's score one above", "4kb2/8/1p6/8/8/1P1P1P2/8/2B1K3 w - - 0 1",
         [](MaterialCriterion& c) { c.goodBishopA = c.badBishopA = 1; }, true},
        // The mirror: Black's light bishop with b6 d6 f6 scores 3, 4 with White's b3 beside.
        {"good and bad: B's score at its pawns", "4k1b1/8/1p1p1p2/8/8/8/8/3BK3 w - - 0 1",
         [](MaterialCriterion& c) { c.goodBishopA = c.badBishopA = 1; }, false},
        {"good and bad: B's score one above", "4k1b1/8/1p1p1p2/8/8/1P6/8/3BK3 w - - 0 1",
         [](MaterialCriterion& c) { c.goodBishopA = c.badBishopA = 1; }, true},
        {"rams closed", "4k3/8/8/p1p1p1p1/P1P1P1P1/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.ramsClosed = 1; }, true},
        {"rams closed, blockers side by side", "4k3/8/8/2ppp3/2PPP3/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.ramsClosed = 1; }, false},
        {"rams open", "4k3/8/8/2ppp3/2PPP3/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.ramsOpen = 1; }, true},
        // Three rams out of four pawns each: 2R = 6 < 8 and 3R = 9 >= 8.
        {"rams both flags", "4k3/7p/8/p1p1p3/P1P1P3/8/6P1/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.ramsClosed = c.ramsOpen = 1; }, true},
        {"no pawns: united fails", "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.unitedA = 1; }, false},
        {"no pawns: no passed pawn", "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
         [](MaterialCriterion& c) { c.noPassedA = 1; }, true},
    };
    for (const auto& t : cases) {
        // No moves are given, so the FEN itself is ply 0, the position tested.
        RecordedGame game(t.fen, "");
        MaterialCriterion c = Wide();
        t.set(c);
        EXPECT_EQ(c.MatchPly(game.buffer, 0), t.hit) << t.name;
    }
}

TEST(MaterialCriterion, StructureTestsFollowTheOrientation) {
    RecordedGame game("4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", "");
    MaterialCriterion c = Wide();
    // The flag belongs to side A, not to White, so swapping the sides turns it towards Black's
    // free d5 pawn.
    c.passedA = 1;
    EXPECT_FALSE(c.MatchPly(game.buffer, 0)) << "White has no pawn";
    c.eitherColour = 1;
    EXPECT_TRUE(c.MatchPly(game.buffer, 0)) << "with Black as side A";
}

TEST(MaterialCriterion, FreedBufferNeverMatches) {
    RecordedGame game("4k3/8/8/8/8/8/8/4K3 w - - 0 1", "1.Kd2 Kd8");
    MaterialCriterion c;
    // The moves are recorded first and the buffer freed afterwards; from then on both entry points
    // must answer with their no-match value.
    game.buffer.Free();
    EXPECT_FALSE(c.MatchPly(game.buffer, 0));
    EXPECT_EQ(c.MatchGame(game.buffer), kMaterialNoMatch);
}

TEST(PawnStructure, HasPassedPawn) {
    // Colour 0 is White, looking up the board, and 1 is Black, looking down. A pawn is passed when
    // no enemy pawn stands ahead on its own or a neighbouring file; enemy pawns behind it do not
    // count.
    const struct {
        const char* white;
        const char* black;
        int colour;
        bool passed;
    } cases[] = {
        {"d5", "", 0, true},
        {"d4", "d5", 0, false},
        {"d4", "e6", 0, false}, // a neighbouring file in front
        {"d4", "e3", 0, true},  // behind the pawn
        {"a4", "b5", 0, false}, // one neighbour on the edge file
        {"a4", "c5", 0, true},
        {"h4", "g6", 0, false},
        {"d4", "d5", 1, false},
        {"c3", "d5", 1, false}, // Black's d5 looks down the c, d and e files
        {"c6", "d5", 1, true},  // behind Black's pawn
        {"", "", 0, false},
        {"d8", "", 0, false}, // a pawn on the last rank is not tested
        // The ranks a pawn can stand on, 2 to 7, both ends, for each colour.
        {"d2", "", 0, true},
        {"d7", "", 0, true},
        {"", "d7", 1, true},
        {"", "d2", 1, true},
        {"", "d1", 1, false},
    };
    for (const auto& c : cases) {
        const bool expected = c.passed;
        // White's pawns come first whichever colour is asked about, so the sets are not swapped
        // for Black.
        EXPECT_EQ(HasPassedPawn(Squares(c.white), Squares(c.black), c.colour), expected)
            << c.white << " / " << c.black << " colour " << c.colour;
    }
}

TEST(PawnStructure, CountingFunctions) {
    // The chain width counts files, not pawns: e2 e3 gives 1. With the islands a-b and e-g the
    // expected width is 2, not the 3 of the wider one. Dark and light split the set, a1 being
    // dark, so together they give the number of pawns.
    const struct {
        const char* pawns;
        bool doubled;
        int chainWidth;
        int dark;
        int light;
        bool bothWings;
    } cases[] = {
        {"", false, 0, 0, 0, false},
        {"c2 d2 e2", false, 3, 1, 2, false},
        {"a2 b2 e2 f2 g2", false, 2, 2, 3, true}, // islands a-b and e-g
        {"a2 c2", false, 1, 0, 2, false},
        {"e2 e3", true, 1, 1, 1, false},
        {"a1 h8", false, 1, 2, 0, true},
        {"b2 c3 d4 e5 f6 g7", false, 6, 6, 0, true},
    };
    for (const auto& c : cases) {
        const Bitboard pawns = Squares(c.pawns);
        EXPECT_EQ(HasDoubledPawns(pawns), c.doubled) << c.pawns;
        EXPECT_EQ(PawnChainWidth(pawns), c.chainWidth) << c.pawns;
        EXPECT_EQ(CountPawnsOnColour(pawns, true), c.dark) << c.pawns;
        EXPECT_EQ(CountPawnsOnColour(pawns, false), c.light) << c.pawns;
        EXPECT_EQ(HasPawnsOnBothWings(pawns), c.bothWings) << c.pawns;
    }
}

TEST(PawnStructure, CountRams) {
    // A ram is a white pawn with a black pawn directly in front of it. It does not count when
    // another black pawn stands beside the blocker: c5 next to d5 spoils d4, c6 does not. White
    // pawns on ranks 2 and 7 are left out, while one on rank 6 counts.
    const struct {
        const char* white;
        const char* black;
        int rams;
    } cases[] = {
        {"a4 c4 e4 g4", "a5 c5 e5 g5", 4},
        {"d4 e4", "d5 e5", 0}, // blockers side by side
        {"d4", "d5 c5", 0},
        {"d4", "d5 c6", 1},
        {"a2", "a3", 0}, // rank 2 is not counted
        {"h6", "h7", 1},
        {"h7", "h8", 0},
        {"e4", "e6", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountRams(Squares(c.white), Squares(c.black)), c.rams)
            << c.white << " / " << c.black;
}

TEST(PawnStructure, SymmetryAndBishopColour) {
    // Symmetry compares files and ignores ranks, so b2 matches b6.
    EXPECT_TRUE(IsPawnStructureSymmetric(Squares("a2 b2 h3"), Squares("a7 b6 h7")));
    // Two pawns on each side are not enough: a and b differ from a doubled a file.
    EXPECT_FALSE(IsPawnStructureSymmetric(Squares("a2 b2"), Squares("a7 a6")));
    EXPECT_TRUE(IsPawnStructureSymmetric(0, 0));
    EXPECT_TRUE(IsOnLightSquares(Squares("f1 c8")));
    EXPECT_FALSE(IsOnLightSquares(Squares("c1")));
    // One piece on a dark square makes the answer false, so the function asks whether the whole
    // set is light.
    EXPECT_FALSE(IsOnLightSquares(Squares("f1 c1")));
}

} // namespace
