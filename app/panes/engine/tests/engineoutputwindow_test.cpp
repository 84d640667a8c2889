// The engine-output pane's display: node and speed figures, percentages, the judgement of the
// evaluation signal, the rows of one line and of several, and the line count and modes.
#include "app/panes/engine/engineoutputwindow.h"

#include "app/boards/replay/replayboardwin.h"
#include "app/engines/thinkresult.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/engine/evaluationsignal.h"
#include "app/panes/engine/tests/enginepanetesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/button.h"
#include "platform/system/sound.h"
#include "platform/window/accessibility.h"

#include <string>

namespace {

using EngineOutputTexts::Units;

// ---- Texts ----

struct NodeCase {
    const char* name;
    // The raw count, which is also what the limit between the two units is compared with.
    std::uint64_t nodes;
    const char* value;
    // Carries its own leading space, so value and unit can be joined directly.
    const char* unit;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const NodeCase& c, std::ostream* out) {
    *out << c.name;
}

class NodeCountTest : public testing::TestWithParam<NodeCase> {};

// Value and unit come from two separate calls with the same count, so both functions have to
// switch units at the same limit; a mismatch would show a figure wrong by a factor of a thousand.
TEST_P(NodeCountTest, ThousandsBelowAHundredMillionThenMillions) {
    const Units units;
    EXPECT_EQ(EngineOutputTexts::NodeCountValue(GetParam().nodes), SString(GetParam().value));
    EXPECT_EQ(EngineOutputTexts::NodeCountUnit(GetParam().nodes, units), SString(GetParam().unit));
}

// The unit is chosen before rounding: 99999999 is still below the limit and becomes 100000 kN,
// while one node more gives 100 MN. 1500 is 1.5 thousand and rounds up to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeCountTest,
    testing::Values(NodeCase{"JustBelowAHundredMillion", 99999999, "100000", " kN"},
                    NodeCase{"AHundredMillion", 100000000, "100", " MN"},
                    NodeCase{"RoundsHalfUp", 1500, "2", " kN"}),
    [](const testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.name); });

TEST(EngineOutputTexts, SpeedWithoutTheEnginesFigureComesFromTheElapsedTime) {
    const Units units;
    // 5000000 nodes in 2000 ms are 2500000 a second, shown as 2500 kN/s.
    EXPECT_EQ(EngineOutputTexts::SpeedText(5000000, 0, 2000, units), SString("2500 kN/s"));
    // With neither an engine figure nor elapsed time there is nothing to divide by, and the text
    // stays empty.
    EXPECT_EQ(EngineOutputTexts::SpeedText(5000000, 0, 0, units), SString());
    // A non-zero engine figure wins over the computed one: 1234567 rounds to 1235 kN/s, although
    // nodes and time would give 2500.
    EXPECT_EQ(EngineOutputTexts::SpeedText(5000000, 1234567, 2000, units), SString("1235 kN/s"));
    EXPECT_EQ(EngineOutputTexts::SpeedText(0, 250000000, 10, units), SString("250 MN/s"));
}

struct PercentCase {
    const char* name;
    // Both 0 and -1 stand for no percentage in the cases below.
    std::int32_t percent;
    // What the box shows before the call; it decides whether a missing percentage may empty the
    // box.
    const char* shown;
    // Compared only when the case expects a change, so the entries without one leave it empty.
    const char* text;
    // The expected return value: true when the caller has a new text and colour to show.
    bool changes;
    int colour;
};

void PrintTo(const PercentCase& c, std::ostream* out) {
    *out << c.name;
}

class PercentTest : public testing::TestWithParam<PercentCase> {};

TEST_P(PercentTest, ShowsThePercentageOrKeepsATime) {
    // Both outputs start with values that no case expects, so a change that is reported but not
    // written makes the comparison fail.
    SString text("unset");
    int colour = -1;
    const PercentCase& c = GetParam();
    EXPECT_EQ(EngineOutputTexts::PercentText(c.percent, SString(c.shown), text, colour), c.changes);
    if (c.changes) {
        EXPECT_EQ(text, SString(c.text));
        EXPECT_EQ(colour, c.colour);
    }
}

// 90 is the last percentage shown as it is; from 91 on the text jumps to 100% and the colour
// changes from 2 to 14. Without a percentage, a time or an earlier percentage stays in the box,
// but another text such as a move is emptied. A text equal to the shown one reports no change.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentTest,
    testing::Values(PercentCase{"Ninety", 90, "", "90%", true, 2},
                    PercentCase{"NinetyOne", 91, "", "100%", true, 14},
                    PercentCase{"AHundredAndThirty", 130, "", "100%", true, 14},
                    PercentCase{"SameTextStays", 90, "90%", "", false, 0},
                    PercentCase{"NoneKeepsATime", -1, "0:00:05", "", false, 0},
                    PercentCase{"NoneKeepsAPercentage", 0, "50%", "", false, 0},
                    PercentCase{"NoneEmptiesOtherText", 0, "Nf3", "", true, 2}),
    [](const testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.name); });

// The depth, node and speed texts at each side of their limits.
TEST(EngineOutputTexts, DepthNodesAndSpeedAtTheirLimits) {
    // Takes plain integers and narrows them to the 16-bit fields, so the checks below can pass
    // literals.
    const auto depth = [](int depth, int selective) {
        EngineOutputTexts::SearchStatistics stats;
        stats.depth = static_cast<std::int16_t>(depth);
        stats.selectiveDepth = static_cast<std::int16_t>(selective);
        return std::string(EngineOutputTexts::DepthText(stats).GetStr());
    };
    EXPECT_EQ(depth(-1, 5), "");
    // A depth of zero or less empties the whole text, even when a selective depth is present.
    EXPECT_EQ(depth(0, 5), "");
    // A selective depth of zero is left out together with its slash.
    EXPECT_EQ(depth(1, 0), "1");
    EXPECT_EQ(depth(1, 1), "1/1");
    EXPECT_EQ(depth(20, 31), "20/31");

    // Builds the combined text from nodes and two hit counters; each counter appears only when it
    // is not zero, and tb comes before bb.
    const auto statistics = [](std::int64_t nodes, int tablebase, int secondary) {
        EngineOutputTexts::SearchStatistics stats;
        stats.nodes = nodes;
        stats.tablebaseHits = tablebase;
        stats.secondaryHits = secondary;
        return std::string(EngineOutputTexts::StatisticsText(stats, {}).GetStr());
    };
    // Without nodes the hits are not shown either.
    EXPECT_EQ(statistics(0, 3, 3), "");
    // One node rounds down to zero thousands but still gives a text; only a count of zero is
    // empty.
    EXPECT_EQ(statistics(1, 0, 0), "0kN");
    EXPECT_EQ(statistics(1500, 0, 0), "2kN");
    EXPECT_EQ(statistics(99999999, 0, 0), "100000kN");
    EXPECT_EQ(statistics(100000000, 0, 0), "100MN");
    EXPECT_EQ(statistics(1000, 1, 0), "1kN, tb=1");
    EXPECT_EQ(statistics(1000, 0, 1), "1kN, bb=1");
    EXPECT_EQ(statistics(1000, 2, 7), "1kN, tb=2, bb=7");

    const auto speed = [](std::uint64_t nodes, std::uint64_t engineSpeed, std::uint32_t ms) {
        return std::string(EngineOutputTexts::SpeedText(nodes, engineSpeed, ms, {}).GetStr());
    };
    // 99999000 nodes in one second stay just below the limit. As with counts, the limit applies to
    // the unrounded speed, so 99999999 below reads 100000 kN/s.
    EXPECT_EQ(speed(99999000, 0, 1000), "99999 kN/s");
    EXPECT_EQ(speed(100000000, 0, 1000), "100 MN/s");
    EXPECT_EQ(speed(0, 99999999, 1000), "100000 kN/s");
    EXPECT_EQ(speed(0, 100000000, 1000), "100 MN/s");
}

// A score shows its symbol and value, marked " !" as a lower bound and " --" as an upper one;
// a book score shows the symbol alone.
TEST(EngineOutputTexts, ScoresShowTheirBoundMarks) {
    const auto text = [](std::int32_t kind) {
        EvalScore score;
        score.kind = kind;
        // Scores are held in hundredths: 35 is shown as 0.35.
        score.value = 35;
        return std::string(EngineOutputTexts::ScoreText(score).GetStr());
    };
    EXPECT_EQ(text(-1), "");
    // 0xB2: the symbol face's "White stands slightly better".
    EXPECT_EQ(text(0), "\xB2  (0.35)");
    EXPECT_EQ(text(0x10), "\xB2  (0.35 !)");
    EXPECT_EQ(text(0x20), "\xB2  (0.35 --)");
    EXPECT_EQ(text(3), "B  ");
}

TEST(EngineOutputTexts, ElapsedTimesHaveTwoDigitsEach) {
    EXPECT_EQ(EngineOutputTexts::ElapsedText(0), SString("00:00:00"));
    EXPECT_EQ(EngineOutputTexts::ElapsedText(3723000), SString("01:02:03"));
    // Two digits are a minimum: 360000000 ms are 100 hours, and the hours simply grow to three
    // digits.
    EXPECT_EQ(EngineOutputTexts::ElapsedText(360000000), SString("100:00:00"));
}

// ---- The pane ----

class EngineOutputWindowTest : public EnginePaneTest {
protected:
    void SetUp() override {
        EnginePaneTest::SetUp();
        set = std::make_unique<EnginePaneSet>(link.get());
        // Replaces the engine manager's pause with an empty function, so a pause requested through
        // it returns at once and does not slow the tests.
        set->GetEngineManager().pause = [](std::uint32_t) {};
        pane = set->CreateNextPane();
        // The pane reads the time from the fixture's counter, so time passes only when a test adds
        // to it and the speeds come out exact.
        pane->clock = [this] { return now; };
    }
    void TearDown() override {
        set.reset();
        EnginePaneTest::TearDown();
    }
    // Takes a move as four characters, such as "e2e4": the first square is read from the start and
    // the second from the third character. The reply is the same in each line, so rows differ by
    // first move and score.
    static EvaluatedVariation Line(const char* firstMove, std::int16_t score) {
        EvaluatedVariation line;
        line.moves.emplace_back(Sq(firstMove), Sq(firstMove + 2), 0);
        line.moves.emplace_back(Sq("e7"), Sq("e5"), 0);
        line.score.kind = 0;
        line.score.value = score;
        return line;
    }
    // Builds the state that JudgeSnapshot compares with its predecessor. A bound of 1 is a fail
    // high, -1 a fail low and 0 an exact score.
    static EngineOutputWindow::Snapshot Snap(int depth, int bound, const char* move) {
        EngineOutputWindow::Snapshot snap;
        snap.depth = static_cast<std::int16_t>(depth);
        snap.bound = bound;
        snap.move = Move(Sq(move), Sq(move + 2), 0);
        snap.score.kind = 0;
        snap.score.value = 50;
        snap.moveNumber = 1;
        return snap;
    }
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        for (const EngineOutputWindow::Row& row : pane->GetSingleRows())
            texts.emplace_back(row.text.GetStr());
        return texts;
    }

    // In milliseconds: adding 2000 makes 5000000 nodes read as 2500 kN/s.
    std::uint32_t now = 1000;
    std::unique_ptr<EnginePaneSet> set;
    EngineOutputWindow* pane = nullptr;
};

TEST_F(EngineOutputWindowTest, TheNodeBoxShowsSpeedOrCountAndIgnoresTheSameCount) {
    // Fixes the start time from which the speed is computed, so it has to come before the clock is
    // moved.
    pane->OnSearchStarted(nullptr);
    now += 2000;
    pane->ShowNodeFigures(5000000, 0);
    EXPECT_EQ(pane->GetNodeText(), SString("2500 kN/s"));
    // Four seconds have now passed, and a fresh computation would give 1250 kN/s; the unchanged
    // 2500 shows that a repeated count is skipped.
    now += 2000;
    pane->ShowNodeFigures(5000000, 0);
    EXPECT_EQ(pane->GetNodeText(), SString("2500 kN/s")) << "the same count is not shown again";
    pane->GetSearchInfo().nodesPerSec = false;
    // The new count differs from the last one, so it gets past the check for repeated counts and
    // is shown in the new mode.
    pane->ShowNodeFigures(100000000, 0);
    EXPECT_EQ(pane->GetNodeText(), SString("100 MN"));
    pane->GetSearchInfo().nodesPerSec = true;
    pane->OnSearchStarted(nullptr);
    pane->ShowNodeFigures(7, 0);
    EXPECT_EQ(pane->GetNodeText(), SString()) << "no time has passed";
}

TEST_F(EngineOutputWindowTest, ABoundResolvedAtTheSameDepthAndMoveGivesTwo) {
    pane->OnSearchStarted(nullptr);
    // The pane remembers the last snapshot, so the order of calls matters: a bound returns 1 or
    // -1, and an exact score right after it returns 2 or -2 if depth and move are the same.
    EXPECT_EQ(pane->JudgeSnapshot(Snap(10, 1, "e2e4"), 0), 1);
    EXPECT_EQ(pane->JudgeSnapshot(Snap(10, 0, "e2e4"), 0), 2);
    pane->JudgeSnapshot(Snap(10, -1, "e2e4"), 0);
    EXPECT_EQ(pane->JudgeSnapshot(Snap(10, 0, "e2e4"), 0), -2);
    // Sets the preceding bound again, because the exact snapshot before it has taken that place.
    pane->JudgeSnapshot(Snap(10, 1, "e2e4"), 0);
    EXPECT_EQ(pane->JudgeSnapshot(Snap(10, 0, "d2d4"), 0), 0) << "another move";
    pane->JudgeSnapshot(Snap(10, 1, "e2e4"), 0);
    EXPECT_EQ(pane->JudgeSnapshot(Snap(11, 0, "e2e4"), 0), 0) << "another depth";
}

TEST_F(EngineOutputWindowTest, EachReportedBoundTellsItsNotificationOnceWithThePane) {
    // Derives from LinkHdl so that its member functions can be cast to Link::Function; each one
    // records which notification came and the pointer passed with it.
    struct Heard : public LinkHdl {
        long High(void* from) {
            reports.emplace_back("high", from);
            return 0;
        }
        long Low(void* from) {
            reports.emplace_back("low", from);
            return 0;
        }
        std::vector<std::pair<std::string, void*>> reports;
    } heard;
    EXPECT_EQ(link->created, (std::vector<EngineOutputWindow*>{pane})) << "the window hears of it";
    pane->failHighNotify = Link(&heard, static_cast<Link::Function>(&Heard::High));
    pane->failLowNotify = Link(&heard, static_cast<Link::Function>(&Heard::Low));
    pane->OnSearchStarted(nullptr);
    pane->JudgeSnapshot(Snap(10, 0, "e2e4"), 0);
    EXPECT_TRUE(heard.reports.empty()) << "an exact score";
    pane->JudgeSnapshot(Snap(10, 1, "e2e4"), 0);
    EXPECT_EQ(heard.reports, (std::vector<std::pair<std::string, void*>>{{"high", pane}}));
    pane->JudgeSnapshot(Snap(10, 0, "e2e4"), 0);
    EXPECT_EQ(heard.reports.size(), 1u) << "the resolved bound is no new report";
    // A low bound at another depth and move is a report of its own, and it reaches only the low
    // handler.
    pane->JudgeSnapshot(Snap(11, -1, "d2d4"), 0);
    EXPECT_EQ(heard.reports.back(), (std::pair<std::string, void*>{"low", pane}));
    EXPECT_EQ(heard.reports.size(), 2u);
}

TEST_F(EngineOutputWindowTest, DepthThreeNeverMovesTheSignalAndARiseFadesAfterTwoUpdates) {
    pane->OnSearchStarted(nullptr);
    // The same bound is judged at depth 3 and then at depth 4; only the second one lights the
    // rising arrow.
    pane->JudgeSnapshot(Snap(3, 1, "e2e4"), 0);
    EXPECT_EQ(pane->GetSignal().GetShown(), EvaluationSignal::kIdle);
    pane->JudgeSnapshot(Snap(4, 1, "e2e4"), 0);
    EXPECT_EQ(pane->GetSignal().GetShown(), EvaluationSignal::kRising);
    // The first trend update leaves the arrow standing and the second returns the signal to idle.
    pane->ShowTrendSignal(0);
    EXPECT_EQ(pane->GetSignal().GetShown(), EvaluationSignal::kRising);
    pane->ShowTrendSignal(0);
    EXPECT_EQ(pane->GetSignal().GetShown(), EvaluationSignal::kIdle);
}

TEST_F(EngineOutputWindowTest, TheSignalKeepsItsArrowAndBeepsOnceForRed) {
    ChessParams chess;
    chess.EvalSound = true;
    BindChessSettings(&chess);
    // Drops sounds recorded earlier in the process, so the count of one below belongs to this
    // test.
    plat::ClearPlayedSounds();
    EvaluationSignal& signal = pane->GetSignal();
    signal.ShowRising();
    signal.ShowGreen();
    EXPECT_EQ(signal.GetShown(), EvaluationSignal::kRising) << "a lamp never replaces an arrow";
    // The arrow has to be reset first, since a lamp such as red does not replace it.
    signal.ResetIdle();
    EXPECT_EQ(signal.GetShown(), EvaluationSignal::kIdle);
    signal.ShowRed();
    // Red is already shown, so this second call must not play the sound again.
    signal.ShowRed();
    EXPECT_EQ(signal.GetShown(), EvaluationSignal::kRed);
    EXPECT_EQ(plat::GetPlayedSounds().size(), 1u);
    // The settings object is local and bound by address, so it is unbound before it goes out of
    // scope.
    BindChessSettings(nullptr);
}

TEST_F(EngineOutputWindowTest, LineCountStaysWithinOneAndSixtyFourAndSurvivesSingleLineMode) {
    pane->ChangeLineCount(+1);
    EXPECT_EQ(pane->GetLineCount(), 1) << "single-line mode ignores the count";
    pane->SetMultiLine(true);
    pane->ChangeLineCount(+2);
    // Several-line mode starts with two lines, and adding 2 gives 4.
    EXPECT_EQ(pane->GetLineCount(), 4);
    pane->SetMultiLine(false);
    // Single-line mode reports 1 but keeps the stored 4, which comes back when the mode is
    // switched on again.
    EXPECT_EQ(pane->GetLineCount(), 1);
    pane->SetMultiLine(true);
    EXPECT_EQ(pane->GetLineCount(), 4);
    // The step is clamped, not refused: 4 + 100 ends at 64, and one more stays there. The lower
    // end works the same way, with 4 - 100 replaced by 64 - 100 ending at 1.
    pane->ChangeLineCount(+100);
    pane->ChangeLineCount(+1);
    EXPECT_EQ(pane->GetLineCount(), 64);
    pane->ChangeLineCount(-100);
    pane->ChangeLineCount(-1);
    EXPECT_EQ(pane->GetLineCount(), 1);
}

TEST_F(EngineOutputWindowTest, ThreatModeIsRefusedWhileSuspendedAndTheLockNeedsSeveralLines) {
    pane->SuspendOutput(0);
    EXPECT_FALSE(pane->SetThreatMode(true));
    EXPECT_FALSE(pane->IsThreatMode());
    pane->ResumeOutput();
    EXPECT_TRUE(pane->SetThreatMode(true));
    EXPECT_TRUE(pane->IsThreatMode());
    // In single-line mode the toggle does nothing; leaving several-line mode further down also
    // releases a lock that was set.
    pane->ToggleLock();
    EXPECT_FALSE(pane->IsLocked());
    pane->SetMultiLine(true);
    pane->ToggleLock();
    EXPECT_TRUE(pane->IsLocked());
    pane->SetMultiLine(false);
    EXPECT_FALSE(pane->IsLocked());
}

TEST_F(EngineOutputWindowTest, FewerLinesEmptyTheListFirst) {
    pane->SetMultiLine(true);
    pane->ShowLineRows({Line("e2e4", 30), Line("d2d4", 20), Line("c2c4", 10)});
    ASSERT_EQ(pane->GetMultiRows().size(), 3u);
    // Rows are numbered from 1, so the entry at index 1 begins with "2.".
    EXPECT_EQ(std::string(pane->GetMultiRows()[1].text.GetStr()).substr(0, 2), "2.");
    // One line after three must leave one row; rows two and three of the earlier output would
    // otherwise remain as stale entries.
    pane->ShowLineRows({Line("g1f3", 40)});
    ASSERT_EQ(pane->GetMultiRows().size(), 1u);
    const std::string row = pane->GetMultiRows()[0].text.GetStr();
    // Rows write moves with a hyphen between the squares, so the search is for "g1-f3", not for
    // the input "g1f3".
    EXPECT_NE(row.find("g1-f3"), std::string::npos) << row;
}

// With "ScrollNewMoves" a new first move replaces an entry only one output showed.
TEST_F(EngineOutputWindowTest, SingleLineScrollingKeepsMovesThatStayed) {
    SearchInfoParams& settings = pane->GetSearchInfo();
    settings.scrollNewMoves = true;
    for (bool withInfo : {false, true}) {
        settings.paramDisplay = withInfo;
        pane->OnSearchStarted(nullptr);
        // a2a3 comes twice and stays; b2b3 comes once and is replaced by c2c3; c2c3 comes twice
        // and stays; d2d3 is added after it. That leaves three rows when no info rows are shown.
        for (const char* move : {"a2a3", "a2a3", "b2b3", "c2c3", "c2c3", "d2d3"})
            pane->ShowMainLineRows(Line(move, 10), SString("info"), false);
        EXPECT_EQ(pane->GetSingleRows().size(), withInfo ? 11u : 3u);
    }
    settings.paramDisplay = false;
    // The loop ended with info rows shown, so the plain run is repeated for its texts. Starting a
    // search empties the list, or the count below would include the old rows.
    pane->OnSearchStarted(nullptr);
    for (const char* move : {"a2a3", "a2a3", "b2b3", "c2c3", "c2c3", "d2d3"})
        pane->ShowMainLineRows(Line(move, 10), SString("info"), false);
    const std::vector<std::string> rows = RowTexts();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].find("a2-a3"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("c2-c3"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("d2-d3"), std::string::npos) << rows[2];
}

TEST_F(EngineOutputWindowTest, DetachedButtonsNoLongerChangeTheLinesAndAllDetachesStartToo) {
    struct Started : public LinkHdl {
        long On(void*) {
            ++count;
            return 0;
        }
        int count = 0;
    } starts;
    int& started = starts.count;
    pane->startNotify = Link(&starts, static_cast<Link::Function>(&Started::On));
    pane->SetMultiLine(true);
    const std::int32_t lines = pane->GetLineCount();
    pane->GetMoreButton().Click();
    EXPECT_EQ(pane->GetLineCount(), lines + 1);
    pane->GetStartButton().Click();
    EXPECT_EQ(started, 1);
    // With false only the line buttons lose their handlers; with true, further down, the start
    // button loses its handler as well.
    pane->DetachButtons(false);
    pane->GetMoreButton().Click();
    EXPECT_EQ(pane->GetLineCount(), lines + 1);
    pane->GetStartButton().Click();
    EXPECT_EQ(started, 2) << "the start button keeps its handler";
    pane->DetachButtons(true);
    pane->GetStartButton().Click();
    EXPECT_EQ(started, 2);
}

TEST_F(EngineOutputWindowTest, TheLineButtonsFollowMultiLineMode) {
    EXPECT_FALSE(pane->AreLineButtonsEnabled());
    pane->SetMultiLine(true);
    EXPECT_TRUE(pane->AreLineButtonsEnabled());
    pane->SetMultiLine(false);
    EXPECT_FALSE(pane->AreLineButtonsEnabled());
    EXPECT_FALSE(pane->GetMoreButton().IsVisible());
}

struct ThinkingTimeCase {
    const char* name;
    // Hundredths of a second, unlike the pane's clock: 6199 are 61 whole seconds, shown as
    // 0:01:01, and 366100 are 3661 seconds, shown as 1:01:01.
    std::uint32_t centiseconds;
    const char* text;
};

// Adds the parameter through WithParamInterface because the fixture already brings GoogleTest's
// Test base; TestWithParam would bring a second one.
class ThinkingTimeTest : public EngineOutputWindowTest,
                         public testing::WithParamInterface<ThinkingTimeCase> {};

TEST_P(ThinkingTimeTest, TheTimeBoxShowsWholeSeconds) {
    pane->ShowThinkingTime(GetParam().centiseconds);
    EXPECT_EQ(pane->GetTimeText(), SString(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Times, ThinkingTimeTest,
                         testing::Values(ThinkingTimeCase{"Zero", 0, "0:00:00"},
                                         ThinkingTimeCase{"HundredthsDropped", 6199, "0:01:01"},
                                         ThinkingTimeCase{"OverAnHour", 366100, "1:01:01"}),
                         [](const testing::TestParamInfo<ThinkingTimeCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST_F(EngineOutputWindowTest, TheNameBoxIsTintedInThreatModeUnlessItIsTheMainEnginesPane) {
    const Color plain = pane->GetNameBackground();
    ASSERT_TRUE(pane->SetThreatMode(true));
    const Color threat = pane->GetNameBackground();
    EXPECT_NE(static_cast<unsigned long>(threat), static_cast<unsigned long>(plain));
    // Threat mode is still on here, so the main engine's mark has to win over it.
    pane->SetMainEngineMark(true);
    const Color main = pane->GetNameBackground();
    EXPECT_NE(static_cast<unsigned long>(main), static_cast<unsigned long>(threat));
    pane->RefreshNameBackground();
    EXPECT_EQ(static_cast<unsigned long>(pane->GetNameBackground()),
              static_cast<unsigned long>(main))
        << "the main engine's tint stays";
    // Removing the mark brings the threat tint back without another call to SetThreatMode, because
    // the mode itself was never left.
    pane->SetMainEngineMark(false);
    EXPECT_EQ(static_cast<unsigned long>(pane->GetNameBackground()),
              static_cast<unsigned long>(threat));
}

// The arrangement puts the small board and the signal where the layout places them, and drops
// the board when the pane grows too small for it.
TEST_F(EngineOutputWindowTest, TheArrangementPlacesBoardAndSignalAndDropsABoardWithoutRoom) {
    pane->GetSearchInfo().varBoard = true;
    pane->SetPosSizePixel(Point(0, 0), Size(640, 330));
    pane->Show();
    pane->DoArrange();
    // A reference into the pane, not a copy, so the checks that use it come before the next
    // DoArrange.
    const EngineOutputLayout::Result& placed = pane->GetArrangement();
    ASSERT_TRUE(placed.board.shown);
    ASSERT_NE(pane->GetBoard(), nullptr);
    // The layout's rectangles are relative to the client area, while the child's position also
    // includes the client origin; the offset is added before comparing.
    const Point origin = pane->GetClientOrigin();
    EXPECT_EQ(pane->GetBoard()->GetPosPixel(),
              Point(origin.X() + placed.board.rect.Left(), origin.Y() + placed.board.rect.Top()));
    EXPECT_EQ(pane->GetBoard()->GetSizePixel(), placed.board.rect.GetSize());
    EXPECT_TRUE(pane->GetBoard()->IsVisible());
    EXPECT_EQ(pane->GetSignal().IsVisible(), placed.signal.shown);
    EXPECT_FALSE(placed.currentLine.shown) << "the pane has no engine that reports its line";

    // A narrow pane leaves the board less than six pixels a square.
    pane->SetPosSizePixel(Point(0, 0), Size(90, 330));
    // Eight squares of six pixels need 48, but the board may take at most half of the 90 pixels.
    pane->DoArrange();
    EXPECT_FALSE(pane->GetArrangement().board.shown);
    // The board window is given up, not just hidden, so callers of GetBoard have to expect a null
    // pointer.
    EXPECT_EQ(pane->GetBoard(), nullptr);
    pane->GetSearchInfo().varBoard = false;
    // Back to the size at which the board fitted, so that only the setting can keep it away.
    pane->SetPosSizePixel(Point(0, 0), Size(640, 330));
    pane->DoArrange();
    EXPECT_EQ(pane->GetBoard(), nullptr) << "the board is off";
}

// A reader of the accessibility tree finds a pane by its engine's name, and an empty pane as
// "Engine".
TEST_F(EngineOutputWindowTest, TheAccessibleNameIsTheEnginesOrEngine) {
    plat::AccessibleQuery empty;
    pane->DescribeAccessible(empty);
    EXPECT_EQ(empty.name, "Engine");
    pane->SetEngineName(SString("Stockfish 16"));
    // A fresh query, so the name found in it can only come from this second call.
    plat::AccessibleQuery named;
    pane->DescribeAccessible(named);
    EXPECT_EQ(named.name, "Stockfish 16");
}

// The menu offers the copy of the main line only in a window that offers it.
TEST_F(EngineOutputWindowTest, TheMainLineCopyIsOfferedOnlyWhereTheWindowOffersIt) {
    // Builds the menu anew on each call, so a change of the link's flag shows in the next check
    // without telling the pane.
    const auto offered = [this] {
        for (const EngineOutputWindow::MenuEntry& entry : pane->BuildContextMenu())
            if (entry.number == EngineOutputWindow::kMainLineToClipboard)
                return true;
        return false;
    };
    EXPECT_FALSE(offered());
    link->offersLineCopy = true;
    EXPECT_TRUE(offered());
}

} // namespace
