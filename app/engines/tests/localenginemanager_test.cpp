// The engine manager of a game view: which pane a wrapper and which wrapper a pane has, the
// first and the first unlocked pane, the pane-wide switches, the wrappers' output handed to
// their panes, its listeners and output handlers (their order and removal), the main engine's
// search switches and closing; the threat offered after a move but not in check, and a finished
// search's move. The manager never looks into a
// pane, so the tests name panes by addresses of their own.
#include "app/engines/localenginemanager.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginesession.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/recordingengine32.h"
#include "app/engines/tests/searchtesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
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

// A square by its name, counted file by file (a1 0, a2 1, b1 8).
int ThreatSquare(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// The threat, the opponent's best move as if it were their turn, is offered at the start and
// after a real move, never to a side in check.
TEST_F(LocalEngineManagerTest, TheThreatIsOfferedAfterAMoveButNotInCheck) {
    RZGame game;
    GameCursor cursor(&game);
    EngineWrapper* wrapper = manager.CreateEngineWrapper();
    manager.AddPair(wrapper, Pane(0));
    manager.SetMainEngine(wrapper);
    manager.AttachWindowsToGame(&cursor, 0, 0);
    EXPECT_TRUE(manager.CanToggleThreat());
    EXPECT_TRUE(manager.CanAnalyseThreat());
    for (const auto& [from, to] : {std::pair{"e2", "e4"}, std::pair{"f7", "f6"},
                                   std::pair{"d2", "d4"}, std::pair{"g7", "g5"}}) {
        cursor.AddMove(ThreatSquare(from), ThreatSquare(to), 0, GameCursor::kModeOverwrite);
        EXPECT_TRUE(manager.CanToggleThreat()) << from << to;
        EXPECT_TRUE(manager.CanAnalyseThreat()) << from << to;
    }
    // A wrapper whose pair is gone is not started on the game.
    EngineWrapper* loose = manager.CreateEngineWrapper();
    manager.DetachPair(loose);
    manager.StartEngineInWindow(loose, cursor);
    cursor.AddMove(ThreatSquare("d1"), ThreatSquare("h5"), 0, GameCursor::kModeOverwrite);
    EXPECT_FALSE(manager.CanToggleThreat()) << "Black is in check";
    EXPECT_FALSE(manager.CanAnalyseThreat());
    manager.DetachWindowsFromGame(&cursor);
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
    manager.ResetEngineWindow(wrapper);
    manager.ResetEngineWindow(nullptr);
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

// Writes into the journal the test shares which notice it heard of which wrapper; while it is
// told it may run the test's step (which changes the manager's chains).
class NoticeLog : public EngineManagerListener {
public:
    NoticeLog(std::vector<std::string>& journal, const char* name) : journal(journal), name(name) {}
    void OnDepthChanged(EngineWrapper& wrapper) override { Heard("depth", wrapper); }
    void OnEngineOutput(EngineWrapper& wrapper) override { Heard("output", wrapper); }
    std::function<void()> whileTold;
    std::vector<EngineWrapper*> heard;

private:
    void Heard(const char* notice, EngineWrapper& wrapper) {
        journal.push_back(name + " " + notice);
        heard.push_back(&wrapper);
        if (whileTold)
            whileTold();
    }
    std::vector<std::string>& journal;
    std::string name;
};

// The wrapper's depth notice, as its engine session tells it to the manager.
void ReportDepth(EngineWrapper& wrapper) {
    wrapper.GetSession()
        ->GetProgressListener(ChessEngine64::EngineSession::kNoticeDepthChanged)
        ->DepthChanged(wrapper);
}

TEST_F(LocalEngineManagerTest, OutputHandlersHearEveryWrappersLinesUntilRemoved) {
    std::vector<std::string> journal;
    NoticeLog log(journal, "log");
    EngineWrapper* first = manager.CreateEngineWrapper();
    EngineWrapper* second = manager.CreateEngineWrapper();
    manager.AddPair(first, Pane(0));
    manager.AddOutputHandler(&log);
    first->GetLinesLink()->LinesChanged(*first);
    second->GetLinesLink()->LinesChanged(*second);
    ReportDepth(*first);
    EXPECT_EQ(log.heard, (std::vector<EngineWrapper*>{first, second}))
        << "a wrapper without pane is heard as well, and the depth is not an output";
    manager.RemoveOutputHandler(&log);
    first->GetLinesLink()->LinesChanged(*first);
    EXPECT_EQ(log.heard.size(), 2u);
}

// The manager's listeners, itself first among them, hear every wrapper's depth, each once, in
// ascending order of their addresses however they were added; a removed listener no more.
TEST_F(LocalEngineManagerTest, ListenersHearTheDepthOnceEachInAddressOrderUntilRemoved) {
    std::vector<std::string> journal;
    manager.paneOutput = [&](EngineOutputWindow*, Output output, EngineWrapper&) {
        if (output == Output::Depth)
            journal.push_back("manager depth");
    };
    std::array<NoticeLog, 3> logs{NoticeLog(journal, "a"), NoticeLog(journal, "b"),
                                  NoticeLog(journal, "c")};
    EngineWrapper* wrapper = manager.CreateEngineWrapper();
    manager.AddPair(wrapper, Pane(0));
    for (NoticeLog* log : {&logs[2], &logs[0], &logs[1], &logs[2]})
        manager.AddListener(log);
    manager.AddListener(nullptr);
    ReportDepth(*wrapper);

    std::vector<std::pair<const EngineManagerListener*, std::string>> byAddress{
        {&manager, "manager depth"},
        {&logs[0], "a depth"},
        {&logs[1], "b depth"},
        {&logs[2], "c depth"}};
    std::sort(byAddress.begin(), byAddress.end(),
              [](const auto& x, const auto& y) { return std::less<>()(x.first, y.first); });
    std::vector<std::string> expected;
    for (const auto& entry : byAddress)
        expected.push_back(entry.second);
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(logs[0].heard, std::vector<EngineWrapper*>{wrapper});

    journal.clear();
    manager.RemoveListener(&logs[1]);
    manager.RemoveListener(&logs[1]);
    manager.RemoveListener(&manager);
    ReportDepth(*wrapper);
    EXPECT_EQ(journal, (std::vector<std::string>{"a depth", "c depth"}))
        << "the removed listeners, the manager too, hear nothing";
}

// A listener that changes the chain while it is told: one it removes is not told any more in
// that round, one it adds above itself is, and removing itself leaves the round going on.
TEST_F(LocalEngineManagerTest, AListenerMayChangeTheChainWhileItIsTold) {
    std::vector<std::string> journal;
    std::array<NoticeLog, 3> logs{NoticeLog(journal, "a"), NoticeLog(journal, "b"),
                                  NoticeLog(journal, "c")};
    EngineWrapper* wrapper = manager.CreateEngineWrapper();
    manager.RemoveListener(&manager);
    manager.AddListener(&logs[0]);
    manager.AddListener(&logs[1]);
    logs[0].whileTold = [&] {
        manager.RemoveListener(&logs[0]);
        manager.RemoveListener(&logs[1]);
        manager.AddListener(&logs[2]);
    };
    ReportDepth(*wrapper);
    EXPECT_EQ(journal, (std::vector<std::string>{"a depth", "c depth"}));
}

TEST_F(LocalEngineManagerTest, ASearchForABetterMoveNeedsAPanesEngineWithABestMove) {
    EngineWrapper* wrapper = manager.CreateEngineWrapper();
    EXPECT_FALSE(manager.RequestSearchBetter(Pane(0), 10)) << "no engine in the pane";
    manager.AddPair(wrapper, Pane(0));
    EXPECT_FALSE(manager.RequestSearchBetter(Pane(0), 10)) << "no best move yet";
}

// A finished search has a best move but nothing to search on: the request for a better one is
// refused. Its move is the engines' move until its pane is frozen.
TEST_F(LocalEngineManagerTest, AFinishedSearchTakesNoRequestForABetterMove) {
    searchtest::ManualSearchClock clock;
    ChessEngine64::SearchSettings settings;
    enginetest::RecordingEngine32 runner{SString("runner"), SString(), 16384};
    runner.ready = true;
    EngineWrapper* wrapper = manager.CreateEngineWrapper();
    wrapper->SetSearchSettings(&settings);
    wrapper->SetEngine(&runner);
    manager.AddPair(wrapper, Pane(0));
    searchtest::FenPosition start("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_FALSE(manager.HasMoveFromEngines()) << "no move yet";
    ASSERT_TRUE(wrapper->AnalysePosition(start.Get(), 1, 0));
    runner.Reply(341, {});
    ChessEngine64::SearchReplyRecord reply;
    reply.flags = ChessEngine64::SearchReplyRecord::kMainLine;
    reply.mainLength = 1;
    reply.mainLine[0] =
        ChessEngine64::EngineMove{static_cast<std::uint8_t>(ThreatSquare("e2")),
                                  static_cast<std::uint8_t>(ThreatSquare("e4")), 0, 0};
    runner.Reply(340, reply.Write());
    runner.Reply(347, {});
    clock.Advance(0);
    ASSERT_TRUE(wrapper->HasBestMove());
    EXPECT_FALSE(wrapper->CanSearchNextBest());
    EXPECT_FALSE(manager.RequestSearchBetter(Pane(0), 10));
    // The pane's move is the engines' move until the pane is frozen.
    EXPECT_TRUE(manager.HasMoveFromEngines());
    EXPECT_EQ(manager.GetFirstActiveEngine(), wrapper);
    manager.SetOutputFrozen(wrapper, true);
    EXPECT_FALSE(manager.HasMoveFromEngines());
    EXPECT_EQ(manager.GetFirstActiveEngine(), nullptr);
    wrapper->SetEngine(nullptr);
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
