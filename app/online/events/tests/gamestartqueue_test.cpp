// The start queue of a round's later games on an injected tick: a board scheduled twice is
// announced once; a pause of 10 seconds announces at once and after 5 seconds (with 5) and
// starts the game after 10; entries due within a second of each other share one timer call; a
// board removed is that board of that round.
#include "app/online/events/gamestartqueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StartQueue : public ::testing::Test {
protected:
    StartQueue()
        : queue({[this](std::int32_t round, std::int32_t board, std::int32_t seconds) {
                     calls.push_back("announce " + std::to_string(round) + "." +
                                     std::to_string(board) + " " + std::to_string(seconds) +
                                     " at " + std::to_string(tick));
                 },
                 [this](std::int32_t round, std::int32_t board) {
                     calls.push_back("start " + std::to_string(round) + "." +
                                     std::to_string(board) + " at " + std::to_string(tick));
                 }}) {
        queue.SetClock([this] { return tick; });
        queue.SetArming([this](std::int32_t wait) { armed = wait; });
    }
    // Moves the tick to the armed time and runs the timer's call.
    void Fire() {
        tick += armed;
        queue.OnTimer();
    }

    std::int32_t tick = 0;
    std::int32_t armed = -1;
    std::vector<std::string> calls;
    GameStartQueue queue;
};

TEST_F(StartQueue, TheSameBoardScheduledTwiceIsAnnouncedOnce) {
    queue.Schedule(2, 3, 10);
    queue.Schedule(2, 3, 10);
    EXPECT_EQ(calls, std::vector<std::string>{"announce 2.3 10 at 0"});
    EXPECT_EQ(queue.GetEntries().size(), 1u);
}

TEST_F(StartQueue, APauseOfTenSecondsAnnouncesAtZeroAndFiveAndStartsAtTen) {
    queue.Schedule(0, 1, 10);
    EXPECT_EQ(armed, 5000);
    Fire();
    Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"announce 0.1 10 at 0", "announce 0.1 5 at 5000",
                                               "start 0.1 at 10000"}));
    EXPECT_TRUE(queue.GetEntries().empty());
    EXPECT_EQ(armed, 0); // the timer stopped with the queue empty
}

TEST_F(StartQueue, EntriesDueWithinASecondShareOneCall) {
    queue.Schedule(0, 0, 10);
    tick = 600;
    queue.Schedule(0, 1, 10);
    tick = 0;
    Fire();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"announce 0.0 10 at 0", "announce 0.1 10 at 600",
                                        "announce 0.0 5 at 5000", "announce 0.1 5 at 5000"}));
    queue.Remove(0, 0);
    ASSERT_EQ(queue.GetEntries().size(), 1u);
    EXPECT_EQ(queue.GetEntries().front().board, 1);
}

TEST_F(StartQueue, ARemovedBoardIsThatBoardOfThatRoundOnly) {
    queue.Schedule(1, 2, 10);
    queue.Schedule(2, 1, 10);
    queue.Schedule(1, 1, 10);
    queue.Remove(3, 3);
    queue.Remove(1, 1);
    ASSERT_EQ(queue.GetEntries().size(), 2u);
    EXPECT_EQ(queue.GetEntries()[0].round, 1);
    EXPECT_EQ(queue.GetEntries()[0].board, 2);
    EXPECT_EQ(queue.GetEntries()[1].round, 2);
    EXPECT_EQ(queue.GetEntries()[1].board, 1);
}

// Entries one timer period apart still share the call; one millisecond more gets its own.
TEST_F(StartQueue, EntriesOneTimerPeriodApartShareTheCallOneMoreDoNot) {
    queue.Schedule(0, 0, 10);
    tick = GameStartQueue::kTimerPeriod;
    queue.Schedule(0, 1, 10);
    tick = 0;
    Fire();
    EXPECT_EQ(calls.back(), "announce 0.1 5 at 5000");
    queue.Clear();
    calls.clear();
    tick = 0;
    queue.Schedule(1, 0, 10);
    tick = GameStartQueue::kTimerPeriod + 1;
    queue.Schedule(1, 1, 10);
    tick = 0;
    Fire();
    EXPECT_EQ(calls.back(), "announce 1.0 5 at 5000");
    EXPECT_EQ(armed, GameStartQueue::kTimerPeriod + 1);
}

} // namespace
