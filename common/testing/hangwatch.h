#pragma once
// A watch over every test of a program that includes it: a test still running after a ceiling is
// a hang (a walk over a text that never ends, a crawl that never stops), which no test can stop
// from outside; the watch reports it and ends the program with failure, before the hang holds
// the program until its own ceiling or fills the memory. For programs whose tests take well
// under a second each: the ceiling of 10 s leaves room for a sanitizer build on a loaded
// machine. A program with heavier tests (a web engine's first page) sets a longer ceiling for
// all its sources through ARDENIX_HANG_WATCH_SECONDS.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#ifndef ARDENIX_HANG_WATCH_SECONDS
#define ARDENIX_HANG_WATCH_SECONDS 10
#endif

namespace ardenix_testing {

class HangWatch : public ::testing::EmptyTestEventListener {
public:
    static constexpr std::chrono::seconds kCeiling{ARDENIX_HANG_WATCH_SECONDS};

    void OnTestStart(const ::testing::TestInfo& test) override {
        // The watch's thread starts with the first test: a run that only lists them has none.
        if (state == nullptr) {
            state = new State;
            std::thread([s = state] { Watch(*s); }).detach();
        }
        const std::lock_guard<std::mutex> hold(state->guard);
        state->name = std::string(test.test_suite_name()) + "." + test.name();
        state->deadline = std::chrono::steady_clock::now() + kCeiling;
        state->running = true;
        state->changed.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::lock_guard<std::mutex> hold(state->guard);
        state->running = false;
        state->changed.notify_all();
    }

private:
    // What the watch's thread waits on; it outlives the listener (it is never freed), since the
    // thread waits on it until the program ends.
    struct State {
        std::mutex guard;
        std::condition_variable changed;
        std::string name;
        std::chrono::steady_clock::time_point deadline;
        bool running = false;
    };

    static void Watch(State& state) {
        std::unique_lock<std::mutex> hold(state.guard);
        for (;;) {
            state.changed.wait(hold, [&] { return state.running; });
            const auto deadline = state.deadline;
            if (state.changed.wait_until(
                    hold, deadline, [&] { return !state.running || state.deadline != deadline; }))
                continue;
            std::fprintf(stderr, "%s still runs after %lld s: it hangs, and the program ends\n",
                         state.name.c_str(), static_cast<long long>(kCeiling.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    State* state = nullptr;
};

// Puts the watch over every test of the program, once.
inline bool WatchEveryTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangWatch);
    return true;
}
inline const bool kEveryTestWatched = WatchEveryTest();

} // namespace ardenix_testing
