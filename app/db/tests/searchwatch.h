#pragma once
// A watch over one search of a test: a scan that goes round in place, and so never ends, is
// stopped after a ceiling instead of holding the test program until its own, and the test fails.
// The searches of these tests take milliseconds (the longest test around one, about 120 ms): the
// ceiling of 10 s leaves room for a sanitizer build on a loaded machine, and is short enough that
// the hit list of a scan that finds one game again and again stays within a few gigabytes. Once one
// search of the program had to be stopped, the watches of the later ones wait half a second only: a
// scan that never ends meets every search test in turn, and each would otherwise wait the whole
// ceiling.
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/searchjob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace searchtest {

class SearchWatch {
public:
    // Starts watching a search of the database that the caller runs next, on its own thread.
    explicit SearchWatch(RzgDatabase& database)
        : database(database), watcher([this] { Watch(); }) {}
    ~SearchWatch() {
        if (watcher.joinable())
            End();
    }
    SearchWatch(const SearchWatch&) = delete;
    SearchWatch& operator=(const SearchWatch&) = delete;

    // Ends the watch once the search has returned: whether the search ran past its ceiling and
    // was asked to stop.
    bool End() {
        {
            std::lock_guard<std::mutex> guard(mutex);
            ended = true;
        }
        endedSignal.notify_all();
        watcher.join();
        return stopped;
    }

private:
    static std::atomic<bool>& AnyStopped() {
        static std::atomic<bool> any{false};
        return any;
    }
    void Watch() {
        const auto ceiling =
            AnyStopped() ? std::chrono::milliseconds(500) : std::chrono::seconds(10);
        std::unique_lock<std::mutex> guard(mutex);
        if (endedSignal.wait_for(guard, ceiling, [this] { return ended; }))
            return;
        stopped = true;
        AnyStopped() = true;
        database.RequestSearchStop();
    }

    RzgDatabase& database;
    std::mutex mutex;
    std::condition_variable endedSignal;
    bool ended = false;
    bool stopped = false; // guarded by mutex
    std::thread watcher;
};

// Runs the job's search on the calling thread under a watch; a search that had to be stopped
// fails the test.
inline void WatchedSearch(RzgDatabase& database, SearchJob& job) {
    SearchWatch watch(database);
    database.Search(&job);
    EXPECT_FALSE(watch.End()) << "the search did not end: its scan was stopped after "
                              << job.GetHitCount() << " hits";
}

} // namespace searchtest
