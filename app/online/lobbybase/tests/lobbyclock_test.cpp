// The lobby's clock and timers: the stepped clock fires what falls due, at its due time and in
// that order, and nothing later; a timer fires once per start, never after it was stopped; the
// installed clock replaces the system's and gives it back; the system clock's timers fire
// through the message queue.
#include "app/online/lobbybase/lobbyclock.h"

#include "common/testing/pumpmessages.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A handler that notes the clock's time at each firing of each of its timers.
class FiringLog : public LinkHdl {
public:
    explicit FiringLog(const LobbyClock& clock) : clock_(clock) {}
    Link ToLink() { return Link(this, static_cast<Link::Function>(&FiringLog::OnTimer)); }
    long OnTimer(void* timer) {
        timers.push_back(static_cast<LobbyTimer*>(timer));
        times.push_back(clock_.Now());
        return 0;
    }

    std::vector<LobbyTimer*> timers;
    std::vector<std::uint32_t> times;

private:
    const LobbyClock& clock_;
};

class SteppedClockTest : public testing::Test {
protected:
    void SetUp() override { previous_ = LobbyClock::Install(&clock); }
    void TearDown() override { LobbyClock::Install(previous_); }

    SteppedLobbyClock clock;
    FiringLog log{clock};

private:
    LobbyClock* previous_ = nullptr;
};

TEST_F(SteppedClockTest, ATimerFiresAtItsPeriodAndNotAMillisecondBefore) {
    const std::uint32_t start = clock.Now();
    LobbyTimer timer;
    timer.Start(log.ToLink(), 500);
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.GetPeriod(), 500u);
    clock.Advance(499);
    EXPECT_TRUE(log.times.empty());
    EXPECT_TRUE(timer.IsActive());
    clock.Advance(1);
    ASSERT_EQ(log.times, std::vector<std::uint32_t>{start + 500});
    EXPECT_EQ(log.timers, std::vector<LobbyTimer*>{&timer}) << "the link gets its timer";
    EXPECT_FALSE(timer.IsActive()) << "one shot";
    clock.Advance(5000);
    EXPECT_EQ(log.times.size(), 1u) << "fires once per start";
    EXPECT_EQ(clock.Now(), start + 5500);
}

TEST_F(SteppedClockTest, TimersDueInOneStepFireInTheOrderOfTheirDueTimes) {
    const std::uint32_t start = clock.Now();
    LobbyTimer late;
    LobbyTimer early;
    LobbyTimer beyond;
    late.Start(log.ToLink(), 300);
    early.Start(log.ToLink(), 100);
    beyond.Start(log.ToLink(), 301);
    clock.Advance(300);
    EXPECT_EQ(log.timers, (std::vector<LobbyTimer*>{&early, &late}));
    EXPECT_EQ(log.times, (std::vector<std::uint32_t>{start + 100, start + 300}));
    EXPECT_TRUE(beyond.IsActive());
    clock.Advance(1);
    EXPECT_EQ(log.timers.back(), &beyond);
}

TEST_F(SteppedClockTest, TimersDueAtTheSameTimeFireInTheOrderTheyStarted) {
    LobbyTimer first;
    LobbyTimer second;
    LobbyTimer third;
    second.Start(log.ToLink(), 200);
    first.Start(log.ToLink(), 200);
    third.Start(log.ToLink(), 200);
    clock.Advance(200);
    EXPECT_EQ(log.timers, (std::vector<LobbyTimer*>{&second, &first, &third}));
}

TEST_F(SteppedClockTest, AStoppedTimerNeverFiresAndARestartCountsFromNow) {
    const std::uint32_t start = clock.Now();
    LobbyTimer stopped;
    stopped.Start(log.ToLink(), 100);
    stopped.Stop();
    EXPECT_FALSE(stopped.IsActive());
    stopped.Stop();
    LobbyTimer restarted;
    restarted.Start(log.ToLink(), 100);
    clock.Advance(60);
    restarted.Start();
    clock.Advance(99);
    EXPECT_TRUE(log.times.empty()) << "the restart moved its due time";
    clock.Advance(1);
    EXPECT_EQ(log.times, std::vector<std::uint32_t>{start + 160});
    EXPECT_EQ(log.timers, std::vector<LobbyTimer*>{&restarted});
}

TEST_F(SteppedClockTest, AFiringOfAStoppedTimerCallsNothing) {
    LobbyTimer timer;
    timer.Start(log.ToLink(), 100);
    timer.Stop();
    timer.Fire();
    EXPECT_TRUE(log.times.empty());
    timer.Start();
    timer.Fire();
    EXPECT_EQ(log.times.size(), 1u);
    EXPECT_FALSE(timer.IsActive());
    timer.Fire();
    EXPECT_EQ(log.times.size(), 1u) << "a firing ends the period";
}

TEST(LobbyClockInstall, TheInstalledClockStandsUntilTheSystemsComesBack) {
    SteppedLobbyClock stepped;
    stepped.idleSeconds = 42;
    LobbyClock* before = LobbyClock::Install(&stepped);
    EXPECT_EQ(&LobbyClock::Get(), &stepped);
    EXPECT_EQ(LobbyClock::Get().UserIdleSeconds(), 42);
    EXPECT_EQ(LobbyClock::Install(before), &stepped);
    EXPECT_NE(&LobbyClock::Get(), &stepped);
}

using ardenix_testing::PumpUntil;

// Set by the platform timer that stands for "long after": a lobby timer that has not fired by
// then never will, and the test ends there instead of at a ceiling.
bool sentinelFired = false;
void OnSentinel(plat::HWND, plat::UINT, plat::UINT_PTR id, plat::DWORD) {
    plat::KillTimer(nullptr, id);
    sentinelFired = true;
}

// Pumps until the log holds the count of firings, or the platform timer started now with ten
// times the period fired first.
bool PumpUntilFirings(const FiringLog& log, std::size_t count, std::uint32_t period) {
    sentinelFired = false;
    const plat::UINT_PTR sentinel = plat::SetTimer(nullptr, 0, 10 * period, &OnSentinel);
    const bool pumped = PumpUntil([&] { return log.timers.size() >= count || sentinelFired; });
    if (!sentinelFired)
        plat::KillTimer(nullptr, sentinel);
    return pumped && log.timers.size() == count;
}

TEST(SystemLobbyClockTest, ATimerFiresOnceThroughTheMessageQueueAndAStoppedOneNever) {
    SystemLobbyClock system;
    LobbyClock* before = LobbyClock::Install(&system);
    FiringLog log(system);
    LobbyTimer stopped;
    LobbyTimer fired;
    stopped.Start(log.ToLink(), 1);
    stopped.Stop();
    EXPECT_EQ(stopped.clockWord, 0u);
    fired.Start(log.ToLink(), 20);
    EXPECT_NE(fired.clockWord, 0u);
    EXPECT_TRUE(PumpUntilFirings(log, 1, 20));
    EXPECT_EQ(log.timers, std::vector<LobbyTimer*>{&fired});
    EXPECT_FALSE(fired.IsActive());
    EXPECT_EQ(fired.clockWord, 0u);
    // Three more of its periods pass: the one-shot timer stays quiet.
    LobbyTimer marker;
    marker.Start(log.ToLink(), 60);
    EXPECT_TRUE(PumpUntilFirings(log, 2, 60));
    EXPECT_EQ(log.timers.back(), &marker);
    LobbyClock::Install(before);
}

TEST(SystemLobbyClockTest, TheUserIdleSecondsComeFromTheInstalledSource) {
    SystemLobbyClock system;
    EXPECT_EQ(system.UserIdleSeconds(), 0) << "no source";
    SystemLobbyClock::SetUserIdleSource([] { return 17; });
    EXPECT_EQ(system.UserIdleSeconds(), 17);
    SystemLobbyClock::SetUserIdleSource(nullptr);
    EXPECT_EQ(system.UserIdleSeconds(), 0);
}

} // namespace
