/*
 * Reads and writes the prologs that head each game's annotation block, and can enlarge the file's
 * own prolog from the older to the current length. WriteProlog and ReadProlog also set the cursor
 * and the record counters for the block they start, so those fields describe one block at a time
 * and the next call replaces them. GetBlockLength and SetBlockGameNumber work on any position and
 * leave that state alone.
 */
#include "app/db/filerza.h"

#include "app/chess/gameheader.h"
#include "app/core/byteorder.h"
#include "app/db/filestatus.h"

#include <algorithm>

// The file starts with a DataFileProlog (26 bytes, 10 in the older form). Block prolog at a
// game's annotation position (big-endian; the head layout of every annotation record):
//   0  3  gameNumber    record number of the game in the header file
//   3  1  recordType    1
//   4  2  recordLength  14 (at least 14 when read)
//   6  1  prologSize    14
//   7  3  recordCount   records of the block, the prolog included
//  10  4  blockLength   bytes of the whole block, the prolog included
// The annotation records follow in move order.

namespace {
constexpr std::int32_t kCacheSize = 10240;
constexpr std::uint32_t kBackStep = 9216;
constexpr std::int64_t kWideningMark = 0x7FFE0000;
constexpr std::int32_t kWideningDelta = DataFileProlog::kCurrentLength - DataFileProlog::kOlderLength;
} // namespace

FileRza::FileRza(const SString& databasePath, const SString& extension, bool create)
    : PrologDataFile(databasePath, extension, create, kCacheSize, kBackStep) {}

bool FileRza::NeedsWidening() const {
    // Both conditions are required; a file that already has the 26-byte prolog never asks for
    // widening, whatever its size.
    return prologLength == DataFileProlog::kOlderLength && endOfData >= kWideningMark;
}

// The data must move before the prolog grows, since a 26-byte prolog would cover the first 16
// bytes of data. A block at position 10 is found at 26 afterwards, so positions stored elsewhere
// must be raised by the returned 16.
std::int32_t FileRza::WidenProlog() {
    CritSecGuard guard(GetLock());
    const std::int64_t oldEnd = endOfData;
    if (ShiftTail64(DataFileProlog::kOlderLength, static_cast<std::uint64_t>(oldEnd - DataFileProlog::kOlderLength),
                    kWideningDelta, false) != 0)
        return 0;
    prologLength = DataFileProlog::kCurrentLength;
    return SetEndOfData(oldEnd + kWideningDelta) == EC_OK ? kWideningDelta : 0;
}

// A false answer can mean a failed read or a prolog of the wrong kind, and in the second case the
// fields are filled in all the same. The sign check comes before the cast, which would turn a
// negative position into a huge one.
bool FileRza::ReadBlockProlog(std::int64_t position, BlockProlog& prolog) {
    std::uint8_t bytes[kBlockPrologSize] = {};
    if (position < 0 || Read64(bytes, static_cast<std::uint64_t>(position), kBlockPrologSize) != 0)
        return false;
    prolog.gameNumber = byteorder::GetBE24(bytes);
    prolog.recordType = bytes[3];
    prolog.recordLength = byteorder::GetBE16(bytes + 4);
    prolog.prologSize = bytes[6];
    prolog.recordCount = byteorder::GetBE24(bytes + 7);
    prolog.blockLength = byteorder::GetBE32(bytes + 10);
    return prolog.recordType == 1 && prolog.recordLength >= kBlockPrologSize;
}

bool FileRza::WriteBlockProlog(std::int64_t position, const BlockProlog& prolog) {
    std::uint8_t bytes[kBlockPrologSize] = {};
    byteorder::PutBE24(bytes, prolog.gameNumber);
    bytes[3] = prolog.recordType;
    byteorder::PutBE16(bytes + 4, prolog.recordLength);
    bytes[6] = prolog.prologSize;
    byteorder::PutBE24(bytes + 7, prolog.recordCount);
    byteorder::PutBE32(bytes + 10, prolog.blockLength);
    return Write64(bytes, static_cast<std::uint64_t>(position), kBlockPrologSize) == 0;
}

// The record count and block length go out as 0, since neither is known yet. The end of data is
// not moved here; only the cursor advances past the prolog, to where the first annotation record
// belongs.
std::int32_t FileRza::WriteProlog(const GameHeader& header) {
    CritSecGuard guard(GetLock());
    cursor = endOfData;
    recordsDone = 0;
    BlockProlog prolog;
    // The file has 3 bytes for the number, so it is cut to 24 bits. ReadProlog cuts the header's
    // number in the same way before comparing, otherwise larger numbers would never match.
    prolog.gameNumber = static_cast<std::uint32_t>(header.gameNumber) & 0xFFFFFF;
    if (!WriteBlockProlog(cursor, prolog))
        return EC_WRITE_FAILED;
    cursor += kBlockPrologSize;
    return EC_OK;
}

std::int32_t FileRza::ReadProlog(const GameHeader& header) {
    CritSecGuard guard(GetLock());
    // Cleared before anything can fail, so that a refused block leaves no totals or limit of the
    // block read before.
    recordsDone = 0;
    recordsTotal = 0;
    readLimit = 0;
    cursor = header.GetAnnotationPosition();
    BlockProlog prolog;
    std::uint8_t probe[kBlockPrologSize];
    // The separate read tells an unreadable position (12) from a block that is not this game's
    // (1), a difference the bool of ReadBlockProlog cannot express.
    if (cursor < 0 || Read64(probe, static_cast<std::uint64_t>(cursor), kBlockPrologSize) != 0)
        return EC_WRITE_FAILED; // a failed prolog read is reported as 12
    if (!ReadBlockProlog(cursor, prolog))
        return EC_BAD_PROLOG;
    if (prolog.gameNumber != (static_cast<std::uint32_t>(header.gameNumber) & 0xFFFFFF))
        return EC_BAD_PROLOG;
    recordsTotal = static_cast<std::int32_t>(prolog.recordCount);
    // A block length that reaches past the data is cut back: a block at 1000 with length 500 in
    // data ending at 1200 gives a limit of 1200.
    readLimit = std::min<std::int64_t>(cursor + prolog.blockLength, endOfData);
    // The prolog counts as a record of the block, so one is already done.
    recordsDone = 1;
    cursor += kBlockPrologSize;
    return EC_OK;
}

std::int32_t FileRza::GetBlockLength(std::int64_t position) {
    BlockProlog prolog;
    if (!ReadBlockProlog(position, prolog))
        return -1;
    return static_cast<std::int32_t>(prolog.blockLength);
}

// Reads the whole prolog, changes the number and writes it back, which keeps the block's length
// and record count. The lock spans both steps so that they act as one.
std::int32_t FileRza::SetBlockGameNumber(std::int64_t position, std::int32_t gameNumber) {
    CritSecGuard guard(GetLock());
    BlockProlog prolog;
    if (!ReadBlockProlog(position, prolog))
        return EC_BLOCK_IO;
    prolog.gameNumber = static_cast<std::uint32_t>(gameNumber) & 0xFFFFFF;
    return WriteBlockProlog(position, prolog) ? EC_OK : EC_BLOCK_IO;
}
