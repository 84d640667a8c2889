// The game check over a real engine wrapper with the fake UCI engine answering scripted lines:
// the same verdicts as the check's own rules give, the engine's White-view scores turned to
// the side to move, and a stopped check asking nothing more.
#include "app/analysis/gamecheck/wrappergamecheckengine.h"

#include "app/analysis/gamecheck/gamechecker.h"
#include "app/chess/gamebody.h"
#include "app/chess/gamecursor.h"
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/position.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "common/testing/generouswait.h"
#include "platform/system/uiservice.h"

#include "app/analysis/gamecheck/tests/gamechecktesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ChessEngine64;

namespace {

using gamechecktest::kCommentKey;

class WrapperGameCheck : public ::testing::Test {
protected:
    void SetUp() override {
        GetNotationLetters().SetEnglish();
        previousUi = plat::SetUiService(&ui);
        scratch.Make(scratch.Folders());
        wrapper.SetSearchSettings(&settings);
        wrapper.bookSwitch = false;
        wrapper.permanentBrain = false;
    }
    void TearDown() override {
        wrapper.Stop();
        wrapper.SetEngine(nullptr);
        scratch.manager.reset();
        plat::SetUiService(previousUi);
    }
    // Loads the fake engine answering each search with the next scripted lines.
    void LoadScript(const std::string& script) {
        ASSERT_TRUE(enginetest::LoadScriptedEngine(wrapper, scratch.root, "Checker",
                                                   ARDENIX_FAKE_UCI_ENGINE, script));
    }
    // A game of the moves from the start.
    void Play(std::initializer_list<const char*> moves) {
        for (const char* m : moves)
            ASSERT_EQ(cursor.AddMove((m[0] - 'a') * 8 + (m[1] - '1'),
                                     (m[2] - 'a') * 8 + (m[3] - '1'), 0,
                                     GameCursor::kModeOverwrite),
                      0);
        cursor.GotoStart();
    }

    AppEventBus bus;
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    enginetest::ScratchEngineFolders scratch{"gamecheck"};
    SearchSettings settings;
    EngineWrapper wrapper;
    RZGame game;
    GameCursor cursor{&game};
};

TEST_F(WrapperGameCheck, BlacksScoresSpeakForTheSideToMove) {
    LoadScript("d7d5:-35,e7e5:-40");
    Play({"e2e4"});
    cursor.Forward();
    WrapperGameCheckEngine engine(wrapper);
    EvaluatedVariationVector lines;
    engine.Analyse(cursor, 2, 300, lines);
    ASSERT_EQ(lines.GetCount(), 2);
    EXPECT_EQ(lines.At(0).score.value, -35);
    EXPECT_EQ(lines.At(1).score.value, -40);
}

TEST_F(WrapperGameCheck, ABlunderAgainstTheEnginesLinesIsMarked) {
    // The searches in the check's order: the start (no list: the game's move leads), after
    // 1...e5, before 1...e5, before 1.e4, and 1.e4's second look.
    LoadScript("e2e4:30,d2d4:25,g1f3:20;g1f3:400;d7d5:0,c7c5:-10;e2e4:30,d2d4:25;"
               "e2e4:30,d2d4:25,g1f3:-50");
    Play({"e2e4", "e7e5"});
    WrapperGameCheckEngine engine(wrapper);
    GameChecker checker(&cursor, Link());
    GameCheckOptions options;
    GameCheckScore score;
    EXPECT_FALSE(checker.Run(engine, cursor, options, score));
    EXPECT_EQ(score.lost, 2);
    EXPECT_EQ(score.good3, 1);
    EXPECT_EQ(score.startMissed, 0);
    const MoveNode& blunder = game.body.mainLine.At(1);
    ASSERT_NE(blunder.annotations, nullptr);
    EXPECT_EQ(std::string(blunder.annotations->GetText(kCommentKey).GetStr()), "-4P (d5)");
}

TEST_F(WrapperGameCheck, AStoppedCheckAsksTheEngineNothingMore) {
    LoadScript("e2e4:30");
    Play({"e2e4"});
    WrapperGameCheckEngine engine(wrapper);
    engine.Cancel();
    EvaluatedVariationVector lines;
    engine.Analyse(cursor, 2, 300, lines);
    EXPECT_EQ(lines.GetCount(), 0);
    GameChecker checker(&cursor, Link());
    GameCheckScore score;
    EXPECT_TRUE(checker.Run(engine, cursor, GameCheckOptions(), score));
    EXPECT_EQ(score.Total(), 0);
}

// The tactics search reads the cursor's position: after 1.f3 e5 2.g4 it finds Black's Qh4
// mate, after 1.e4 f6 2.d4 g5 White's Qh5 mate.
TEST_F(WrapperGameCheck, TheTacticsSearchFindsTheMateInOne) {
    struct MateCase {
        std::initializer_list<const char*> moves;
        Move mate;
    };
    for (const MateCase& c :
         {MateCase{{"f2f3", "e7e5", "g2g4"}, Move(3 * 8 + 7, 7 * 8 + 3, 0)},
          MateCase{{"e2e4", "f7f6", "d2d4", "g7g5"}, Move(3 * 8 + 0, 7 * 8 + 4, 0)}}) {
        game = RZGame();
        cursor.GotoStart();
        Play(c.moves);
        cursor.GotoPly(static_cast<int>(c.moves.size()));
        WrapperGameCheckEngine engine(wrapper);
        EvaluatedVariationVector lines;
        engine.SearchTactics(cursor, lines);
        ASSERT_GT(lines.GetCount(), 0) << c.moves.size() << " plies";
        ASSERT_FALSE(lines.At(0).moves.empty());
        EXPECT_EQ(lines.At(0).moves.front(), c.mate) << c.moves.size() << " plies";
        EXPECT_EQ(lines.At(0).score.kind & 7, 1) << "a mate";
    }
}

struct GainCase {
    const char* name;
    const char* last; // White's fourth move
    bool tactic;
};

class ExchangeGain : public WrapperGameCheck, public ::testing::WithParamInterface<GainCase> {};

// The exchange gain comes from the cursor's position: 4.Nxg5 takes a queen nobody defends, a
// gain far above 80, so the engine's best move by 40 is a tactic (1P); 4.Nc3 takes nothing and
// is a good move (3P). The searches in the check's order: the start, the end, before the fourth
// move and its second look (the last answer repeats for the earlier moves).
TEST_P(ExchangeGain, OfACaptureMakesTheBestMoveATactic) {
    const std::string last(GetParam().last);
    LoadScript("e2e4:30,d2d4:25,g1f3:20;h7h6:900;" + last + ":950,h2h3:910;" + last +
               ":950,h2h3:910,a2a3:800");
    Play({"e2e4", "e7e5", "g1f3", "d8g5", "d2d3", "d7d6", GetParam().last});
    WrapperGameCheckEngine engine(wrapper);
    GameChecker checker(&cursor, Link());
    GameCheckScore score;
    EXPECT_FALSE(checker.Run(engine, cursor, GameCheckOptions(), score));
    const MoveAnnoBlock* marks = game.body.mainLine.At(6).annotations;
    ASSERT_NE(marks, nullptr);
    const std::string expected =
        GetParam().tactic
            ? GetMessageText(GameChecker::kMsgTactic).GetStr() + std::string(", 1P")
            : GetMessageText(GameChecker::kMsgGoodThree).GetStr() + std::string(", 3P");
    EXPECT_EQ(std::string(marks->GetText(kCommentKey).GetStr()), expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, ExchangeGain,
                         ::testing::Values(GainCase{"TheQueenTaken", "f3g5", true},
                                           GainCase{"NothingTaken", "b1c3", false}),
                         [](const ::testing::TestParamInfo<GainCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
