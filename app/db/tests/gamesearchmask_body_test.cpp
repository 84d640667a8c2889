// The body search of the search mask on games built move by move: final positions, the
// separate and the combined tests, variations and the plies a search needs.
#include "app/db/search/gamesearchmask.h"

#include "app/chess/gamereplaybuffer.h"
#include "app/db/tests/searchtestgames.h"

#include <gtest/gtest.h>

namespace {

using searchtest::Square;

// A pattern of a white king on g1 anywhere in moves 1 to 40.
void SetKingOnG1(GameSearchMask& mask) {
    mask.position.Clear();
    mask.position.firstMove = 1;
    mask.position.lastMove = 40;
    mask.position.groups[0][PositionPattern::WhiteLookFor][1] = std::uint64_t{1} << Square("g1");
    mask.position.BuildMirrors();
    mask.positionOn = 1;
}

// Material ranges that every position of a normal game satisfies, for one ply.
void SetAnyMaterial(GameSearchMask& mask) {
    MaterialCriterion& m = mask.material;
    m.queensMaxA = m.queensMaxB = 1;
    m.knightsMaxA = m.knightsMaxB = m.bishopsMaxA = m.bishopsMaxB = 2;
    m.rooksMaxA = m.rooksMaxB = 2;
    m.minorsMaxA = m.minorsMaxB = 4;
    m.piecesMaxA = m.piecesMaxB = 8;
    m.minPlies = 1;
    mask.materialOn = 1;
}

TEST(GameSearchMaskBody, FinalPositionTests) {
    struct Case {
        RZGame game;
        std::uint8_t mate, stalemate, check;
        std::int32_t expected;
    };
    Case cases[] = {
        {searchtest::FoolsMate(), 1, 0, 0, 3},
        {searchtest::FoolsMate(), 0, 1, 0, kNoMatchPly},
        {searchtest::FoolsMate(), 0, 0, 1, 3},
        {searchtest::StalemateGame(), 0, 1, 0, 18},
        {searchtest::StalemateGame(), 1, 0, 0, kNoMatchPly},
        {searchtest::StalemateGame(), 0, 0, 1, kNoMatchPly},
        {searchtest::CheckGame(), 0, 0, 1, 2},
        {searchtest::CheckGame(), 1, 0, 1, kNoMatchPly},
        {searchtest::CastlingGame(), 0, 1, 1, kNoMatchPly},
    };
    for (Case& c : cases) {
        GameSearchMask mask;
        mask.mateOn = c.mate;
        mask.stalemateOn = c.stalemate;
        mask.checkOn = c.check;
        EXPECT_EQ(mask.MatchesGame(c.game), c.expected)
            << int(c.mate) << int(c.stalemate) << int(c.check) << " " << c.game.body.mainLine.count;
    }
}

TEST(GameSearchMaskBody, EmptyMainLineFailsTheFinalPositionTests) {
    RZGame game = searchtest::PlayedGame({});
    GameSearchMask mask;
    mask.stalemateOn = 1;
    EXPECT_EQ(mask.MatchesGame(game), kNoMatchPly);
    EXPECT_EQ(mask.mateSearch, nullptr);
}

// A game given up in front of a mate (Black to move mates with Qh4) counts as a mate; a quiet
// final position does not, nor one where a mate is three plies away.
TEST(GameSearchMaskBody, MateWithinTwoPliesOfTheFinalPositionCounts) {
    GameSearchMask mask;
    mask.mateOn = 1;
    RZGame resigned = searchtest::PlayedGame({"f2f3", "e7e5", "g2g4"});
    EXPECT_EQ(mask.MatchesGame(resigned), 2);
    RZGame quiet = searchtest::PlayedGame({"e2e4", "e7e5"});
    EXPECT_EQ(mask.MatchesGame(quiet), kNoMatchPly);
    // Scholar's mate in reach: White mates with Qxf7 only after Black's reply.
    RZGame threePlies = searchtest::PlayedGame({"e2e4", "e7e5", "f1c4", "b8c6", "d1h5"});
    EXPECT_EQ(mask.MatchesGame(threePlies), kNoMatchPly);
    EXPECT_NE(mask.mateSearch, nullptr);
}

TEST(GameSearchMaskBody, OtherVariantsMatchNoBoardCriterion) {
    struct Case {
        int variant;
        bool board; // a material criterion that every standard start satisfies
        std::int32_t expected;
    };
    const Case cases[] = {
        {Variant::kClassical, true, 0},           {Variant::kChess960, true, 0},
        {Variant::kGiveaway, true, kNoMatchPly},  {Variant::kOukChatrang, true, kNoMatchPly},
        {Variant::kTwinChess, true, kNoMatchPly}, {Variant::kGiveaway, false, 0},
    };
    for (const Case& c : cases) {
        RZGame game;
        game.body.ResetToVariant(c.variant);
        GameSearchMask mask;
        if (c.board) {
            SetAnyMaterial(mask);
            mask.material.minPlies = 0;
        }
        EXPECT_EQ(mask.MatchesGame(game), c.expected) << c.variant << " " << c.board;
    }
}

TEST(GameSearchMaskBody, NoBodyCriterionMatchesAtTheStart) {
    RZGame game = searchtest::CastlingGame();
    GameSearchMask mask;
    std::int32_t offset = 0;
    EXPECT_EQ(mask.MatchLine(*game.body.setup.position, game.body.mainLine, offset), 0);
    EXPECT_EQ(mask.MatchesGame(game), 0);
}

TEST(GameSearchMaskBody, PatternFoundAtTheCastlingPly) {
    RZGame game = searchtest::CastlingGame();
    GameSearchMask mask;
    SetKingOnG1(mask);
    EXPECT_EQ(mask.MatchesGame(game), 7);
    RZGame fools = searchtest::FoolsMate();
    EXPECT_EQ(mask.MatchesGame(fools), kNoMatchPly);
}

TEST(GameSearchMaskBody, CombinedNeedsTheSamePliesSeparateTakesTheEarliest) {
    RZGame game = searchtest::CastlingGame();
    GameSearchMask mask;
    SetKingOnG1(mask);
    SetAnyMaterial(mask);
    mask.UpdateCombined();
    ASSERT_EQ(mask.combined, 1);
    EXPECT_EQ(mask.MatchesGame(game), 7);
    const GameReplayBuffer buffer(*game.body.setup.position, game.body.mainLine);
    EXPECT_EQ(mask.MatchCombined(buffer), 7);
    EXPECT_EQ(mask.MatchSeparate(buffer), 0) << "material holds from the start";
    mask.includeLines = 1;
    EXPECT_EQ(mask.MatchesGame(game), 0) << "with variations the criteria are tested separately";
    mask.material.queensMaxA = mask.material.queensMaxB = 0;
    EXPECT_EQ(mask.MatchesGame(game), kNoMatchPly) << "a failing criterion fails the game";
}

TEST(GameSearchMaskBody, VariationHitIsNumberedBehindTheMainLine) {
    RZGame game = searchtest::PlayedGame({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "d2d3"});
    std::unique_ptr<Position> before(game.body.setup.position->Clone());
    for (int i = 0; i < 6; ++i)
        before->DoMove(game.body.mainLine.nodes[i]);
    MoveLine castles;
    searchtest::PlayInto(*before, castles, {"e1g1"});
    ASSERT_EQ(game.body.mainLine.nodes[6].AddVariation(castles), 0);
    GameSearchMask mask;
    SetKingOnG1(mask);
    EXPECT_EQ(mask.MatchesGame(game), kNoMatchPly) << "variations are not searched";
    mask.includeLines = 1;
    EXPECT_EQ(mask.MatchesGame(game), 7 + 1);
    EXPECT_EQ(mask.position.firstMove, 1) << "the pattern's range is restored";
    mask.position.lastMove = 2;
    EXPECT_EQ(mask.MatchesGame(game), kNoMatchPly)
        << "a branch behind twice the last move is not searched";
}

// A variation of the first move is searched beside one later in the game: 1.e4 e5 2.Nf3 with
// 1.d4 d5 and 2.Nc3 as variations. White's pawn on d4 stands only in the first one; the lines
// are searched from the last branch back, so the hit is numbered behind the main line (3 plies)
// and the variation of 2.Nc3 (1 ply).
TEST(GameSearchMaskBody, AVariationOfTheFirstMoveIsSearchedWithTheLaterOnes) {
    RZGame game = searchtest::PlayedGame({"e2e4", "e7e5", "g1f3"});
    {
        std::unique_ptr<Position> start(game.body.setup.position->Clone());
        MoveLine queensPawn;
        searchtest::PlayInto(*start, queensPawn, {"d2d4", "d7d5"});
        ASSERT_EQ(game.body.mainLine.nodes[0].AddVariation(queensPawn), 0);
        std::unique_ptr<Position> afterE5(game.body.setup.position->Clone());
        MoveLine played;
        searchtest::PlayInto(*afterE5, played, {"e2e4", "e7e5"});
        MoveLine vienna;
        searchtest::PlayInto(*afterE5, vienna, {"b1c3"});
        ASSERT_EQ(game.body.mainLine.nodes[2].AddVariation(vienna), 0);
    }
    GameSearchMask mask;
    mask.position.Clear();
    mask.position.firstMove = 1;
    mask.position.lastMove = 40;
    mask.position.groups[0][PositionPattern::WhiteLookFor][6] = std::uint64_t{1} << Square("d4");
    mask.positionOn = 1;
    EXPECT_EQ(mask.MatchesGame(game), kNoMatchPly) << "variations are not searched";
    mask.includeLines = 1;
    EXPECT_EQ(mask.MatchesGame(game), 3 + 1 + 1);
}

TEST(GameSearchMaskBody, PliesNeeded) {
    GameSearchMask mask;
    EXPECT_EQ(mask.GetPliesNeeded(), 0);
    mask.positionOn = 1;
    mask.position.lastMove = 30;
    EXPECT_EQ(mask.GetPliesNeeded(), 60);
    mask.manoeuvreOn = 1;
    mask.manoeuvre.lastMove = 40;
    EXPECT_EQ(mask.GetPliesNeeded(), 92);
    mask.materialOn = 1;
    EXPECT_EQ(mask.GetPliesNeeded(), 600);
}

TEST(GameSearchMaskBody, PatternFromBoardSwitchesThePositionOn) {
    RZGame game = searchtest::CastlingGame();
    std::unique_ptr<Position> final(game.body.setup.position->Clone());
    for (int i = 0; i < game.body.mainLine.count; ++i)
        final->DoMove(game.body.mainLine.nodes[i]);
    GameSearchMask mask;
    mask.materialOn = 1;
    mask.SetPatternFromBoard(final->GetBoard(), 8, 0);
    EXPECT_EQ(mask.positionOn, 1);
    EXPECT_EQ(mask.combined, 1);
    mask.materialOn = 0;
    mask.combined = 0;
    EXPECT_EQ(mask.MatchesGame(game), 8);
    mask.SetPatternMirrors(true, false);
    EXPECT_EQ(mask.position.coloursSwapped, 1);
    EXPECT_EQ(mask.position.filesMirrored, 0);
}

} // namespace
