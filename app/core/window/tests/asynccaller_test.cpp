#include "app/core/window/asynccaller.h"

#include "app/core/tests/pumping.h"
#include "app/core/window/tests/libraryglobals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Records the calls it receives and can post further calls from inside one.
class Recorder : public LinkHdl {
public:
    explicit Recorder(AsyncCaller& caller) : caller_(caller) {}

    long Record(void* data) {
        calls.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(data)));
        times.push_back(Clock::now());
        fromTimer.push_back(caller_.IsInTimerCall());
        threads.push_back(plat::GetCurrentThreadId());
        return 0;
    }

    // Posts the calls 10 and 11 from inside this posted call.
    long PostTwo(void* data) {
        Record(data);
        Post(10);
        Post(11);
        return 0;
    }

    void Post(int value) {
        caller_.PostMemberCall(this, static_cast<Link::Function>(&Recorder::Record),
                               reinterpret_cast<void*>(static_cast<std::intptr_t>(value)));
    }

    std::vector<int> calls;
    std::vector<Clock::time_point> times;
    std::vector<bool> fromTimer;
    std::vector<plat::DWORD> threads;

private:
    AsyncCaller& caller_;
};

int plainCalls = 0;
void PlainCall(void* data) {
    plainCalls += static_cast<int>(reinterpret_cast<std::intptr_t>(data));
}

class AsyncCallerTest : public ::testing::Test {
protected:
    void SetUp() override { coretest::DrainQueue(); }
    void TearDown() override { coretest::DrainQueue(); }
    coretest::LibraryGlobals globals;
    AsyncCaller caller;
    Recorder recorder{caller};
};

TEST_F(AsyncCallerTest, PostedCallsRunInOrderOnlyWhenMessagesArePumped) {
    EXPECT_EQ(GetAsyncCaller(), &caller);
    recorder.Post(1);
    recorder.Post(2);
    plainCalls = 0;
    caller.PostObjectCall(&PlainCall, reinterpret_cast<void*>(5));
    EXPECT_TRUE(recorder.calls.empty());
    ASSERT_TRUE(coretest::PumpUntil([&] { return plainCalls == 5; }));
    EXPECT_EQ(recorder.calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(caller.IsInPostedCall());
}

TEST_F(AsyncCallerTest, CallsPostedInsideAPostedCallAllRunFromTheTimer) {
    const auto start = Clock::now();
    caller.PostMemberCall(&recorder, static_cast<Link::Function>(&Recorder::PostTwo),
                          reinterpret_cast<void*>(1));
    ASSERT_TRUE(coretest::PumpUntil([&] { return recorder.calls.size() == 1; }));
    EXPECT_EQ(caller.GetPendingCount(), 2u); // the second did not replace the first
    ASSERT_TRUE(coretest::PumpUntil([&] { return recorder.calls.size() == 3; }));
    EXPECT_EQ(recorder.calls, (std::vector<int>{1, 10, 11}));
    EXPECT_EQ(recorder.fromTimer, (std::vector<bool>{false, true, true}));
    EXPECT_GE(recorder.times[1] - start, std::chrono::milliseconds(AsyncCaller::NestedDelay - 5));
    EXPECT_EQ(caller.GetPendingCount(), 0u);
}

TEST_F(AsyncCallerTest, CallsPostedFromAWorkerThreadRunOnTheCallersThread) {
    const plat::DWORD self = plat::GetCurrentThreadId();
    std::thread worker([this] {
        for (int i = 0; i < 20; ++i)
            recorder.Post(i);
    });
    worker.join();
    ASSERT_TRUE(coretest::PumpUntil([&] { return recorder.calls.size() == 20; }));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(recorder.calls[i], i);
        EXPECT_EQ(recorder.threads[i], self);
    }
}

TEST(AsyncCaller, CallsNotRunAreDeletedWithTheCaller) {
    plainCalls = 0;
    {
        AsyncCaller caller;
        caller.PostObjectCall(&PlainCall, reinterpret_cast<void*>(1));
    }
    coretest::PumpFor(10);
    EXPECT_EQ(plainCalls, 0);
}

} // namespace
