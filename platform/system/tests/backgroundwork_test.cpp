/*
 * Compares nice values read on a worker, on a thread it starts and on the test's own thread.
 */
#include "platform/system/backgroundwork.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// The nice value of the calling thread.
int OwnPriority() {
    errno = 0;
    // Linux keeps a nice value for each thread, so the thread id is asked for.
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

TEST(BackgroundWork, LowersOnlyTheCallingThreadAndTheThreadsItMakes) {
    const int interfacePriority = OwnPriority();
    int worker = 0;
    int madeByWorker = 0;
    std::thread background([&] {
        plat::MarkAsBackgroundWork();
        worker = OwnPriority();
        std::thread child([&] { madeByWorker = OwnPriority(); });
        child.join();
    });
    background.join();
    // 19 is the weakest priority Linux has.
    EXPECT_EQ(worker, 19);
    EXPECT_EQ(madeByWorker, 19);
    EXPECT_EQ(OwnPriority(), interfacePriority);
}

} // namespace
