#include "app/core/threads/critseclock.h"

void CritSecLock::Enter() {
    section_.lock();
    entries_.fetch_add(1, std::memory_order_acq_rel);
}

bool CritSecLock::TryEnter() {
    Enter();
    return true;
}

void CritSecLock::Leave() {
    entries_.fetch_sub(1, std::memory_order_acq_rel);
    section_.unlock();
}
