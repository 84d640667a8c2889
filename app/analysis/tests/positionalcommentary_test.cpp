// What the game analysis writes besides the engine's lines: the route a piece took to its
// square, the threats it files in the game's event model with their supporters, and the
// reference games it picks, merges and marks the novelty of.
#include "app/analysis/commentaryphrases.h"
#include "app/analysis/gameannotator.h"
#include "app/analysis/referencepicks.h"
#include "app/analysis/tests/analysistesthelpers.h"
#include "app/commentary/chessmanevent.h"
#include "app/commentary/gameeventmodel.h"
#include "app/core/data/boardmarks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace analysistest;

AnalysisRunSettings CommentarySettings(bool graphical = true) {
    AnalysisRunSettings settings;
    settings.PlyDepth = 1;
    settings.Verbose = true;
    settings.Graphical = graphical;
    return settings;
}

// Runs the commentary without graphics over the whole game with an engine that agrees with
// every move, so that what it writes comes from the positions alone.
bool CommentWithAnAgreeingEngine(AnalysedGame& game) {
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    GameAnnotator run(engine, game.cursor, CommentarySettings(false), nullptr);
    return run.Run(2 * 999);
}

int SquareAt(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// White's knight goes g1-h3-f4-d3 at plies 8, 10 and 12.
constexpr const char* kKnightTour = "d4 d5 e3 e6 a3 a6 b3 Nf6 Nh3 Be7 Nf4 O-O Nd3 c5";

TEST(PieceRoute, ThreeMovesOfThePieceMakeARouteWrittenAtItsFirstMove) {
    AnalysedGame game(kKnightTour);
    ScriptedEngine engine;
    GameAnnotator run(engine, game.cursor, CommentarySettings(), nullptr);
    const int knight = Piece::kKnight;
    EXPECT_TRUE(run.CommentPieceRoute(knight, SquareAt("f4"), SquareAt("d3"), 12));
    const std::string text(game.TextAfter(8).GetStr());
    EXPECT_NE(text.find("g1-h3-f4-d3"), std::string::npos) << text;
    const MoveNode& first = game.Node(8);
    ASSERT_NE(first.annotations, nullptr);
    EXPECT_EQ(ArrowList(first.annotations->GetArrows()).GetCount(), 3);
    EXPECT_EQ(game.TextAfter(10), SString()) << "only the route's first move is commented";
}

TEST(PieceRoute, TwoMovesAreNoRouteAndGraphicalOffWritesNoArrows) {
    AnalysedGame game(kKnightTour);
    ScriptedEngine engine;
    GameAnnotator run(engine, game.cursor, CommentarySettings(false), nullptr);
    // From h3 the walk finds only g1-h3 before it.
    EXPECT_FALSE(run.CommentPieceRoute(Piece::kKnight, SquareAt("h3"), SquareAt("f4"), 10));
    EXPECT_EQ(game.TextAfter(8), SString());
    EXPECT_TRUE(run.CommentPieceRoute(Piece::kKnight, SquareAt("f4"), SquareAt("d3"), 12));
    const MoveNode& first = game.Node(8);
    ASSERT_NE(first.annotations, nullptr);
    EXPECT_EQ(ArrowList(first.annotations->GetArrows()).GetCount(), 0);
}

// The knight's moves at plies 8 and 14 stand six plies apart, as far as a route reaches back.
TEST(PieceRoute, AMoveSixPliesBeforeTheNextStillJoinsTheRoute) {
    AnalysedGame game("d4 d5 e3 e6 a3 a6 b3 Nf6 Nh3 Be7 c3 O-O Be2 c5 Nf4 b6 h3 Bb7 Nd3 Nc6");
    ScriptedEngine engine;
    GameAnnotator run(engine, game.cursor, CommentarySettings(), nullptr);
    EXPECT_TRUE(run.CommentPieceRoute(Piece::kKnight, SquareAt("f4"), SquareAt("d3"), 18));
    const std::string text(game.TextAfter(8).GetStr());
    EXPECT_NE(text.find("g1-h3-f4-d3"), std::string::npos) << text;
}

// White's knight reaches d5 at ply 14, where no black pawn can ever drive it away, and stays.
constexpr const char* kSveshnikov =
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e5 Ndb5 a6 Na3 b5 Nd5 Be7 Bd3 O-O O-O Bb7 c3";

// The same knight stays on d5 six moves, steps to e3 at ply 26 and comes back at ply 28.
constexpr const char* kSveshnikovReturn =
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e5 Ndb5 a6 Na3 b5 Nd5 Be7 Bd3 O-O O-O Bb7 c3 Nbd7 "
    "Bc2 Rc8 Qe2 Re8 Ne3 Bf8 Nd5 g6 Rd1 Bg7 h3";

// The outpost is named at one ply only. The analysis walks the game from its end, so of two
// arrivals on the same square the later one carries the comment.
TEST(Outposts, AKnightOnAnOutpostIsCommentedOnceWhileItStays) {
    struct Case {
        const char* name;
        const char* moves;
        int commentedPly;
    };
    for (const Case& c :
         {Case{"stays", kSveshnikov, 14}, Case{"comes back", kSveshnikovReturn, 28}}) {
        SCOPED_TRACE(c.name);
        AnalysedGame game(c.moves);
        ASSERT_TRUE(CommentWithAnAgreeingEngine(game));
        const std::string text(game.TextAfter(c.commentedPly).GetStr());
        EXPECT_NE(text.find("outpost on d5"), std::string::npos) << text;
        for (int ply = 0; ply < game.cursor.GetLineLength(); ++ply)
            if (ply != c.commentedPly)
                EXPECT_EQ(std::string(game.TextAfter(ply).GetStr()).find("outpost"),
                          std::string::npos)
                    << "ply " << ply;
    }
}

// The game's last move reaches an outpost and has no reply. The line once went on with
// 8...Nxd5, which the user deleted (its slot behind the last move still holds that move); the
// knight's square is no reply's target and the outpost is named.
TEST(Outposts, AnOutpostAtTheLastMoveIsNamedWhateverFollowedItOnce) {
    AnalysedGame game("e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e5 Ndb5 a6 Na3 b5 Nd5 Nxd5", 2);
    game.cursor.GotoPly(15);
    ASSERT_EQ(game.cursor.DeleteRemainingMoves(), 0);
    game.cursor.GotoStart();
    ASSERT_EQ(game.cursor.GetLineLength(), 15);
    ASSERT_TRUE(CommentWithAnAgreeingEngine(game));
    const std::string text(game.TextAfter(14).GetStr());
    EXPECT_NE(text.find("outpost on d5"), std::string::npos) << text;
}

TEST(Outposts, AKnightTakenOnItsSquareSoonIsNoOutpost) {
    AnalysedGame game("e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e5 Ndb5 a6 Na3 b5 Nd5 Nxd5 exd5");
    ASSERT_TRUE(CommentWithAnAgreeingEngine(game));
    EXPECT_EQ(std::string(game.TextAfter(14).GetStr()).find("outpost"), std::string::npos);
}

// Black's knight reaches d4 at ply 15, where no white pawn can ever drive it away, and stays:
// the mirror of the Sveshnikov line above, after a waiting move of White's.
constexpr const char* kMirroredSveshnikov =
    "h3 e5 c4 Nf6 d3 d5 cxd5 Nxd5 Nf3 Nc6 e4 Ndb4 a3 Na6 b4 Nd4 Be2 Bd6 O-O O-O Bb2 c6";

// Near the game's end an outpost is named only for the side the result favours: the winner,
// or White when no side won.
TEST(Outposts, NearTheEndOnlyTheFavouredSidesOutpostIsNamed) {
    struct Case {
        const char* name;
        const char* moves;
        int ply;
        int result;
        bool named;
        const char* text;
    };
    for (const Case& c :
         {Case{"White wins, White's knight", kSveshnikov, 14, 2, true, "outpost on d5"},
          Case{"Black wins, White's knight", kSveshnikov, 14, 0, false, "outpost on d5"},
          Case{"a draw, White's knight", kSveshnikov, 14, 1, true, "outpost on d5"},
          Case{"Black wins, Black's knight", kMirroredSveshnikov, 15, 0, true, "outpost on d4"},
          Case{"White wins, Black's knight", kMirroredSveshnikov, 15, 2, false, "outpost on d4"},
          Case{"a draw, Black's knight", kMirroredSveshnikov, 15, 1, false, "outpost on d4"},
          Case{"no result, Black's knight", kMirroredSveshnikov, 15, 3, false, "outpost on d4"}}) {
        SCOPED_TRACE(c.name);
        AnalysedGame game(c.moves, c.result);
        ASSERT_TRUE(CommentWithAnAgreeingEngine(game));
        const std::string text(game.TextAfter(c.ply).GetStr());
        EXPECT_EQ(text.find(std::string("found an ") + c.text) != std::string::npos, c.named)
            << text;
    }
}

// The position tutor's comments in a run: one with a detail gets it after a colon (11...b5
// leaves the pawn to axb5), one without stands alone.
TEST(TutorComments, ADetailFollowsAColonAndACommentWithoutOneEndsInItsText) {
    AnalysedGame game(kSveshnikov);
    ASSERT_TRUE(CommentWithAnAgreeingEngine(game));
    const std::string detailed(game.TextAfter(11).GetStr());
    EXPECT_NE(detailed.find(": axb5"), std::string::npos) << detailed;
    const std::string plain(game.TextAfter(12).GetStr());
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(plain.find(':'), std::string::npos) << plain;
    for (int ply = 0; ply < game.cursor.GetLineLength(); ++ply) {
        const std::string text(game.TextAfter(ply).GetStr());
        EXPECT_NE(text.back(), ' ') << "ply " << ply << ": " << text;
    }
}

// The supporters filed for threats at the ply by White's pawns.
int PawnSupports(const GameEventModel& model, int ply) {
    int count = 0;
    for (const auto& event : model.Events(0, 9))
        if (event->ply == ply && event->AsSupportsThreatEvent())
            ++count;
    return count;
}

TEST(RegisterThreat, AThreatFromGain51IsFiledWithItsSupporters) {
    // After 2.Nf3 White threatens Nxe5, which the pawn on d4 supports.
    AnalysedGame game("d4 e5 Nf3 Nc6");
    ScriptedEngine engine;
    GameAnnotator run(engine, game.cursor, CommentarySettings(), nullptr);
    game.cursor.GotoPly(3);
    std::unique_ptr<ChessPosition> from(game.cursor.position->AsChessPosition()->CloneChess());
    from->DoNullMove();
    EvaluatedVariation threat;
    MoveLine line;
    MoveParser parser;
    parser.ParseLine("Nxe5", *from, line);
    threat.moves.push_back(Move(line.At(0)));
    threat.score = Centipawns(120);
    const GameEventModel* model = run.GetEventModel();
    ASSERT_NE(model, nullptr);

    EXPECT_FALSE(run.RegisterThreat(2, *from, threat, 50));
    EXPECT_EQ(run.GetThreatCount(), 1) << "every threat is counted";
    EXPECT_EQ(model->MarkAt(2).flags & PlyMark::kThreat, 0);
    EXPECT_EQ(PawnSupports(*model, 2), 0);

    EXPECT_TRUE(run.RegisterThreat(2, *from, threat, 51));
    EXPECT_EQ(run.GetThreatCount(), 2);
    EXPECT_EQ(model->MarkAt(2).flags & PlyMark::kThreat, PlyMark::kThreat);
    EXPECT_EQ(model->MarkAt(2).target, SquareAt("e5"));
    EXPECT_EQ(model->MarkAt(2).threatNumber, 2);
    EXPECT_EQ(PawnSupports(*model, 2), 1);
}

TEST(ThreatSquareList, ClearRestoresEmptyEntriesAndAFullListTakesNoMore) {
    ThreatSquareList list;
    for (int i = 0; i < ThreatSquareList::kCapacity; ++i)
        EXPECT_TRUE(list.Add(6, i));
    EXPECT_FALSE(list.Add(6, 0));
    EXPECT_FALSE(ThreatSquareList().Add(6, 64)) << "no square past h8";
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.At(5).value, 0);
    EXPECT_FALSE(list.At(5).square.IsSet());
    EXPECT_EQ(SquareByte().value, 255);
}

struct EventCase {
    const char* name;
    int symbol;
    std::vector<int> values;
    const char* expected;
};

class VerbalPhraseTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(VerbalPhraseTest, FillsTheValuesInTheCommentsOrder) {
    const EventCase& c = GetParam();
    EXPECT_EQ(std::string(CommentaryPhrases::SayEvent(c.symbol, c.values).GetStr()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, VerbalPhraseTest,
    ::testing::Values(
        EventCase{"SideOfAnAttack", 202, {1}, "Black is attacking"},
        EventCase{"FileThenSide", 204, {3, 0}, "White makes use of the open d file"},
        EventCase{"SquareOfAPawn", 208, {SquareAt("e5")}, "The pawn on e5 comes under pressure"},
        EventCase{"SideThenSquare", 214, {1, SquareAt("d5")}, "Black prepares the advance to d5"},
        EventCase{"MissingValuesStayEmpty", 206, {}, "The passed pawn on  starts to run"},
        EventCase{"UnknownSymbolSaysNothing", 999, {1}, ""},
        EventCase{"TheFirstInitiativeNamesItsSide", 199, {0}, "White has the initiative"},
        EventCase{"TheLastAttackNamesItsSide", 203, {1}, "Black has a winning attack"},
        EventCase{"TheAFile", 204, {0, 1}, "Black makes use of the open a file"},
        EventCase{"TheHFileStrongly", 205, {7, 1}, "Black makes strong use of the open h file"},
        EventCase{"NoFileBeyondTheHFile", 204, {8, 0}, "White makes use of the open  file"},
        EventCase{"NoFileBeforeTheAFile", 204, {-1, 0}, "White makes use of the open  file"},
        EventCase{"TheFirstSquare", 208, {0}, "The pawn on a1 comes under pressure"},
        EventCase{"TheLastSquare", 208, {63}, "The pawn on h8 comes under pressure"},
        EventCase{"NoSquareBeyondTheBoard", 208, {64}, "The pawn on  comes under pressure"},
        EventCase{"NoSquareBeforeTheBoard", 208, {-1}, "The pawn on  comes under pressure"},
        EventCase{"ARouteWithoutAPiece", 215, {0, SquareAt("f5")}, "The  heads for f5"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// A mate in up to four moves is counted; from five on it follows soon.
TEST(MatePhrase, AMateInFourIsCountedAndFromFiveOnItFollowsSoon) {
    for (const auto& [moves, text] : std::vector<std::pair<int, std::string>>{
             {1, "Mate follows in 1"}, {4, "Mate follows in 4"}, {5, "Mate follows soon"}}) {
        CommentaryPhrases phrases;
        phrases.SayMate(moves);
        EXPECT_EQ(std::string(phrases.GetText().GetStr()), text) << moves;
    }
}

// ---- reference games ----

ReferenceGameInfo Info(int number, int branch, int whiteElo, int blackElo, int year,
                       const char* white = "", const char* black = "") {
    ReferenceGameInfo info;
    info.number = number;
    info.branchPly = branch;
    info.whiteElo = whiteElo;
    info.blackElo = blackElo;
    info.date = year * 512;
    info.white = SString(white);
    info.black = SString(black);
    return info;
}

struct PickCase {
    const char* name;
    ReferencePick rule;
    std::vector<ReferenceGameInfo> games;
    int limit;
    int expected;
};

void PrintTo(const PickCase& c, std::ostream* out) {
    *out << c.name;
}

class PickReferenceGameTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickReferenceGameTest, PicksByItsRule) {
    const PickCase& c = GetParam();
    EXPECT_EQ(PickReferenceGame(c.rule, c.games, c.limit, 20, SString("Lee"), SString("Kim")),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PickReferenceGameTest,
    ::testing::Values(
        PickCase{"FirstSkipsGamesThatFollowTheWholeLine",
                 ReferencePick::First,
                 {Info(1, 20, 0, 0, 0), Info(2, 8, 0, 0, 0)},
                 10,
                 1},
        PickCase{"FirstLooksOnlyWithinTheLimit",
                 ReferencePick::First,
                 {Info(1, 20, 0, 0, 0), Info(2, 8, 0, 0, 0)},
                 1,
                 -1},
        PickCase{"BestRatedCountsAMissingRatingAs2000",
                 ReferencePick::BestRated,
                 {Info(1, 8, 2100, 1800, 0), Info(2, 8, 0, 2050, 0), Info(3, 8, 2100, 1800, 0)},
                 15,
                 1},
        PickCase{"BestRatedNeverPicksANumberBelowOne",
                 ReferencePick::BestRated,
                 {Info(0, 8, 2800, 2800, 0), Info(4, 8, 1500, 1500, 0)},
                 15,
                 1},
        PickCase{"BestRatedCountsAMissingBlackRatingAs2000",
                 ReferencePick::BestRated,
                 {Info(1, 8, 2100, 1800, 0), Info(2, 8, 2050, 0, 0), Info(3, 8, 2100, 1800, 0)},
                 15,
                 1},
        PickCase{"BestRatedPicksNumberOne",
                 ReferencePick::BestRated,
                 {Info(4, 8, 1500, 1500, 0), Info(1, 8, 2800, 2800, 0)},
                 15,
                 1},
        PickCase{"SamePlayerAsTheAnalysedGamesWhite",
                 ReferencePick::SamePlayer,
                 {Info(1, 8, 0, 0, 1990, "Ann", "Bob"), Info(2, 8, 0, 0, 1995, "Lee", "Bob")},
                 15,
                 1},
        PickCase{"BestRatedKeepsTheFirstWhenItIsBest",
                 ReferencePick::BestRated,
                 {Info(1, 8, 2600, 2600, 0), Info(2, 8, 2100, 2100, 0)},
                 15,
                 0},
        PickCase{"MostRecentByYearFirstOfEquals",
                 ReferencePick::MostRecent,
                 {Info(1, 8, 0, 0, 1990), Info(2, 8, 0, 0, 2004), Info(3, 8, 0, 0, 2004)},
                 15,
                 1},
        PickCase{"NoDatesNoMostRecent",
                 ReferencePick::MostRecent,
                 {Info(1, 8, 0, 0, 0), Info(2, 8, 0, 0, 0)},
                 15,
                 -1},
        PickCase{"SamePlayerInAnyPairing",
                 ReferencePick::SamePlayer,
                 {Info(1, 8, 0, 0, 2010, "Ann", "Bob"), Info(2, 8, 0, 0, 1999, "Kim", "Ann"),
                  Info(3, 8, 0, 0, 2001, "Bob", "Lee")},
                 15,
                 2},
        PickCase{"SamePlayerWithoutADateIsNotPicked",
                 ReferencePick::SamePlayer,
                 {Info(1, 8, 0, 0, 0, "Lee", "Bob")},
                 15,
                 -1}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// A player without a name is nobody's namesake: an analysed game without names finds no game of
// unnamed players, its named Black finds the game of the same name.
TEST(ReferencePicks, SamePlayerNeverMatchesAMissingName) {
    const std::vector<ReferenceGameInfo> games{Info(1, 8, 0, 0, 2010, "", "Bob"),
                                               Info(2, 8, 0, 0, 2011, "Ann", "")};
    EXPECT_EQ(PickReferenceGame(ReferencePick::SamePlayer, games, 15, 20, SString(), SString()),
              -1);
    EXPECT_EQ(
        PickReferenceGame(ReferencePick::SamePlayer, games, 15, 20, SString(), SString("Bob")), 0);
}

constexpr const char* kAnalysedFrench = "e4 e6 d4 d5 Nc3 Nf6 Bg5 Be7 e5 Nfd7";

TEST(ReferenceGames, TheFirstBranchingGameIsMergedItsBranchMarkedAndTheLoopStopsThere) {
    AnalysedGame game(kAnalysedFrench);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    ScriptedDatabase database;
    database.File(1, "e4 e6 d4 d5 Nc3 Nf6 Bg5 dxe4 Nxe4", 4); // leaves the game at ply 7
    database.File(2, "e4 e6 d4 d5 Nc3 Nf6 Bg5 Bb4 e5", 4);    // at ply 7 as well
    database.File(3, "e4 e6 d4 d5 Nc3 Bb4 e5", 4);            // at ply 5
    GameAnnotator run(engine, game.cursor, CommentarySettings(false), nullptr);
    run.SetReferenceDatabase(&database);
    ASSERT_TRUE(run.Run(2 * 999));
    EXPECT_EQ(run.GetReferenceBound(), 7);
    // Both games that leave at ply 7 become variations of the game's Be7.
    EXPECT_EQ(game.Variations(7), 2);
    game.cursor.GotoStart();
    EXPECT_EQ(game.Node(7).annotations ? game.Node(7).annotations->GetSymbols() : 0, 146 << 8);
    // The loop ends with the novelty: the moves the reference games share are not analysed.
    EXPECT_NE(run.GetEvaluations().GetEntry(7).kind, -1);
    EXPECT_EQ(run.GetEvaluations().GetEntry(6).kind, -1);
}

TEST(ReferenceGames, NoGameFoundLeavesTheLoopToGoDownToTheStart) {
    AnalysedGame game(kAnalysedFrench);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    ScriptedDatabase database;
    database.File(1, "d4 d5 c4 e6", 2);
    GameAnnotator run(engine, game.cursor, CommentarySettings(false), nullptr);
    run.SetReferenceDatabase(&database);
    ASSERT_TRUE(run.Run(2 * 999));
    EXPECT_EQ(run.GetReferenceBound(), 0);
    EXPECT_NE(run.GetEvaluations().GetEntry(0).kind, -1);
}

// The game leaving at ply 9 is the first pick; the best rated game is merged as well when it
// leaves within five plies of it.
TEST(ReferenceGames, TheBestRatedGameIsMergedWhenItBranchesWithinFivePliesOfTheFirst) {
    struct Case {
        const char* name;
        const char* moves;
        int branch;
        int merged;
    };
    for (const Case& c : {Case{"five plies", "e4 e6 d4 d5 exd5 exd5", 4, 1},
                          Case{"six plies", "e4 e6 d4 c5 dxc5", 3, 0}}) {
        SCOPED_TRACE(c.name);
        AnalysedGame game(kAnalysedFrench);
        ScriptedEngine engine;
        game.AgreeEverywhere(engine);
        ScriptedDatabase database;
        database.File(1, "e4 e6 d4 d5 Nc3 Nf6 Bg5 Be7 e5 Ne4", 3);
        database.File(2, c.moves, 3);
        database.headers[2].record.InitGame();
        database.headers[2].SetWhiteElo(2700);
        database.headers[2].SetBlackElo(2700);
        GameAnnotator run(engine, game.cursor, CommentarySettings(false), nullptr);
        run.SetReferenceDatabase(&database);
        ASSERT_TRUE(run.Run(2 * 999));
        EXPECT_EQ(run.GetReferenceBound(), 9);
        EXPECT_EQ(game.Variations(9), 1);
        EXPECT_EQ(game.Variations(c.branch), c.merged);
    }
}

// ---- castling rights ----

// A move that gives up a castling right is commented after it, unless the opponent castles
// within the next 14 plies (its replies up to 13 plies later).
struct CastlingCase {
    const char* name;
    const char* moves;
    int commentedPly; // -1 none
    const char* text;
};

void PrintTo(const CastlingCase& c, std::ostream* out) {
    *out << c.name;
}

class CastlingRightsTest : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(CastlingRightsTest, AGivenUpRightIsCommentedAtItsMoveOnly) {
    const CastlingCase& c = GetParam();
    AnalysedGame game(c.moves);
    ASSERT_TRUE(CommentWithAnAgreeingEngine(game));
    for (int ply = 0; ply < game.cursor.GetLineLength(); ++ply) {
        const std::string text(game.TextAfter(ply).GetStr());
        if (ply == c.commentedPly)
            EXPECT_NE(text.find(c.text), std::string::npos) << "ply " << ply << ": " << text;
        else
            EXPECT_EQ(text.find("right to castle"), std::string::npos)
                << "ply " << ply << ": " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CastlingRightsTest,
    ::testing::Values(
        CastlingCase{"WhitesKingsRook", "e4 e5 Nf3 Nc6 Rg1 Nf6 Rh1 Bc5", 4,
                     "White gives up the right to castle short"},
        CastlingCase{"WhitesQueensRook", "d4 d5 Nc3 Nc6 Rb1 Nf6 Ra1 Bf5", 4,
                     "White gives up the right to castle long"},
        CastlingCase{"BlacksKingsRook", "e4 e5 Nf3 Nf6 d3 Rg8 c3 Rh8", 5,
                     "Black gives up the right to castle short"},
        CastlingCase{"BlacksQueensRook", "e4 e5 Nf3 Nc6 d3 Rb8 c3 Ra8", 5,
                     "Black gives up the right to castle long"},
        CastlingCase{"AKingMoveSaysNothing", "e4 e5 Ke2 Nc6 Ke1 Nf6", -1, ""},
        // Black castles short 13 plies after White's rook move, then 15 plies after it.
        CastlingCase{"TheOpponentCastlesShortWithin13Plies",
                     "e4 e5 Nf3 Nf6 Rg1 Be7 Rh1 a6 a3 a5 a4 h6 h3 h5 h4 b6 b3 O-O", -1, ""},
        CastlingCase{"TheOpponentCastlesShort15PliesLater",
                     "e4 e5 Nf3 Nf6 Rg1 Be7 Rh1 a6 a3 a5 a4 h6 h3 h5 h4 b6 b3 b5 c3 O-O", 4,
                     "White gives up the right to castle short"},
        CastlingCase{"TheOpponentCastlesLong", "d4 Nf6 Nc3 Rg8 Bf4 a6 Qd2 a5 O-O-O", -1, ""},
        CastlingCase{"TheOpponentDoesNotCastle", "d4 Nf6 Nc3 Rg8 Bf4 a6 Qd2 a5 a3 a4", 3,
                     "Black gives up the right to castle short"}),
    [](const ::testing::TestParamInfo<CastlingCase>& info) {
        return std::string(info.param.name);
    });

// After 3...Nf6 the tutor notes the threat on e4 at Black's move; a rook move that gives up a
// castling right then says only that, a developing move leaves the note.
TEST(CastlingRights, TheCommentLeavesThePositionsOtherCommentsOut) {
    struct Case {
        const char* moves;
        bool castlingComment;
    };
    for (const Case& c : {Case{"e4 e5 Nf3 Nf6 Rg1 Nc6 Rh1 Bc5", true},
                          Case{"e4 e5 Nf3 Nf6 Nc3 Nc6 Bc4 Bc5", false}}) {
        SCOPED_TRACE(c.moves);
        AnalysedGame game(c.moves);
        ASSERT_TRUE(CommentWithAnAgreeingEngine(game));
        const std::string rights(game.TextAfter(4).GetStr());
        const std::string before(game.TextAfter(3).GetStr());
        EXPECT_EQ(rights.find("White gives up the right to castle short") != std::string::npos,
                  c.castlingComment)
            << rights;
        EXPECT_EQ(before.find("xe4") == std::string::npos, c.castlingComment) << before;
    }
}

} // namespace
