#include "app/engines/enginemessagefilter.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/engineinbox.h"
#include "app/engines/tests/batchlog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <vector>

using namespace ChessEngine64;

namespace {

using enginestest::Batch;
using enginestest::BatchLog;
using enginestest::PumpAll;

// A test's own link in the table; at the end every entry it may hold is emptied, also when the
// test stops early, so that a failure here leaves the table to the other tests.
class EngineMessageFilterTable : public ::testing::Test {
protected:
    void TearDown() override {
        for (int i = 0; i < EngineMessageFilter::kMaxCallbacks; ++i)
            filter.UnregisterThreadCallback(link);
    }
    // Takes every entry still free, whatever other readers of the process hold; stops past 100.
    std::vector<int> TakeEveryFreeEntry() {
        std::vector<int> taken;
        for (int index = filter.RegisterThreadCallback(link); index >= 0 && taken.size() <= 100;
             index = filter.RegisterThreadCallback(link))
            taken.push_back(index);
        return taken;
    }

    EngineMessageFilter& filter = EngineMessageFilter::Get();
    BatchLog holder;
    const Link link = holder.Bound();
};

} // namespace

TEST_F(EngineMessageFilterTable, TheHundredthLinkIsTheLastAndAFreedEntryIsGivenAgain) {
    const std::vector<int> taken = TakeEveryFreeEntry();
    ASSERT_LE(taken.size(), 100u) << "more than 100 entries were given";
    ASSERT_FALSE(taken.empty());
    const std::set<int> distinct(taken.begin(), taken.end());
    EXPECT_EQ(distinct.size(), taken.size());
    EXPECT_GE(*distinct.begin(), 0);
    EXPECT_LE(*distinct.rbegin(), EngineMessageFilter::kMaxCallbacks - 1);
    EXPECT_EQ(filter.RegisterThreadCallback(link), -1) << "a full table gave an entry";

    // Emptying the first equal entry frees the lowest index taken here, and it is given again.
    ASSERT_TRUE(filter.UnregisterThreadCallback(link));
    EXPECT_EQ(filter.RegisterThreadCallback(link), taken.front());

    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_TRUE(filter.UnregisterThreadCallback(link));
    EXPECT_FALSE(filter.UnregisterThreadCallback(link));
}

TEST_F(EngineMessageFilterTable, UnregisteringEmptiesOnlyTheEntryOfAnEqualLink) {
    BatchLog first;
    BatchLog second;
    const int firstIndex = filter.RegisterThreadCallback(first.Bound());
    const int secondIndex = filter.RegisterThreadCallback(second.Bound());
    ASSERT_GE(firstIndex, 0);
    ASSERT_GT(secondIndex, firstIndex);

    EXPECT_TRUE(filter.UnregisterThreadCallback(second.Bound()));
    EXPECT_FALSE(filter.UnregisterThreadCallback(second.Bound())) << "removed twice";
    // The second's entry is the free one now; the first keeps its own.
    const int again = filter.RegisterThreadCallback(second.Bound());
    EXPECT_EQ(again, secondIndex);
    EXPECT_TRUE(filter.UnregisterThreadCallback(first.Bound()));
    EXPECT_TRUE(filter.UnregisterThreadCallback(second.Bound()));
}

// Indices 0 to 99 are posted and routed; -1 and 100 are refused, the batch freed, and routing
// them changes nothing.
TEST_F(EngineMessageFilterTable, PostAndRouteTakeTheIndicesZeroTo99Only) {
    const std::vector<int> taken = TakeEveryFreeEntry();
    // Between tests no reader of the process keeps an entry.
    ASSERT_EQ(taken.size(), 100u);
    ASSERT_EQ(taken.front(), 0);
    ASSERT_EQ(taken.back(), 99);

    EXPECT_FALSE(filter.Post(-1, Batch(1)));
    EXPECT_FALSE(filter.Post(100, Batch(2)));
    EngineInbox inbox;
    const std::uint32_t message = filter.Message();
    filter.Route(-1, &inbox);
    filter.Route(100, &inbox);
    EXPECT_EQ(filter.Message(), message);
    EXPECT_TRUE(filter.Post(0, Batch(3)));
    EXPECT_TRUE(filter.Post(99, Batch(4)));
    PumpAll();
    EXPECT_EQ(holder.words, (std::vector<std::int32_t>{3, 4}));

    for (const int index : {0, 99}) {
        filter.Route(index, &inbox);
        EXPECT_TRUE(filter.Post(index, Batch(index), false));
        EXPECT_EQ(inbox.Size(), 1u) << index;
        inbox.Deliver();
        filter.Route(index, nullptr);
    }
    EXPECT_EQ(holder.words, (std::vector<std::int32_t>{3, 4, 0, 99}));
    EXPECT_EQ(inbox.Size(), 0u);
}
