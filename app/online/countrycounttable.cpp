/*
 * Guards the pairs with one lock, held for a whole pair, so a reader never sees half of an update.
 */
#include "app/online/countrycounttable.h"

namespace {

// Accepts 0 to 507; a negative index must be refused before the callers' cast to size_t turns it
// into a huge one.
bool InTable(std::int32_t index) {
    return index >= 0 && index < CountryCountTable::kPairCount;
}

} // namespace

void CountryCountTable::Reset() {
    CritSecGuard guard(lock_);
    pairs_.fill(Pair(0, 0));
}

CountryCountTable::Pair CountryCountTable::Get(std::int32_t index) {
    if (!InTable(index))
        return Pair(0, 0);
    CritSecGuard guard(lock_);
    return pairs_[static_cast<std::size_t>(index)];
}

void CountryCountTable::Set(std::int32_t index, const Pair& pair) {
    if (!InTable(index))
        return;
    CritSecGuard guard(lock_);
    pairs_[static_cast<std::size_t>(index)] = pair;
}
