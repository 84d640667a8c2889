#include "app/core/threads/spinlockguard.h"

#include <thread>

void SpinLock::Acquire(SpinWord& word) {
    while (word.exchange(1, std::memory_order_acquire) != 0) {
        // Give up the rest of the time slice until the holder lets go, then try again.
        while (word.load(std::memory_order_relaxed) != 0)
            std::this_thread::yield();
    }
}

void SpinLock::Release(SpinWord& word) {
    word.exchange(0, std::memory_order_release);
}
