#pragma once
// The per-country counters of the server statistics: 508 pairs of 32-bit counters behind one
// lock.
#include "app/core/threads/critseclock.h"

#include <array>
#include <cstdint>
#include <utility>

class CountryCountTable {
public:
    static constexpr std::int32_t kPairCount = 508;
    using Pair = std::pair<std::int32_t, std::int32_t>;

    // Every pair (0, 0).
    CountryCountTable() = default;
    CountryCountTable(const CountryCountTable&) = delete;
    CountryCountTable& operator=(const CountryCountTable&) = delete;

    // Every pair becomes (0, 0).
    void Reset();
    // The pair at the index; (0, 0) outside the table.
    Pair Get(std::int32_t index);
    // Sets the pair at the index; nothing outside the table.
    void Set(std::int32_t index, const Pair& pair);

private:
    CritSecLock lock_;
    std::array<Pair, kPairCount> pairs_{};
};
