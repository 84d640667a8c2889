// Monte Carlo play on two workers keeps the window answering: a message that falls due while
// the workers play is dispatched before the run ends.
#include "app/autoplay/montecarlo.h"
#include "app/autoplay/physicalprocessors.h"
#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/db/database/rzgdatabase.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using autoplaytest::StockfishKernelTest;

// At the run's first finished game it starts a platform timer of this thread, whose message
// stops the run as the progress window's Cancel does.
struct StopByMessageAtFirstGame : GameKernelWinLink {
    void UpdateBookPane(const Move* /*move*/) override {
        if (run == nullptr || timer != 0)
            return;
        current = this;
        timer = plat::SetTimer(nullptr, 0, 1, &OnTimer);
    }
    static void OnTimer(plat::HWND, plat::UINT, plat::UINT_PTR id, plat::DWORD) {
        plat::KillTimer(nullptr, id);
        ++current->calls;
        if (current->run != nullptr)
            current->run->Abort();
    }
    ~StopByMessageAtFirstGame() override {
        if (timer != 0)
            plat::KillTimer(nullptr, timer);
    }
    static inline StopByMessageAtFirstGame* current = nullptr;
    MonteCarlo* run = nullptr;
    plat::UINT_PTR timer = 0;
    int calls = 0;
};

class MonteCarloWindowTest : public StockfishKernelTest {
protected:
    void SetUp() override {
        StockfishKernelTest::SetUp();
        ASSERT_TRUE(EngineRecord()->LoadEngine(wrapper));
        kernel = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &link, ticks);
    }
    StopByMessageAtFirstGame link;
};

// The workers play on engine processes of their own; the window's messages still go through
// while they play. The game limit is far beyond what the workers play before the next round
// of the wait, so the run is still on when the call falls due.
TEST_F(MonteCarloWindowTest, TwoWorkersLeaveTheWindowsMessagesDispatchedWhileTheyPlay) {
    if (PhysicalProcessors::GetCount() < 2)
        GTEST_SKIP() << "two workers need two cores";
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    constexpr int kGameLimit = 40;
    MonteCarlo run(*kernel, &wrapper);
    run.GetSettings().parallel = 2;
    run.GetSettings().depth = 2;
    run.GetSettings().moves = 8;
    // Start lines give each worker a start game of its own.
    run.GetSettings().flags |= MonteCarlo::kFlagStartLines;
    run.GetSettings().randomDepth = 6;
    run.GetSettings().randomValue = 40;
    run.GetSettings().randomMoves = 4;
    run.SetGameLimit(kGameLimit);
    RzgDatabase database(dir.SPath("Window.rzh"), true, false);
    link.run = &run;
    run.Run(&database);
    link.run = nullptr;
    EXPECT_NE(link.timer, 0u);
    EXPECT_EQ(link.calls, 1) << "the call ran while the workers played";
    EXPECT_LT(database.GetGameCount(), kGameLimit) << "the call stopped the run";
}

} // namespace
