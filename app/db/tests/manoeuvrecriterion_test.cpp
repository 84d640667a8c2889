#include "app/db/search/manoeuvrecriterion.h"
#include "app/db/search/sacrificetest.h"

#include <gtest/gtest.h>

#include "app/chess/board.h"
#include "app/chess/position.h"
#include "app/db/tests/recordedgame.h"
#include "app/tactics/combinationfinder.h"

namespace {

using criteriatest::kStart;
using criteriatest::RecordedGame;

constexpr std::int32_t kManoeuvreNoMatch = ManoeuvreCriterion::kNoMatch;
constexpr std::uint8_t kOpen = 255;
constexpr std::uint8_t kWhite = 0, kBlack = 1, kEither = 2;

// A step of a side's piece between two squares given as text ("b1"); "-" leaves a square open.
ManoeuvreStep Step(std::uint8_t side, std::uint8_t piece, const char* from, const char* to) {
    ManoeuvreStep step;
    step.side = side;
    step.piece = piece;
    if (from[0] != '-') {
        step.fromFile = static_cast<std::uint8_t>(from[0] - 'a');
        step.fromRank = static_cast<std::uint8_t>(from[1] - '1');
    }
    if (to[0] != '-') {
        step.toFile = static_cast<std::uint8_t>(to[0] - 'a');
        step.toRank = static_cast<std::uint8_t>(to[1] - '1');
    }
    return step;
}

// A manoeuvre over the whole game with the given steps.
ManoeuvreCriterion Manoeuvre(std::initializer_list<ManoeuvreStep> steps, std::int16_t window = 10) {
    ManoeuvreCriterion criterion;
    criterion.firstMove = 1;
    criterion.lastMove = 300;
    criterion.window = window;
    for (const ManoeuvreStep& step : steps)
        criterion.steps[static_cast<std::size_t>(criterion.stepCount++)] = step;
    return criterion;
}

// Plies: 11.Nbd2 is 21, 13.Nf1 is 25, 14.Ng3 is 27; Black's 10...Nbd7 is 20.
constexpr const char* kBreyer =
    "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O 9.h3 Nb8 10.d4 Nbd7 "
    "11.Nbd2 Bb7 12.Bc2 Re8 13.Nf1 Bf8 14.Ng3 g6";

} // namespace

TEST(ManoeuvreCriterion, DefaultsCopyAndReset) {
    ManoeuvreCriterion criterion;
    EXPECT_EQ(criterion.stepCount, 0);
    EXPECT_EQ(criterion.firstMove, 5);
    EXPECT_EQ(criterion.window, 10);
    EXPECT_EQ(criterion.lastMove, 40);
    EXPECT_EQ(criterion.ordered, 1);
    EXPECT_EQ(criterion.GetPliesNeeded(), 92);

    ManoeuvreCriterion source = Manoeuvre({Step(kWhite, Piece::kKnight, "-", "f5")});
    source.colourSwap = 1;
    source.finder = MakeSacrificeFinder();
    ManoeuvreCriterion copy;
    copy.steps[1] = Step(kBlack, Piece::kRook, "a1", "a8");
    copy = source;
    EXPECT_EQ(copy.stepCount, 1);
    EXPECT_EQ(copy.lastMove, 300);
    EXPECT_EQ(copy.colourSwap, 1);
    EXPECT_EQ(copy.steps[0].toFile, 5);
    EXPECT_EQ(copy.steps[1].piece, Piece::kRook); // steps beyond the count are not copied
    EXPECT_EQ(copy.finder, nullptr);
    const ManoeuvreCriterion constructed(source);
    EXPECT_EQ(constructed.steps[0].toRank, 4);
    EXPECT_EQ(constructed.finder, nullptr);

    const ManoeuvreCriterion& alias = copy;
    copy = alias;
    EXPECT_EQ(copy.stepCount, 1);
    copy.steps[0].matched = 1;
    copy.Clear();
    EXPECT_EQ(copy.stepCount, 0);
    EXPECT_EQ(copy.lastMove, 40);
    EXPECT_EQ(copy.steps[0].matched, 0);
    source.DeleteFinder();
    EXPECT_EQ(source.finder, nullptr);
}

TEST(ManoeuvreCriterion, NoStepsMatchesAtTheStart) {
    RecordedGame game(kStart, "1.e4 e5");
    ManoeuvreCriterion criterion;
    EXPECT_EQ(criterion.MatchGame(game.buffer), 0);
    EXPECT_TRUE(criterion.MatchAt(game.buffer, 1));
}

TEST(ManoeuvreCriterion, OneStepIsFoundInsideTheMoveRange) {
    // The knight reaches f5 at plies 5 (move 3, before the range) and 9 (move 5).
    RecordedGame game(kStart, "1.Nf3 Nf6 2.Nd4 Nd5 3.Nf5 Nf4 4.Nd4 Nd5 5.Nf5 Nf4");
    ManoeuvreCriterion criterion = Manoeuvre({Step(kWhite, Piece::kKnight, "-", "f5")});
    criterion.firstMove = 5;
    criterion.lastMove = 40;
    EXPECT_EQ(criterion.MatchGame(game.buffer), 9);
    criterion.firstMove = 1;
    EXPECT_EQ(criterion.MatchGame(game.buffer), 5);
    criterion.lastMove = 2; // plies up to 3 only
    EXPECT_EQ(criterion.MatchGame(game.buffer), kManoeuvreNoMatch);
}

TEST(ManoeuvreCriterion, OrderedStepsMustFollowWithinTheWindow) {
    RecordedGame game(kStart, kBreyer);
    const ManoeuvreStep d2 = Step(kWhite, Piece::kKnight, "-", "d2");
    const ManoeuvreStep f1 = Step(kWhite, Piece::kKnight, "-", "f1");
    const ManoeuvreStep g3 = Step(kWhite, Piece::kKnight, "-", "g3");
    const struct {
        ManoeuvreCriterion criterion;
        std::int32_t hit;
    } cases[] = {
        {Manoeuvre({d2, f1, g3}, 10), 21},
        {Manoeuvre({d2, f1, g3}, 6), kManoeuvreNoMatch}, // g3 comes 6 plies after d2
        {Manoeuvre({g3, f1, d2}, 10), kManoeuvreNoMatch},
        {Manoeuvre({d2, g3}, 10), 21}, // other moves may come between
    };
    for (auto c : cases)
        EXPECT_EQ(c.criterion.MatchGame(game.buffer), c.hit);
}

TEST(ManoeuvreCriterion, ALaterSequenceIsFoundWhenTheFirstStartFails) {
    // The knight goes to d4 at ply 3 and back; only the second trip goes on to f5 in time.
    RecordedGame game(kStart, "1.Nf3 e6 2.Nd4 e5 3.Nf3 d6 4.Nd4 d5 5.Nf5 c6");
    ManoeuvreCriterion criterion = Manoeuvre(
        {Step(kWhite, Piece::kKnight, "-", "d4"), Step(kWhite, Piece::kKnight, "d4", "f5")}, 3);
    EXPECT_EQ(criterion.MatchGame(game.buffer), 7);
}

TEST(ManoeuvreCriterion, ColourSwapTakesEveryLaterStepSwapped) {
    // Black: Nb8-d7 (ply 4), Nd7-f6 (6); White: Nb1-d2 (7), Nd2-f3 (9).
    RecordedGame game(kStart, "1.e3 d6 2.d3 Nd7 3.Be2 Ndf6 4.Nd2 e5 5.Ndf3");
    ManoeuvreCriterion criterion = Manoeuvre(
        {Step(kWhite, Piece::kKnight, "b1", "d2"), Step(kWhite, Piece::kKnight, "d2", "f3")}, 4);
    EXPECT_EQ(criterion.MatchGame(game.buffer), 7);
    criterion.colourSwap = 1;
    EXPECT_EQ(criterion.MatchGame(game.buffer), 4);
    // The swapped form exchanges the sides and mirrors the ranks only.
    const ManoeuvreStep swapped = criterion.steps[0].Swapped();
    EXPECT_EQ(swapped.side, kBlack);
    EXPECT_EQ(swapped.fromFile, 1);
    EXPECT_EQ(swapped.fromRank, 7);
    EXPECT_EQ(swapped.toRank, 6);
    EXPECT_EQ(Step(kEither, 0, "-", "-").Swapped().side, kEither);
    EXPECT_EQ(Step(kEither, 0, "-", "-").Swapped().toRank, kOpen);
}

TEST(ManoeuvreCriterion, NegatedSteps) {
    ManoeuvreStep pawnTakesE5 = Step(kWhite, Piece::kPawn, "-", "e5");
    pawnTakesE5.captureTest = 1;
    pawnTakesE5.capturedPiece = 1;
    pawnTakesE5.negated = 1;
    ManoeuvreStep blackD6 = Step(kBlack, Piece::kPawn, "-", "d6");
    blackD6.negated = 1;
    const ManoeuvreStep nf3 = Step(kWhite, Piece::kKnight, "-", "f3");
    const ManoeuvreStep bc4 = Step(kWhite, Piece::kBishop, "-", "c4");
    const struct {
        const char* moves;
        ManoeuvreCriterion criterion;
        std::int32_t hit;
    } cases[] = {
        // A final negated step answers the last positive step when it does not follow.
        {"1.e4 e5 2.Nf3 d6 3.Bc4 Nc6", Manoeuvre({nf3, pawnTakesE5}), 3},
        {"1.e4 e5 2.Nf3 d6 3.Bc4 Nc6", Manoeuvre({nf3, bc4, pawnTakesE5}), 5},
        {"1.e4 e5 2.Nf3 d6 3.d4 Nc6 4.dxe5", Manoeuvre({nf3, pawnTakesE5}), kManoeuvreNoMatch},
        // A negated step in the middle must not occur; the sequence goes on behind it.
        {"1.e4 e5 2.Nf3 d6 3.Bc4 Nc6", Manoeuvre({nf3, blackD6, bc4}), kManoeuvreNoMatch},
        {"1.e4 e5 2.Nf3 Nc6 3.Bc4 d6", Manoeuvre({nf3, blackD6, bc4}, 3), 3},
        // A leading negated step: the hit is the first positive step.
        {"1.e4 e5 2.Nf3 Nc6 3.Bc4", Manoeuvre({blackD6, nf3}), 3},
        {"1.e4 d6 2.Nf3 Nc6 3.Bc4", Manoeuvre({blackD6, nf3}), kManoeuvreNoMatch},
    };
    for (auto c : cases) {
        RecordedGame game(kStart, c.moves);
        EXPECT_EQ(c.criterion.MatchGame(game.buffer), c.hit) << c.moves;
    }
}

TEST(ManoeuvreCriterion, CheckKinds) {
    const struct {
        const char* fen;
        const char* moves;
        std::uint16_t checkKind;
        std::int32_t hit;
    } cases[] = {
        {kStart, "1.e4 e5 2.Bc4 Nc6 3.Qh5 Nf6 4.Qxf7", 1, 7},
        {kStart, "1.e4 e5 2.Bc4 Nc6 3.Qh5 Nf6 4.Qxf7", 2, 7},
        {kStart, "1.e4 e5 2.Bc4 Nc6 3.Qh5 Nf6 4.Qxf7", 3, kManoeuvreNoMatch},
        {kStart, "1.e4 f6 2.Qh5", 1, 3},
        {kStart, "1.e4 f6 2.Qh5", 2, kManoeuvreNoMatch},   // check, no mate
        {"4k3/8/8/8/4N3/8/8/K3R3 w - - 0 1", "Nf6", 3, 1}, // knight and rook give check
        {"4k3/8/8/8/4N3/8/8/K3R3 w - - 0 1", "Nc5", 3, kManoeuvreNoMatch},
        {"4k3/8/8/8/4N3/8/8/K3R3 w - - 0 1", "Nc5", 1, 1},
        {"k7/8/8/2Q5/8/8/8/K7 w - - 0 1", "Qb6", 4, 1},
        {"k7/8/8/2Q5/8/8/8/K7 w - - 0 1", "Qc4", 4, kManoeuvreNoMatch},
        {"k7/8/8/2Q5/8/8/8/K7 w - - 0 1", "Qc4", 0, 1},
    };
    for (const auto& c : cases) {
        RecordedGame game(c.fen, c.moves);
        ManoeuvreStep step = Step(kWhite, 0, "-", "-");
        step.checkKind = c.checkKind;
        ManoeuvreCriterion criterion = Manoeuvre({step});
        EXPECT_EQ(criterion.MatchGame(game.buffer), c.hit) << c.moves << " kind " << c.checkKind;
    }
}

TEST(ManoeuvreCriterion, MateCountsOnlyOnTheLastPly) {
    RecordedGame game(kStart, "1.f3 e5 2.g4 Qh4");
    ManoeuvreStep mate = Step(kBlack, Piece::kQueen, "-", "h4");
    mate.checkKind = 2;
    ManoeuvreCriterion criterion = Manoeuvre({mate});
    EXPECT_TRUE(criterion.MatchStep(game.buffer, 4, mate));
    // The same position in a buffer that records one more (pass) ply is not the last ply.
    game.buffer.recordedCount = 6;
    EXPECT_FALSE(criterion.MatchStep(game.buffer, 4, mate));
}

TEST(ManoeuvreCriterion, PromotionAndCaptureConditions) {
    RecordedGame promotion("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8=Q");
    RecordedGame quiet("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "Kd2");
    ASSERT_EQ(promotion.buffer.recordedCount, 2);
    ASSERT_EQ(quiet.buffer.recordedCount, 2);
    const struct {
        std::uint8_t promotionTest, promotionPiece, captureTest, capturedPiece;
        bool promotes, quietMove;
    } cases[] = {
        {1, 0, 0, 0, false, true},
        {1, 1, 0, 0, true, false},
        {1, Piece::kQueen + 1, 0, 0, true, false},
        {1, Piece::kKnight + 1, 0, 0, false, false},
        {0, 0, 1, 0, false, true},
        {0, 0, 1, 1, true, false},
        {0, 0, 1, Piece::kKnight + 1, true, false},
        {0, 0, 1, Piece::kRook + 1, false, false},
        {0, 0, 0, 0, true, true},
    };
    ManoeuvreCriterion criterion;
    for (const auto& c : cases) {
        ManoeuvreStep step = Step(kWhite, 0, "-", "-");
        step.promotionTest = c.promotionTest;
        step.promotionPiece = c.promotionPiece;
        step.captureTest = c.captureTest;
        step.capturedPiece = c.capturedPiece;
        EXPECT_EQ(criterion.MatchStep(promotion.buffer, 1, step), c.promotes)
            << int(c.promotionPiece) << " " << int(c.capturedPiece);
        EXPECT_EQ(criterion.MatchStep(quiet.buffer, 1, step), c.quietMove)
            << int(c.promotionPiece) << " " << int(c.capturedPiece);
    }
}

TEST(ManoeuvreCriterion, StepFieldsAndPlyBounds) {
    RecordedGame game(kStart, "1.e4 e5");
    ManoeuvreCriterion criterion;
    EXPECT_TRUE(criterion.MatchStep(game.buffer, 1, Step(kWhite, Piece::kPawn, "e2", "e4")));
    EXPECT_FALSE(criterion.MatchStep(game.buffer, 1, Step(kBlack, Piece::kPawn, "e2", "e4")));
    EXPECT_FALSE(criterion.MatchStep(game.buffer, 1, Step(kWhite, Piece::kKnight, "-", "-")));
    EXPECT_FALSE(criterion.MatchStep(game.buffer, 1, Step(kWhite, Piece::kPawn, "d2", "-")));
    EXPECT_TRUE(criterion.MatchStep(game.buffer, 2, Step(kEither, 0, "-", "e5")));
    EXPECT_FALSE(criterion.MatchStep(game.buffer, 0, Step(kEither, 0, "-", "-")));
    EXPECT_FALSE(criterion.MatchStep(game.buffer, 3, Step(kEither, 0, "-", "-")));
}

TEST(ManoeuvreCriterion, SacrificeNeedsTheLeastMaterialGivenUp) {
    const struct {
        const char* fen;
        const char* moves;
        std::int16_t least;
        std::int32_t hit;
    } cases[] = {
        // 2.Qg8+ gives the queen for the smothered mate.
        {"r6k/p5pp/7N/3Q4/8/8/6PP/6K1 b - - 0 1", "a6 Qg8+", 300, 2},
        {"r6k/p5pp/7N/3Q4/8/8/6PP/6K1 b - - 0 1", "a6 Qg8+", 2000, kManoeuvreNoMatch},
        // The finder counts 725 given up: the least at that and one above it.
        {"r6k/p5pp/7N/3Q4/8/8/6PP/6K1 b - - 0 1", "a6 Qg8+", 725, 2},
        {"r6k/p5pp/7N/3Q4/8/8/6PP/6K1 b - - 0 1", "a6 Qg8+", 726, kManoeuvreNoMatch},
        // The rook and the knight are given away for nothing: no sacrifice.
        {"r5k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", "h6 Rd8", 300, kManoeuvreNoMatch},
        {"6k1/8/8/4p3/8/8/2N5/6K1 b - - 0 1", "Kg7 Nd4", 300, kManoeuvreNoMatch},
        {"6k1/8/8/4p3/8/8/2N5/6K1 b - - 0 1", "Kg7 Ne3", 0, kManoeuvreNoMatch}, // nothing given up
        {"6k1/8/8/4p3/8/8/2N5/6K1 w - - 0 1", "Nd4", 0,
         kManoeuvreNoMatch}, // never on the first ply
    };
    for (const auto& c : cases) {
        RecordedGame game(c.fen, c.moves);
        ManoeuvreStep step = Step(kWhite, 0, "-", "-");
        step.sacrifice = 1;
        step.sacrificeMin = c.least;
        ManoeuvreCriterion criterion = Manoeuvre({step});
        EXPECT_EQ(criterion.MatchGame(game.buffer), c.hit) << c.moves << " " << c.least;
        if (c.hit != kManoeuvreNoMatch) {
            EXPECT_NE(criterion.finder, nullptr);
        }
    }
}

TEST(ManoeuvreCriterion, AnyOrderGoesOnTwoPliesAfterAMatch) {
    RecordedGame game(kStart, "1.e4 e5 2.Nf3 Nc6");
    const ManoeuvreStep e4 = Step(kWhite, Piece::kPawn, "-", "e4");
    const ManoeuvreStep e5 = Step(kBlack, Piece::kPawn, "-", "e5");
    const ManoeuvreStep nc6 = Step(kBlack, Piece::kKnight, "-", "c6");
    const struct {
        ManoeuvreCriterion criterion;
        std::int32_t hit;
    } cases[] = {
        {Manoeuvre({e4, e5}), 1},
        {Manoeuvre({e5, e4}), kManoeuvreNoMatch}, // e5 is only tested again at ply 3
        {Manoeuvre({nc6, e4}), 1},
        {Manoeuvre({nc6, e5}, 2), kManoeuvreNoMatch},
    };
    for (auto c : cases) {
        c.criterion.ordered = 0;
        EXPECT_EQ(c.criterion.MatchGame(game.buffer), c.hit);
    }
}

TEST(ManoeuvreCriterion, MatchAtStartsAtThePlyAndMaySwapLater) {
    RecordedGame breyer(kStart, kBreyer);
    ManoeuvreCriterion route = Manoeuvre(
        {Step(kWhite, Piece::kKnight, "-", "d2"), Step(kWhite, Piece::kKnight, "-", "f1")});
    EXPECT_TRUE(route.MatchAt(breyer.buffer, 21));
    EXPECT_FALSE(route.MatchAt(breyer.buffer, 20));
    EXPECT_FALSE(route.MatchAt(breyer.buffer, 19));

    // The second step matches only with colours exchanged (Black's e7-e5 at ply 2).
    RecordedGame game(kStart, "1.e4 e5 2.Nf3");
    ManoeuvreCriterion twice =
        Manoeuvre({Step(kWhite, Piece::kPawn, "e2", "e4"), Step(kWhite, Piece::kPawn, "e2", "e4")});
    twice.colourSwap = 1;
    EXPECT_TRUE(twice.MatchAt(game.buffer, 1));
    EXPECT_EQ(twice.MatchGame(game.buffer), kManoeuvreNoMatch);

    ManoeuvreStep noCapture = Step(kWhite, 0, "-", "-");
    noCapture.captureTest = 1;
    noCapture.capturedPiece = 1;
    noCapture.negated = 1;
    ManoeuvreCriterion thenNoCapture =
        Manoeuvre({Step(kWhite, Piece::kPawn, "e2", "e4"), noCapture});
    EXPECT_TRUE(thenNoCapture.MatchAt(game.buffer, 1));
    RecordedGame capture(kStart, "1.e4 d5 2.exd5");
    EXPECT_FALSE(thenNoCapture.MatchAt(capture.buffer, 1));
}
