/*
 * Keeps log entries in a fixed ring and hands each stored one to the listener while the lock is
 * held. The lock also guards both listener links, and its entry count tells a writer that the log
 * is busy. Exception texts take the same path and then go to a second listener, which is called
 * after the lock is released.
 */
#include "app/core/log/programlog.h"

ProgramLog::ProgramLog() : entries_(std::make_unique<LogEntry[]>(kEntries)) {}

ProgramLog::~ProgramLog() {
    lock_.SetName("dtor log");
    CritSecGuard hold(lock_);
    entries_.reset();
}

void ProgramLog::SetListener(const Link& listener) {
    CritSecGuard hold(lock_);
    Link::operator=(listener);
}

void ProgramLog::SetExceptionListener(const Link& listener) {
    CritSecGuard hold(lock_);
    exceptionListener_ = listener;
}

// An answer of 0 does not prove that the entry was stored: it also comes back without a listener,
// above the threshold or after a listener threw.
std::int32_t ProgramLog::AddEntry(const SString& text, std::int32_t level, std::int32_t weight,
                                  std::int32_t size, std::int32_t colour) {
    if (!IsSet())
        return 0;
    // Logging never waits for another writer and never re-enters itself from a listener.
    if (const std::int32_t busy = lock_.GetEntries(); busy > 0)
        return busy;
    CritSecGuard hold(lock_);
    try {
        // Asked again under the lock, as the listener may have been detached since the first test.
        if (IsSet() && threshold_ >= level) {
            LogEntry& entry = entries_[next_];
            entry.text = text;
            entry.weight = weight;
            entry.size = size;
            entry.colour = colour;
            entry.level = level;
            // The call comes before next_ moves on, so if the listener throws, the next entry
            // reuses this slot.
            Call(&entry);
            next_ = (next_ + 1) % kEntries;
        }
    } catch (...) {
        // A failing listener must not take its caller down with it.
    }
    return 0;
}

std::int32_t ProgramLog::Add(const SString& text) {
    return AddEntry(text, 0, 700, 12, 0);
}

void ProgramLog::AddException(const SString& text) {
    const SString upper = text.Upper();
    AddEntry(SString("!!! EXCEPTION: ") + upper, 0, 700, 12, 0);
    Link listener;
    {
        // Only the copy is made under the lock. Called while it is held, the listener could not
        // log anything itself, because AddEntry would find the log busy.
        CritSecGuard hold(lock_);
        listener = exceptionListener_;
    }
    // The listener gets a pointer to this local, valid only during the call.
    SString argument = upper;
    listener.Call(&argument);
}

void LogAdd(const SString& text) {
    if (ProgramLog* log = ProgramLog::Global())
        log->Add(text);
}

void LogAddException(const SString& text) {
    if (ProgramLog* log = ProgramLog::Global())
        log->AddException(text);
}
