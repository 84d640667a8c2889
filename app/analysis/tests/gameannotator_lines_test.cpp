// The lines the automatic game analysis writes into a game, on an engine whose answers are
// scripted per position (several lines where the alternatives are looked for): the refuted
// alternatives with their marks and their nesting, the better line after a capture, the
// continuation after the game's last move, and the combinations with their medal. Each case
// compares the game's whole move text as the PGN writer makes it. The tests load no message
// catalog: a catalog text reads "NOTEXT".
#include "app/analysis/gameannotator.h"
#include "app/analysis/tests/annotatedlines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace analysistest;

AnalysisRunSettings LineSettings(bool verbose) {
    AnalysisRunSettings settings;
    settings.PlyDepth = 1;
    settings.Verbose = verbose;
    settings.Graphical = false;
    return settings;
}

// Runs the analysis over the whole game on a clock that stands still, so that no search ever
// finds its ply's time used up however long the combination finder takes.
void Annotate(SetUpGame& game, ScriptedEngine& engine, const AnalysisRunSettings& settings,
              std::int32_t* medals = nullptr) {
    GameAnnotator run(engine, game.cursor, settings, nullptr);
    run.clock = [] { return 0u; };
    ASSERT_TRUE(run.Run(2 * 999));
    if (medals)
        *medals = run.GetMedals();
}

// ---- the refuted alternatives ----

// After 1.e4 e5 2.Nf3 Nc6 White plays 3.Bc4; the engine's four lines hold 3.Ng5, which hangs
// the knight to the queen (3...Qxg5 4.d4 Qg6). The Black side is the colour mirror of that
// position (Black's knight on f6, White's on c3): Black plays ...Bc5, and ...Ng4 hangs to
// Qxg4 (then ...d5 Qg3).
struct AlternativeSide {
    const char* name;
    const char* fen;
    const char* moves;
    std::vector<const char*> lines; // the engine's four lines, best first
    const char* candidate;
    std::vector<const char*> refutation; // after the candidate, one move a step
    int sign;                            // 1: White moves, -1: Black
};

const AlternativeSide kWhiteAlternative{
    "White",   "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "Bc4 Bc5", {"Bc4", "d4", "Bb5", "Ng5"},
    "Ng5",     {"Qxg5", "d4", "Qg6"},
    1};
const AlternativeSide kBlackAlternative{
    "Black",   "rnbqkb1r/pppp1ppp/5n2/4p3/4P3/2N5/PPPP1PPP/R1BQKBNR b KQkq - 2 3",
    "Bc5 Bc4", {"Bc5", "d5", "Bb4", "Ng4"},
    "Ng4",     {"Qxg4", "d5", "Qg3"},
    -1};

// Scripts the side's alternative: the played move is best at `best`, the candidate's line
// ends at `line` (both for the mover) and stays there when the opponent of the line's last
// move passes, so the line ends after the refutation.
void ScriptAlternative(SetUpGame& game, ScriptedEngine& engine, const AlternativeSide& side,
                       int best, int line) {
    const int s = side.sign;
    game.AgreeEverywhere(engine, {s * best, s * best});
    const std::unique_ptr<Position> start = game.PositionAfter(0);
    std::vector<ScriptedEngine::Answer>& lines = engine.multi[KeyOf(*start)];
    int score = best;
    for (const char* move : side.lines) {
        lines.push_back({SanMove(*start, move), Centipawns(s * score)});
        score -= 10;
    }
    std::string played = side.candidate;
    for (const char* move : side.refutation) {
        SetUpGame::Answer(engine, *game.PositionAfter(0, played.c_str()), move,
                          Centipawns(s * line));
        played += std::string(" ") + move;
    }
    SetUpGame::Score(engine, *game.PassedAfter(0, played.c_str()), Centipawns(s * line));
}

// The alternative's line (`line`, in hundredths of a pawn for the mover) against the best of
// +1.50 decides whether it is written (from 0.71 apart), its symbol ("?!" from more than 0.80
// apart, "?" below -1.50), its text (from more than 2.00 apart) and whether it is offered as
// merely tempting: the mark, or its words with texts, only when neither symbol nor text came.
struct AlternativeCase {
    const char* name;
    int line;
    bool verbose;
    const char* white; // the move text, White moving
    const char* black; // the same, Black moving
};

void PrintTo(const AlternativeCase& c, std::ostream* out) {
    *out << c.name;
}

class AlternativeMarkTest : public ::testing::TestWithParam<AlternativeCase> {};

TEST_P(AlternativeMarkTest, TheSymbolTextAndMarkFollowTheDistanceFromTheBest) {
    const AlternativeCase& c = GetParam();
    for (const AlternativeSide* side : {&kWhiteAlternative, &kBlackAlternative}) {
        SCOPED_TRACE(side->name);
        SetUpGame game(side->fen, side->moves, 3);
        ScriptedEngine engine;
        ScriptAlternative(game, engine, *side, 150, c.line);
        Annotate(game, engine, LineSettings(c.verbose));
        EXPECT_EQ(game.MoveText(), side->sign > 0 ? c.white : c.black);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, AlternativeMarkTest,
    ::testing::Values(
        AlternativeCase{"SeventyApartIsNoAlternative", 80, false, "1. Bc4 Bc5 *",
                        "1... Bc5 2. Bc4 *"},
        AlternativeCase{"SeventyOneApartIsMarkedTempting", 79, false,
                        "1. Bc4 (1. Ng5 $143 Qxg5 2. d4 Qg6 $16) 1... Bc5 *",
                        "1... Bc5 (1... Ng4 $143 2. Qxg4 d5 3. Qg3 $17) 2. Bc4 *"},
        AlternativeCase{"EightyApartIsMarkedTempting", 70, false,
                        "1. Bc4 (1. Ng5 $143 Qxg5 2. d4 Qg6 $14) 1... Bc5 *",
                        "1... Bc5 (1... Ng4 $143 2. Qxg4 d5 3. Qg3 $15) 2. Bc4 *"},
        AlternativeCase{"EightyApartIsCalledTemptingWithTexts", 70, true,
                        "1. Bc4 ({Tempting is} 1. Ng5 Qxg5 2. d4 Qg6 $14) 1... Bc5 *",
                        "1... Bc5 ({Tempting is} 1... Ng4 2. Qxg4 d5 3. Qg3 $15) 2. Bc4 *"},
        AlternativeCase{"EightyOneApartIsDubiousWithoutMark", 69, false,
                        "1. Bc4 (1. Ng5 $6 Qxg5 2. d4 Qg6 $14) 1... Bc5 *",
                        "1... Bc5 (1... Ng4 $6 2. Qxg4 d5 3. Qg3 $15) 2. Bc4 *"},
        AlternativeCase{"DubiousWithoutTextIsNotCalledTempting", 50, true,
                        "1. Bc4 (1. Ng5 $6 Qxg5 2. d4 Qg6 $14) 1... Bc5 *",
                        "1... Bc5 (1... Ng4 $6 2. Qxg4 d5 3. Qg3 $15) 2. Bc4 *"},
        AlternativeCase{"ATextWithoutSymbolIsNotMarked", -100, false,
                        "1. Bc4 (1. Ng5 Qxg5 2. d4 Qg6 $17) 1... Bc5 *",
                        "1... Bc5 (1... Ng4 2. Qxg4 d5 3. Qg3 $16) 2. Bc4 *"},
        AlternativeCase{"ATextWithoutSymbolIsNotCalledTempting", -100, true,
                        "1. Bc4 (1. Ng5 {Weaker is} Qxg5 2. d4 Qg6 $17) 1... Bc5 *",
                        "1... Bc5 (1... Ng4 {Weaker is} 2. Qxg4 d5 3. Qg3 $16) 2. Bc4 *"},
        AlternativeCase{"AMistakeGetsItsSymbolAndText", -250, true,
                        "1. Bc4 (1. Ng5 $2 {This leaves a clearly worse position} Qxg5 2. d4 Qg6 "
                        "$19)\n1... Bc5 *",
                        "1... Bc5 (1... Ng4 $2 {This leaves a clearly worse position} 2. Qxg4 d5 "
                        "3. Qg3\n$18) 2. Bc4 *"}),
    [](const auto& info) { return std::string(info.param.name); });

// Alternatives inside alternatives, as deep as the setting allows: in White's line 3.Ng5? the
// engine's four lines after it hold 3...Ba3, which hangs the bishop (4.bxa3 Qxg5 5.d4), and
// its four lines after 3...Ba3 hold 4.Nxf7, which gives the knight (4...Kxf7 5.bxa3 d5). In
// Black's colour mirror ...Ng4? meets Ba6 (...bxa6 Qxg4 d5), and Ba6 meets ...Nxf2 (Kxf2
// ...bxa6 d4).
struct NestedSide {
    const AlternativeSide& side;
    std::vector<const char*> firstLines;  // after the candidate, best first
    std::vector<const char*> firstLine;   // the alternative among them, then its line
    std::vector<const char*> secondLines; // after that alternative, best first
    std::vector<const char*> secondLine;  // the alternative among them, then its line
};

const NestedSide kWhiteNested{kWhiteAlternative,
                              {"Qxg5", "Nf6", "d5", "Ba3"},
                              {"Ba3", "bxa3", "Qxg5", "d4"},
                              {"bxa3", "Nxf7", "d4", "Nc3"},
                              {"Nxf7", "Kxf7", "bxa3", "d5"}};
const NestedSide kBlackNested{kBlackAlternative,
                              {"Qxg4", "Nf3", "d4", "Ba6"},
                              {"Ba6", "bxa6", "Qxg4", "d5"},
                              {"bxa6", "Nxf2", "d5", "Nc6"},
                              {"Nxf2", "Kxf2", "bxa6", "d4"}};

void ScriptNestedAlternatives(SetUpGame& game, ScriptedEngine& engine, const NestedSide& nested) {
    const int s = nested.side.sign;
    ScriptAlternative(game, engine, nested.side, 150, -250);
    // The four lines (scores for White, of the first side) after the moves, then one line:
    // its moves answered one by one, all at the score, which stays when the last one passes.
    const auto fourLines = [&](const std::string& before, const std::vector<const char*>& moves,
                               const std::vector<int>& scores) {
        const std::unique_ptr<Position> at = game.PositionAfter(0, before.c_str());
        for (std::size_t i = 0; i < moves.size(); ++i)
            engine.multi[KeyOf(*at)].push_back({SanMove(*at, moves[i]), Centipawns(s * scores[i])});
    };
    const auto line = [&](std::string played, const std::vector<const char*>& moves, int score) {
        played += std::string(" ") + moves[0];
        for (std::size_t i = 1; i < moves.size(); ++i) {
            SetUpGame::Answer(engine, *game.PositionAfter(0, played.c_str()), moves[i],
                              Centipawns(s * score));
            played += std::string(" ") + moves[i];
        }
        SetUpGame::Score(engine, *game.PassedAfter(0, played.c_str()), Centipawns(s * score));
    };
    const std::string first = nested.side.candidate;
    fourLines(first, nested.firstLines, {-250, -100, -50, 0});
    line(first, nested.firstLine, 100);
    const std::string second = first + " " + nested.firstLine[0];
    fourLines(second, nested.secondLines, {100, 60, 50, 50});
    line(second, nested.secondLine, -200);
}

TEST(AnnotatorLines, AlternativesNestAsDeepAsTheSettingAllows) {
    struct Case {
        int depth;
        const char* white;
        const char* black;
    };
    for (const Case& c :
         {Case{0, "1. Bc4 (1. Ng5 $2 Qxg5 2. d4 Qg6 $19) 1... Bc5 *",
               "1... Bc5 (1... Ng4 $2 2. Qxg4 d5 3. Qg3 $18) 2. Bc4 *"},
          Case{1,
               "1. Bc4 (1. Ng5 $2 Qxg5 (1... Ba3 2. bxa3 Qxg5 3. d4 $16) 2. d4 Qg6 $19) 1...\n"
               "Bc5 *",
               "1... Bc5 (1... Ng4 $2 2. Qxg4 (2. Ba6 bxa6 3. Qxg4 d5 $17) 2... d5 3. Qg3 $18)\n"
               "2. Bc4 *"},
          Case{2,
               "1. Bc4 (1. Ng5 $2 Qxg5 (1... Ba3 2. bxa3 (2. Nxf7 $2 Kxf7 3. bxa3 d5 $19) "
               "2...\nQxg5 3. d4 $16) 2. d4 Qg6 $19) 1... Bc5 *",
               "1... Bc5 (1... Ng4 $2 2. Qxg4 (2. Ba6 bxa6 (2... Nxf2 $2 3. Kxf2 bxa6 4. d4 $18\n"
               ") 3. Qxg4 d5 $17) 2... d5 3. Qg3 $18) 2. Bc4 *"}}) {
        for (const NestedSide* nested : {&kWhiteNested, &kBlackNested}) {
            SCOPED_TRACE(std::string(nested->side.name) + ", nesting " + std::to_string(c.depth));
            SetUpGame game(nested->side.fen, nested->side.moves, 3);
            ScriptedEngine engine;
            ScriptNestedAlternatives(game, engine, *nested);
            AnalysisRunSettings settings = LineSettings(false);
            settings.VarDepth = static_cast<std::uint16_t>(c.depth);
            Annotate(game, engine, settings);
            EXPECT_EQ(game.MoveText(), nested->side.sign > 0 ? c.white : c.black);
        }
    }
}

// Two alternatives at White's 3.Bc4: 3.Ng5 and then 3.Nxe5, which gives the knight for a pawn
// (3...Nxe5 4.d4 Ng6). With sub-variations the first one's line gets an alternative of its own
// (3...Ba3) at a position with its own best line; the second alternative is still weighed
// against the best line at 3.Bc4, so it is written with its "?" at any nesting. Black's colour
// mirror: ...Ng4 and then ...Nxe4 (Nxe4 ...d5 Ng3).
TEST(AnnotatorLines, EachAlternativeIsWeighedAgainstTheBestLineOfItsOwnPosition) {
    struct Case {
        const NestedSide& nested;
        std::vector<const char*> second; // the second alternative, then its line
        int depth;
        const char* text;
    };
    const std::vector<const char*> white{"Nxe5", "Nxe5", "d4", "Ng6"};
    const std::vector<const char*> black{"Nxe4", "Nxe4", "d5", "Ng3"};
    for (const Case& c :
         {Case{kWhiteNested, white, 0,
               "1. Bc4 (1. Ng5 $2 Qxg5 2. d4 Qg6 $19) (1. Nxe5 $2 Nxe5 2. d4 Ng6 $19) 1... Bc5\n*"},
          Case{kWhiteNested, white, 1,
               "1. Bc4 (1. Ng5 $2 Qxg5 (1... Ba3 2. bxa3 Qxg5 3. d4 $16) 2. d4 Qg6 $19) (1.\n"
               "Nxe5 $2 Nxe5 2. d4 Ng6 $19) 1... Bc5 *"},
          Case{kBlackNested, black, 0,
               "1... Bc5 (1... Ng4 $2 2. Qxg4 d5 3. Qg3 $18) (1... Nxe4 $2 2. Nxe4 d5 3. Ng3\n"
               "$18) 2. Bc4 *"},
          Case{kBlackNested, black, 1,
               "1... Bc5 (1... Ng4 $2 2. Qxg4 (2. Ba6 bxa6 3. Qxg4 d5 $17) 2... d5 3. Qg3 $18)\n"
               "(1... Nxe4 $2 2. Nxe4 d5 3. Ng3 $18) 2. Bc4 *"}}) {
        SCOPED_TRACE(std::string(c.nested.side.name) + ", nesting " + std::to_string(c.depth));
        const int s = c.nested.side.sign;
        SetUpGame game(c.nested.side.fen, c.nested.side.moves, 3);
        ScriptedEngine engine;
        ScriptNestedAlternatives(game, engine, c.nested);
        const std::unique_ptr<Position> start = game.PositionAfter(0);
        engine.multi[KeyOf(*start)][1] = {SanMove(*start, c.second[0]), Centipawns(s * 140)};
        std::string played = c.second[0];
        for (std::size_t i = 1; i < c.second.size(); ++i) {
            SetUpGame::Answer(engine, *game.PositionAfter(0, played.c_str()), c.second[i],
                              Centipawns(s * -200));
            played += std::string(" ") + c.second[i];
        }
        SetUpGame::Score(engine, *game.PassedAfter(0, played.c_str()), Centipawns(s * -200));
        AnalysisRunSettings settings = LineSettings(false);
        settings.VarDepth = static_cast<std::uint16_t>(c.depth);
        Annotate(game, engine, settings);
        EXPECT_EQ(game.MoveText(), c.text);
    }
}

// ---- the better line of a judged move ----

// After 1.e4 d5 White's 2.Nc3 lets 2...dxe4 come, where 2.exd5 is better: the better line goes
// on after each capture, also after two moves (2...c6 3.dxc6 Nxc6 4.Nf3), and stops where a
// pass of the side to move changes nothing. It is prefixed "better is" ($142) when the best
// line and the evaluation after the played move are more than 0.80 apart and the mover is
// not more than 2.00 behind. Black's colour mirror: after 1.d4 e5 Black plays 1...Nc6 where
// 1...exd4 is better.
struct BetterLineCase {
    const char* name;
    std::vector<const char*> white; // the better line when White moves
    std::vector<const char*> black; // the same, Black moving
    int best;                       // for the mover
    int later;                      // the evaluation after the played move, for the mover
    const char* whiteText;
    const char* blackText;
};

void PrintTo(const BetterLineCase& c, std::ostream* out) {
    *out << c.name;
}

class BetterLineTest : public ::testing::TestWithParam<BetterLineCase> {};

TEST_P(BetterLineTest, GoesOnAfterCapturesAndIsPrefixedWhenFarApart) {
    const BetterLineCase& c = GetParam();
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign > 0 ? "White" : "Black");
        SetUpGame game(sign > 0 ? "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"
                                : "rnbqkbnr/pppp1ppp/8/4p3/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 2",
                       sign > 0 ? "Nc3 dxe4" : "Nc6 dxe5", 3);
        ScriptedEngine engine;
        game.AgreeEverywhere(engine, {sign * c.best, sign * c.later, sign * c.later});
        std::string played;
        for (const char* move : sign > 0 ? c.white : c.black) {
            SetUpGame::Answer(engine, *game.PositionAfter(0, played.c_str()), move,
                              Centipawns(sign * c.best));
            played += std::string(played.empty() ? "" : " ") + move;
            SetUpGame::Score(engine, *game.PassedAfter(0, played.c_str()),
                             Centipawns(sign * c.best));
        }
        Annotate(game, engine, LineSettings(false));
        EXPECT_EQ(game.MoveText(), sign > 0 ? c.whiteText : c.blackText);
    }
}

const std::vector<const char*> kQueenRecaptures{"exd5", "Qxd5", "Nc3"};
const std::vector<const char*> kQueenRecapturesForBlack{"exd4", "Qxd4", "Nc6"};

INSTANTIATE_TEST_SUITE_P(
    Lines, BetterLineTest,
    ::testing::Values(
        BetterLineCase{"AfterItsFirstMove", kQueenRecaptures, kQueenRecapturesForBlack, 50, -60,
                       "1. Nc3 (1. exd5 $5 $142 Qxd5 2. Nc3 $14) 1... dxe4 $15 *",
                       "1... Nc6 (1... exd4 $5 $142 2. Qxd4 Nc6 $15) 2. dxe5 $14 *"},
        BetterLineCase{"AfterItsThirdMove",
                       {"exd5", "c6", "dxc6", "Nxc6", "Nf3"},
                       {"exd4", "c3", "dxc3", "Nxc3", "Nf6"},
                       50,
                       -60,
                       "1. Nc3 (1. exd5 $5 $142 c6 2. dxc6 Nxc6 3. Nf3 $14) 1... dxe4 $15 *",
                       "1... Nc6 (1... exd4 $5 $142 2. c3 dxc3 3. Nxc3 Nf6 $15) 2. dxe5 $14 *"},
        BetterLineCase{"EightyApartHasNoPrefix", kQueenRecaptures, kQueenRecapturesForBlack, 50,
                       -30, "1. Nc3 (1. exd5 $5 Qxd5 2. Nc3 $14) 1... dxe4 $15 *",
                       "1... Nc6 (1... exd4 $5 2. Qxd4 Nc6 $15) 2. dxe5 $14 *"},
        BetterLineCase{"EightyOneApartHasThePrefix", kQueenRecaptures, kQueenRecapturesForBlack, 50,
                       -31, "1. Nc3 (1. exd5 $5 $142 Qxd5 2. Nc3 $14) 1... dxe4 $15 *",
                       "1... Nc6 (1... exd4 $5 $142 2. Qxd4 Nc6 $15) 2. dxe5 $14 *"},
        BetterLineCase{"TwoPawnsBehindHasNoPrefix", kQueenRecaptures, kQueenRecapturesForBlack,
                       -200, -300, "1. Nc3 (1. exd5 Qxd5 2. Nc3 $19) 1... dxe4 *",
                       "1... Nc6 (1... exd4 2. Qxd4 Nc6 $18) 2. dxe5 *"},
        BetterLineCase{"LessThanTwoPawnsBehindHasThePrefix", kQueenRecaptures,
                       kQueenRecapturesForBlack, -199, -299,
                       "1. Nc3 (1. exd5 $142 Qxd5 2. Nc3 $19) 1... dxe4 *",
                       "1... Nc6 (1... exd4 $142 2. Qxd4 Nc6 $18) 2. dxe5 *"}),
    [](const auto& info) { return std::string(info.param.name); });

// The refutation of White's 3.Ng5 (3...Qxg5 4.d4 Qg6) where White, passing, would be worse
// off: the engine's 5.Nc3 is added to see what comes, and taken back as a quiet move of the
// line's end, so the line ends as before. Black's colour mirror: after ...Ng4 Qxg4 ...d5 Qg3
// Black's ...Nc6 is taken back.
TEST(AnnotatorLines, AQuietMoveAtTheEndOfALongLineIsTakenBack) {
    for (const auto& [side, quiet, text] :
         std::vector<std::tuple<const AlternativeSide*, const char*, const char*>>{
             {&kWhiteAlternative, "Nc3", "1. Bc4 (1. Ng5 $2 Qxg5 2. d4 Qg6 $19) 1... Bc5 *"},
             {&kBlackAlternative, "Nc6",
              "1... Bc5 (1... Ng4 $2 2. Qxg4 d5 3. Qg3 $18) 2. Bc4 *"}}) {
        SCOPED_TRACE(side->name);
        SetUpGame game(side->fen, side->moves, 3);
        ScriptedEngine engine;
        ScriptAlternative(game, engine, *side, 150, -250);
        std::string line = side->candidate;
        for (const char* move : side->refutation)
            line += std::string(" ") + move;
        SetUpGame::Score(engine, *game.PassedAfter(0, line.c_str()), Centipawns(0));
        SetUpGame::Answer(engine, *game.PositionAfter(0, line.c_str()), quiet,
                          Centipawns(side->sign * -250));
        Annotate(game, engine, LineSettings(false));
        EXPECT_EQ(game.MoveText(), text);
    }
}

// ---- judged moves ----

// White's 2.Nc3 against the better 2.exd5 (Black's mirror: 1...Nc6 against 1...exd4): a loss
// of more than 2.00 earns the game the tactical blunder medal, 2.00 does not.
TEST(AnnotatorLines, ALossOfMoreThanTwoPawnsEarnsTheBlunderMedal) {
    for (const auto& [later, medal] :
         std::vector<std::pair<int, std::int32_t>>{{-150, 0}, {-151, kMedalTacticalBlunder}}) {
        for (const int sign : {1, -1}) {
            SCOPED_TRACE(std::string(sign > 0 ? "White" : "Black") + " at " +
                         std::to_string(later));
            SetUpGame game(sign > 0
                               ? "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"
                               : "rnbqkbnr/pppp1ppp/8/4p3/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 2",
                           sign > 0 ? "Nc3 dxe4" : "Nc6 dxe5", 3);
            ScriptedEngine engine;
            game.AgreeEverywhere(engine, {sign * 50, sign * later, sign * later});
            SetUpGame::Answer(engine, *game.PositionAfter(0), sign > 0 ? "exd5" : "exd4",
                              Centipawns(sign * 50));
            std::int32_t medals = -1;
            Annotate(game, engine, LineSettings(false), &medals);
            EXPECT_EQ(medals, medal);
            EXPECT_EQ(game.game.header.GetExtraWord(), medal);
        }
    }
}

// White's 3.Qh5 threatens 4.Qxf7#, but the engine prefers 3.Nf3: the judged move's comment is
// its better line, and no threat is written. Black's mirror: 3...Qh4 threatening ...Qxf2#
// against the better 3...Nf6.
TEST(AnnotatorLines, AJudgedMoveGetsNoThreat) {
    constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    struct Case {
        const char* name;
        const char* moves;
        int ply;
        const char* better;
        const char* threat;
        int sign;
        const char* text;
    };
    for (const Case& c :
         {Case{"White", "e4 e5 Bc4 Nc6 Qh5 g6 Qf3 Nf6", 4, "Nf3", "Qxf7", 1,
               "1. e4 e5 2. Bc4 Nc6 3. Qh5 (3. Nf3 $5 $14 $142) 3... g6 $15 4. Qf3 Nf6 *"},
          Case{"Black", "a3 e5 b3 Bc5 c3 Qh4 Nh3 Nf6", 5, "Nf6", "Qxf2", -1,
               "1. a3 e5 2. b3 Bc5 3. c3 Qh4 (3... Nf6 $5 $15 $142) 4. Nh3 $14 Nf6 *"}}) {
        SCOPED_TRACE(c.name);
        SetUpGame game(kStart, c.moves, 3);
        ScriptedEngine engine;
        std::vector<int> scores(8, 0);
        scores[static_cast<std::size_t>(c.ply)] = c.sign * 50;
        for (std::size_t ply = static_cast<std::size_t>(c.ply) + 1; ply < scores.size(); ++ply)
            scores[ply] = c.sign * -60;
        game.AgreeEverywhere(engine, scores);
        SetUpGame::Answer(engine, *game.PositionAfter(c.ply), c.better, Centipawns(c.sign * 50));
        SetUpGame::Answer(engine, *game.PassedAfter(c.ply + 1), c.threat, MateIn(c.sign));
        Annotate(game, engine, LineSettings(false));
        EXPECT_EQ(game.MoveText(), c.text);
    }
}

// ---- the continuation after the game's last move ----

// White's 1.Qg5 ends a game White won: the continuation the engine finds (1...Kh7 2.Qg7#) is
// written with the winner's moves as far as they go, the loser's only while they matter. With
// Black the winner, the colour mirror. A draw gets no continuation.
TEST(AnnotatorLines, TheLastMoveIsContinuedForTheWinner) {
    struct Case {
        const char* name;
        const char* fen;
        const char* last;
        int result;
        const char* reply;
        const char* mate;
        const char* text;
    };
    for (const Case& c : {Case{"White won", "7k/8/5K2/Q7/8/8/8/8 w - - 0 1", "Qg5", 2, "Kh7", "Qg7",
                               "1. Qg5 (1. Qg5 Kh7 2. Qg7#) 1-0"},
                          Case{"Black won", "8/8/8/8/q7/5k2/8/7K b - - 0 1", "Qg4", 0, "Kh2", "Qg2",
                               "1... Qg4 (1... Qg4 2. Kh2 Qg2#) 0-1"},
                          Case{"drawn", "7k/8/5K2/Q7/8/8/8/8 w - - 0 1", "Qg5", 1, "Kh7", "Qg7",
                               "1. Qg5 1/2-1/2"}}) {
        SCOPED_TRACE(c.name);
        SetUpGame game(c.fen, c.last, c.result);
        ScriptedEngine engine;
        game.AgreeEverywhere(engine);
        const int sign = c.result == 0 ? -1 : 1; // the winner's; the draw has White's position
        SetUpGame::Answer(engine, *game.PositionAfter(1), c.reply, Centipawns(sign * 2500));
        SetUpGame::Answer(engine, *game.PassedAfter(1), c.mate, MateIn(sign));
        SetUpGame::Answer(engine, *game.PositionAfter(1, c.reply), c.mate, MateIn(sign));
        SetUpGame::Score(engine, *game.PassedAfter(1, c.reply), Centipawns(sign * 2500));
        Annotate(game, engine, LineSettings(false));
        EXPECT_EQ(game.MoveText(), c.text);
    }
}

// ---- threats after a capture ----

// White's 3.Qxh5 threatens 4.Qxf7#. Taken back at once (3...Rxh5) or a move later (3...Nf6
// 4.Nf3 Nxh5) it is an exchange and no threat is written; left standing while other captures
// follow (3...Nf6 4.Qf3 Nxe4), or taken back only two moves later, the threat is written at
// the capture, unless fewer than five plies follow it. Black's colour mirror: 3...Qxh4 threatening
// ...Qxf2#, met by 4.Rxh4, or left while 4.Nf3 Qf6 5.Nxe5 follow.
TEST(AnnotatorLines, ACaptureThreatensOnlyWhenItIsNotTakenBack) {
    constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    struct Case {
        const char* name;
        const char* moves;
        int capture;        // the capture's ply
        const char* threat; // the mate it threatens
        const char* text;
    };
    for (const Case& c :
         {Case{"White, taken back", "e4 e5 Bc4 h5 Qxh5 Rxh5 Nf3 d6 Nc3 Nc6", 4, "Qxf7",
               "1. e4 e5 2. Bc4 h5 3. Qxh5 Rxh5 4. Nf3 d6 5. Nc3 Nc6 *"},
          Case{"White, left", "e4 e5 Bc4 h5 Qxh5 Nf6 Qf3 Nxe4 Qxe4 d5", 4, "Qxf7",
               "1. e4 e5 2. Bc4 h5 3. Qxh5 {White threatens mate with h5-f7} Nf6 4. Qf3 Nxe4 5.\n"
               "Qxe4 d5 *"},
          Case{"White, taken back a move later", "e4 e5 Bc4 h5 Qxh5 Nf6 Nf3 Nxh5 Nc3 d6", 4, "Qxf7",
               "1. e4 e5 2. Bc4 h5 3. Qxh5 Nf6 4. Nf3 Nxh5 5. Nc3 d6 *"},
          Case{"White, taken back two moves later", "e4 e5 Bc4 h5 Qxh5 d6 Nf3 Nf6 Nc3 Nxh5", 4,
               "Qxf7",
               "1. e4 e5 2. Bc4 h5 3. Qxh5 {White threatens mate with h5-f7} d6 4. Nf3 Nf6 5.\n"
               "Nc3 Nxh5 *"},
          Case{"White, five plies from the end", "e4 e5 Bc4 h5 Qxh5 Nf6 Qf3 Nxe4 Qxe4", 4, "Qxf7",
               "1. e4 e5 2. Bc4 h5 3. Qxh5 {White threatens mate with h5-f7} Nf6 4. Qf3 Nxe4 5.\n"
               "Qxe4 *"},
          Case{"White, four plies from the end", "e4 e5 Bc4 h5 Qxh5 Nf6 Qf3 Nxe4", 4, "Qxf7",
               "1. e4 e5 2. Bc4 h5 3. Qxh5 Nf6 4. Qf3 Nxe4 *"},
          Case{"Black, taken back", "e4 e5 h4 Bc5 a3 Qxh4 Rxh4 Nf6 Nf3 d6 Nc3", 5, "Qxf2",
               "1. e4 e5 2. h4 Bc5 3. a3 Qxh4 4. Rxh4 Nf6 5. Nf3 d6 6. Nc3 *"},
          Case{"Black, left", "e4 e5 h4 Bc5 a3 Qxh4 Nf3 Qf6 Nxe5 d6 Nc3", 5, "Qxf2",
               "1. e4 e5 2. h4 Bc5 3. a3 Qxh4 {Black threatens mate with h4-f2} 4. Nf3 Qf6 5.\n"
               "Nxe5 d6 6. Nc3 *"}}) {
        SCOPED_TRACE(c.name);
        SetUpGame game(kStart, c.moves, 3);
        ScriptedEngine engine;
        game.AgreeEverywhere(engine);
        SetUpGame::Answer(engine, *game.PassedAfter(c.capture + 1), c.threat,
                          MateIn(c.capture % 2 == 0 ? 1 : -1));
        Annotate(game, engine, LineSettings(false));
        EXPECT_EQ(game.MoveText(), c.text);
    }
}

// ---- combinations ----

// 1.Qg8+ Rxg8 2.Nf7#: White, ahead in material, gives up more than the lead. The move gets "!"
// and its sacrifice words from an evaluation of +0.60 for the mover, only words below. Either
// way the game earns the tactics medal. Black's colour mirror: 1...Qg1+ 2.Rxg1 Nf2#.
struct CombinationCase {
    const char* name;
    int score; // for the mover
    const char* white;
    const char* black;
};

void PrintTo(const CombinationCase& c, std::ostream* out) {
    *out << c.name;
}

class CombinationTest : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(CombinationTest, TheSacrificeIsMarkedFromSixtyHundredthsAndEarnsTheMedal) {
    const CombinationCase& c = GetParam();
    for (const auto& [fen, moves, sign, text] :
         std::vector<std::tuple<const char*, const char*, int, const char*>>{
             {"3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1", "Qg8+ Rxg8 Nf7#", 1, c.white},
             {"6k1/6pp/8/2q5/8/7n/6PP/3R3K b - - 0 1", "Qg1+ Rxg1 Nf2#", -1, c.black}}) {
        SCOPED_TRACE(sign > 0 ? "White" : "Black");
        SetUpGame game(fen, moves, 3);
        ScriptedEngine engine;
        const int score = sign * c.score;
        game.AgreeEverywhere(engine, {score, score, score});
        std::int32_t medals = 0;
        Annotate(game, engine, LineSettings(true), &medals);
        EXPECT_EQ(game.MoveText(), text);
        EXPECT_EQ(medals, kMedalTactics);
        EXPECT_EQ(game.game.header.GetExtraWord(), kMedalTactics);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Evaluations, CombinationTest,
    ::testing::Values(
        CombinationCase{"FiftyNineTriesASacrifice", 59,
                        "1. Qg8+ {White tries a sacrifice} Rxg8 {NOTEXT} 2. Nf7# *",
                        "1... Qg1+ {Black tries a sacrifice} 2. Rxg1 {NOTEXT} Nf2# *"},
        CombinationCase{"SixtySacrificesForTheAttack", 60,
                        "1. Qg8+ $1 {White sacrifices for the attack} Rxg8 {NOTEXT} 2. Nf7# *",
                        "1... Qg1+ $1 {Black sacrifices for the attack} 2. Rxg1 {NOTEXT} Nf2# *"},
        CombinationCase{"SixtyOneSacrificesForTheAttack", 61,
                        "1. Qg8+ $1 {White sacrifices for the attack} Rxg8 {NOTEXT} 2. Nf7# *",
                        "1... Qg1+ $1 {Black sacrifices for the attack} 2. Rxg1 {NOTEXT} Nf2# *"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
