// The engine manager of a game view: which pane a wrapper and which wrapper a pane has, the
// first and the first unlocked pane, the pane-wide switches, the wrappers' output handed to
// their panes, the main engine's search switches and closing. The manager never looks into a
// pane, so the tests name panes by addresses of their own.
#include "app/engines/localenginemanager.h"

#include "app/core/events/appeventbus.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/tests/searchtesthelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

using ChessEngine64::EngineWrapper;
using Output = LocalEngineManager::PaneOutput;

class LocalEngineManagerTest : public ::testing::Test {
protected:
    // Pane i: an address that stands for a pane.
    EngineOutputWindow* Pane(int i) { return reinterpret_cast<EngineOutputWindow*>(&panes[i]); }
    GameCursor* Game(int i) { return reinterpret_cast<GameCursor*>(&games[i]); }

    AppEventBus bus;
    LocalEngineManager manager;
    std::array<char, 4> panes{};
    std::array<char, 2> games{};
};

// Hears the requests to close a pane.
class CloseRequests : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        if (event.kind == kAppEventCloseEngineWindow)
            panes.push_back(static_cast<CloseEngineWinEvent&>(event).GetPane());
    }
    std::vector<EngineOutputWindow*> panes;
};

TEST_F(LocalEngineManagerTest, TheFirstWindowIsTheFirstPairThatHasAPane) {
    EngineWrapper* first = manager.CreateEngineWrapper();
    EngineWrapper* second = manager.CreateEngineWrapper();
    EngineWrapper* third = manager.CreateEngineWrapper();
    EXPECT_EQ(manager.GetFirstWindow(), nullptr);
    EXPECT_FALSE(manager.IsFirstWindowActive());
    manager.AddPair(second, Pane(1));
    manager.AddPair(third, Pane(2));
    EXPECT_EQ(manager.GetFirstWindow(), Pane(1));
    EXPECT_EQ(manager.FindEngineWindow(second), Pane(1));
    EXPECT_EQ(manager.GetWindowEngine(Pane(2)), third);
    EXPECT_EQ(manager.FindEngineWindow(first), nullptr);

    manager.SetOutputFrozen(second, true);
    EXPECT_EQ(manager.FindFirstUnlockedWindow(), Pane(2));
    EXPECT_TRUE(manager.HasFreeEngine()) << "a wrapper without pane is free";
    manager.SetOutputFrozen(third, true);
    manager.DetachPair(first);
    EXPECT_EQ(manager.FindFirstUnlockedWindow(), nullptr);
    EXPECT_TRUE(manager.HasFreeEngine()) << "a wrapper without pair is free";
    EXPECT_TRUE(manager.ContainsWrapper(first)) << "detaching the pair keeps the wrapper";
    manager.UnlockWrappersWindows();
    EXPECT_EQ(manager.FindFirstUnlockedWindow(), Pane(1));
}

TEST_F(LocalEngineManagerTest, PausedPanesAreInactiveAndRefuseTheThreatSwitch) {
    EngineWrapper* wrapper = manager.CreateEngineWrapper();
    manager.AddPair(wrapper, Pane(0));
    EXPECT_TRUE(manager.IsFirstWindowActive());
    manager.SuspendEngineWindows();
    EXPECT_FALSE(manager.IsFirstWindowActive());
    EXPECT_FALSE(manager.SetPaneThreatMode(wrapper, true));
    EXPECT_FALSE(manager.IsThreatMode(wrapper));
    manager.ResumeEngineWindows();
    EXPECT_TRUE(manager.SetPaneThreatMode(wrapper, true));
    EXPECT_TRUE(manager.IsThreatMode(wrapper));
    EXPECT_FALSE(manager.SetPaneThreatMode(manager.CreateEngineWrapper(), true))
        << "no pane, no threat mode";
}

TEST_F(LocalEngineManagerTest, PanesFollowAGameUnlessLockedAndLeaveItUnlocked) {
    EngineWrapper* free = manager.CreateEngineWrapper();
    EngineWrapper* locked = manager.CreateEngineWrapper();
    manager.AddPair(free, Pane(0));
    manager.AddPair(locked, Pane(1));
    manager.SetOutputFrozen(locked, true);
    manager.AttachWindowsToGame(Game(0), 7, 9);
    manager.SetMainEngine(free);
    const EngineAndWinItem* display = manager.GetMainWindowDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->game, Game(0));
    EXPECT_EQ(display->gameReference, (std::array<std::int32_t, 2>{7, 9}));
    EXPECT_TRUE(display->mainMarker);

    manager.DetachWindowsFromGame(Game(1));
    EXPECT_EQ(display->game, Game(0)) << "another game's panes stay";
    manager.DetachWindowsFromGame(Game(0));
    EXPECT_EQ(display->game, nullptr);
    EXPECT_EQ(display->gameReference, (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_TRUE(manager.IsOutputFrozen(locked)) << "the locked pane followed no game";
    manager.UnlockAndClearAllWindows();
    EXPECT_FALSE(manager.IsOutputFrozen(locked));
    manager.ClearMainMarks();
    EXPECT_FALSE(display->mainMarker);
}

TEST_F(LocalEngineManagerTest, AWrappersOutputGoesToItsPaneUntilThePairIsDetached) {
    std::vector<std::pair<EngineOutputWindow*, Output>> shown;
    std::vector<EngineOutputWindow*> reset;
    manager.paneOutput = [&](EngineOutputWindow* pane, Output output, EngineWrapper&) {
        shown.emplace_back(pane, output);
    };
    manager.resetPane = [&](EngineOutputWindow* pane) { reset.push_back(pane); };
    EngineWrapper* wrapper = manager.CreateEngineWrapper();
    wrapper->GetLinesLink()->LinesChanged(*wrapper);
    EXPECT_TRUE(shown.empty()) << "no pane, nothing shown";
    manager.AddPair(wrapper, Pane(3));
    wrapper->GetLinesLink()->LinesChanged(*wrapper);
    manager.ShowEngineTitle(wrapper);
    manager.ResetEngineWindow(wrapper);
    manager.StopAll();
    EXPECT_EQ(shown,
              (std::vector<std::pair<EngineOutputWindow*, Output>>{
                  {Pane(3), Output::Lines}, {Pane(3), Output::Title}, {Pane(3), Output::Idle}}));
    EXPECT_EQ(reset, std::vector<EngineOutputWindow*>{Pane(3)});
    manager.DetachPair(wrapper);
    EXPECT_EQ(wrapper->GetLinesLink(), nullptr);
}

// Counts the wrappers an output handler heard.
class OutputLog : public LinkHdl {
public:
    long OnOutput(void* wrapper) {
        heard.push_back(static_cast<EngineWrapper*>(wrapper));
        return 0;
    }
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&OutputLog::OnOutput)); }
    std::vector<EngineWrapper*> heard;
};

TEST_F(LocalEngineManagerTest, OutputHandlersHearEveryWrappersLinesUntilRemoved) {
    OutputLog log;
    EngineWrapper* first = manager.CreateEngineWrapper();
    EngineWrapper* second = manager.CreateEngineWrapper();
    manager.AddPair(first, Pane(0));
    manager.AddOutputHandler(log.MakeLink());
    first->GetLinesLink()->LinesChanged(*first);
    second->GetLinesLink()->LinesChanged(*second);
    EXPECT_EQ(log.heard, (std::vector<EngineWrapper*>{first, second}))
        << "a wrapper without pane is heard as well";
    manager.RemoveOutputHandler(log.MakeLink());
    first->GetLinesLink()->LinesChanged(*first);
    EXPECT_EQ(log.heard.size(), 2u);
}

TEST_F(LocalEngineManagerTest, ASearchForABetterMoveNeedsAPanesEngineWithABestMove) {
    EngineWrapper* wrapper = manager.CreateEngineWrapper();
    EXPECT_FALSE(manager.RequestSearchBetter(Pane(0), 10)) << "no engine in the pane";
    manager.AddPair(wrapper, Pane(0));
    EXPECT_FALSE(manager.RequestSearchBetter(Pane(0), 10)) << "no best move yet";
}

TEST_F(LocalEngineManagerTest, AnEnginesSettingsAreRememberedInTheStore) {
    EngineSpecStore store;
    searchtest::RecordingEngine engine("Remembered 2.0");
    EngineWrapper* wrapper = manager.CreateEngineWrapper();
    wrapper->SetEngine(&engine);
    manager.RememberEngineSettings(nullptr);
    EXPECT_EQ(store.FindByName(SString("Remembered 2.0")), nullptr);
    manager.RememberEngineSettings(wrapper);
    EXPECT_NE(store.FindByName(SString("Remembered 2.0")), nullptr);
    wrapper->SetEngine(nullptr);
}

TEST_F(LocalEngineManagerTest, OnlyTheMainWrapperTakesTheSearchSwitches) {
    LocalEngineManager::SetSearchSwitchesSource([](std::array<bool, 3>& switches) {
        switches = {true, false, true};
        return true;
    });
    EngineWrapper* first = manager.CreateEngineWrapper();
    EngineWrapper* second = manager.CreateEngineWrapper();
    EXPECT_EQ(first->engineSwitches, (std::array<bool, 3>{true, false, true}));
    second->engineSwitches = {true, true, true};
    manager.SetMainEngineFromWrapper(second);
    EXPECT_EQ(second->engineSwitches, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(first->engineSwitches, (std::array<bool, 3>{}));
    LocalEngineManager::SetSearchSwitchesSource(nullptr);
}

TEST_F(LocalEngineManagerTest, ClosingTheMainWrapperMakesTheNextTheMainEngine) {
    EngineWrapper* first = manager.CreateEngineWrapper();
    EngineWrapper* second = manager.CreateEngineWrapper();
    manager.SetMainEngine(first);
    manager.CloseEngine(first);
    EXPECT_EQ(manager.GetMainWrapper(), nullptr);
    EXPECT_EQ(manager.GetMainEngine(), second);
    manager.CloseAllPairs();
    EXPECT_EQ(manager.GetEngineCount(), 0);
}

TEST_F(LocalEngineManagerTest, ClosingAPaneIsAskedOverTheEventBus) {
    CloseRequests requests;
    EXPECT_TRUE(manager.SendCloseEngineWindow(Pane(2)));
    EXPECT_EQ(requests.panes, std::vector<EngineOutputWindow*>{Pane(2)});
}

} // namespace
