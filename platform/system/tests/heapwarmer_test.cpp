#include "platform/system/heapwarmer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// The page faults taken so far by the calling thread (RUSAGE_THREAD) or the whole process
// (RUSAGE_SELF).
long FaultsSoFar(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

long FaultsOfThisThread() {
    return FaultsSoFar(RUSAGE_THREAD);
}

// Writes to every page of a fresh allocation; the page faults that took on this thread.
long FaultsToFill(std::size_t bytes) {
    const long before = FaultsOfThisThread();
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (std::size_t offset = 0; offset < bytes; offset += page)
        block[offset] = 1;
    const long faults = FaultsOfThisThread() - before;
    std::free(const_cast<char*>(block));
    return faults;
}

TEST(HeapWarmer, TheWarmedPagesServeTheNextAllocationsOfAnotherThread) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers bring their own heap";
#else
    // As the program sets its heap: blocks of this size from the heap itself, kept when freed.
    mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
    mallopt(M_TRIM_THRESHOLD, 32 * kMegabyte);
    const long before = FaultsOfThisThread();
    {
        plat::HeapWarmer warmer(8 * kMegabyte);
        warmer.WaitUntilWarm();
    }
    // The writing ran on the warmer's thread: this one took next to no faults for it.
    EXPECT_LT(FaultsOfThisThread() - before, 64);
    // Six megabytes are 1,536 pages; from the warmed block they fault no more.
    EXPECT_LT(FaultsToFill(6 * kMegabyte), 64);
#endif
}

TEST(HeapWarmer, GivenBackBeforeItIsThroughTheWritingStops) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers bring their own heap";
#else
    // 131,072 pages: writing half of them takes the warmer's thread, at the lowest priority,
    // well over a tenth of a second, while this thread gives the block back at once.
    constexpr std::size_t kBytes = 512 * kMegabyte;
    const long pages = static_cast<long>(kBytes / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
    const long before = FaultsSoFar(RUSAGE_SELF);
    { const plat::HeapWarmer warmer(kBytes); }
    EXPECT_LT(FaultsSoFar(RUSAGE_SELF) - before, pages / 2);
#endif
}

} // namespace
