#pragma once
// Fresh memory costs most the first time it is written: every page the process has not used
// yet is a page fault, in which the system finds, clears and maps a page (some microseconds
// each, more in a virtual machine). The start of the program makes its window pictures (a
// megabyte or two each) and settings from such memory on the interface thread. A HeapWarmer
// takes a block of the heap at once and writes to each of its pages on a thread of its own,
// while the interface thread opens the display; given back, the block's pages stay with the
// heap (its trim threshold is set above the block's size), so the allocations that follow
// reuse pages already there.
#include <cstddef>
#include <thread>

namespace plat {

class HeapWarmer {
public:
    // Takes the block from the heap and starts writing to its pages. The heap must hand out
    // blocks of this size itself (below its mapping threshold) and keep them when freed.
    explicit HeapWarmer(std::size_t bytes);
    // Waits for the thread and gives the block back to the heap.
    ~HeapWarmer();
    HeapWarmer(const HeapWarmer&) = delete;
    HeapWarmer& operator=(const HeapWarmer&) = delete;

private:
    void* block_ = nullptr;
    std::thread writer_;
};

} // namespace plat
