// The blunder check and the comparison of engines on scripted engines: which changes are
// findings and which symbols they get, the better line written as a labelled variation or as a
// comment, the book moves passed over, the medal, the comparison's one line per engine with
// its name and colour, an engine that cannot be loaded, and the abort.
#include "app/analysis/blunderchecker.h"
#include "app/analysis/corranalyzer.h"
#include "app/analysis/gameannotator.h"
#include "app/core/feedback/feedbackmanager.h"
#include "platform/system/uiservice.h"

#include "app/analysis/tests/analysistesthelpers.h"
#include "app/chess/trainingitem.h"
#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace analysistest;

struct FindingCase {
    const char* name;
    int best; // the mover's view
    int after;
    int threshold;
    bool finding;
    int symbol;
};

void PrintTo(const FindingCase& c, std::ostream* out) {
    *out << c.name;
}

class FindingTest : public ::testing::TestWithParam<FindingCase> {};

TEST_P(FindingTest, ChangeThresholdAndQuarterOfTheBestScore) {
    const FindingCase& c = GetParam();
    EXPECT_EQ(BlunderChecker::IsFinding(c.best, c.after, c.threshold), c.finding);
    if (c.finding)
        EXPECT_EQ(BlunderChecker::FindingSymbol(c.best, c.after), c.symbol);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FindingTest,
    ::testing::Values(FindingCase{"AChangeOfTheThresholdIsNone", 20, -40, 60, false, 0},
                      FindingCase{"OneMoreIsAFinding", 20, -41, 60, true, 0},
                      FindingCase{"AQuarterOfEightHundredIsNotReached", 800, 650, 60, false, 0},
                      FindingCase{"TwoSixtyFromOneHundredIsABlunder", 100, -160, 60, true, 4},
                      FindingCase{"TwoSixtyFromThreeHundredIsAMistake", 300, 40, 60, true, 2},
                      FindingCase{"ThresholdZeroTakesAnyChangeAboveAQuarter", 40, 20, 0, true, 0},
                      // A change of exactly a quarter of the best score is none, one more is.
                      FindingCase{"AQuarterOfEightHundredExactlyIsNone", 800, 600, 60, false, 0},
                      FindingCase{"OneOverAQuarterOfEightHundredIsAFinding", 800, 599, 60, true, 2},
                      FindingCase{"AQuarterOfMinusEightHundredExactlyIsNone", -800, -1000, 60,
                                  false, 0},
                      // A blunder (??) from a best score under 250 either way; at 250 a
                      // mistake (?).
                      FindingCase{"TwoSixtyOneFrom249IsABlunder", 249, -12, 60, true, 4},
                      FindingCase{"TwoSixtyOneFrom250IsAMistake", 250, -11, 60, true, 2},
                      FindingCase{"TwoSixtyOneFromMinus249IsABlunder", -249, -510, 60, true, 4},
                      FindingCase{"TwoSixtyOneFromMinus250IsAMistake", -250, -511, 60, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

BlunderCheckSettings Settings() {
    BlunderCheckSettings settings;
    settings.Time = 1;
    return settings;
}

// The engine agrees with the game except at ply 6, where it prefers d3 (+20) to the played
// c3, after which it sees `after` for White.
void ScriptBlunder(AnalysedGame& game, ScriptedEngine& engine, int after) {
    game.AgreeEverywhere(engine, {20, 20, 20, 20, 20, 20, 20, after, after, after});
    game.cursor.GotoPly(6);
    MoveLine better;
    MoveParser parser;
    parser.ParseLine("d3 Nf6", *game.cursor.position, better);
    EvaluatedVariation line;
    engine.script[game.KeyAt(6)] = {Move(better.At(0)), Centipawns(20)};
    engine.script[game.KeyAt(10)] = {Move(), Centipawns(after)};
}

TEST(BlunderChecker, ABlunderGetsTheBetterLineWithItsLabelSymbolsAndTheMedal) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    ScriptBlunder(game, engine, -300);
    BlunderCheckSettings settings = Settings();
    settings.EraseAnnos = true;
    BlunderChecker check(game.cursor, settings);
    EXPECT_FALSE(check.CheckWithCurrentEngine(engine, 0));
    EXPECT_EQ(game.Variations(6), 1);
    EXPECT_EQ(game.MoveSymbol(6), 4) << "320 from +20: ??";
    EXPECT_EQ(check.GetLargestChange(), 320);
    EXPECT_EQ(game.game.header.GetExtraWord() & BlunderChecker::kMedalTacticalBlunder,
              BlunderChecker::kMedalTacticalBlunder);
    EXPECT_EQ(game.game.header.annotator.GetName(), SString("Scripted 1.0"));
    // The variation's first move carries the label.
    game.cursor.GotoPly(6);
    ASSERT_EQ(game.cursor.EnterVariation(0), 0);
    const MoveNode& first = game.cursor.GetMove(6);
    ASSERT_NE(first.annotations, nullptr);
    EXPECT_EQ(first.annotations->GetPreText(7), SString("-3.00 Scripted 1.0:"));
    // Moves the engine agreed with are no findings.
    for (int ply : {0, 1, 2, 3, 4, 5, 7, 8, 9})
        EXPECT_EQ(game.Variations(ply), 0) << "ply " << ply;
}

// With the evaluations stored at the moves the label names the engine alone, except at the
// first move, which has no move before it to carry the evaluation.
TEST(BlunderChecker, StoredEvaluationsLeaveTheScoreOutOfTheLabelPastTheFirstMove) {
    struct LabelCase {
        const char* game;
        int ply;
        const char* label;
    };
    for (const LabelCase& c : {LabelCase{kItalian, 6, "Scripted 1.0:"},
                               LabelCase{"e4 e5 Nf3 Nc6", 0, "-3.00 Scripted 1.0:"}}) {
        AnalysedGame game(c.game);
        ScriptedEngine engine;
        const int length = game.cursor.GetLineLength();
        std::vector<int> scores(static_cast<std::size_t>(length), -300);
        for (int ply = 0; ply <= c.ply; ++ply)
            scores[static_cast<std::size_t>(ply)] = 20;
        game.AgreeEverywhere(engine, scores);
        game.cursor.GotoPly(c.ply);
        MoveLine better;
        MoveParser parser;
        parser.ParseLine(c.ply == 0 ? "d4" : "d3", *game.cursor.position, better);
        engine.script[game.KeyAt(c.ply)] = {Move(better.At(0)), Centipawns(20)};
        engine.script[game.KeyAt(length)] = {Move(), Centipawns(-300)};
        BlunderCheckSettings settings = Settings();
        settings.StoreEval = true;
        BlunderChecker check(game.cursor, settings);
        check.CheckWithCurrentEngine(engine, 0);
        ASSERT_EQ(game.Variations(c.ply), 1) << c.ply;
        game.cursor.GotoPly(c.ply);
        ASSERT_EQ(game.cursor.EnterVariation(0), 0);
        const MoveNode& first = game.cursor.GetMove(c.ply);
        ASSERT_NE(first.annotations, nullptr);
        EXPECT_EQ(first.annotations->GetPreText(7), SString(c.label)) << c.ply;
    }
}

TEST(BlunderChecker, TrainingAsksForASingleRefutationInsteadOfWritingTheLine) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    ScriptBlunder(game, engine, -300);
    BlunderCheckSettings settings = Settings();
    settings.Training = true;
    BlunderChecker check(game.cursor, settings);
    check.CheckWithCurrentEngine(engine, 0);
    EXPECT_EQ(game.Variations(6), 0) << "the question takes the place of the line";
    const MoveInputItem* question = QuestionAt(game, 7);
    ASSERT_NE(question, nullptr) << "asked at the reply";
    EXPECT_EQ(question->GetAnswerMove(0), CompactMove(game.MoveAt(7)));
    EXPECT_EQ(question->GetAnswerPoints(0), 10);

    // Two replies within a pawn of each other refute nothing clearly: no question, no line.
    AnalysedGame again(kItalian);
    ScriptedEngine twoWays;
    ScriptBlunder(again, twoWays, -300);
    again.cursor.GotoPly(7);
    std::unique_ptr<MoveList> legal(again.cursor.position->NewMoveList(true, true));
    twoWays.multi[again.KeyAt(7)] = {{again.MoveAt(7), Centipawns(-300)},
                                     {Move(legal->At(0)), Centipawns(-250)}};
    BlunderChecker second(again.cursor, settings);
    second.CheckWithCurrentEngine(twoWays, 0);
    EXPECT_EQ(again.Variations(6), 0);
    EXPECT_EQ(QuestionAt(again, 7), nullptr);
}

// Training asks for the refutation where the better move kept the game within a pawn and a half
// or mates; from two pawns up the better line is written as without training.
TEST(BlunderChecker, TrainingAsksWhereTheBetterMoveWasLevelOrMates) {
    struct TrainingCase {
        const char* name;
        EvalScore best;
        bool asked;
    };
    for (const TrainingCase& c : {TrainingCase{"two_pawns_up", Centipawns(200), false},
                                  TrainingCase{"mate_in_two", MateIn(2), true}}) {
        AnalysedGame game(kItalian);
        ScriptedEngine engine;
        ScriptBlunder(game, engine, -300);
        engine.script[game.KeyAt(6)].score = c.best;
        BlunderCheckSettings settings = Settings();
        settings.Training = true;
        BlunderChecker check(game.cursor, settings);
        check.CheckWithCurrentEngine(engine, 0);
        EXPECT_EQ(QuestionAt(game, 7) != nullptr, c.asked) << c.name;
        EXPECT_EQ(game.Variations(6), c.asked ? 0 : 1) << c.name;
    }
}

// With the main line left out, a game without variations is not searched at all.
TEST(BlunderChecker, TheMainLineLeftOutIsNotSearched) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    ScriptBlunder(game, engine, -300);
    BlunderCheckSettings settings = Settings();
    settings.Mainline = false;
    BlunderChecker check(game.cursor, settings);
    EXPECT_FALSE(check.CheckWithCurrentEngine(engine, 0));
    EXPECT_EQ(engine.searches, 0);
    EXPECT_EQ(game.Variations(6), 0);
}

// A finding at the first move of one of the game's variations is a comment of that move, with
// the engine's first move only: no line of the engine stands beside the variation examined.
TEST(BlunderChecker, AFindingAtAVariationsFirstMoveIsItsComment) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    ScriptBlunder(game, engine, -300);
    // The game's variation 4.h3 at ply 6, after which the engine sees -3.00 for White.
    game.cursor.GotoPly(6);
    MoveLine variation;
    MoveParser parser;
    parser.ParseLine("h3", *game.cursor.position, variation);
    ASSERT_EQ(game.cursor.AddMove(Move(variation.At(0)), GameAnnotator::kModeNewVariation), 0);
    engine.script[KeyOf(*game.cursor.position)] = {Move(), Centipawns(-300)};
    game.cursor.GotoPly(6);
    game.cursor.LeaveVariation();
    BlunderChecker check(game.cursor, Settings());
    check.CheckWithCurrentEngine(engine, 0);
    ASSERT_EQ(game.Variations(6), 2) << "the game's h3 and the engine's d3 for the main line's c3";
    game.cursor.GotoStart();
    game.cursor.GotoPly(6);
    ASSERT_EQ(game.cursor.EnterVariation(0), 0);
    ASSERT_EQ(game.cursor.GetLineLength(), 7) << "the game's variation kept its one move";
    const MoveNode& own = game.cursor.GetMove(6);
    ASSERT_NE(own.annotations, nullptr);
    EXPECT_EQ(own.annotations->GetText(7), SString("-3.00  d2-d3  0.20"));
    EXPECT_EQ(own.annotations->GetPreText(7), SString()) << "no label on the game's own move";
    game.cursor.GotoPly(6);
    game.cursor.LeaveVariation();
    game.cursor.GotoPly(6);
    ASSERT_EQ(game.cursor.EnterVariation(1), 0);
    EXPECT_EQ(game.cursor.GetMove(6).to, 3 * 8 + 2) << "the engine's d3";
}

// A finding inside one of the game's variations gets its line inside that variation, and the
// walk goes on in the variation it is in: the look for the line among the variations there
// left the variation examined, so the line went into the main line and the walk went on there,
// entering the same variation again and again.
TEST(BlunderChecker, AFindingInsideAVariationStaysInThatVariation) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    game.AgreeEverywhere(engine);
    engine.script[game.KeyAt(10)] = {Move(), Centipawns(0)};
    // The game's variation 3.Bb5 a6 4.Ba4 at ply 4; the engine prefers 4.Bxc6 (+0.20) to the
    // played 4.Ba4, after which it sees -3.00 for White.
    game.cursor.GotoPly(4);
    MoveLine variation;
    MoveParser parser;
    parser.ParseLine("Bb5 a6 Ba4", *game.cursor.position, variation);
    ASSERT_EQ(game.cursor.AddMove(Move(variation.At(0)), GameAnnotator::kModeNewVariation), 0);
    ASSERT_EQ(game.cursor.AddMove(Move(variation.At(1)), GameAnnotator::kModeNewVariation), 0);
    MoveLine better;
    parser.ParseLine("Bxc6", *game.cursor.position, better);
    engine.script[KeyOf(*game.cursor.position)] = {Move(better.At(0)), Centipawns(20)};
    ASSERT_EQ(game.cursor.AddMove(Move(variation.At(2)), GameAnnotator::kModeNewVariation), 0);
    engine.script[KeyOf(*game.cursor.position)] = {Move(), Centipawns(-300)};
    game.cursor.GotoPly(4);
    game.cursor.LeaveVariation();
    game.cursor.GotoStart();
    BlunderChecker check(game.cursor, Settings());
    // The walk asks about 20 positions; one that goes round again is stopped at 60.
    engine.onSearch = [&check](int search) {
        if (search == 60)
            check.Abort();
    };
    EXPECT_FALSE(check.CheckWithCurrentEngine(engine, 0))
        << "the walk went round the variation again and again";
    EXPECT_EQ(engine.searches, 14)
        << "each position once: the main line's 11, and the variation's end and its two plies "
           "after its first (which takes the main line's analysis); a walk that left the "
           "variation analysed the main line's again";
    for (int ply : {0, 1, 2, 3, 5, 6, 7, 8, 9})
        EXPECT_EQ(game.Variations(ply), 0) << "the main line took a line at ply " << ply;
    ASSERT_EQ(game.Variations(4), 1);
    game.cursor.GotoPly(4);
    ASSERT_EQ(game.cursor.EnterVariation(0), 0);
    ASSERT_EQ(game.cursor.GetLineLength(), 7) << "the game's variation kept its three moves";
    game.cursor.GotoPly(6);
    const LineList* inside = game.cursor.GetMove(6).variations;
    ASSERT_NE(inside, nullptr) << "no line for the variation's 4.Ba4";
    EXPECT_EQ(inside->count, 1);
    ASSERT_EQ(game.cursor.EnterVariation(0), 0);
    EXPECT_EQ(Move(game.cursor.GetMove(6)), Move(better.At(0))) << "the engine's Bxc6";
}

// A line the game holds already (the one an annotation wrote, or the check's own of an earlier
// run) is not started again beside itself: the finding becomes the played move's comment.
TEST(BlunderChecker, ALineTheGameHoldsIsNotAddedAgain) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    ScriptBlunder(game, engine, -300);
    BlunderChecker first(game.cursor, Settings());
    first.CheckWithCurrentEngine(engine, 0);
    ASSERT_EQ(game.Variations(6), 1);
    EXPECT_EQ(game.TextAfter(6), SString());
    BlunderChecker again(game.cursor, Settings());
    again.CheckWithCurrentEngine(engine, 0);
    EXPECT_EQ(game.Variations(6), 1) << "the engine's d3 stands twice";
    EXPECT_EQ(game.TextAfter(6), SString("-3.00  d2-d3  0.20"));
    for (int ply : {0, 1, 2, 3, 4, 5, 7, 8, 9})
        EXPECT_EQ(game.Variations(ply), 0) << "ply " << ply;
}

TEST(BlunderChecker, AsTextTheLineBecomesAComment) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    ScriptBlunder(game, engine, -100);
    BlunderCheckSettings settings = Settings();
    settings.Text = true;
    BlunderChecker check(game.cursor, settings);
    check.CheckWithCurrentEngine(engine, 0);
    EXPECT_EQ(game.Variations(6), 0);
    const std::string text = game.TextAfter(6).GetStr();
    EXPECT_EQ(text.rfind("-1.00  d2-d3", 0), 0u) << text;
    EXPECT_NE(text.find("0.20"), std::string::npos) << text;
    EXPECT_EQ(game.game.header.GetExtraWord(), 0) << "a change of 120 gives no medal";
}

TEST(BlunderChecker, BookMovesArePassedOverAndTheMoveLeavingTheBookIsChecked) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    ScriptBlunder(game, engine, -300);
    for (int ply = 0; ply <= 6; ++ply)
        engine.book[game.KeyAt(ply)] = true;
    BlunderChecker check(game.cursor, Settings());
    check.CheckWithCurrentEngine(engine, 0);
    EXPECT_EQ(game.Variations(6), 1) << "the move leaving the book";
    EXPECT_EQ(game.TextAfter(5), GetMessageText(93));
    // Positions 0 to 5 were not analysed: final, plies 9 to 6 only.
    EXPECT_EQ(engine.searches, 5);
    for (int ply = 0; ply < 10; ++ply)
        if (ply != 5)
            EXPECT_EQ(game.TextAfter(ply), SString())
                << "the book's end is noted once, ply " << ply;
}

// A game that leaves the book with its first move notes that before the move; an engine
// without a book notes nothing.
TEST(BlunderChecker, TheBooksEndBeforeTheFirstMoveAndNoBookAtAll) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    ScriptBlunder(game, engine, -300);
    engine.book[game.KeyAt(0)] = true;
    BlunderChecker check(game.cursor, Settings());
    check.CheckWithCurrentEngine(engine, 0);
    const MoveNode& first = game.Node(0);
    ASSERT_NE(first.annotations, nullptr);
    EXPECT_EQ(first.annotations->GetPreText(7), GetMessageText(93));
    for (int ply = 0; ply < 10; ++ply)
        EXPECT_EQ(game.TextAfter(ply), SString()) << "ply " << ply;

    AnalysedGame bookless(kItalian);
    ScriptedEngine plain;
    ScriptBlunder(bookless, plain, -300);
    BlunderChecker again(bookless.cursor, Settings());
    again.CheckWithCurrentEngine(plain, 0);
    for (int ply = 0; ply < 10; ++ply) {
        const MoveNode& node = bookless.Node(ply);
        const SString before = node.annotations ? node.annotations->GetPreText(7) : SString();
        EXPECT_EQ(before, SString()) << "ply " << ply;
        EXPECT_EQ(bookless.TextAfter(ply), SString()) << "ply " << ply;
    }
}

// A search of depth 1 is not the score after the move before: that move is measured against
// the last deeper one (here the final position's -3.00). From depth 2 on each search is.
TEST(BlunderChecker, ASearchOfDepthOneIsNotTheScoreAfterTheMoveBefore) {
    for (const int depth : {1, 2}) {
        AnalysedGame game(kItalian);
        ScriptedEngine engine;
        engine.depth = depth;
        game.AgreeEverywhere(engine, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20});
        engine.script[game.KeyAt(10)] = {Move(), Centipawns(-300)};
        game.cursor.GotoPly(4);
        MoveLine better;
        MoveParser parser;
        parser.ParseLine("d3", *game.cursor.position, better);
        engine.script[game.KeyAt(4)] = {Move(better.At(0)), Centipawns(20)};
        BlunderChecker check(game.cursor, Settings());
        check.CheckWithCurrentEngine(engine, 0);
        EXPECT_EQ(game.Variations(4), depth == 1 ? 1 : 0) << "depth " << depth;
    }
}

TEST(BlunderChecker, TheComparisonWritesEachEnginesLineWithItsNameAndSkipsOneThatFails) {
    AnalysedGame game("e4 e5");
    std::vector<ComparedEngine> engines;
    for (const char* name : {"First", "Missing", "Second"}) {
        ComparedEngine entry;
        entry.name = SString(name);
        entry.colour = std::string(name) == "First" ? 0x0000FF : 0x00FF00;
        entry.load = [&game, name]() -> std::unique_ptr<AnalysisEngine> {
            if (std::string(name) == "Missing")
                return nullptr;
            auto engine = std::make_unique<NamedEngine>(name);
            game.AgreeEverywhere(*engine);
            return engine;
        };
        engines.push_back(entry);
    }
    BlunderCheckSettings settings = Settings();
    settings.Side = 0;
    BlunderChecker check(game.cursor, settings);
    EXPECT_FALSE(check.CompareEngines(engines));
    // White's move: one line per loaded engine, even where it agrees with the game.
    ASSERT_EQ(game.Variations(0), 2);
    EXPECT_EQ(game.Variations(1), 0) << "Black's move is not selected";
    game.cursor.GotoStart();
    std::vector<std::string> labels;
    std::vector<std::int32_t> colours;
    for (int i = 0; i < 2; ++i) {
        game.cursor.GotoStart();
        ASSERT_EQ(game.cursor.EnterVariation(i), 0);
        const MoveAnnoBlock* block = game.cursor.GetMove(0).annotations;
        ASSERT_NE(block, nullptr);
        labels.push_back(block->GetPreText(7).GetStr());
        colours.push_back(block->GetColor());
        game.cursor.LeaveVariation();
    }
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"First:", "Second:"}));
    EXPECT_NE(colours[0], colours[1]);
}

TEST(BlunderChecker, AnAbortEndsTheWalk) {
    AnalysedGame game(kItalian);
    ScriptedEngine engine;
    ScriptBlunder(game, engine, -300);
    BlunderChecker check(game.cursor, Settings());
    engine.onSearch = [&check](int search) {
        if (search == 3)
            check.Abort();
    };
    EXPECT_TRUE(check.CheckWithCurrentEngine(engine, 0));
    EXPECT_EQ(engine.searches, 3);
    EXPECT_EQ(game.Variations(6), 0);
}

} // namespace

namespace {

using namespace analysistest;

// The feedback manager's abort request, made while a search runs, ends each run.
TEST(AbortRequests, TheFeedbackManagersAbortEndsTheAnalysisTheCheckAndTheTree) {
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    const auto abortAt = [&feedback](int when) {
        return [&feedback, when](int search) {
            if (search == when)
                feedback.RequestAbort();
        };
    };
    {
        AnalysedGame game(kItalian);
        ScriptedEngine engine;
        game.AgreeEverywhere(engine);
        engine.onSearch = abortAt(3);
        AnalysisRunSettings settings;
        settings.PlyDepth = 1;
        EXPECT_FALSE(RunFullAnalysis(engine, game.cursor, settings, SString(), nullptr));
        EXPECT_FALSE(feedback.IsOperationRunning());
    }
    {
        AnalysedGame game(kItalian);
        ScriptedEngine engine;
        game.AgreeEverywhere(engine);
        engine.onSearch = abortAt(2);
        BlunderChecker check(game.cursor, BlunderCheckSettings());
        EXPECT_TRUE(check.CheckWithCurrentEngine(engine, 0));
        EXPECT_EQ(engine.searches, 2);
    }
    {
        AnalysedGame game("");
        ScriptedEngine engine;
        engine.onSearch = abortAt(1);
        CorrAnalysisSettings settings;
        settings.Time = 1;
        CorrAnalyzer tree(game.cursor, settings, {&engine}, nullptr);
        EXPECT_TRUE(tree.Run());
        EXPECT_FALSE(feedback.IsOperationRunning());
    }
    plat::SetUiService(previous);
}

} // namespace
