// The automatic game analysis on an engine whose answers are scripted per position: the rules
// that judge a played move, rate the better line and the refuted alternatives, the time
// budget, the start ply, the book limit, the game's end, the medals and the cancel.
#include "app/analysis/analysisengine.h"
#include "app/analysis/gameannotator.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movelist.h"
#include "app/chess/moveparser.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// A position's key: its board and side to move.
std::string KeyOf(const Position& position) {
    const Board& board = position.GetBoard();
    std::string key(reinterpret_cast<const char*>(board.squares), 64);
    key += position.IsBlackToMove() ? 'b' : 'w';
    return key;
}

EvalScore Centipawns(int value) {
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(value);
    score.depth = 12;
    return score;
}

EvalScore MateIn(int n) {
    EvalScore score;
    score.kind = 1;
    score.value = static_cast<std::int16_t>(n);
    return score;
}

// An engine whose lines come from a script: per position a best move and a score from White's
// view; other positions answer their first legal move with 0. It counts its searches and can
// cancel the run at a given search.
class ScriptedEngine : public AnalysisEngine {
public:
    struct Answer {
        Move best;
        EvalScore score;
    };

    std::vector<EvaluatedVariation> Search(const Position& position, int value, bool depth,
                                           int lines, const Move* only) override {
        ++searches;
        asked.push_back(value);
        if (onSearch)
            onSearch(searches);
        if (stopped)
            return {};
        std::unique_ptr<Position> at(position.Clone());
        EvaluatedVariation line;
        if (only) {
            at->DoMove(*only);
            line.moves.push_back(*only);
        }
        const auto found = script.find(KeyOf(*at));
        if (found != script.end()) {
            line.moves.push_back(found->second.best);
            line.score = found->second.score;
        } else {
            std::unique_ptr<MoveList> legal(at->NewMoveList(true, true));
            if (legal && legal->GetCount() > 0)
                line.moves.push_back(Move(legal->At(0)));
            line.score = only && onlyScore.kind != -1 ? onlyScore : Centipawns(0);
        }
        if (line.moves.empty())
            return {};
        return {line};
    }
    void Stop() override { stopped = true; }
    int GetSearchDepth() const override { return 12; }
    SString GetName() const override { return SString("Scripted 1.0"); }
    bool IsBookPosition(const Position& position) override {
        return book.count(KeyOf(position)) != 0;
    }

    std::map<std::string, Answer> script;
    std::map<std::string, bool> book;
    EvalScore onlyScore; // the score of restricted searches off the script
    std::function<void(int)> onSearch;
    std::vector<int> asked;
    int searches = 0;
    bool stopped = false;
};

// A game of SAN moves from the start with a result and a cursor on it.
class AnalysedGame {
public:
    explicit AnalysedGame(const char* moves, int result = 3) : cursor(&game) {
        std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
        cursor.SetStartPosition(*start);
        MoveLine line;
        MoveParser parser;
        parser.ParseLine(moves, *start, line);
        game.body.mainLine.MoveFrom(line, 0);
        game.header.SetResult(result);
        cursor.GotoStart();
    }
    // The key of the position after the first plies of the game.
    std::string KeyAt(int ply) {
        cursor.GotoPly(ply);
        return KeyOf(*cursor.position);
    }
    // The game's move at the ply.
    Move MoveAt(int ply) {
        cursor.GotoStart();
        return Move(cursor.GetMove(ply));
    }
    // The engine agrees with every move of the game, with the scores given per ply (White's
    // view), 0 for plies past the list.
    void AgreeEverywhere(ScriptedEngine& engine, const std::vector<int>& scores = {}) {
        const int length = cursor.GetLineLength();
        for (int ply = 0; ply < length; ++ply) {
            const int score = ply < static_cast<int>(scores.size()) ? scores[ply] : 0;
            engine.script[KeyAt(ply)] = {MoveAt(ply), Centipawns(score)};
        }
    }
    MoveNode& Node(int ply) {
        cursor.GotoStart();
        return cursor.GetMove(ply);
    }
    int MoveSymbol(int ply) {
        cursor.GotoStart();
        return cursor.GetMoveSymbol(ply);
    }
    int Variations(int ply) {
        cursor.GotoStart();
        return std::max(0, cursor.GetVariationCount(ply));
    }
    SString TextAfter(int ply) {
        const MoveNode& node = Node(ply);
        return node.annotations ? node.annotations->GetText(7) : SString();
    }

    RZGame game;
    GameCursor cursor;
};

AnalysisParams QuietSettings() {
    AnalysisParams settings;
    settings.PlyDepth = 1;
    settings.Verbose = false;
    settings.Graphical = false;
    return settings;
}

constexpr const char* kItalian = "e4 e5 Nf3 Nc6 Bc4 Bc5 c3 Nf6 d4 exd4";

TEST(GameAnnotatorRun, APlayedBestMoveGetsNothing) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine, {20, 20, 25, 25, 30, 30, 30, 30, 35, 35});
    GameAnnotator run(engine, game.cursor, QuietSettings(), nullptr);
    EXPECT_TRUE(run.Run(2 * 999));
    for (int ply = 0; ply < 10; ++ply) {
        EXPECT_EQ(game.MoveSymbol(ply), 0) << "ply " << ply;
        EXPECT_EQ(game.Variations(ply), 0) << "ply " << ply;
    }
    EXPECT_EQ(game.game.header.GetExtraWord(), 0);
    // Every ply was evaluated, from White's view.
    EXPECT_EQ(run.GetEvaluations().GetEntry(4).ToScore(), 30);
}

// A blunder at ply 6 (White's c3 instead of the engine's d3): before it the engine sees the
// best score, after it the score for White the case gives.
struct JudgedCase {
    const char* name;
    int best;      // White's view before the move
    int after;     // White's view after the played move
    int threshold; // the settings' threshold
    bool judged;   // a variation with the better line is inserted
    int symbol;    // move symbol on the played move (0 none)
    bool tacticalBlunder;
};

void PrintTo(const JudgedCase& c, std::ostream* out) {
    *out << c.name;
}

class JudgedMoveTest : public ::testing::TestWithParam<JudgedCase> {};

TEST_P(JudgedMoveTest, JudgesTheLossAgainstTheBestLine) {
    const JudgedCase& c = GetParam();
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine, {c.best, c.best, c.best, c.best, c.best, c.best, c.best, c.after,
                                  c.after, c.after});
    // The engine prefers d3 to the played c3.
    const std::string before = game.KeyAt(6);
    std::unique_ptr<Position> position(game.cursor.position->Clone());
    MoveLine better;
    MoveParser parser;
    parser.ParseLine("d3", *position, better);
    engine.script[before] = {Move(better.At(0)), Centipawns(c.best)};
    AnalysisParams settings = QuietSettings();
    settings.Threshold = static_cast<std::uint16_t>(c.threshold);
    GameAnnotator run(engine, game.cursor, settings, nullptr);
    ASSERT_TRUE(run.Run(2 * 999));
    EXPECT_EQ(game.Variations(6), c.judged ? 1 : 0);
    EXPECT_EQ(game.MoveSymbol(6), c.symbol);
    EXPECT_EQ((game.game.header.GetExtraWord() & kMedalTacticalBlunder) != 0, c.tacticalBlunder);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, JudgedMoveTest,
    ::testing::Values(JudgedCase{"ALossOfTheThresholdIsNotJudged", 20, -10, 30, false, 0, false},
                      JudgedCase{"OneMoreIsJudged", 20, -11, 30, true, 0, false},
                      JudgedCase{"ABlunderGetsTwoQuestionMarks", 20, -250, 30, true, 4, true},
                      JudgedCase{"AWeakerMoveGetsOne", -50, -170, 30, true, 2, false},
                      JudgedCase{"ADecidedPositionKeepsTheLineWithoutSymbol", 400, 100, 30, true, 0,
                                 true},
                      JudgedCase{"ALostPositionIsNotJudged", -1200, -1500, 30, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameAnnotatorRun, TheBookLimitStopsTheLoopAndMarksTheLastBookMove) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    for (int ply = 0; ply <= 4; ++ply)
        engine.book[game.KeyAt(ply)] = true;
    AnalysisParams settings = QuietSettings();
    GameAnnotator run(engine, game.cursor, settings, nullptr);
    ASSERT_TRUE(run.Run(2 * 999));
    EXPECT_EQ(run.GetBookBound(), 4);
    EXPECT_EQ(game.TextAfter(3), GetMessageText(93)) << "after the move into the last book "
                                                        "position";
    EXPECT_EQ(run.GetEvaluations().GetEntry(3).kind, -1) << "no ply below the book analysed";
    EXPECT_NE(run.GetEvaluations().GetEntry(4).kind, -1) << "the move leaving the book is";
}

TEST(GameAnnotatorRun, TheStartPlyComesFromTheLastMoveOrTheEnd) {
    for (const auto& [start, firstAnalysed] :
         std::vector<std::pair<int, int>>{{2 * 999, 9}, {2, 9}, {0, 9}, {6, 5}}) {
        AnalysedGame game(kItalian);
        ScriptedEngine engine;
        game.AgreeEverywhere(engine);
        GameAnnotator run(engine, game.cursor, QuietSettings(), nullptr);
        ASSERT_TRUE(run.Run(start));
        EXPECT_NE(run.GetEvaluations().GetEntry(firstAnalysed).kind, -1) << "start " << start;
        EXPECT_EQ(run.GetEvaluations().GetEntry(firstAnalysed + 2).kind, -1) << "start " << start;
    }
}

TEST(GameAnnotatorRun, AGameEndingInMateIsEvaluatedOnePlyEarlierWithoutContinuation) {
    AnalysedGame game("f3 e5 g4 Qh4", 0);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine, {0, -50, -100, -30000});
    engine.script[game.KeyAt(3)] = {game.MoveAt(3), MateIn(-1)};
    GameAnnotator run(engine, game.cursor, QuietSettings(), nullptr);
    ASSERT_TRUE(run.Run(2 * 999));
    // The mating move's search, stored at the final ply.
    EXPECT_EQ(run.GetEvaluations().GetEntry(4).ToScore(), -29999);
    EXPECT_EQ(run.GetEvaluations().GetState(4), GameEndDetector::kMate);
    EXPECT_EQ(game.Variations(3), 0);
}

TEST(GameAnnotatorRun, CancellingStopsTheEngineAndWritesTheMedalsFound) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine, {20, 20, 20, 20, 20, 20, 20, 20, -400, -400});
    // At ply 8 White's d4 loses 420 against the engine's O-O.
    game.cursor.GotoPly(8);
    MoveLine better;
    MoveParser parser;
    parser.ParseLine("O-O", *game.cursor.position, better);
    engine.script[game.KeyAt(8)] = {Move(better.At(0)), Centipawns(20)};
    GameAnnotator* running = nullptr;
    // The first search after the blunder was found cancels.
    engine.onSearch = [&](int) {
        if (running && running->GetMedals() != 0 && !running->IsCancelled())
            running->OnCancel();
    };
    GameAnnotator run(engine, game.cursor, QuietSettings(), nullptr);
    running = &run;
    EXPECT_FALSE(run.Run(2 * 999));
    EXPECT_TRUE(run.IsCancelled());
    EXPECT_TRUE(engine.stopped) << "the engine is stopped at once";
    EXPECT_EQ(game.game.header.GetExtraWord() & kMedalTacticalBlunder, kMedalTacticalBlunder);
    EXPECT_EQ(run.GetEvaluations().GetEntry(1).kind, -1) << "the loop ended";
}

TEST(GameAnnotatorRun, RunFullAnalysisNamesTheAnnotatorAndWritesTheIntroduction) {
    AnalysedGame game("e4 e5 Nf3 Nc6");
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    AnalysisParams settings = QuietSettings();
    settings.PlyDepth = 3;
    EXPECT_TRUE(RunFullAnalysis(engine, game.cursor, settings, SString("Open game"), nullptr));
    EXPECT_EQ(game.game.header.annotator.GetName(), SString("Scripted 1.0 (3s)"));
    EXPECT_EQ(game.game.body.GetGameAnnotations().GetText(7), SString("Open game\n"));
    settings.TotalTime = true;
    settings.TotalMin = 2;
    EXPECT_TRUE(RunFullAnalysis(engine, game.cursor, settings, SString(), nullptr));
    EXPECT_EQ(game.game.header.annotator.GetName(), SString("Scripted 1.0 (2m)"));
}

TEST(GameAnnotatorRun, DeleteOldRemovesAnnotationsAndVariations) {
    AnalysedGame game(kItalian);
    game.cursor.GotoStart();
    game.cursor.SetMoveAnnotation(2, 4);
    game.Node(3).AddComment(SString("old"), false, true, 0);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    GameAnnotator run(engine, game.cursor, QuietSettings(), nullptr);
    ASSERT_TRUE(run.Run(2 * 999));
    EXPECT_EQ(game.MoveSymbol(2), 0);
    EXPECT_EQ(game.TextAfter(3), SString());
}

struct BudgetCase {
    const char* name;
    std::uint32_t elapsed;
    std::uint32_t total;
    int remaining;
    std::uint32_t base;
    int seconds;
};

void PrintTo(const BudgetCase& c, std::ostream* out) {
    *out << c.name;
}

class TotalTimeTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(TotalTimeTest, SharesTheRemainingTime) {
    const BudgetCase& c = GetParam();
    EXPECT_EQ(TotalTimeSeconds(c.elapsed, c.total, c.remaining, c.base), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, TotalTimeTest,
    ::testing::Values(BudgetCase{"NoSelectedPlyTakesTheWholeRest", 10000, 600000, 0, 600000, 590},
                      BudgetCase{"TimeUsedUpGivesOneSecond", 600000, 600000, 5, 24000, 1},
                      BudgetCase{"PastTheTimeGivesOneSecond", 700000, 600000, 5, 24000, 1},
                      BudgetCase{"AFifthOfTheShare", 0, 600000, 10, 12000, 12},
                      BudgetCase{"NeverBelowHalfTheFirstShare", 590000, 600000, 10, 12000, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameAnnotatorRun, TheTotalTimeIsSharedAmongTheSelectedPlies) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    AnalysisParams settings = QuietSettings();
    settings.TotalTime = true;
    settings.TotalMin = 1;
    std::uint32_t now = 1000;
    GameAnnotator run(engine, game.cursor, settings, nullptr);
    run.clock = [&now] { return now; };
    ASSERT_TRUE(run.Run(2 * 999));
    // 60000 ms over 10 plies: 1200 ms per ply rounds to 1 s; the final position gets 5 s.
    EXPECT_EQ(engine.asked.front(), 5);
    EXPECT_EQ(engine.asked[1], 1);
    EXPECT_EQ(run.GetSettings().PlyDepth, 12) << "the last ply: a fifth of the whole time";
}

struct PlayedCase {
    const char* name;
    int loss;
    EvalScore best; // White's view, White moving
    const char* symbol;
    int phrase; // situation of the text, 0 none
};

void PrintTo(const PlayedCase& c, std::ostream* out) {
    *out << c.name;
}

class RatePlayedMoveTest : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(RatePlayedMoveTest, GivesSymbolAndText) {
    const PlayedCase& c = GetParam();
    const RuleVerdict verdict = RatePlayedMove(c.loss, c.best, false);
    EXPECT_EQ(verdict.symbol, SString(c.symbol));
    CommentaryPhrases expected;
    if (c.phrase)
        expected.Say(c.phrase, 0);
    EXPECT_EQ(verdict.text, expected.GetText());
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, RatePlayedMoveTest,
    ::testing::Values(PlayedCase{"ThrownAwayAdvantage", -200, Centipawns(50), "??", 165},
                      PlayedCase{"ThrownAwayWin", -700, Centipawns(50), "??", 164},
                      PlayedCase{"SmallLossOfALead", -120, Centipawns(20), "", 0},
                      PlayedCase{"WorseDifficultPosition", -250, Centipawns(-100), "??", 193},
                      PlayedCase{"HalfTheDeficitAgain", -110, Centipawns(-50), "?", 0},
                      PlayedCase{"Dubious", -105, Centipawns(-300), "?!", 160},
                      PlayedCase{"MissedMate", -400, MateIn(3), "", 163}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnnotationRules, RateBestLineByExchangeAndDrop) {
    EXPECT_EQ(RateBestLine(Centipawns(0), Centipawns(-150), 0, false).symbol, SString(""));
    EXPECT_EQ(RateBestLine(Centipawns(0), Centipawns(-80), 0, false).symbol, SString("!?"));
    EXPECT_EQ(RateBestLine(Centipawns(0), Centipawns(-60), 400, false).symbol, SString("!"));
    CommentaryPhrases only;
    only.Say(173, 1);
    EXPECT_EQ(RateBestLine(Centipawns(0), Centipawns(150), 0, true).text, only.GetText())
        << "Black's drop of 150";
    EXPECT_EQ(RateBestLine(Centipawns(0), EvalScore(), 400, false).symbol, SString(""))
        << "a later entry without value gives nothing";
}

TEST(AnnotationRules, RateAlternativeCountsRepeatsAndKeepsTheSameSquareSilent) {
    const RuleVerdict first =
        RateAlternative(Centipawns(-400), Centipawns(0), -500, false, 0, 0, false);
    EXPECT_EQ(first.symbol, SString("??"));
    CommentaryPhrases loses;
    loses.Say(177, 0);
    EXPECT_EQ(first.text, loses.GetText());
    const RuleVerdict again =
        RateAlternative(Centipawns(-400), Centipawns(0), -500, false, 0, 1, false);
    EXPECT_EQ(again.symbol, SString(""));
    loses.Say(178, 0);
    EXPECT_EQ(again.text, loses.GetText());
    EXPECT_EQ(RateAlternative(Centipawns(-400), Centipawns(0), -500, true, 0, 0, false).text,
              SString());
    EXPECT_EQ(RateAlternative(Centipawns(0), Centipawns(100), -50, false, 0, 0, false).symbol,
              SString("?!"));
}

TEST(AnnotationRules, ThreeLinesOrFewerSelectNoCandidates) {
    std::vector<EvaluatedVariation> lines(3);
    for (EvaluatedVariation& line : lines) {
        line.moves.push_back(Move(12, 28, 0));
        line.score = Centipawns(0);
    }
    const std::vector<ScoredCandidate> moves{{Move(12, 28, 0), -300}};
    EXPECT_TRUE(SelectCandidates(lines, moves, false).empty());
    lines.push_back(lines.front());
    EXPECT_EQ(SelectCandidates(lines, moves, false).size(), 1u);
}

TEST(AnnotationRules, VariationVectorAtAnswersAnEmptyLineOutOfRange) {
    std::vector<EvaluatedVariation> lines(1);
    lines[0].score = Centipawns(5);
    EXPECT_EQ(VariationVectorAt(lines, 0).score.value, 5);
    EXPECT_EQ(VariationVectorAt(lines, 1).score.kind, -1);
    EXPECT_EQ(VariationVectorAt(lines, -1).moves.size(), 0u);
}

} // namespace
