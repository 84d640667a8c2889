/*
 * Converts one sort entry between a game header, memory and its run-file slot. FromHeader fills an
 * entry, ToBytes stores it while runs are written or merged, and FromBytes restores it. The two
 * byte methods mirror each other, so a field moved or added in one must change in the other and in
 * the slot table.
 */
#include "app/db/database/sortrecord.h"

#include "app/chess/gameheader.h"
#include "app/core/data/byteorder.h"

#include <algorithm>

// Run-file slot, little-endian, kStoredSize bytes:
//   0 number (item - 1)        4 isNotGame   5 round   6 subRound   7 reserved (0)
//   8 tournament              12 date       16 white player        20 black player
//  24 eco (16-bit)            26 reserved (0, 16-bit)
//  28 first team              32 second team
//  36 reserved (0) up to the end of the slot.

SortRecord SortRecord::FromHeader(std::int32_t number, const GameHeader& header) {
    SortRecord entry;
    entry.number = number;
    header.record.GetSortKey(entry.key);
    entry.whiteTeam = header.GetWhiteTeamIndex();
    entry.blackTeam = header.GetBlackTeamIndex();
    return entry;
}

SortRecord SortRecord::FromBytes(const std::uint8_t* bytes) {
    using namespace byteorder;
    SortRecord entry;
    entry.number = static_cast<std::int32_t>(GetLE32(bytes));
    entry.key.isNotGame = bytes[4];
    entry.key.round = bytes[5];
    entry.key.subRound = bytes[6];
    entry.key.tournament = static_cast<std::int32_t>(GetLE32(bytes + 8));
    entry.key.date = static_cast<std::int32_t>(GetLE32(bytes + 12));
    entry.key.whitePlayer = static_cast<std::int32_t>(GetLE32(bytes + 16));
    entry.key.blackPlayer = static_cast<std::int32_t>(GetLE32(bytes + 20));
    entry.key.eco = GetLE16(bytes + 24);
    // Signed values travel as unsigned 32-bit words and are cast back here: a team of -1 is stored
    // as four FF bytes and reads as -1 again.
    entry.whiteTeam = static_cast<std::int32_t>(GetLE32(bytes + 28));
    entry.blackTeam = static_cast<std::int32_t>(GetLE32(bytes + 32));
    return entry;
}

void SortRecord::ToBytes(std::uint8_t* bytes) const {
    using namespace byteorder;
    // Clearing all 168 bytes first gives the reserved ranges a fixed content. Without it, whatever
    // the caller's buffer held before would end up in the run file.
    std::fill(bytes, bytes + kStoredSize, std::uint8_t{0});
    PutLE32(bytes, static_cast<std::uint32_t>(number));
    bytes[4] = key.isNotGame;
    bytes[5] = key.round;
    bytes[6] = key.subRound;
    PutLE32(bytes + 8, static_cast<std::uint32_t>(key.tournament));
    PutLE32(bytes + 12, static_cast<std::uint32_t>(key.date));
    PutLE32(bytes + 16, static_cast<std::uint32_t>(key.whitePlayer));
    PutLE32(bytes + 20, static_cast<std::uint32_t>(key.blackPlayer));
    PutLE16(bytes + 24, key.eco);
    PutLE32(bytes + 28, static_cast<std::uint32_t>(whiteTeam));
    PutLE32(bytes + 32, static_cast<std::uint32_t>(blackTeam));
}
