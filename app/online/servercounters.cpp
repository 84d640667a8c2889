/*
 * Takes three counters from a message and hands them out under one lock. Each getter locks on its
 * own, so two getter calls can straddle a Read and return values of different messages.
 */
#include "app/online/servercounters.h"

#include "app/core/data/databuffer.h"

void ServerCounters::Reset() {
    CritSecGuard guard(lock_);
    count_ = 0;
    first_ = kFirstDefault;
    second_ = kSecondDefault;
}

bool ServerCounters::Read(DataBuffer& payload) {
    CritSecGuard guard(lock_);
    count_ = payload.ReadInt();
    first_ = payload.ReadInt64();
    second_ = payload.ReadInt64();
    payload.EnterBlock();
    payload.LeaveBlock();
    return true;
}

std::int32_t ServerCounters::GetCount() {
    CritSecGuard guard(lock_);
    return count_;
}

std::int64_t ServerCounters::GetFirst() {
    CritSecGuard guard(lock_);
    return first_;
}

std::int64_t ServerCounters::GetSecond() {
    CritSecGuard guard(lock_);
    return second_;
}
