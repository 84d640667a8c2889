#pragma once
// The program log: an in-memory ring of the last 600 entries, each passed to a listener.
#include "app/core/threads/critseclock.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <atomic>
#include <cstdint>
#include <memory>

// One entry of the program log.
struct LogEntry {
    SString text;
    // Font weight: 400 normal, 700 bold.
    std::int32_t weight = 400;
    std::int32_t size = 0;
    std::int32_t colour = 0;
    // Entries above the log's threshold are not stored.
    std::int32_t level = 1;
};

// Ring of the last 600 log entries. The log itself is the link to its listener, which is
// called with a pointer to each stored LogEntry. Entries are stored only while a listener is
// attached; a writer that finds the log busy drops its entry instead of waiting.
class ProgramLog : public Link {
public:
    // Number of entries the ring keeps.
    static constexpr int kEntries = 600;

    // No listeners, threshold 1, 600 empty entries.
    ProgramLog();
    // Frees the entries under the lock.
    ~ProgramLog();
    ProgramLog(const ProgramLog&) = delete;
    ProgramLog& operator=(const ProgramLog&) = delete;

    // The program's log, or null when none is installed; callers test it before writing.
    static ProgramLog* Global() { return global_.load(std::memory_order_acquire); }
    // Installs the program's log (null removes it); the caller keeps ownership.
    static void SetGlobal(ProgramLog* log) { global_.store(log, std::memory_order_release); }

    // Attaches the listener, called with a LogEntry* under the log's lock (unset detaches).
    void SetListener(const Link& listener);
    // Attaches the exception listener, called with the upper-cased text as an SString*.
    void SetExceptionListener(const Link& listener);
    // Entries whose level is above the threshold are dropped.
    void SetThreshold(std::int32_t level) { threshold_ = level; }

    // Stores the entry and tells the listener; answers 0, or the lock's entry count when the
    // log was busy and the entry was dropped.
    std::int32_t AddEntry(const SString& text, std::int32_t level, std::int32_t weight,
                          std::int32_t size, std::int32_t colour);
    // A bold entry of level 0: AddEntry(text, 0, 700, 12, 0).
    std::int32_t Add(const SString& text);
    // Adds "!!! EXCEPTION: " and the upper-cased text, then tells the exception listener.
    void AddException(const SString& text);

private:
    static inline std::atomic<ProgramLog*> global_{nullptr};

    Link exceptionListener_;
    std::int32_t threshold_ = 1;
    CritSecLock lock_;
    std::int32_t next_ = 0;
    std::unique_ptr<LogEntry[]> entries_;
};

// Adds a bold entry to the program's log when one is installed.
void LogAdd(const SString& text);
// Adds an exception entry to the program's log when one is installed.
void LogAddException(const SString& text);
