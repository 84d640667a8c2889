#pragma once
// Short critical sections over plain memory, guarded by a 32-bit spin word.
#include <atomic>
#include <cstdint>

// A spin word: 0 free, 1 held. It lives in the object it guards.
using SpinWord = std::atomic<std::uint32_t>;

// Taking a spin word by interlocked exchange; not re-entrant.
struct SpinLock {
    // Exchanges 1 into the word, yielding the processor while another holder has it.
    static void Acquire(SpinWord& word);
    // Exchanges 0 into the word, releasing it.
    static void Release(SpinWord& word);
};

// Holds a spin word for the lifetime of a scope, also when an exception leaves it.
class SpinLockGuard {
public:
    // Takes the word; waits (yielding) while another holder has it.
    explicit SpinLockGuard(SpinWord& word) : word_(&word) { SpinLock::Acquire(word); }
    // Releases the word.
    ~SpinLockGuard() { SpinLock::Release(*word_); }
    SpinLockGuard(const SpinLockGuard&) = delete;
    SpinLockGuard& operator=(const SpinLockGuard&) = delete;

private:
    SpinWord* word_;
};
