#pragma once
// One entry of the external sort of a native database: the item's number and the header
// fields the sort order compares, in memory and as a fixed-size slot of a run file.
#include "app/chess/headerrecord.h"

#include <cstdint>

class GameHeader;

struct SortRecord {
    // Bytes of one entry in a run file.
    static constexpr std::int32_t kStoredSize = 168;

    std::int32_t number = 0;     // the item's number - 1
    HeaderSortKey key;           // the compared fields of the header record
    std::int32_t whiteTeam = -1; // first team index, -1 for none
    std::int32_t blackTeam = -1; // second team index, -1 for none

    // The entry of item number + 1 with the header's record and extension.
    static SortRecord FromHeader(std::int32_t number, const GameHeader& header);
    // Reads an entry from kStoredSize bytes of a run file.
    static SortRecord FromBytes(const std::uint8_t* bytes);
    // Writes the entry into kStoredSize bytes of a run file.
    void ToBytes(std::uint8_t* bytes) const;
};
