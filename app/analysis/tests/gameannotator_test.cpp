// The automatic game analysis on an engine whose answers are scripted per position: the rules
// that judge a played move, rate the better line and the refuted alternatives, the time
// budget, the start ply, the book limit, the game's end, the medals and the cancel.
#include "app/analysis/analysisengine.h"
#include "app/analysis/blunderchecker.h"
#include "app/analysis/corranalyzer.h"
#include "app/analysis/gameannotator.h"
#include "app/analysis/tests/analysistesthelpers.h"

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

using namespace analysistest;

AnalysisRunSettings QuietSettings() {
    AnalysisRunSettings settings;
    settings.PlyDepth = 1;
    settings.Verbose = false;
    settings.Graphical = false;
    return settings;
}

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
    AnalysisRunSettings settings = QuietSettings();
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

// The engine agrees with the game everywhere and knows the positions before its first five
// moves (plies 0 to 4) from its book.
void AgreeWithABookToPlyFour(AnalysedGame& game, ScriptedEngine& engine) {
    game.AgreeEverywhere(engine);
    for (int ply = 0; ply <= 4; ++ply)
        engine.book[game.KeyAt(ply)] = true;
}

TEST(GameAnnotatorRun, TheBookLimitStopsTheLoopAndMarksTheLastBookMove) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    AgreeWithABookToPlyFour(game, engine);
    AnalysisRunSettings settings = QuietSettings();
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

// A quiet move that threatens mate: with tactics and lines ("DepthMode" 2) the threat is
// written at the move; judging moves only (1) writes none. White's Qh5 threatens Qxf7, Black's
// Qh4 threatens Qxf2; a threat that stays over the mover's next move is written at the first.
TEST(GameAnnotatorRun, AMateThreatIsWrittenAtItsFirstMoveOnlyWithTacticsAndLines) {
    struct Case {
        const char* moves;
        std::vector<int> threatPlies;
        const char* threat;
        int mate;
        int commentedPly;
        const char* text;
    };
    for (const Case& c :
         {Case{
              "e4 e5 Bc4 Nc6 Qh5 g6 Qf3 Nf6", {4}, "Qxf7", 1, 4, "White threatens mate with h5-f7"},
          Case{
              "a3 e5 b3 Bc5 c3 Qh4 Nh3 Nf6", {5}, "Qxf2", -1, 5, "Black threatens mate with h4-f2"},
          Case{"e4 e5 Bc4 Nc6 Qh5 a6 a3 g6",
               {4, 6},
               "Qxf7",
               1,
               4,
               "White threatens mate with h5-f7"}}) {
        for (const int depthMode : {1, 2}) {
            SCOPED_TRACE(std::string(c.moves) + ", depth mode " + std::to_string(depthMode));
            AnalysedGame game(c.moves);
            ScriptedEngine engine;
            game.AgreeEverywhere(engine);
            for (const int ply : c.threatPlies) {
                game.cursor.GotoPly(ply + 1);
                std::unique_ptr<ChessPosition> passed(
                    game.cursor.position->AsChessPosition()->CloneChess());
                passed->DoNullMove();
                MoveLine threat;
                MoveParser parser;
                parser.ParseLine(c.threat, *passed, threat);
                ASSERT_EQ(threat.GetCount(), 1);
                engine.script[KeyOf(*passed)] = {Move(threat.At(0)), MateIn(c.mate)};
            }
            AnalysisRunSettings settings = QuietSettings();
            settings.DepthMode = depthMode;
            GameAnnotator run(engine, game.cursor, settings, nullptr);
            ASSERT_TRUE(run.Run(2 * 999));
            for (int ply = 0; ply < game.cursor.GetLineLength(); ++ply) {
                const std::string text(game.TextAfter(ply).GetStr());
                if (ply == c.commentedPly && depthMode == 2)
                    EXPECT_NE(text.find(c.text), std::string::npos)
                        << "ply " << ply << ": " << text;
                else
                    EXPECT_EQ(text.find("threatens"), std::string::npos)
                        << "ply " << ply << ": " << text;
            }
        }
    }
}

TEST(GameAnnotatorRun, RunFullAnalysisNamesTheAnnotatorAndWritesTheIntroduction) {
    AnalysedGame game("e4 e5 Nf3 Nc6");
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    AnalysisRunSettings settings = QuietSettings();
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

TEST(GameAnnotatorRun, KeepingOldAnnotationsLeavesSymbolsTextsAndVariations) {
    AnalysedGame game(kItalian);
    game.cursor.GotoStart();
    game.cursor.SetMoveAnnotation(2, 4);
    game.Node(3).AddComment(SString("old"), false, true, 0);
    // 3.Bb5 as a variation of the game's 3.Bc4.
    game.cursor.GotoPly(4);
    std::unique_ptr<Position> position(game.cursor.position->Clone());
    MoveLine other;
    MoveParser parser;
    parser.ParseLine("Bb5", *position, other);
    ASSERT_EQ(game.cursor.StartNewVariation(), 0);
    ASSERT_EQ(game.cursor.AddMove(Move(other.At(0)), 0), 0);
    game.cursor.LeaveVariation();
    ASSERT_EQ(game.Variations(4), 1);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    AnalysisRunSettings settings = QuietSettings();
    settings.DeleteAnno = false;
    GameAnnotator run(engine, game.cursor, settings, nullptr);
    ASSERT_TRUE(run.Run(2 * 999));
    EXPECT_EQ(game.MoveSymbol(2), 4);
    EXPECT_EQ(game.TextAfter(3), SString("old"));
    EXPECT_EQ(game.Variations(4), 1);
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

// A total time of one minute for the whole game.
AnalysisRunSettings OneMinuteInAll() {
    AnalysisRunSettings settings = QuietSettings();
    settings.TotalTime = true;
    settings.TotalMin = 1;
    return settings;
}

TEST(GameAnnotatorRun, TheTotalTimeIsSharedAmongTheSelectedPlies) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    const AnalysisRunSettings settings = OneMinuteInAll();
    std::uint32_t now = 1000;
    GameAnnotator run(engine, game.cursor, settings, nullptr);
    run.clock = [&now] { return now; };
    ASSERT_TRUE(run.Run(2 * 999));
    // 60000 ms over 10 plies: 1200 ms per ply rounds to 1 s; the final position gets 5 s.
    EXPECT_EQ(engine.asked.front(), 5);
    EXPECT_EQ(engine.asked[1], 1);
    EXPECT_EQ(run.GetSettings().PlyDepth, 12) << "the last ply: a fifth of the whole time";
}

TEST(GameAnnotatorRun, TheTotalTimeIsSharedAmongThePliesAboveTheBook) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    AgreeWithABookToPlyFour(game, engine);
    GameAnnotator run(engine, game.cursor, OneMinuteInAll(), nullptr);
    run.clock = [] { return 1000u; };
    ASSERT_TRUE(run.Run(2 * 999));
    ASSERT_EQ(run.GetBookBound(), 4);
    // Plies 9 down to 4 share the minute: the last of them gets a fifth of it, 12 s; the book's
    // plies counted as well would leave it 2 s.
    EXPECT_EQ(run.GetSettings().PlyDepth, 12);
}

// The engine finds a better move than the game's at every ply and the lines go on: the run
// writes better lines, alternatives and threats, each asking for searches of its own. However
// many, the searches of a ply share its time, so the run ends in a time set by the seconds per
// move.
TEST(GameAnnotatorRun, ThePliesKeepToTheirTimeHoweverManyLinesTheyWrite) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    // Every ply: the engine prefers the move the game did not play, with swinging scores, so
    // that every played move is judged and every line is extended.
    const int length = game.cursor.GetLineLength();
    for (int ply = 0; ply < length; ++ply) {
        const std::string key = game.KeyAt(ply);
        game.cursor.GotoPly(ply);
        std::unique_ptr<MoveList> legal(game.cursor.position->NewMoveList(true, true));
        ASSERT_GT(legal->GetCount(), 1);
        Move other(legal->At(0));
        if (other == game.MoveAt(ply))
            other = Move(legal->At(1));
        engine.script[key] = {other, Centipawns(ply % 2 == 0 ? 400 : -400)};
    }
    AnalysisRunSettings settings;
    settings.PlyDepth = 2;
    std::uint32_t now = 1000;
    engine.onSearch = [&](int) {
        if (!engine.askedDepth.back())
            now += static_cast<std::uint32_t>(engine.asked.back()) * 1000u;
    };
    GameAnnotator run(engine, game.cursor, settings, nullptr);
    run.clock = [&now] { return now; };
    ASSERT_TRUE(run.Run(2 * 999));
    EXPECT_GT(game.Variations(length - 1) + game.Variations(length - 2), 0)
        << "the better lines are written";
    // The final position's search (five seconds), then each ply and the game's end at most
    // half as long again as the seconds per move.
    const std::uint32_t ceiling = 1000u + 5000u + (length + 1) * 3000u;
    EXPECT_LE(now, ceiling) << engine.searches << " searches";
}

// A side already 3 pawns ahead gets no threat written: 2.99 ahead still does. White's Qh5 and
// Black's Qh4 threaten mate as above, with the engine's score for the mover on every ply.
TEST(GameAnnotatorRun, AThreatIsWrittenOnlyWhileTheMoverIsLessThanThreePawnsAhead) {
    struct Case {
        const char* moves;
        int threatPly;
        const char* threat;
        int mate;
        int score; // White's view
        bool written;
    };
    for (const Case& c : {Case{"e4 e5 Bc4 Nc6 Qh5 g6 Qf3 Nf6", 4, "Qxf7", 1, 299, true},
                          Case{"e4 e5 Bc4 Nc6 Qh5 g6 Qf3 Nf6", 4, "Qxf7", 1, 300, false},
                          Case{"a3 e5 b3 Bc5 c3 Qh4 Nh3 Nf6", 5, "Qxf2", -1, -299, true},
                          Case{"a3 e5 b3 Bc5 c3 Qh4 Nh3 Nf6", 5, "Qxf2", -1, -300, false}}) {
        SCOPED_TRACE(std::string(c.moves) + ", score " + std::to_string(c.score));
        AnalysedGame game(c.moves);
        ScriptedEngine engine;
        game.AgreeEverywhere(engine, std::vector<int>(8, c.score));
        game.cursor.GotoPly(c.threatPly + 1);
        std::unique_ptr<ChessPosition> passed(
            game.cursor.position->AsChessPosition()->CloneChess());
        passed->DoNullMove();
        MoveLine threat;
        MoveParser parser;
        parser.ParseLine(c.threat, *passed, threat);
        ASSERT_EQ(threat.GetCount(), 1);
        engine.script[KeyOf(*passed)] = {Move(threat.At(0)), MateIn(c.mate)};
        AnalysisRunSettings settings = QuietSettings();
        settings.DepthMode = 2;
        GameAnnotator run(engine, game.cursor, settings, nullptr);
        ASSERT_TRUE(run.Run(2 * 999));
        const std::string text(game.TextAfter(c.threatPly).GetStr());
        EXPECT_EQ(text.find("threatens mate") != std::string::npos, c.written) << text;
    }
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

// The better line's symbol on both sides of its bounds: "!" for a drop above 50 when the best
// move wins more than 300 by exchange and the best evaluation is above -80; else "!?" for a
// drop of 51 to 119 above -150. For White and for Black.
TEST(AnnotationRules, RateBestLineSymbolsAtTheirBounds) {
    struct Case {
        int best, drop, exchange;
        const char* symbol;
    };
    for (bool black : {false, true}) {
        for (const Case& c :
             {Case{0, 51, 301, "!"}, Case{0, 51, 300, "!?"}, Case{0, 50, 301, ""},
              Case{-79, 51, 301, "!"}, Case{-80, 51, 301, "!?"}, Case{-149, 119, 0, "!?"},
              Case{-150, 119, 0, ""}, Case{0, 120, 0, ""}}) {
            const int sign = black ? -1 : 1;
            const RuleVerdict verdict = RateBestLine(
                Centipawns(sign * c.best), Centipawns(sign * (c.best - c.drop)), c.exchange, black);
            EXPECT_EQ(verdict.symbol, SString(c.symbol))
                << black << " " << c.best << " " << c.drop << " " << c.exchange;
        }
    }
}

// The better line's text by the best evaluation's band: a clear advantage from 251 up to 27999
// names the mover, with 171 for a drop above 150; at 250 and at 28000 nothing. For White and
// for Black.
TEST(AnnotationRules, RateBestLineTextsByTheirBands) {
    struct Case {
        int best, drop;
        int phrase; // 0 none
    };
    for (bool black : {false, true}) {
        for (const Case& c : {Case{251, 100, 170}, Case{27999, 151, 171}, Case{27999, 150, 170},
                              Case{250, 100, 0}, Case{28000, 100, 0}}) {
            const int sign = black ? -1 : 1;
            const RuleVerdict verdict = RateBestLine(
                Centipawns(sign * c.best), Centipawns(sign * (c.best - c.drop)), 0, black);
            CommentaryPhrases expected;
            if (c.phrase != 0)
                expected.Say(c.phrase, black ? 1 : 0);
            EXPECT_EQ(verdict.text, expected.GetText()) << black << " " << c.best << " " << c.drop;
        }
    }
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

namespace {

using namespace analysistest;

// An engine that answers lines of moves off the board or illegal here, with odd scores.
class GarbageEngine : public ScriptedEngine {
public:
    std::vector<EvaluatedVariation> Search(const Position&, int, bool, int lines,
                                           const Move* only) override {
        ++searches;
        std::vector<EvaluatedVariation> answers;
        for (int i = 0; i < std::max(lines, 1); ++i) {
            EvaluatedVariation line;
            if (only)
                line.moves.push_back(*only);
            line.moves.push_back(Move(200 + i, 250, 0));
            line.moves.push_back(Move(0, 63, 5));
            line.score.kind = (searches + i) % 3 == 0 ? 9 : (searches % 2);
            line.score.value = static_cast<std::int16_t>(searches % 2 ? 32767 : -32768);
            answers.push_back(line);
        }
        return answers;
    }
};

TEST(AnalysisRobustness, GarbageEngineLinesNeverCrashAndLeaveTheMainLine) {
    AnalysedGame game(kItalian);
    GarbageEngine engine;
    AnalysisRunSettings settings;
    settings.PlyDepth = 1;
    EXPECT_TRUE(RunFullAnalysis(engine, game.cursor, settings, SString("intro"), nullptr));
    EXPECT_EQ(game.cursor.GetLineLength(), 10);

    BlunderCheckSettings check;
    check.Time = 1;
    check.EraseAnnos = true;
    BlunderChecker blunders(game.cursor, check);
    blunders.CheckWithCurrentEngine(engine, 0);
    game.cursor.GotoStart();
    EXPECT_EQ(game.cursor.GetLineLength(), 10);

    CorrAnalysisSettings corr;
    corr.Time = 1;
    corr.NAhead = 2;
    game.cursor.GotoPly(4);
    CorrAnalyzer tree(game.cursor, corr, {&engine, &engine}, nullptr);
    tree.Run();
    game.cursor.GotoStart();
    EXPECT_EQ(game.cursor.GetLineLength(), 10);
}

} // namespace
