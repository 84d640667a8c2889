// The sparring chooser: the level table, the candidate count, the decision's thresholds, and
// whole decisions run with the fake UCI engine's scripted lines.
#include "app/engines/sparringchooser.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/coachmonitor.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginerecords.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/sparringhost.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/engines/thinkdata.h"
#include "common/testing/generouswait.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <string>

using namespace ChessEngine64;

namespace {

// One row of the level table: the depth and line count of the first search, then the probe and
// verify depths, each plain and with the function's second argument true.
struct FirstSearchCase {
    int level;
    std::int16_t depth;
    std::int16_t lines;
    std::int16_t probe;
    std::int16_t markedProbe;
    std::int16_t verify;
    std::int16_t markedVerify;
};

class SparringLevelTest : public ::testing::TestWithParam<FirstSearchCase> {};

// The same first search is filled into two request forms, the think data and the engine options,
// and both have to agree with the table.
TEST_P(SparringLevelTest, TheLevelSetsTheFirstSearchAndTheProbeDepths) {
    const FirstSearchCase& c = GetParam();
    EngineWrapper wrapper;
    ThinkData32 request(wrapper);
    SparringChooser chooser;
    chooser.Level = static_cast<std::int16_t>(c.level);
    chooser.FillThinkData(request);
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), c.depth);
    EXPECT_EQ(request.Get16(ThinkData32::kLines), c.lines);
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), ThinkData32::kFixedDepth);

    EngSearchOptions options;
    chooser.FillEngineOptions(options);
    EXPECT_EQ(options.mode, kSearchDepth);
    EXPECT_EQ(options.depth, c.depth);
    EXPECT_EQ(options.lines, c.lines);

    EXPECT_EQ(SparringChooser::GetProbeDepth(c.level, false), c.probe);
    EXPECT_EQ(SparringChooser::GetProbeDepth(c.level, true), c.markedProbe);
    EXPECT_EQ(SparringChooser::GetVerifyDepth(c.level, false), c.verify);
    EXPECT_EQ(SparringChooser::GetVerifyDepth(c.level, true), c.markedVerify);
}

// The lines fall from 10 to 5 as the level rises, while the depths never fall. Verifying goes one
// ply deeper than probing, except for the plain depths of level 4, where both are 8.
INSTANTIATE_TEST_SUITE_P(
    Levels, SparringLevelTest,
    ::testing::Values(FirstSearchCase{0, 1, 10, 3, 3, 4, 4}, FirstSearchCase{1, 1, 8, 5, 4, 6, 5},
                      FirstSearchCase{2, 1, 6, 6, 5, 7, 6}, FirstSearchCase{3, 3, 6, 7, 6, 8, 7},
                      FirstSearchCase{4, 4, 5, 8, 7, 8, 8}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The levels one below and one above the table have no first search and no probe depth.
TEST(SparringChooserTest, TheLevelsOnEitherSideOfTheTableHaveNoSearches) {
    for (const int level : {-1, SparringChooser::kMaxLevel + 1}) {
        // 9 and 3 are markers: a refused level must leave both output values as the caller set
        // them.
        std::int16_t depth = 9;
        std::int16_t lines = 3;
        EXPECT_FALSE(SparringChooser::GetFirstSearch(level, depth, lines)) << level;
        EXPECT_EQ(depth, 9);
        EXPECT_EQ(lines, 3);
        EXPECT_EQ(SparringChooser::GetProbeDepth(level, false), 0) << level;
        EXPECT_EQ(SparringChooser::GetProbeDepth(level, true), 0) << level;
    }
}

TEST(SparringChooserTest, ALevelOutsideTheTableKeepsTheRequestsDepthAndLines) {
    EngineWrapper wrapper;
    ThinkData32 request(wrapper);
    // Three lines and depth 9 come from the request itself. Level 7 has no table row, so they
    // survive, yet the search kind still changes from by-time to fixed depth.
    request.SetSearchLimits(3, 9, ThinkData32::kByTime);
    SparringChooser chooser;
    chooser.Level = 7;
    chooser.FillThinkData(request);
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), 9);
    EXPECT_EQ(request.Get16(ThinkData32::kLines), 3);
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), ThinkData32::kFixedDepth);
}

struct ProbeCountCase {
    int lines;
    int weakRange;
    int probes;
};

class SparringProbeCountTest : public ::testing::TestWithParam<ProbeCountCase> {};

TEST_P(SparringProbeCountTest, AtLeastFourCandidatesAreProbedWhenTheLinesHoldThem) {
    EXPECT_EQ(SparringChooser::CountProbes(GetParam().lines, GetParam().weakRange),
              GetParam().probes);
}

// The cases follow min(lines, max(4, weak range)): 10 lines with range 2 give 4 probes, with range
// 6 give 6, while 3 lines can never give more than 3 and no lines give none.
INSTANTIATE_TEST_SUITE_P(Counts, SparringProbeCountTest,
                         ::testing::Values(ProbeCountCase{3, 1, 3}, ProbeCountCase{3, 3, 3},
                                           ProbeCountCase{10, 2, 4}, ProbeCountCase{10, 6, 6},
                                           ProbeCountCase{0, 1, 0}),
                         [](const auto& info) {
                             return std::to_string(info.param.lines) + "LinesK" +
                                    std::to_string(info.param.weakRange);
                         });

struct DecisionCase {
    const char* name;
    int level;
    std::int32_t best;
    std::int32_t weak;
    bool playsBest;
};

class SparringDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(SparringDecisionTest, TheWeakCandidateIsVerifiedOnlyInsideTheThresholds) {
    const DecisionCase& c = GetParam();
    EXPECT_EQ(SparringChooser::PlaysBestAtOnce(c.level, c.best, c.weak), c.playsBest);
}

// Each threshold is tested on both sides. From 600 on the best move is played at once, and so it
// is when the gap to the weak one is 150 or less: 100 - (-50) = 150 plays, 100 - (-51) = 151
// verifies. The 599 case takes 448 as its weak score for a gap of 151, so that only the won limit
// is under test. The lost limit depends on the level: -300 on level 0, -200 on level 1.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, SparringDecisionTest,
    ::testing::Values(DecisionCase{"ClearlyWonAt600", 2, 600, 0, true},
                      DecisionCase{"NotYetWonAt599", 2, 599, 448, false},
                      DecisionCase{"GapOf150PlaysBest", 2, 100, -50, true},
                      DecisionCase{"GapOf151Verifies", 2, 100, -51, false},
                      DecisionCase{"LostAtMinus300OnLevel0", 0, -300, -600, true},
                      DecisionCase{"MinusTwoNinetyNineOnLevel0Verifies", 0, -299, -600, false},
                      DecisionCase{"LostAtMinus200OnLevel1", 1, -200, -600, true},
                      DecisionCase{"MinusOneNinetyNineOnLevel1Verifies", 1, -199, -600, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The distance between the two scores counts, whichever is larger: -300 and -200 are exactly 100
// apart and not clear, while -301 and -200, like 200 and 99, are 101 apart and clear.
TEST(SparringChooserTest, TheAnswerMustBeBetterThanTheSecondByMoreThan100) {
    EXPECT_FALSE(SparringChooser::IsClearAnswer(-300, -200));
    EXPECT_TRUE(SparringChooser::IsClearAnswer(-301, -200));
    EXPECT_TRUE(SparringChooser::IsClearAnswer(200, 99));
}

TEST(SparringChooserTest, ABookMoveIsPlayedWithoutHint) {
    SparringChooser chooser;
    // A hint left from an earlier decision must not outlive a book move, so one is planted here
    // first.
    chooser.HintPending = true;
    // Squares are file * 8 + rank: 33 is e2 and 35 is e4.
    const Move book(33, 35, 0);
    chooser.TakeBookMove(book);
    EXPECT_FALSE(chooser.HintPending);
    Move chosen;
    chooser.GetChosenMove(chosen);
    EXPECT_EQ(chosen, book);
}

// The game the chooser decides for: its position, the main engine, and what keeps still.
class ScriptedHost : public SparringHost {
public:
    const Position* GetCurrentPosition() const override { return cursor->position; }
    EngineWrapper* GetMainWrapper() const override { return wrapper; }
    void SuspendEngineWindows() override { ++suspended; }
    void ResumeEngineWindows() override { ++resumed; }
    CoachMonitor* GetCoachMonitor() const override { return &coach; }

    GameCursor* cursor = nullptr;
    EngineWrapper* wrapper = nullptr;
    int suspended = 0;
    int resumed = 0;
    // Mutable because the const getter above hands out a pointer through which the monitor can be
    // changed.
    mutable CoachMonitor coach;
};

// Whole decisions on the fake engine, which answers every search from its script.
class SparringGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        scratch.Make(scratch.Folders());
        host.cursor = &cursor;
        host.wrapper = &wrapper;
        // SetSparring comes first: the chooser reached through settings.Sparring has to be there
        // before it can be given its host.
        settings.SetSparring();
        settings.Sparring->Host = &host;
        wrapper.SetSearchSettings(&settings);
        // With the book and the permanent brain off, the decision rests on the engine's scripted
        // searches alone.
        wrapper.bookSwitch = false;
        wrapper.permanentBrain = false;
    }
    void TearDown() override {
        // The wrapper stops and lets go of its engine before the manager, which holds the loaded
        // engines, is destroyed; the message service is put back last.
        wrapper.Stop();
        wrapper.SetEngine(nullptr);
        scratch.manager.reset();
        plat::SetUiService(previousUi);
    }
    // Loads the fake engine with the searches' lines.
    void LoadScript(const std::string& script) {
        ASSERT_TRUE(enginetest::LoadScriptedEngine(wrapper, scratch.root, "Sparring",
                                                   ARDENIX_FAKE_UCI_ENGINE, script));
    }
    // Runs the engine's move decision from the game's current position.
    Move Decide() {
        wrapper.SetGameContext(&log);
        wrapper.PrepareGameSearch(cursor);
        // The count is taken before the search starts, so a finish from an earlier decision is not
        // mistaken for this one. A refused start or a timeout returns an empty move, which fails
        // the tests' square comparison.
        const int before = log.finished;
        if (!wrapper.PlayBookOrSearch() ||
            !searchtest::PumpUntil([&] { return log.finished > before; },
                                   ardenix_testing::kGenerousWaitMs))
            return Move();
        Move move;
        wrapper.ChooseMove(move);
        return move;
    }
    static std::string Squares(const Move& move) {
        const auto square = [](int s) {
            // Turns a square back into text: 33 gives 'a' + 4 and '1' + 1, "e2".
            return std::string{static_cast<char>('a' + s / 8), static_cast<char>('1' + s % 8)};
        };
        return square(move.from) + square(move.to);
    }

    class FinishedLog : public EngineSearchListener {
    public:
        void SearchFinished(EngineWrapper&) override { ++finished; }
        int finished = 0;
    };

    AppEventBus bus;
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    enginetest::ScratchEngineFolders scratch{"sparring"};
    SearchSettings settings;
    // Members are destroyed in reverse order, so the wrapper goes before the settings it was
    // given.
    EngineWrapper wrapper;
    RZGame game;
    GameCursor cursor{&game};
    ScriptedHost host;
    FinishedLog log;
};

TEST_F(SparringGameTest, AWeakMoveWithOneClearAnswerIsPlayedAndLeavesTheHint) {
    // Three candidates (the engine's most lines); the probes (Black's view) make Nf3 200 worse
    // for White than e4, and after Nf3 Black's best answer is 250 better than the second.
    LoadScript("e2e4:30,d2d4:25,g1f3:20;e7e5:-30;d7d5:-20;g8f6:200;e7e5:300,d7d5:50");
    // Semicolons part the script by search: the candidates, one probe for each of the three, then
    // the verification. Turned to White's view the probes are 30, 20 and -200, so Nf3 is 230
    // behind e4, and its answers at 300 and 50 are far enough apart to make a hint.
    const Move move = Decide();
    EXPECT_EQ(Squares(move), "g1f3");
    SparringChooser& chooser = *settings.Sparring;
    EXPECT_TRUE(chooser.HintPending);
    Move hint;
    chooser.GetHintMove(hint);
    EXPECT_EQ(Squares(hint), "e7e5");
    // The decision has to leave things as it found them: the chooser inactive, the coach running
    // and the engine windows resumed.
    EXPECT_FALSE(chooser.Active);
    EXPECT_FALSE(host.coach.IsSuspended());
    EXPECT_GE(host.resumed, 1);
}

TEST_F(SparringGameTest, WithoutAClearAnswerTheBestCandidateIsPlayed) {
    // Same script but for the last search: 150 against 50 is a distance of exactly 100, which is
    // not yet clear.
    LoadScript("e2e4:30,d2d4:25,g1f3:20;e7e5:-30;d7d5:-20;g8f6:200;e7e5:150,d7d5:50");
    EXPECT_EQ(Squares(Decide()), "e2e4");
    EXPECT_FALSE(settings.Sparring->HintPending);
}

TEST_F(SparringGameTest, AnAnswerThatSimplyWinsMaterialIsNoHint) {
    // Ra5 hangs the rook; the clear answer takes it, which is no chance to find.
    const searchtest::FenPosition start("4k3/8/8/3q4/8/8/8/R3K3 w - - 0 1");
    cursor.SetStartPosition(start.Get());
    // The verification, 900 against 0, would pass as a clear answer, so only the check for a plain
    // win of material can reject a1a5 here.
    LoadScript("e1f2:10,e1e2:5,a1a5:0;d5d4:-10;d5d4:-5;d5a5:900;d5a5:900,d5d4:0");
    EXPECT_EQ(Squares(Decide()), "e1f2");
    EXPECT_FALSE(settings.Sparring->HintPending);
}

TEST_F(SparringGameTest, ACandidateThatMatesStartsNoProbeAndTheDecisionStillEnds) {
    // Ra8 mates: its probe cannot run, so it is scored at once as the mate it is.
    const searchtest::FenPosition mateInOne("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    cursor.SetStartPosition(mateInOne.Get());
    // The script holds a single probe, the one for g1g2. A decision that waited for a search after
    // a1a8, where Black has no move, would never finish.
    LoadScript("a1a8:m1,g1g2:0;g8f8:0");
    EXPECT_EQ(Squares(Decide()), "a1a8");
    EXPECT_FALSE(settings.Sparring->Active);
}

} // namespace
