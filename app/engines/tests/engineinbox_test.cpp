#include "app/engines/engineinbox.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/enginemessagefilter.h"
#include "app/engines/tests/batchlog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

using namespace ChessEngine64;

namespace {

using std::chrono::milliseconds;

using enginestest::Batch;
using enginestest::BatchLog;
using enginestest::PumpAll;

// A callback registered with the filter for the test's length.
class EngineInboxRoute : public ::testing::Test {
protected:
    void SetUp() override { index = filter.RegisterThreadCallback(callback); }
    void TearDown() override { filter.UnregisterThreadCallback(callback); }

    EngineMessageFilter& filter = EngineMessageFilter::Get();
    BatchLog log;
    Link callback = log.Bound();
    int index = -1;
};

} // namespace

TEST_F(EngineInboxRoute, RoutedBatchesWaitInTheInboxAndOnlyAWakingOneEndsTheWait) {
    ASSERT_GE(index, 0);
    EngineInbox inbox;
    filter.Route(index, &inbox);
    EXPECT_TRUE(filter.Post(index, Batch(1), false));
    EXPECT_TRUE(filter.Post(index, Batch(2), false));
    EXPECT_FALSE(inbox.Wait(milliseconds(0))) << "the search output woke the owner";
    PumpAll();
    EXPECT_TRUE(log.words.empty()) << "a routed batch reached the user-interface thread";
    EXPECT_EQ(inbox.Size(), 2u);

    EXPECT_TRUE(filter.Post(index, Batch(3), true));
    EXPECT_TRUE(inbox.Wait(milliseconds(0)));
    EXPECT_FALSE(inbox.Wait(milliseconds(0))) << "one wake ended two waits";
    inbox.Deliver();
    EXPECT_EQ(log.words, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(inbox.Size(), 0u);
    filter.Route(index, nullptr);
}

TEST_F(EngineInboxRoute, ABatchQueuedBeforeTheRouteJoinsTheInbox) {
    EngineInbox inbox;
    ASSERT_TRUE(filter.Post(index, Batch(7)));
    filter.Route(index, &inbox);
    PumpAll();
    EXPECT_TRUE(log.words.empty());
    EXPECT_TRUE(inbox.Wait(milliseconds(0)));
    inbox.Deliver();
    EXPECT_EQ(log.words, (std::vector<std::int32_t>{7}));
    filter.Route(index, nullptr);
}

TEST_F(EngineInboxRoute, RoutedBackOrUnregisteredTheBatchesGoToTheWindowAgain) {
    EngineInbox inbox;
    filter.Route(index, &inbox);
    filter.Route(index, nullptr);
    ASSERT_TRUE(filter.Post(index, Batch(4), false));
    PumpAll();
    EXPECT_EQ(log.words, (std::vector<std::int32_t>{4}));

    // An unregistered reader's route goes with it: a new reader in its entry is not routed.
    filter.Route(index, &inbox);
    filter.UnregisterThreadCallback(callback);
    index = filter.RegisterThreadCallback(callback);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(filter.Post(index, Batch(5)));
    PumpAll();
    EXPECT_EQ(log.words, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(inbox.Size(), 0u);
}

TEST(EngineInbox, UndeliveredBatchesAreFreedAndAWakeWithoutBatchEndsTheWait) {
    EngineInbox inbox;
    inbox.Put(0, Batch(1), false);
    inbox.Wake();
    EXPECT_TRUE(inbox.Wait(milliseconds(0)));
    EXPECT_FALSE(inbox.Wait(milliseconds(1)));
    // The batch left in the inbox is freed with it (the address sanitizer sees a leak).
}
