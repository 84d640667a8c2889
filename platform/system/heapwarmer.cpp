#include "platform/system/heapwarmer.h"

#include "platform/system/backgroundwork.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace plat {

namespace {

// One write a page is enough: the fault maps the whole page.
void TouchEveryPage(volatile char* block, std::size_t bytes, const std::atomic<bool>& stop) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    for (std::size_t offset = 0; offset < bytes && !stop.load(std::memory_order_relaxed);
         offset += page)
        block[offset] = 0;
}

} // namespace

HeapWarmer::HeapWarmer(std::size_t bytes) : block_(std::malloc(bytes)) {
    if (block_ == nullptr)
        return;
    auto* block = static_cast<volatile char*>(block_);
    try {
        writer_ = std::thread([&stop = stop_, block, bytes] {
            MarkAsBackgroundWork();
            TouchEveryPage(block, bytes, stop);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the pages are left to the allocations that use them.
    }
}

HeapWarmer::~HeapWarmer() {
    stop_.store(true, std::memory_order_relaxed);
    if (writer_.joinable())
        writer_.join();
    std::free(block_);
}

void HeapWarmer::WaitUntilWarm() {
    if (writer_.joinable())
        writer_.join();
}

} // namespace plat
