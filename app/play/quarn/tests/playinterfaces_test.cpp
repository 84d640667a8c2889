// The play and analysis interfaces against a recording kernel: without an engine nothing
// happens, an unpondered user move starts a search, the analysis restarts 200 ms after a change
// or clears its pane, and the match and Monte Carlo interfaces leave moves and levels alone.
#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/play/quarn/analysisinterface.h"
#include "app/play/quarn/playquarninterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Stands in for the kernel and notes each action as text in one list, so a test can compare which
// actions ran and in what order. The plain getters record nothing.
class RecordingKernel : public PlayInterfaceHost {
public:
    ChessEngine64::EngineWrapper* GetEngine() const override { return engine; }
    LocalEngineManager* GetEngineManager() const override { return manager; }
    GameCursor& GetCursor() override { return cursor; }
    void PrepareSearch() override { calls.push_back("prepare"); }
    void StartSearch() override { calls.push_back("search"); }
    void StopEngine() override { calls.push_back("stop engine"); }
    void StartClock(bool credit) override { calls.push_back(credit ? "clock credit" : "clock"); }
    void StopClock() override { calls.push_back("stop clock"); }
    // Log text goes unchanged into the same list as the actions, which is how "PB start" comes to
    // stand between them.
    void WriteEngineLog(const SString& text) override { calls.push_back(text.GetStr()); }
    void RefreshEngineOutputs() override { calls.push_back("refresh outputs"); }
    bool CallEngineMoveLink(ChessEngine64::EngineWrapper&) override {
        calls.push_back("engine move link");
        return true;
    }

    // Neither pointer is owned. Both start null, so a test that sets nothing runs without an
    // engine and without a manager.
    ChessEngine64::EngineWrapper* engine = nullptr;
    LocalEngineManager* manager = nullptr;
    RZGame game;
    // Takes the address of game, so it must stay declared after it: it is then built later and
    // destroyed earlier.
    GameCursor cursor{&game};
    Calls calls;
};

class PlayInterfacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<ClockTimer>();
        timer = owned.get();
        analysis = std::make_unique<AnalysisInterface>(kernel, std::move(owned));
    }
    // The engine with an output pane in the manager.
    void WithEngineAndPane() {
        kernel.engine = &wrapper;
        kernel.manager = &manager;
        manager.AddEngine(&wrapper);
        manager.AddPair(&wrapper, pane);
        manager.SetMainEngine(&wrapper);
        // These hooks take the place of real pane drawing and record what the manager asks for.
        manager.resetPane = [this](EngineOutputWindow*) { paneEvents.push_back("cleared"); };
        manager.paneOutput = [this](EngineOutputWindow*, LocalEngineManager::PaneOutput output,
                                    ChessEngine64::EngineWrapper&) {
            // Other kinds of output are dropped here, so an empty paneEvents says only that the
            // pane was neither cleared nor set idle.
            if (output == LocalEngineManager::PaneOutput::Idle)
                paneEvents.push_back("idle");
        };
    }

    // Declared before analysis, which keeps using it. Members are destroyed in reverse order, so
    // the interface goes first.
    RecordingKernel kernel;
    ChessEngine64::EngineWrapper wrapper;
    LocalEngineManager manager;
    // A pane the manager only hands to the hooks.
    EngineOutputWindow* pane = reinterpret_cast<EngineOutputWindow*>(&paneStandIn);
    // Lends pane a non-null address and nothing more; there is no window behind it, so no code in
    // these tests may dereference pane.
    int paneStandIn = 0;
    Calls paneEvents;
    ClockTimer* timer = nullptr;
    std::unique_ptr<AnalysisInterface> analysis;
    MoveNode node;
};

TEST_F(PlayInterfacesTest, WithoutAnEngineThePlayInterfaceDoesNothing) {
    PlayQuarnInterface play(kernel);
    play.OnUserMove(node);
    play.OnEngineMove(node);
    play.OnCursorMoved();
    play.MoveNow();
    EXPECT_TRUE(kernel.calls.empty());
    // Unlike the analysis, the play interface still counts as active and ready to move when there
    // is no engine.
    EXPECT_TRUE(play.IsActive());
    EXPECT_TRUE(play.CanMoveNow());
}

TEST_F(PlayInterfacesTest, AnUnponderedUserMoveStartsANewSearchAndTheEngineMovePonders) {
    // Only the engine is set. The manager stays null, so none of the four calls below may depend
    // on it.
    kernel.engine = &wrapper;
    PlayQuarnInterface play(kernel);
    play.OnUserMove(node);
    play.OnEngineMove(node);
    play.OnCursorMoved();
    play.MoveNow();
    // The list is not emptied between the calls, so this one comparison fixes the order across all
    // four.
    EXPECT_EQ(kernel.calls, (Calls{"prepare", "search", "PB start", "stop engine",
                                   "refresh outputs", "prepare", "search"}));
}

TEST_F(PlayInterfacesTest, TheAnalysisRestartsTwoHundredMillisecondsAfterAChange) {
    WithEngineAndPane();
    analysis->SetAutoRestart(1);
    analysis->OnUserMove(node);
    // The engine stops at once; the new search waits for the timer.
    EXPECT_EQ(kernel.calls, Calls{"stop engine"});
    ASSERT_TRUE(timer->IsActive());
    EXPECT_EQ(timer->GetTimeout(), AnalysisInterface::kRestartMs);
    timer->Fire();
    EXPECT_EQ(kernel.calls, (Calls{"stop engine", "prepare", "search"}));
    // The timer does not repeat: one change leads to one restart. The pane events stay empty as
    // well, so the old output is not cleared on this path.
    EXPECT_FALSE(timer->IsActive());
    EXPECT_TRUE(paneEvents.empty());
}

TEST_F(PlayInterfacesTest, AutoRestartZeroClearsThePaneInsteadOfRestarting) {
    WithEngineAndPane();
    analysis->SetAutoRestart(0);
    analysis->OnCursorMoved();
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(kernel.calls, Calls{"stop engine"});
    // The order matters: the pane is emptied first and then shown as idle.
    EXPECT_EQ(paneEvents, (Calls{"cleared", "idle"}));
    EXPECT_EQ(analysis->GetAutoRestart(), 0);
}

TEST_F(PlayInterfacesTest, APausedMainEngineMakesTheAnalysisInactive) {
    WithEngineAndPane();
    EXPECT_TRUE(analysis->IsActive());
    // The manager hands out its main item as const, so the cast lets the test pause the pane
    // directly.
    const_cast<EngineAndWinItem*>(manager.GetMainWindowDisplay())->paused = true;
    EXPECT_FALSE(analysis->IsActive());
    analysis->OnUserMove(node);
    analysis->OnEngineMove(node);
    // While paused, even the stop that a user move normally sends is held back, although the
    // engine is present.
    EXPECT_TRUE(kernel.calls.empty());
    EXPECT_FALSE(analysis->CanMoveNow());
}

// Without an engine the analysis is inactive: no move now, and no change stops or restarts
// anything.
TEST_F(PlayInterfacesTest, WithoutAnEngineTheAnalysisIsInactiveAndDoesNothing) {
    // A manager alone is not enough: the engine pointer is still null, and that decides the
    // outcome.
    kernel.manager = &manager;
    EXPECT_FALSE(analysis->IsActive());
    EXPECT_FALSE(analysis->CanMoveNow());
    analysis->OnUserMove(node);
    analysis->OnEngineMove(node);
    analysis->OnCursorMoved();
    analysis->MoveNow();
    EXPECT_TRUE(kernel.calls.empty());
    EXPECT_FALSE(timer->IsActive());
}

// Only a paused main pane that shows the analysing engine holds the analysis: without an
// engine manager, without a main pane, or with the paused main pane of another engine it runs.
TEST_F(PlayInterfacesTest, OnlyThePausedMainPaneOfTheAnalysingEngineHoldsTheAnalysis) {
    // The three checks build on each other: first an engine alone, then a manager without a main
    // pane, then a paused main pane that belongs to a different engine.
    kernel.engine = &wrapper;
    EXPECT_TRUE(analysis->IsActive()) << "no engine manager";
    kernel.manager = &manager;
    EXPECT_TRUE(analysis->IsActive()) << "no main pane";
    ChessEngine64::EngineWrapper other;
    manager.AddEngine(&other);
    manager.AddPair(&other, pane);
    manager.SetMainEngine(&other);
    const_cast<EngineAndWinItem*>(manager.GetMainWindowDisplay())->paused = true;
    EXPECT_TRUE(analysis->IsActive()) << "the paused main pane shows another engine";
    analysis->OnEngineMove(node);
    // A held analysis records nothing on an engine move, so the stopped clock proves that it runs.
    EXPECT_EQ(kernel.calls, Calls{"stop clock"});
    // The manager belongs to the fixture and outlives the local engine, so the engine has to be
    // taken out before it goes out of scope.
    manager.RemoveEngine(&other);
}

TEST_F(PlayInterfacesTest, TheAnalysisStopsTheClockAfterAnEngineMoveAndMovesOnlyWithABestMove) {
    WithEngineAndPane();
    analysis->OnEngineMove(node);
    analysis->MoveNow();
    // The single entry comes from the engine move. MoveNow adds none, because the engine has no
    // best move to play.
    EXPECT_EQ(kernel.calls, Calls{"stop clock"}) << "no best move: nothing to play";
    EXPECT_TRUE(analysis->IsAnalysis());
    EXPECT_FALSE(PlayQuarnInterface(kernel).IsAnalysis());
}

TEST_F(PlayInterfacesTest, MatchAndMonteCarloInterfacesIgnoreMovesAndRefuseLevels) {
    kernel.engine = &wrapper;
    PlayEngineMatchInterface match(kernel);
    PlayMonteCarloInterface monteCarlo(kernel);
    // The casts give both elements the same type, which the braced list needs to be deduced, and
    // the checks then run through the base class.
    for (PlayInterface* driven :
         {static_cast<PlayInterface*>(&match), static_cast<PlayInterface*>(&monteCarlo)}) {
        driven->OnUserMove(node);
        driven->OnEngineMove(node);
        EXPECT_FALSE(driven->AcceptsLevel());
        EXPECT_FALSE(driven->CanMoveNow());
        EXPECT_FALSE(driven->MayThink());
        EXPECT_FALSE(driven->AllowsTakeBack());
    }
    // This must come before the cursor moves, because the match interface does react to that by
    // stopping the engine.
    EXPECT_TRUE(kernel.calls.empty());
    EXPECT_TRUE(match.IsActive());
    // Both interfaces see the same engine, so the different answers come from the interfaces
    // themselves.
    EXPECT_FALSE(monteCarlo.IsActive());
    match.OnCursorMoved();
    EXPECT_EQ(kernel.calls, Calls{"stop engine"});
    EXPECT_TRUE(PlayQuarnInterface(kernel).AcceptsLevel());
}

} // namespace
