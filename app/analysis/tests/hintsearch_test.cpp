// The hint search without a running engine: the immediate answer in check, the reuse of the
// lines for an unchanged position and request, and the engine handle given back field by
// field after its switches, line settings, level and links (the lines listener among them) were
// borrowed; and over the fake UCI engine, the lines it hands over.
#include "app/analysis/hintsearch.h"

#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/core/events/appeventbus.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginesession.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "common/testing/generouswait.h"
#include "platform/system/uiservice.h"

#include "app/analysis/tests/analysistesthelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using analysistest::FromFen;

using ChessEngine64::EngineWrapper;

class FakeHost : public HintSearchHost, public LinkHdl {
public:
    const ChessPosition* GetPosition() const override { return position.get(); }
    EngineWrapper* GetMainEngine() override { return &engine; }
    const ChessEngine64::SearchSettings* GetLevel() const override { return nullptr; }
    void SetClockPaused(bool paused) override { clockPaused = paused; }
    void SetFeedPaused(bool paused) override { feedPaused = paused; }
    Link& GetEngineLink() override { return engineLink; }
    bool PumpMessages() override { return pump ? pump() : ++pumps < 5; }
    long Nothing(void*) { return 0; }

    std::unique_ptr<ChessPosition> position;
    EngineWrapper engine;
    Link engineLink;
    // The message pump of the waiting search; without it five rounds that pump nothing.
    std::function<bool()> pump;
    bool clockPaused = false;
    bool feedPaused = false;
    int pumps = 0;
};

// The engine-text pane's stand-in: what the borrowed handle hands back.
struct SilentText : ChessEngine64::EngineTextListener {
    void EngineText(const SString&) override {}
    void EngineTextCleared() override {}
};

class HintSearchTest : public ::testing::Test {
protected:
    FakeHost host;
    HintSearch search{host};
    int completions = 0;
    void SetUp() override {
        search.SetCompletion([this] { ++completions; });
    }
};

TEST_F(HintSearchTest, InCheckTheAnswerComesAtOnceWithoutASearch) {
    host.position = FromFen("4k3/8/8/8/8/8/4r3/4K3 w - - 0 1");
    search.Start(2, 5, HintSearch::kFixedTime, nullptr, true);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(search.IsRunning());
    EXPECT_FALSE(host.clockPaused);
}

TEST_F(HintSearchTest, AnUnchangedPositionAndRequestReuseTheLines) {
    host.position = FromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    search.Start(2, 5, HintSearch::kFixedTime, nullptr, true);
    EXPECT_EQ(completions, 0) << "no engine loaded: nothing is searched";
    search.Start(2, 5, HintSearch::kFixedTime, nullptr, true);
    EXPECT_EQ(completions, 1);
    // Another request searches again.
    search.Start(1, 5, HintSearch::kFixedTime, nullptr, true);
    EXPECT_EQ(completions, 1);
}

TEST_F(HintSearchTest, AWaitingSearchWithoutAnEngineEnds) {
    host.position = FromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    search.Search(1, 3, HintSearch::kFixedDepth, nullptr, true);
    EXPECT_FALSE(search.IsRunning());
    EXPECT_EQ(host.pumps, 0) << "nothing to wait for";

    // Without a position or a main engine the wait ends as well.
    host.position.reset();
    search.Search(1, 3, HintSearch::kFixedDepth, nullptr, true);
    EXPECT_EQ(host.pumps, 0);
}

TEST_F(HintSearchTest, TheHandleIsGivenBackFieldByField) {
    EngineWrapper& engine = host.engine;
    ChessEngine64::SearchSettings level;
    engine.searchSettings = &level;
    engine.bookSwitch = false;
    engine.bookAfterSetUp = true;
    engine.tablebases = false;
    engine.engineSwitches = {true, false, true};
    engine.lineCount = 3;
    engine.lineWindow = 40;
    engine.lineWindowOn = true;
    engine.lineSettingB = 7;
    const Link text(&host, static_cast<Link::Function>(&FakeHost::Nothing));
    SilentText paneText;
    engine.engineTextLink = &paneText;
    struct OwnListener : ChessEngine64::EngineSearchListener,
                         ChessEngine64::EngineProgressListener {
        void SearchFinished(EngineWrapper&) override {}
    } own;
    engine.GetFinishedLink() = &own;
    engine.SetLinesLink(&own);
    engine.SetDepthLink(&own);
    host.engineLink = text;

    HintSearch borrow(host);
    // SaveOptions and InstallLinks work on the handle the search holds: a search start.
    host.position = FromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    borrow.Start(2, 5, HintSearch::kFixedTime, &engine, true);
    ASSERT_TRUE(borrow.SaveOptions(true));
    EXPECT_TRUE(host.clockPaused);
    borrow.InstallLinks();
    EXPECT_EQ(engine.engineTextLink, nullptr);
    EXPECT_NE(engine.GetFinishedLink(), &own);
    EXPECT_EQ(engine.GetLinesLink(), nullptr) << "the hint's lines reach no pane";
    EXPECT_EQ(
        engine.GetSession()->GetProgressListener(ChessEngine64::EngineSession::kNoticeDepthChanged),
        &own)
        << "only the lines are borrowed";
    engine.bookSwitch = true;
    engine.lineCount = 1;
    engine.searchSettings = nullptr;

    borrow.RestoreOptions();
    borrow.RestoreLinks();
    EXPECT_FALSE(engine.bookSwitch);
    EXPECT_TRUE(engine.bookAfterSetUp);
    EXPECT_TRUE(engine.permanentBrain);
    EXPECT_FALSE(engine.tablebases);
    EXPECT_TRUE(engine.fifthSwitch);
    EXPECT_EQ(engine.engineSwitches, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(engine.lineCount, 3);
    EXPECT_EQ(engine.lineWindow, 40);
    EXPECT_TRUE(engine.lineWindowOn);
    EXPECT_EQ(engine.lineSettingB, 7);
    EXPECT_EQ(engine.searchSettings, &level);
    EXPECT_EQ(engine.engineTextLink, &paneText);
    EXPECT_EQ(engine.GetFinishedLink(), &own);
    EXPECT_EQ(engine.GetLinesLink(), &own);
    EXPECT_EQ(host.engineLink, text);
    EXPECT_FALSE(host.clockPaused);
    engine.searchSettings = nullptr;
}

TEST_F(HintSearchTest, ACancelledSearchGivesTheHandleBackAndStillCompletes) {
    EngineWrapper& engine = host.engine;
    searchtest::RecordingEngine recording;
    engine.engine = &recording;
    ChessEngine64::SearchSettings level;
    engine.searchSettings = &level;
    engine.bookSwitch = true;
    engine.permanentBrain = false;
    engine.lineCount = 4;
    engine.lineWindowOn = true;
    const Link text(&host, static_cast<Link::Function>(&FakeHost::Nothing));
    SilentText paneText;
    engine.engineTextLink = &paneText;
    host.engineLink = text;
    host.position = FromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");

    search.Start(2, 5, HintSearch::kFixedTime, nullptr, true);
    ASSERT_TRUE(search.IsRunning());
    // While it runs the handle searches with the hint's own level, switches and line count.
    EXPECT_NE(engine.searchSettings, &level);
    EXPECT_FALSE(engine.bookSwitch);
    EXPECT_TRUE(engine.permanentBrain);
    EXPECT_EQ(engine.lineCount, 2);
    EXPECT_EQ(engine.engineTextLink, nullptr);
    EXPECT_TRUE(host.clockPaused);
    EXPECT_TRUE(host.feedPaused);

    search.Cancel();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(search.IsRunning());
    EXPECT_EQ(engine.searchSettings, &level);
    EXPECT_TRUE(engine.bookSwitch);
    EXPECT_FALSE(engine.permanentBrain);
    EXPECT_EQ(engine.lineCount, 4);
    EXPECT_TRUE(engine.lineWindowOn);
    EXPECT_EQ(engine.engineTextLink, &paneText);
    EXPECT_EQ(host.engineLink, text);
    EXPECT_FALSE(host.clockPaused);
    EXPECT_FALSE(host.feedPaused);
    engine.searchSettings = nullptr;
    engine.engine = nullptr;
}

// The hint's own level: a fixed depth of the plies asked, or analysis for the seconds asked;
// the threat search and the direct search on the main engine alike.
TEST_F(HintSearchTest, TheLevelIsTheDepthOrTheSecondsAsked) {
    struct Case {
        const char* name;
        bool direct;
        int mode;
        int value;
        std::int32_t kind;
    };
    for (const Case& c :
         {Case{"threat to a depth", false, HintSearch::kFixedDepth, 3, ChessEngine64::kLevelPlies},
          Case{"threat for seconds", false, HintSearch::kFixedTime, 7,
               ChessEngine64::kLevelAnalysisTime},
          Case{"direct to a depth", true, HintSearch::kFixedDepth, 4, ChessEngine64::kLevelPlies},
          Case{"direct for seconds", true, HintSearch::kFixedTime, 9,
               ChessEngine64::kLevelAnalysisTime}}) {
        SCOPED_TRACE(c.name);
        FakeHost own;
        searchtest::RecordingEngine recording;
        own.engine.engine = &recording;
        own.engine.lineCount = 1;
        own.position = FromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
        HintSearch hint(own);
        if (c.direct)
            hint.StartOnMainEngine(3, c.value, c.mode);
        else
            hint.Start(3, c.value, c.mode, nullptr, true);
        ASSERT_TRUE(hint.IsRunning());
        ASSERT_NE(own.engine.searchSettings, nullptr);
        EXPECT_EQ(own.engine.searchSettings->Kind, c.kind);
        if (c.kind == ChessEngine64::kLevelPlies)
            EXPECT_EQ(own.engine.searchSettings->Plies, c.value);
        else
            EXPECT_EQ(own.engine.searchSettings->AnalysisPeriod.time, c.value * 100);
        EXPECT_EQ(own.engine.lineCount, 3);
        EXPECT_TRUE(own.clockPaused);
        hint.Cancel();
        EXPECT_EQ(own.engine.lineCount, 1);
        own.engine.engine = nullptr;
    }
}

// Without a position the direct search starts nothing and leaves the handle alone.
TEST_F(HintSearchTest, TheDirectSearchWithoutAPositionStartsNothing) {
    searchtest::RecordingEngine recording;
    host.engine.engine = &recording;
    host.engine.lineCount = 1;
    search.StartOnMainEngine(3, 4, HintSearch::kFixedDepth);
    EXPECT_FALSE(search.IsRunning());
    EXPECT_EQ(host.engine.lineCount, 1);
    EXPECT_FALSE(host.clockPaused);
    host.engine.engine = nullptr;
}

// A search that ends without a line gives the handle back and stops without an answer.
TEST_F(HintSearchTest, ASearchEndingWithoutALineStopsWithoutAnAnswer) {
    searchtest::RecordingEngine recording;
    host.engine.engine = &recording;
    host.engine.lineCount = 1;
    host.position = FromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    search.Start(2, 5, HintSearch::kFixedTime, nullptr, true);
    ASSERT_TRUE(search.IsRunning());
    // The handle tells its finish link, the search, that the engine ended.
    ASSERT_NE(host.engine.GetFinishedLink(), nullptr);
    host.engine.GetFinishedLink()->SearchFinished(host.engine);
    EXPECT_FALSE(search.IsRunning());
    EXPECT_TRUE(search.IsStopped());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(search.GetLines().empty());
    EXPECT_EQ(host.engine.lineCount, 1);
    EXPECT_FALSE(host.clockPaused);
    EXPECT_FALSE(host.feedPaused);
    host.engine.engine = nullptr;
}

// The hint over the fake UCI engine, which answers each search with the scripted lines.
class HintSearchOverAnEngine : public HintSearchTest {
protected:
    void SetUp() override {
        HintSearchTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        scratch.Make(scratch.Folders());
        host.engine.SetSearchSettings(&settings);
        host.engine.bookSwitch = false;
        host.engine.permanentBrain = false;
    }
    void TearDown() override {
        host.engine.Stop();
        host.engine.SetEngine(nullptr);
        scratch.manager.reset();
        plat::SetUiService(previousUi);
    }
    void LoadScript(const std::string& script) {
        ASSERT_TRUE(enginetest::LoadScriptedEngine(host.engine, scratch.root, "Hinter",
                                                   ARDENIX_FAKE_UCI_ENGINE, script));
    }
    // The hint's lines as their first moves (from and to squares, a1 0 to h8 63) and scores.
    std::vector<std::string> Lines() const {
        std::vector<std::string> read;
        for (const EvaluatedVariation& line : search.GetLines())
            read.push_back(line.moves.empty() ? "no move"
                                              : std::to_string(line.moves.front().from) + "-" +
                                                    std::to_string(line.moves.front().to) + " " +
                                                    std::to_string(line.score.value));
        return read;
    }

    AppEventBus bus;
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    enginetest::ScratchEngineFolders scratch{"hint"};
    ChessEngine64::SearchSettings settings;
};

// The threat in the starting position: Black's lines as if White passed. Two lines asked give
// the engine's two lines in its order, one line asked its main line alone; either way the
// engine's own line settings come back.
TEST_F(HintSearchOverAnEngine, TheHintHoldsTheLinesAsked) {
    struct Case {
        const char* name;
        int lines;
        std::vector<std::string> expected;
    };
    // e7e5 is square 4*8+6 to 4*8+4, d7d5 3*8+6 to 3*8+4; the engine's scores for Black, -30
    // and -45, read from White's side.
    for (const Case& c :
         {Case{"two lines", 2, {"38-36 30", "30-28 45"}}, Case{"one line", 1, {"38-36 30"}}}) {
        SCOPED_TRACE(c.name);
        LoadScript("e7e5:-30,d7d5:-45");
        host.engine.lineCount = 4;
        host.position = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        completions = 0;
        search.Start(c.lines, 1, HintSearch::kFixedDepth, nullptr, true);
        ASSERT_TRUE(search.IsRunning());
        ASSERT_TRUE(searchtest::PumpUntil([&] { return completions > 0 || search.IsStopped(); },
                                          ardenix_testing::kGenerousWaitMs));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Lines(), c.expected);
        EXPECT_EQ(host.engine.lineCount, 4);
        host.engine.Stop();
        host.engine.SetEngine(nullptr);
    }
}

// The waiting search pumps messages until the engine's lines are in; a pump that ends (the
// program closes) leaves the search running, and its cancelling gives the handle back.
TEST_F(HintSearchOverAnEngine, TheWaitingSearchReturnsWithTheLinesOrStillRunning) {
    LoadScript("e7e5:-30,d7d5:-45");
    host.engine.lineCount = 4;
    host.position = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    host.pump = [] {
        WaitPumpingMessages(5, false);
        return true;
    };
    search.Search(2, 1, HintSearch::kFixedDepth, nullptr, true);
    EXPECT_FALSE(search.IsRunning());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"38-36 30", "30-28 45"}));
    EXPECT_EQ(host.engine.lineCount, 4);

    // Another request, and the program closes during the wait: a wait that pumps on after the
    // pump ended is cancelled at its next round, so it fails at once instead of hanging.
    int closedPumps = 0;
    host.pump = [&] {
        if (++closedPumps > 1) {
            ADD_FAILURE() << "the wait went on after the pump ended";
            search.Cancel();
        }
        return false;
    };
    search.Search(1, 1, HintSearch::kFixedDepth, nullptr, true);
    EXPECT_TRUE(search.IsRunning());
    EXPECT_EQ(host.engine.lineCount, 1) << "the hint's own line count while it runs";
    search.Cancel();
    EXPECT_FALSE(search.IsRunning());
    EXPECT_EQ(host.engine.lineCount, 4);
}

} // namespace
