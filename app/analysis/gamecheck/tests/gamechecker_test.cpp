// The engine game check with scripted engine lines: the legality walk, the rules of a
// significant drop and of the mistake symbols, the stored time, the total, and the start list.
#include "app/analysis/gamecheck/gamechecker.h"

#include "app/analysis/gamecheck/gamecheckengine.h"
#include "app/chess/gamebody.h"
#include "app/chess/gamecursor.h"
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/evaluatedvariationvector.h"

#include "app/analysis/gamecheck/tests/gamechecktesthelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ChessEngine64::EvaluatedVariationVector;

using gamechecktest::kCommentKey;

// Squares count up the files: file times 8 plus rank, both from 0, so a1 is 0, e2 is 4 * 8 + 1 =
// 33 and h8 is 63. Only two characters are read, so the pointer may stand in the middle of a
// move's text.
int Sq(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

// "e2e4" becomes the squares 33 and 35. The text needs four characters, and further ones, such as
// a promotion letter, are not read.
Move MoveOf(const char* text) {
    return Move(Sq(text), Sq(text + 2), 0);
}

// A game from the start whose main line holds the moves as written (no legality test).
std::unique_ptr<RZGame> GameOf(std::initializer_list<const char*> moves) {
    std::vector<Move> list;
    for (const char* m : moves)
        list.push_back(MoveOf(m));
    std::unique_ptr<Position> start(CreatePosition(0));
    auto game = std::make_unique<RZGame>();
    game->body = GameBody(*start, list);
    return game;
}

// A scripted engine line of a single move. The score speaks for the side to move, as the checker
// expects from an engine, and must fit 16 bits.
EvaluatedVariation Line(const char* move, int centipawns) {
    EvaluatedVariation line;
    line.moves.push_back(MoveOf(move));
    line.score.kind = 0;
    line.score.value = static_cast<std::int16_t>(centipawns);
    return line;
}

// Answers scripted lines by the cursor's ply and the number of lines asked for.
class ScriptedEngine : public GameCheckEngine {
public:
    // The cursor is read only for its ply, so the position on the board does not matter: a game's
    // move and a variation's move at the same ply get the same answer.
    void Analyse(GameCursor& cursor, int count, int hundredths,
                 EvaluatedVariationVector& lines) override {
        // Noted before the lookup, so a search without a scripted answer is recorded too and
        // front() is the check's very first search.
        times.push_back(hundredths);
        lines.Tidy();
        // The count must match exactly: lines stored under {0, 2} do not answer a request for
        // three lines at ply 0. A pair that is not in the script adds nothing to lines.
        const auto found = script.find({cursor.GetPly(), count});
        if (found != script.end())
            for (const EvaluatedVariation& line : found->second)
                lines.Add(line);
    }
    // Finds no tactic, so in these tests a tactic verdict has to come from exchangeGain.
    void SearchTactics(GameCursor&, EvaluatedVariationVector& lines) override { lines.Tidy(); }
    // The same gain for whichever ply is asked. The default 0 lies below the 80 that LoneBest
    // tests as the limit of a good move.
    int ExchangeGain(GameCursor&, int) override { return exchangeGain; }
    int GetSearchDepth() const override { return 10; }
    // Never cancelled, which is why the tests expect Run to return false.
    bool IsCancelled() const override { return false; }

    // Keyed by ply and number of lines. Ply 0 is the position before the first move, so the answer
    // under ply 2 describes the board after Black's first move.
    std::map<std::pair<int, int>, std::vector<EvaluatedVariation>> script;
    std::vector<int> times;
    int exchangeGain = 0;
};

class GameCheckTest : public ::testing::Test {
protected:
    // The expected comments hold moves such as Nf3, so the piece letters must be English before a
    // check writes any text.
    void SetUp() override { GetNotationLetters().SetEnglish(); }
};

TEST_F(GameCheckTest, AnIllegalSecondMoveIsMarkedAndEndsTheWalk) {
    // After 1.e4 the square e2 is empty and Black is to move, so the repeated e2e4 cannot be
    // played.
    auto game = GameOf({"e2e4", "e2e4", "d2d4"});
    GameCursor cursor(game.get());
    GameChecker checker(&cursor, Link());
    GameCheckScore score;
    EXPECT_FALSE(checker.CheckLegality(cursor, false, score));
    // The illegal move counts in illegal and not in checked. The third move is in neither, as the
    // walk has ended.
    EXPECT_EQ(score.checked, 1);
    EXPECT_EQ(score.illegal, 1);
    MoveAnnoBlock* marks = cursor.GetMove(1).annotations;
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->GetCriticalPosition(), GameChecker::kIllegalMark);
    // Searched for inside the comment rather than compared, so the test does not depend on the
    // text around the message.
    EXPECT_NE(std::string(marks->GetText(kCommentKey).GetStr())
                  .find(GetMessageText(GameChecker::kMsgIllegalMove).GetStr()),
              std::string::npos);
    // The mark belongs to the illegal move alone: neither the legal move before it nor the
    // unvisited one after it gets annotations.
    EXPECT_EQ(cursor.GetMove(0).annotations, nullptr);
    EXPECT_EQ(cursor.GetMove(2).annotations, nullptr);
}

TEST_F(GameCheckTest, ASilentWalkCountsWithoutMarking) {
    // The knight on b8 cannot reach b3, so the fourth move fails after three legal ones.
    auto game = GameOf({"e2e4", "e7e5", "g1f3", "b8b3"});
    GameCursor cursor(game.get());
    GameChecker checker(&cursor, Link());
    GameCheckScore score;
    // With true as the second argument the result and the counters are the same as in a marking
    // walk, but the move is left without annotations.
    EXPECT_FALSE(checker.CheckLegality(cursor, true, score));
    EXPECT_EQ(score.checked, 3);
    EXPECT_EQ(score.illegal, 1);
    EXPECT_EQ(cursor.GetMove(3).annotations, nullptr);

    // The same three legal moves without the bad one: the walk reaches the end, returns true and
    // counts them all.
    auto legal = GameOf({"e2e4", "e7e5", "g1f3"});
    GameCursor legalCursor(legal.get());
    GameChecker legalChecker(&legalCursor, Link());
    GameCheckScore clean;
    EXPECT_TRUE(legalChecker.CheckLegality(legalCursor, false, clean));
    EXPECT_EQ(clean.checked, 3);
    EXPECT_EQ(clean.illegal, 0);
}

// One drop from the best score to the played move's, in centipawns, with the two answers expected
// for it. A symbol of 0 means none.
struct DropCase {
    const char* name;
    int drop;
    int best;
    bool significant;
    int symbol;
};

class MistakeRules : public ::testing::TestWithParam<DropCase> {};

TEST_P(MistakeRules, SignificanceAndSymbol) {
    // The two rules are checked apart because neither implies the other: 121 from 400 is
    // significant without a symbol, while 90 from 0 has a symbol without being significant.
    EXPECT_EQ(GameChecker::IsSignificantDrop(GetParam().drop, GetParam().best),
              GetParam().significant);
    EXPECT_EQ(GameChecker::MistakeSymbol(GetParam().drop, GetParam().best), GetParam().symbol);
}

// The cases stand on both sides of the limits. From a best of 400, a drop of 120 is not
// significant and 121 is; from 150, 120 already is. A drop of 301 is a blunder from 299 but just a
// mistake from 300.
INSTANTIATE_TEST_SUITE_P(
    Drops, MistakeRules,
    ::testing::Values(
        DropCase{"HundredBelowFourHundred", 100, 400, false, 0},
        DropCase{"HundredTwentyOneBelowFourHundred", 121, 400, true, 0},
        DropCase{"HundredTwentyBelowFourHundredIsNone", 120, 400, false, 0},
        DropCase{"MinusHundredTwentyBelowMinusFourHundredIsNone", -120, -400, false, 0},
        DropCase{"NinetyIsNoDrop", 90, 0, false, 6}, DropCase{"EightyHasNoSymbol", 80, 0, false, 0},
        DropCase{"DubiousUnlessClearlyDecided", 120, 150, true, 0},
        DropCase{"MistakeFrom151", 151, 0, true, 2}, DropCase{"BlunderFrom301", 301, 299, true, 4},
        DropCase{"NoBlunderWhenDecided", 301, 300, true, 2}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// Both times are in seconds: what the user types and what the options keep.
struct TimeCase {
    const char* name;
    int entered;
    int stored;
};

class StoredTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(StoredTime, IsTheEnteredTimeOverOnePointThreeWithinBounds) {
    GameCheckOptions options;
    options.SetEnteredTime(GetParam().entered);
    EXPECT_EQ(options.timePerMove, GetParam().stored);
}

// 13 / 1.3 is exactly 10, and 20 / 1.3 = 15.38 rounds to 15. Entered 3 rounds to 2 and is raised
// to the minimum 3; 5000 rounds to 3846 and is cut to 3600.
INSTANTIATE_TEST_SUITE_P(Seconds, StoredTime,
                         ::testing::Values(TimeCase{"Thirteen", 13, 10}, TimeCase{"Three", 3, 3},
                                           TimeCase{"Four", 4, 3}, TimeCase{"Twenty", 20, 15},
                                           TimeCase{"AboveTheMaximum", 5000, 3600}),
                         [](const ::testing::TestParamInfo<TimeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GameCheckTest, TheTotalWeighsEachVerdict) {
    GameCheckScore score;
    score.good3 = 1;
    score.good2a = 1;
    score.good2b = 1;
    score.bonus8 = 1;
    score.good4 = 1;
    score.startMissed = 1;
    score.lost = 1;
    score.missed1 = 1;
    score.tactic1 = 1;
    // With these counters at 1 the bracket is 6, so the total is 3 + 12 + 2 = 17. The counters
    // checked and illegal carry no points and stay out of the test.
    EXPECT_EQ(score.Total(), 3 + 2 * (1 + 1 + 4 + 2 - 1 - 1) + 1 + 1);
    score.Clear();
    EXPECT_EQ(score.Total(), 0);
}

// The engine's four lines for the start position and how many good first moves the check should
// count as missed.
struct StartCase {
    const char* name;
    std::vector<EvaluatedVariation> lines;
    int missed;
};

// Built on GameCheckTest for its English letters, which the listed moves are compared in.
class StartList : public GameCheckTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartList, NamesTheGoodFirstMovesTheGameMissed) {
    // 1.a3 is absent from the engine's lines in the first two cases, so there the game has missed
    // whatever good moves exist.
    auto game = GameOf({"a2a3", "e7e5"});
    GameCursor cursor(game.get());
    ScriptedEngine engine;
    // The start list is asked for with four lines at ply 0. Nothing else is scripted, so the later
    // searches of the check come back empty.
    engine.script[{0, 4}] = GetParam().lines;
    GameChecker checker(&cursor, Link());
    GameCheckOptions options;
    GameCheckScore score;
    EXPECT_FALSE(checker.Run(engine, cursor, options, score));
    EXPECT_EQ(engine.times.front(), 480); // 1.6 x 3 s
    EXPECT_EQ(score.startMissed, GetParam().missed);
    const MoveAnnoBlock* first = game->body.mainLine.At(0).annotations;
    // A first move without annotations counts as an empty comment, in which the list's message is
    // not found.
    const std::string comment = first ? first->GetText(kCommentKey).GetStr() : "";
    EXPECT_EQ(comment.find(GetMessageText(GameChecker::kMsgStartList).GetStr()) !=
                  std::string::npos,
              GetParam().missed > 0);
    // The moves stand in the engine's order and in English notation.
    if (GetParam().missed == 3)
        EXPECT_NE(comment.find(": e4,d4,Nf3, -2P"), std::string::npos) << comment;
}

// With 30, 25 and -40 the third move falls 70 behind the best, leaving two good moves and no list.
// With 30, 25 and 20 three are close together and are listed. In the last case four moves are
// close, but the game's a3 is the engine's second, so nothing was missed.
INSTANTIATE_TEST_SUITE_P(
    Lines, StartList,
    ::testing::Values(
        StartCase{"TwoGoodMovesGiveNoList",
                  {Line("e2e4", 30), Line("d2d4", 25), Line("g1f3", -40), Line("c2c4", -60)},
                  0},
        StartCase{"ThreeGoodMovesAreListed",
                  {Line("e2e4", 30), Line("d2d4", 25), Line("g1f3", 20), Line("c2c4", -60)},
                  3},
        StartCase{"TheGamesMoveAmongTheBestTwo",
                  {Line("e2e4", 30), Line("a2a3", 25), Line("g1f3", 20), Line("d2d4", 15)},
                  0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(GameCheckTest, ABlunderIsMarkedAndTheBestOfSeveralGoodMovesScoresThree) {
    auto game = GameOf({"e2e4", "e7e5"});
    GameCursor cursor(game.get());
    ScriptedEngine engine;
    // White's 400 here means -400 for Black after 1...e5. Black's best before the move was 0 with
    // d5, so the drop is 400, beyond the 301 from which a blunder is expected.
    engine.script[{2, 2}] = {Line("g1f3", 400)};                  // after 1...e5
    engine.script[{1, 2}] = {Line("d7d5", 0), Line("c7c5", -10)}; // before 1...e5
    engine.script[{0, 2}] = {Line("e2e4", 30), Line("d2d4", 25)}; // before 1.e4
    // The second look at 1.e4 asks for three lines. The gap of 5 to d4 makes e4 the best of
    // several good moves rather than a lone best one.
    engine.script[{0, 3}] = {Line("e2e4", 30), Line("d2d4", 25), Line("g1f3", -50)};
    GameChecker checker(&cursor, Link());
    GameCheckOptions options;
    GameCheckScore score;
    EXPECT_FALSE(checker.Run(engine, cursor, options, score));

    const MoveNode& blunder = game->body.mainLine.At(1);
    ASSERT_NE(blunder.annotations, nullptr);
    std::int32_t symbols = 0;
    blunder.GetSymbols(symbols);
    // Only the low byte is compared, as that is where the move's own symbol is expected.
    EXPECT_EQ(symbols & 0xFF, GameChecker::kSymbolBlunder);
    // The two lost points weigh double in the total, hence -4P. The move in brackets is the
    // engine's better one.
    EXPECT_EQ(std::string(blunder.annotations->GetText(kCommentKey).GetStr()), "-4P (d5)");
    EXPECT_EQ(score.lost, 2);

    const MoveNode& best = game->body.mainLine.At(0);
    ASSERT_NE(best.annotations, nullptr);
    const std::string verdict = best.annotations->GetText(kCommentKey).GetStr();
    // The message text stands in front, so just the last four characters are compared.
    EXPECT_EQ(verdict.substr(verdict.size() - 4), ", 3P");
    EXPECT_EQ(score.good3, 1);
    // One good3 gives 3 and two lost points take 4, so the total is -1.
    EXPECT_EQ(score.Total(), 3 - 4);
}

TEST_F(GameCheckTest, TheOptionsStoreTheEnteredTimeOrNothingWhenCancelled) {
    int offered = 0;
    // Stands in for the number question. On entry value holds the number offered, on return the
    // user's answer; returning true accepts it. The lambda refers to the local offered, so it must
    // not stay installed after this test.
    SetNumberAnswerer([&offered](const SString&, int& value, int minimum, int maximum) {
        offered = value;
        EXPECT_EQ(minimum, 3);
        EXPECT_EQ(maximum, 3600);
        value = 13;
        return true;
    });
    GameCheckOptions options;
    options.offerComments = false;
    ASSERT_TRUE(GameChecker::AskOptions(options));
    // The offered number is the default timePerMove, and the answer 13 is then stored as 13 / 1.3
    // = 10.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(options.timePerMove, 10);
    EXPECT_TRUE(options.withComments);

    // A refused question must leave the options alone: the 10 from the first answer is still there
    // afterwards.
    SetNumberAnswerer([](const SString&, int&, int, int) { return false; });
    EXPECT_FALSE(GameChecker::AskOptions(options));
    EXPECT_EQ(options.timePerMove, 10);
    // Takes the scripted answer out again, so it cannot reply to questions in later tests.
    SetNumberAnswerer(nullptr);
}

// A line of moves as written (no legality test), for a variation.
MoveLine LineOf(const std::vector<const char*>& moves) {
    // Unlike GameOf this sets no start position: the line is played from the position before the
    // move it is added to.
    MoveLine line;
    for (const char* m : moves)
        line.Append(MoveNode(MoveOf(m)));
    return line;
}

// In each case the variation's first move is legal and its second is not.
struct VariationCase {
    const char* name;
    int ply; // the main-line move the variation replaces
    std::vector<const char*> variation;
};

class IllegalVariation : public GameCheckTest,
                         public ::testing::WithParamInterface<VariationCase> {};

// The walk enters the variations of the main line: an illegal second move of one is marked there
// and makes the game illegal, while the main line is walked to its end.
TEST_P(IllegalVariation, IsMarkedAtItsMoveAndMakesTheGameIllegal) {
    auto game = GameOf({"e2e4", "e7e5", "g1f3"});
    // The variation hangs on the move it replaces. At ply 1 it therefore starts with Black's reply
    // to 1.e4, and its second move is White's.
    game->body.mainLine.At(GetParam().ply).AddVariation(LineOf(GetParam().variation));
    GameCursor cursor(game.get());
    GameChecker checker(&cursor, Link());
    GameCheckScore score;
    EXPECT_FALSE(checker.CheckLegality(cursor, false, score));
    EXPECT_EQ(score.illegal, 1);
    EXPECT_EQ(score.checked, 4) << "the main line's three moves and the variation's first";
    // The first variation of that move, taken from the game itself, since the marks are written
    // there.
    MoveLine& line = game->body.mainLine.At(GetParam().ply).variations->At(0);
    ASSERT_NE(line.At(1).annotations, nullptr);
    EXPECT_EQ(line.At(1).annotations->GetCriticalPosition(), GameChecker::kIllegalMark);
    EXPECT_EQ(line.At(0).annotations, nullptr);
}

// One case for each colour: the queen on d8 is blocked by its own pawn on d7, the queen on d1 by
// its own pawn on d2.
INSTANTIATE_TEST_SUITE_P(
    Variations, IllegalVariation,
    ::testing::Values(VariationCase{"AtWhitesMoveTheQueenPassesThePawn", 0, {"d2d4", "d8d1"}},
                      VariationCase{"AtBlacksMoveTheQueenPassesThePawn", 1, {"d7d5", "d1d5"}}),
    [](const ::testing::TestParamInfo<VariationCase>& info) {
        return std::string(info.param.name);
    });

// Answers the promotion request with a knight and counts the requests.
class PromotionAnswer : public LinkHdl {
public:
    // The link holds a pointer to this object, so the object must outlive the checker that calls
    // it.
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&PromotionAnswer::OnAsk)); }
    long OnAsk(void*) {
        ++asked;
        return kKnight;
    }
    // Used both as the answer and as the value expected in the move node afterwards.
    static constexpr long kKnight = 3;
    int asked = 0;
};

// Of a game's nine moves only the pawn that reaches a8 without its piece asks which piece it
// becomes, once; the answer is kept in the game.
TEST_F(GameCheckTest, OnlyAPromotionWithoutItsPieceAsksForThePiece) {
    // White's a-pawn captures on b5, a6, b7 and finally a8, so the ninth move, index 8, is the
    // promotion.
    auto game = GameOf({"a2a4", "b7b5", "a4b5", "a7a6", "b5a6", "c8b7", "a6b7", "b8c6", "b7a8"});
    // As a move read from a text without its piece: no promotion mark, no piece.
    MoveNode& promotion = game->body.mainLine.At(8);
    // Clears just the promotion bit and keeps the move's other flags.
    promotion.special = static_cast<std::uint8_t>(promotion.special & ~MoveFlag::kPromotion);
    promotion.promotion = 0;
    GameCursor cursor(game.get());
    PromotionAnswer answer;
    GameChecker checker(&cursor, answer.MakeLink());
    GameCheckScore score;
    EXPECT_TRUE(checker.CheckLegality(cursor, false, score));
    EXPECT_EQ(score.checked, 9);
    EXPECT_EQ(answer.asked, 1);
    // Read from the game rather than from the cursor, to show that the answer was written back.
    EXPECT_EQ(game->body.mainLine.At(8).promotion, PromotionAnswer::kKnight);
}

// The gain fed to the engine, whether texts are wanted, and the expected counters and points. One
// of good3 and tactic1 is 1 in each case, the other 0.
struct LoneBestCase {
    const char* name;
    int exchangeGain;
    bool withComments;
    int good3;
    int tactic1;
    const char* points;
};

class LoneBest : public GameCheckTest, public ::testing::WithParamInterface<LoneBestCase> {};

// The played 1.e4 is the engine's best by 30 over the next move: above a gain of 80 in the
// exchange it is a tactic (1P), up to it a good move (3P); the verdict's text only with comments.
TEST_P(LoneBest, ATacticFromAnExchangeGainOverEightyAndTheTextOnlyWithComments) {
    auto game = GameOf({"e2e4", "e7e5"});
    GameCursor cursor(game.get());
    ScriptedEngine engine;
    engine.exchangeGain = GetParam().exchangeGain;
    engine.script[{2, 2}] = {Line("g1f3", -30)};
    // The gap of 30 between e4 and d4 is the lone best move's lead. It is the same in every case,
    // so the verdict changes with exchangeGain alone.
    engine.script[{0, 2}] = {Line("e2e4", 30), Line("d2d4", 0)};
    engine.script[{0, 3}] = {Line("e2e4", 30), Line("d2d4", 0), Line("g1f3", -50)};
    GameChecker checker(&cursor, Link());
    GameCheckOptions options;
    options.withComments = GetParam().withComments;
    GameCheckScore score;
    EXPECT_FALSE(checker.Run(engine, cursor, options, score));
    EXPECT_EQ(score.good3, GetParam().good3);
    EXPECT_EQ(score.tactic1, GetParam().tactic1);
    const MoveAnnoBlock* marks = game->body.mainLine.At(0).annotations;
    // Annotations are expected even without comments, because the points are still written.
    ASSERT_NE(marks, nullptr);
    const std::string message = GetParam().good3
                                    ? GetMessageText(GameChecker::kMsgGoodThree).GetStr()
                                    : GetMessageText(GameChecker::kMsgTactic).GetStr();
    // With comments the text is the message, a comma and the points; without them it is the bare
    // points, such as 3P.
    const std::string expected =
        GetParam().withComments ? message + ", " + GetParam().points : GetParam().points;
    EXPECT_EQ(std::string(marks->GetText(kCommentKey).GetStr()), expected);
}

// 80 and 81 stand on either side of the limit, each run with and without comments.
INSTANTIATE_TEST_SUITE_P(
    Gains, LoneBest,
    ::testing::Values(LoneBestCase{"EightyIsAGoodMove", 80, false, 1, 0, "3P"},
                      LoneBestCase{"EightyOneIsATactic", 81, false, 0, 1, "1P"},
                      LoneBestCase{"EightyWithCommentsNamesTheVerdict", 80, true, 1, 0, "3P"},
                      LoneBestCase{"EightyOneWithCommentsNamesTheVerdict", 81, true, 0, 1, "1P"}),
    [](const ::testing::TestParamInfo<LoneBestCase>& info) {
        return std::string(info.param.name);
    });

// The engine check enters the game's variations too: a variation's first move is measured
// against the best line after the game's move there. Here 1...f6 stands beside the game's
// 1...e5; its best line is the one after 1...e5 (2.Nf3 at 4.00), from which the 4.00 after
// 1...f6 is a drop of 8.00: a mistake (the best stood above 2.99), two points lost.
TEST_F(GameCheckTest, AVariationsFirstMoveIsJudgedAgainstTheLineAfterTheGamesMove) {
    auto game = GameOf({"e2e4", "e7e5"});
    // Added at index 1, so 1...f6 is an alternative to 1...e5 and both are played after 1.e4.
    game->body.mainLine.At(1).AddVariation(LineOf({"f7f6"}));
    GameCursor cursor(game.get());
    ScriptedEngine engine;
    // Both 1...e5 and 1...f6 lead to ply 2, so this one entry answers the search after either of
    // them.
    engine.script[{2, 2}] = {Line("g1f3", 400)};
    engine.script[{1, 2}] = {Line("d7d5", 0), Line("c7c5", -10)};
    engine.script[{0, 2}] = {Line("e2e4", 30), Line("d2d4", 25)};
    GameChecker checker(&cursor, Link());
    GameCheckOptions options;
    GameCheckScore score;
    EXPECT_FALSE(checker.Run(engine, cursor, options, score));
    // Main-line move 1, its first variation, that variation's first move.
    const MoveNode& beside = game->body.mainLine.At(1).variations->At(0).At(0);
    ASSERT_NE(beside.annotations, nullptr);
    std::int32_t symbols = 0;
    beside.GetSymbols(symbols);
    EXPECT_EQ(symbols & 0xFF, GameChecker::kSymbolMistake);
    // Two lost points shown doubled, followed by the best move of the line it was measured
    // against, here White's Nf3 and not Black's d5.
    EXPECT_EQ(std::string(beside.annotations->GetText(kCommentKey).GetStr()), "-4P (Nf3)");
    EXPECT_EQ(score.lost, 4) << "two for the game's move and two for the variation's";
}

} // namespace
