#pragma once
// Fresh memory costs most the first time it is written: every page the process has not used
// yet is a page fault, in which the system finds, clears and maps a page (some microseconds
// each, more in a virtual machine). The start of the program makes its window pictures (a
// megabyte or two each) and settings from such memory on the interface thread. A HeapWarmer
// takes a block of the heap at once and writes to each of its pages on a thread of its own,
// while the interface thread opens the display; given back, the block's pages stay with the
// heap (its trim threshold is set above the block's size), so the allocations that follow
// reuse pages already there. The writing is background work: on a busy machine it may not be
// through when the block is given back, and then it stops where it has got to.
#include <atomic>
#include <cstddef>
#include <thread>

namespace plat {

class HeapWarmer {
public:
    // Takes the block from the heap and starts writing to its pages. The heap must hand out
    // blocks of this size itself (below its mapping threshold) and keep them when freed.
    explicit HeapWarmer(std::size_t bytes);
    // Stops the writing where it has got to and gives the block back to the heap: the pages
    // written so far serve the allocations that follow, the others fault in as they are used.
    // Waiting for the rest would only move their faults into the wait.
    ~HeapWarmer();
    // Waits until every page of the block is written.
    void WaitUntilWarm();
    HeapWarmer(const HeapWarmer&) = delete;
    HeapWarmer& operator=(const HeapWarmer&) = delete;

private:
    void* block_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

} // namespace plat
