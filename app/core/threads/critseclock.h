#pragma once
// The named, re-entrant critical section and its scope guard.
#include "framework/base/sstring.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// Re-entrant critical section with a name and a count of how deep its owner is nested.
class CritSecLock {
public:
    // An unnamed, free lock.
    CritSecLock() = default;
    CritSecLock(const CritSecLock&) = delete;
    CritSecLock& operator=(const CritSecLock&) = delete;

    // Enters the section (waiting for another thread), then raises the entry count.
    void Enter() {
        section_.lock();
        AddEntries(1);
    }
    // The same as Enter; answers true.
    bool TryEnter();
    // Lowers the entry count, then leaves the section.
    void Leave() {
        AddEntries(-1);
        section_.unlock();
    }
    // How often the section is entered and not yet left (by its current owner).
    std::int32_t GetEntries() const { return entries_.load(std::memory_order_acquire); }
    // Names the lock.
    void SetName(const SString& name) { name_ = name; }
    // The lock's name; empty unless set.
    const SString& GetName() const { return name_; }

private:
    // Only the owner changes the count, inside the section, so a plain load and store do: the
    // section orders one owner's changes before the next's, and other threads only read it.
    void AddEntries(std::int32_t change) {
        entries_.store(entries_.load(std::memory_order_relaxed) + change,
                       std::memory_order_release);
    }

    std::recursive_mutex section_;
    SString name_;
    std::atomic<std::int32_t> entries_{0};
};

// Enters a CritSecLock on construction and leaves it on destruction.
class CritSecGuard {
public:
    // Enters the lock; the caller texts only say who enters and are not kept.
    explicit CritSecGuard(CritSecLock& lock, const char* /*caller*/ = nullptr,
                          const char* /*detail*/ = nullptr)
        : lock_(&lock) {
        lock_->Enter();
    }
    // Leaves the lock.
    ~CritSecGuard() { lock_->Leave(); }
    CritSecGuard(const CritSecGuard&) = delete;
    CritSecGuard& operator=(const CritSecGuard&) = delete;

private:
    CritSecLock* lock_;
};
