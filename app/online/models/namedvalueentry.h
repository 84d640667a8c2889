#pragma once
// NamedValueEntry: one entry of the ranking lists the server sends (routed sub-types 506, 508
// and 510), and the texts of a ranking list: one line per entry and the list's title.
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

struct NamedValueEntry {
    static constexpr std::int32_t kMaxName = 50;

    NamedValueEntry() = default;
    NamedValueEntry(const NamedValueEntry& other) = default;
    NamedValueEntry& operator=(const NamedValueEntry& other);

    // One block: the name (a string of at most 50 characters) and the value (int32). False,
    // with the entry empty, when the name is longer or cut short.
    bool Read(DataBuffer& payload);

    SString name;
    std::int32_t value = 0;
};

// The line of the entry at the list position (counted from 0): the position + 1 right-aligned
// in at least 4 characters with at least one space in front, ": ", the name cut to 24
// characters and padded to 24 with at least one space after it, one space and the value.
SString RankingLineText(const NamedValueEntry& entry, std::int32_t position);

// The title of a ranking list of the kind word: text 327 with bit 0x10000, else the name of the
// rating category the word names.
SString RankingListTitle(std::uint32_t kind);
