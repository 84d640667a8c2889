// The coach against stockfish: the coach's engine has a result only once it searched the user's
// move, not before.
#include "app/play/quarn/coaching/quarncoaching.h"

#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/quarn/tests/stockfishkerneltest.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

namespace {

using QuarnCoachingStockfishTest = quarntest::StockfishKernelTest;

TEST_F(QuarnCoachingStockfishTest, TheCoachsEngineHasAResultOnlyOnceItSearched) {
    QuarnCoaching& coaching = kernel->GetCoaching();
    ASSERT_EQ(coaching.GetCoachEngine(), &wrapper);
    EXPECT_FALSE(coaching.EngineHasResult()) << "nothing searched yet";
    ASSERT_TRUE(UserPlays("e2e4"));
    EXPECT_TRUE(searchtest::PumpUntil([&] { return coaching.EngineHasResult(); },
                                      ardenix_testing::kGenerousWaitMs));
}

} // namespace
