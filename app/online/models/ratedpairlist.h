#pragma once
// RatedPairList: up to 15 pairs of a value and a code with two totals, a member of the extended
// player record the server sends about a member. The date travels with the list only in memory.
#include "app/core/dates/packeddate.h"

#include <array>
#include <cstdint>

class DataBuffer;

class RatedPairList {
public:
    static constexpr std::int32_t kMaxEntries = 15;
    // 1 January 2002.
    static constexpr std::uint32_t kDefaultDate = 1025057;

    struct Entry {
        std::int32_t value = 0;
        std::uint16_t code = 0;
    };

    RatedPairList();
    RatedPairList(const RatedPairList& other) { *this = other; }
    // Copies at most 15 entries, the count (capped at 15), both totals and the date.
    RatedPairList& operator=(const RatedPairList& other);

    // Count and totals 0, no entries, the default date.
    void Reset();
    // The count clamped to 0..15 (in the list itself), then count, the entries (int32 value,
    // uint16 code) and the two totals.
    void Write(DataBuffer& buffer);
    // The count first: outside 0..15 the count becomes 0 and the read fails at once.
    bool Read(DataBuffer& buffer);

    std::int32_t count = 0;
    std::array<Entry, kMaxEntries> entries{};
    std::int32_t firstTotal = 0;
    std::int32_t secondTotal = 0;
    PackedDate date;
};
