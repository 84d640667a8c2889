#include "app/engines/engineworker.h"

#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

using namespace ChessEngine64;

namespace {

// How long a test waits for the worker thread to reach a state that comes.
constexpr auto kWorkerTimeout = ardenix_testing::kGenerousWait;

// An engine that logs what the worker asks of it; a ponder hit can hold the worker thread,
// so that the tests queue commands while it is busy.
class LoggingHost : public EngineWorkerHost {
public:
    bool IsLoaded() const override { return true; }
    bool IsSearching() const override { return searching.load(); }
    bool IsReady() const override { return true; }
    bool QuitAcknowledged() const override { return false; }
    void OnNoResult() override { Log("no result"); }
    bool HandOverRecord(const DataBuffer& record) override {
        EngineElo elo;
        DataBuffer copy(record);
        copy.Rewind();
        elo.Read(copy);
        Log("record " + std::to_string(elo.elo));
        return true;
    }
    void ReportIdle() override { Log("idle"); }
    void SendCommand(std::int32_t code) override {
        Log("command " + std::to_string(code));
        if (code == kCmdPonderHit && holdOnPonderHit)
            release.get_future().wait();
    }
    void SendResize(std::int32_t sizeKB, std::int32_t mode) override {
        Log("resize " + std::to_string(sizeKB) + " " + std::to_string(mode));
    }
    void SendGameResult(std::int32_t result) override { Log("result " + std::to_string(result)); }
    void SendRandomizer(const RandomizerSettings& settings) override {
        Log("randomizer " + std::to_string(settings.threshold));
    }
    void SendStrength(std::int32_t elo) override { Log("strength " + std::to_string(elo)); }

    void Log(const std::string& entry) {
        std::lock_guard<std::mutex> hold(lock);
        log.push_back(entry);
        changed.notify_all();
    }
    bool WaitForEntry(const std::string& entry) { return WaitForAnyEntry({entry}); }
    bool WaitForAnyEntry(std::initializer_list<std::string> entries) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, kWorkerTimeout, [&] {
            return std::find_first_of(log.begin(), log.end(), entries.begin(), entries.end()) !=
                   log.end();
        });
    }
    std::vector<std::string> Log() const {
        std::lock_guard<std::mutex> hold(lock);
        return log;
    }

    std::atomic<bool> searching{false};
    std::atomic<bool> holdOnPonderHit{false};
    // Lets a held ponder hit end; once only, however often it is called.
    void Release() {
        std::call_once(released, [this] { release.set_value(); });
    }

    std::promise<void> release;
    std::once_flag released;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> log;
};

EngineElo RecordNumbered(int number) {
    EngineElo record;
    record.elo = number;
    return record;
}

class EngineWorkerQueue : public ::testing::Test {
protected:
    // Makes the worker busy in a ponder hit, so that what follows queues up behind it.
    void HoldWorker() {
        host.holdOnPonderHit = true;
        ASSERT_TRUE(worker.Post(kCmdPonderHit)) << "a refused command is never carried out";
        ASSERT_TRUE(host.WaitForEntry("command 7"));
    }
    // Waits for the entry, or for the worker telling the engine idle: a request it dropped,
    // after which the entry never comes.
    void ReleaseAndWaitFor(const std::string& entry) {
        host.Release();
        ASSERT_TRUE(host.WaitForAnyEntry({entry, "idle"}));
    }
    // A test that stopped early leaves the worker held: it is let go before it is stopped.
    void TearDown() override { host.Release(); }

    LoggingHost host;
    EngineWorker worker{host};
};

TEST_F(EngineWorkerQueue, NewerSearchRequestReplacesTheUnsentOne) {
    ASSERT_NO_FATAL_FAILURE(HoldWorker());
    worker.PostRecord(RecordNumbered(1));
    worker.PostRecord(RecordNumbered(2));
    ASSERT_EQ(worker.PendingCount(), 1) << "one request waits, the newer one";
    ReleaseAndWaitFor("command 5");
    EXPECT_EQ(host.Log(),
              (std::vector<std::string>{"command 7", "no result", "record 2", "command 5"}));
}

TEST_F(EngineWorkerQueue, RepeatedStopsCoalesceButNotAcrossOtherCodes) {
    ASSERT_NO_FATAL_FAILURE(HoldWorker());
    EXPECT_TRUE(worker.Post(kCmdStop));
    EXPECT_FALSE(worker.Post(kCmdStop));
    EXPECT_EQ(worker.PendingCount(), 1);
    EXPECT_TRUE(worker.Post(kCmdPonderHit));
    EXPECT_TRUE(worker.Post(kCmdStop));
    EXPECT_EQ(worker.PendingCount(), 3);
    host.holdOnPonderHit = false;
    ReleaseAndWaitFor("command 7");
}

TEST_F(EngineWorkerQueue, ResizeAndStrengthKeepTheNewestArguments) {
    ASSERT_NO_FATAL_FAILURE(HoldWorker());
    worker.PostResize(1024, 0);
    worker.PostStrength(1500);
    worker.PostResize(2048, -1);
    EXPECT_EQ(worker.PendingCount(), 2);
    ReleaseAndWaitFor("resize 2048 -1");
    EXPECT_EQ(host.Log(),
              (std::vector<std::string>{"command 7", "strength 1500", "resize 2048 -1"}));
}

// A search request is dropped when a stop waits behind it, also past another command; without
// a stop it is handed over.
TEST_F(EngineWorkerQueue, StopQueuedBehindARequestDropsIt) {
    const struct {
        const char* name;
        std::vector<std::int32_t> behind; // the commands posted after the request
        std::vector<std::string> log;
    } cases[] = {
        {"Stop", {kCmdStop}, {"command 7", "idle", "command 6"}},
        {"StopPastAnother",
         {kCmdExcludeBest, kCmdStop},
         {"command 7", "idle", "command 8", "command 6"}},
        {"NoStop", {kCmdExcludeBest}, {"command 7", "record 3", "command 5", "command 8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoggingHost caseHost;
        EngineWorker caseWorker{caseHost};
        caseHost.holdOnPonderHit = true;
        ASSERT_TRUE(caseWorker.Post(kCmdPonderHit));
        ASSERT_TRUE(caseHost.WaitForEntry("command 7"));
        caseWorker.PostRecord(RecordNumbered(3));
        bool queued = true;
        for (const std::int32_t code : c.behind)
            queued = caseWorker.Post(code) && queued;
        caseHost.Release();
        // A refused command never comes: the log is not waited for.
        EXPECT_TRUE(queued);
        if (!queued)
            continue;
        ASSERT_TRUE(caseHost.WaitForEntry(c.log.back()));
        EXPECT_EQ(caseHost.Log(), c.log);
    }
}

TEST_F(EngineWorkerQueue, FullRingRefusesInsteadOfWrapping) {
    ASSERT_NO_FATAL_FAILURE(HoldWorker());
    int accepted = 0;
    for (int i = 0; i < EngineWorker::kRingSize; ++i)
        accepted += worker.Post(kCmdExcludeBest) ? 1 : 0;
    EXPECT_EQ(accepted, EngineWorker::kRingSize - 1);
    EXPECT_EQ(worker.PendingCount(), EngineWorker::kRingSize - 1);
    host.Release();
}

// The clock and the idle wait the worker is given: every wait moves the clock by its time; the
// engine ends its search after `searchEndsAfter` waits (never when negative).
struct SteppedClock {
    std::uint64_t now = 0;
    int waits = 0;
    int searchEndsAfter = -1;
    LoggingHost* host = nullptr;
};

TEST(EngineWorkerClock, ClearHashDuringEndlessAnalysisStopsEvery250Ms) {
    LoggingHost host;
    SteppedClock clock{0, 0, 4, &host};
    host.searching = true;
    EngineWorker worker(
        host, [&] { return clock.now; },
        [&](std::uint32_t ms) {
            clock.now += ms;
            if (++clock.waits == clock.searchEndsAfter)
                host.searching = false;
            return !host.searching;
        });
    ASSERT_TRUE(worker.Post(kCmdClearHash));
    ASSERT_TRUE(host.WaitForEntry("command 10"));
    EXPECT_EQ(host.Log(),
              (std::vector<std::string>{"command 6", "command 6", "command 6", "command 10"}));
    EXPECT_EQ(clock.now, 4 * EngineWorker::kStopRepeatMs);
}

TEST(EngineWorkerClock, StopGivesUpOnAnEngineThatIgnoresStopAfterTenSeconds) {
    LoggingHost host;
    SteppedClock clock;
    host.searching = true;
    EngineWorker worker(
        host, [&] { return clock.now; },
        [&](std::uint32_t ms) {
            clock.now += ms;
            return false;
        });
    worker.Stop();
    EXPECT_EQ(clock.now, EngineWorker::kStopWaitMs);
    EXPECT_EQ(host.Log().size(), EngineWorker::kStopWaitMs / EngineWorker::kStopRepeatMs);
    EXPECT_FALSE(worker.Post(kCmdStop));
}

} // namespace
