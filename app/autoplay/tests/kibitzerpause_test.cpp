// The kibitzers of a play window during an automatic-play run, with stockfish: they stop and do
// not follow the run's moves while it plays, and analyse again afterwards; a frozen pane is
// left alone.
#include "app/autoplay/autoplay.h"
#include "app/autoplay/autoplayrun.h"
#include "app/autoplay/kibitzerpause.h"
#include "app/autoplay/montecarlo.h"
#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/engines/searchsettings.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/playgamekernel.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace {

using autoplaytest::StockfishKernelTest;
using ChessEngine64::EngineWrapper;

// A window without windows whose book pane refresh (after every game of a run) reports what
// the kibitzer does meanwhile and asks the run to end.
class WatchingLink : public NoWindowGameKernelWinLink {
public:
    void UpdateBookPane(const Move*) override {
        if (runEnded)
            return;
        ++refreshed;
        if (kibitzer != nullptr && kibitzer->IsSearching())
            kibitzerSearched = true;
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->RequestAbort();
    }
    const EngineWrapper* kibitzer = nullptr;
    int refreshed = 0;
    bool kibitzerSearched = false;
    // Set when the run asks about its book, its last step.
    bool runEnded = false;
};

class KibitzerPauseTest : public StockfishKernelTest {
protected:
    void SetUp() override {
        StockfishKernelTest::SetUp();
        ASSERT_TRUE(EngineRecord()->LoadEngine(wrapper));
        // The kibitzers run engine processes of their own.
        for (int i = 0; i < 2; ++i) {
            const std::string file = root + "/Kibitzer" + std::to_string(i) + ".uci";
            std::filesystem::copy_file(descriptor, file);
            std::int32_t status = -1;
            const int index =
                engines->LoadUciEngine(SString(), SString(file.c_str()), status, 16 * 1024);
            ASSERT_GE(index, 0) << status;
            kibitzers[i].SetEngine(engines->GetEngine(index));
            infinite.Kind = ChessEngine64::kLevelInfinite;
            kibitzers[i].SetSearchSettings(&infinite);
        }
        windowKernel =
            std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &window, ticks);
        LocalEngineManager& manager = *window.GetEngineManager();
        manager.AddEngine(&wrapper);
        manager.AddEngine(&kibitzers[0]);
        manager.AddEngine(&kibitzers[1]);
        manager.PairEngineWindow(&wrapper, Pane(0));
        manager.PairEngineWindow(&kibitzers[0], Pane(1));
        manager.PairEngineWindow(&kibitzers[1], Pane(2));
        for (EngineWrapper& kibitzer : kibitzers)
            manager.StartEngineInWindow(&kibitzer, windowKernel->GetCursor());
        manager.SetOutputFrozen(&kibitzers[1], true);
    }
    void TearDown() override {
        for (EngineWrapper& kibitzer : kibitzers) {
            window.GetEngineManager()->RemoveEngine(&kibitzer);
            kibitzer.Stop();
            kibitzer.SetEngine(nullptr);
        }
        window.GetEngineManager()->RemoveEngine(&wrapper);
        // The run left the player on the window kernel's level, which goes with the kernel.
        wrapper.Stop();
        wrapper.UseDefaultSettings();
        windowKernel.reset();
        StockfishKernelTest::TearDown();
    }
    // An address that stands for a pane.
    EngineOutputWindow* Pane(int i) { return reinterpret_cast<EngineOutputWindow*>(&panes[i]); }
    // Whether the engine is searching before the ceiling of the tests' waits.
    static bool Searches(const EngineWrapper& engine) {
        const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (!engine.IsSearching() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return engine.IsSearching();
    }

    int panes[3] = {};
    ChessEngine64::SearchSettings infinite;
    EngineWrapper kibitzers[2];
    WatchingLink window;
    std::unique_ptr<GameDocument::PlayGameKernel> windowKernel;
};

TEST_F(KibitzerPauseTest, TheKibitzerFollowingTheGameStopsForTheRunAndAnalysesAfterIt) {
    ASSERT_TRUE(Searches(kibitzers[0]));
    ASSERT_TRUE(Searches(kibitzers[1]));
    LocalEngineManager& manager = *window.GetEngineManager();
    {
        const KibitzerPause pause(&manager, &wrapper, windowKernel->GetCursor());
        EXPECT_EQ(pause.GetPausedCount(), 1) << "neither the player nor a frozen pane";
        EXPECT_FALSE(kibitzers[0].IsSearching());
        EXPECT_TRUE(kibitzers[1].IsSearching()) << "a frozen pane keeps its own analysis";
        // A move of the run does not wake the kibitzer.
        manager.OnGameChanged(windowKernel->GetCursor());
        EXPECT_FALSE(kibitzers[0].IsSearching());
    }
    EXPECT_FALSE(manager.IsOutputFrozen(&kibitzers[0]));
    EXPECT_TRUE(manager.IsOutputFrozen(&kibitzers[1]));
    EXPECT_TRUE(Searches(kibitzers[0]));
}

TEST_F(KibitzerPauseTest, AMonteCarloRunFromTheMenuPausesTheKibitzer) {
    MonteCarlo::SetSettingsDialog([](MonteCarloSettings& settings) {
        settings.parallel = 1;
        settings.depth = 1;
        settings.moves = 4;
        return true;
    });
    MonteCarlo::SetBookKeeper([this](MonteCarloBook&) { window.runEnded = true; });
    window.kibitzer = &kibitzers[0];
    ASSERT_TRUE(Searches(kibitzers[0]));
    EXPECT_TRUE(RunAutoplay(Autoplay::kMonteCarlo, *windowKernel, &wrapper, false));
    MonteCarlo::SetSettingsDialog(nullptr);
    MonteCarlo::SetBookKeeper(nullptr);
    EXPECT_TRUE(window.runEnded);
    EXPECT_GE(window.refreshed, 1);
    EXPECT_FALSE(window.kibitzerSearched) << "the kibitzer analysed during the run";
    EXPECT_TRUE(Searches(kibitzers[0])) << "the kibitzer analyses again after the run";
}

} // namespace
