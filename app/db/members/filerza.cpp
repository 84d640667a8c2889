#include "app/db/members/filerza.h"

#include "app/chess/annoentry.h"
#include "app/chess/annorec.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <new>

// The file starts with a DataFileProlog (26 bytes, 10 in the older form). Block prolog at a
// game's annotation position (big-endian; the head layout of every annotation record):
//   0  3  gameNumber    record number of the game in the header file
//   3  1  recordType    1
//   4  2  recordLength  14 (at least 14 when read)
//   6  1  prologSize    14
//   7  3  recordCount   records of the block, the prolog included
//  10  4  blockLength   bytes of the whole block, the prolog included
// The annotation records follow in the order the codec wrote them: the game-level records
// (move number 0xFFFFFF) first, then the moves in increasing order. Each record starts with
// the 6-byte head
//   0  3  move number
//   3  1  annotation type, bit 7 set for an annotation standing before the move
//   4  2  record length, head included
// and goes on with the payload of its type.

namespace {
constexpr std::int32_t kRzaCacheSize = 10240;
constexpr std::uint32_t kRzaBackStep = 9216;
constexpr std::int64_t kWideningMark = 0x7FFE0000;
constexpr std::int32_t kWideningDelta =
    DataFileProlog::kCurrentLength - DataFileProlog::kOlderLength;
constexpr std::uint8_t kPrologType = 1;
constexpr std::uint16_t kCountCap = 0xFFFF;
// Bit t of a header's annotation kinds is set when the block holds more than this of type t
// (type 2: more text bytes).
constexpr std::array<std::uint16_t, 16> kKindThresholds = {0, 0, 200, 9, 9, 5, 2, 9,
                                                           9, 5, 0,   0, 0, 0, 0, 0};

std::uint16_t AddCapped(std::uint16_t count, std::size_t amount) {
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(std::size_t{count} + amount, kCountCap));
}
} // namespace

FileRza::FileRza(const SString& databasePath, const SString& extension, bool create)
    : PrologDataFile(databasePath, extension, create, kRzaCacheSize, kRzaBackStep) {}

bool FileRza::NeedsWidening() const {
    return prologLength == DataFileProlog::kOlderLength && endOfData >= kWideningMark;
}

std::int32_t FileRza::WidenProlog() {
    CritSecGuard guard(GetLock());
    const std::int64_t oldEnd = endOfData;
    if (ShiftTail64(DataFileProlog::kOlderLength,
                    static_cast<std::uint64_t>(oldEnd - DataFileProlog::kOlderLength),
                    kWideningDelta, false) != 0)
        return 0;
    prologLength = DataFileProlog::kCurrentLength;
    return SetEndOfData(oldEnd + kWideningDelta) == EC_OK ? kWideningDelta : 0;
}

bool FileRza::MakeBlockBuffer() {
    if (!blockBuffer)
        blockBuffer.reset(new (std::nothrow) std::uint8_t[kBlockBufferSize]);
    return blockBuffer != nullptr;
}

std::int32_t FileRza::ReadBlockProlog(std::int64_t position, BlockProlog& prolog) {
    std::uint8_t bytes[kBlockPrologSize] = {};
    if (position < 0 || Read64(bytes, static_cast<std::uint64_t>(position), kBlockPrologSize) != 0)
        return EC_WRITE_FAILED;
    prolog.gameNumber = byteorder::GetBE24(bytes);
    prolog.recordType = bytes[3];
    prolog.recordLength = byteorder::GetBE16(bytes + 4);
    prolog.prologSize = bytes[6];
    prolog.recordCount = byteorder::GetBE24(bytes + 7);
    prolog.blockLength = byteorder::GetBE32(bytes + 10);
    return prolog.recordType == kPrologType && prolog.recordLength >= kBlockPrologSize
               ? EC_OK
               : EC_BAD_PROLOG;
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

std::int32_t FileRza::WriteProlog(const GameHeader& header) {
    CritSecGuard guard(GetLock());
    if (!MakeBlockBuffer())
        return EC_NO_MEMORY;
    cursor = endOfData;
    recordsDone = 0;
    writeFailed = false;
    contentFlags = 0;
    medals = 0;
    typeCounts.fill(0);
    BlockProlog prolog;
    prolog.gameNumber = static_cast<std::uint32_t>(header.gameNumber) & 0xFFFFFF;
    if (!WriteBlockProlog(cursor, prolog))
        return EC_WRITE_FAILED;
    cursor += kBlockPrologSize;
    return EC_OK;
}

void FileRza::CountRecord(const AnnoEntry& entry, std::uint8_t storedType) {
    const std::uint16_t type = storedType & 0x7F;
    if (type < 32)
        contentFlags |= 1u << type;
    if (type == AnnoTypeMedals)
        medals |= static_cast<std::uint32_t>(entry.value);
    else if (type == AnnoTypeText)
        typeCounts[type] = AddCapped(typeCounts[type], entry.text ? entry.text->Len() : 0);
    else if (type < typeCounts.size())
        typeCounts[type] = AddCapped(typeCounts[type], 1);
}

int FileRza::WriteBlock(const MoveAnnoBlock& block, std::int32_t moveNumber) {
    CritSecGuard guard(GetLock());
    if (!blockBuffer)
        return EC_BAD_PROLOG;
    const std::span<std::uint8_t> buffer(blockBuffer.get(), kBlockBufferSize);
    for (std::uint16_t i = 0; i < block.GetCount(); ++i) {
        const AnnoEntry& entry = block.EntryAt(i);
        const std::uint16_t length =
            entry.ToStored(buffer, static_cast<std::uint32_t>(moveNumber) & 0xFFFFFF);
        if (length == 0)
            continue;
        if (Write64(buffer.data(), static_cast<std::uint64_t>(cursor), length) != 0) {
            // The encoder goes on without annotations; FinishGame reports the loss.
            writeFailed = true;
            return EC_WRITE_FAILED;
        }
        cursor += length;
        ++recordsDone;
        // The type byte as stored: records of types without a class of their own are kept
        // whole by an entry of the generic type.
        CountRecord(entry, buffer[3]);
    }
    return EC_OK;
}

std::uint16_t FileRza::AnnotationKinds() const {
    std::uint16_t kinds = 0;
    for (std::size_t t = 2; t < typeCounts.size(); ++t)
        if (typeCounts[t] > kKindThresholds[t])
            kinds = static_cast<std::uint16_t>(kinds | (1u << t));
    return kinds;
}

std::int32_t FileRza::FinishGame(GameHeader& header) {
    CritSecGuard guard(GetLock());
    if (!blockBuffer)
        return EC_NO_MEMORY;
    if (writeFailed)
        return EC_WRITE_FAILED;
    if (recordsDone == 0)
        return EC_OK;
    const std::int64_t start = endOfData;
    BlockProlog prolog;
    prolog.gameNumber = static_cast<std::uint32_t>(header.gameNumber) & 0xFFFFFF;
    prolog.recordCount = static_cast<std::uint32_t>(recordsDone + 1);
    prolog.blockLength = static_cast<std::uint32_t>(cursor - start);
    if (!WriteBlockProlog(start, prolog))
        return EC_WRITE_FAILED;
    header.SetAnnotationPosition(static_cast<std::uint32_t>(start),
                                 static_cast<std::int32_t>(start >> 32));
    header.record.contentFlags = contentFlags;
    header.record.annotationKinds = AnnotationKinds();
    header.record.medals = static_cast<std::uint16_t>(header.record.medals | (medals & 0xFFFF));
    return SetEndOfData(cursor);
}

std::int32_t FileRza::ReadProlog(const GameHeader& header) {
    CritSecGuard guard(GetLock());
    if (!MakeBlockBuffer())
        return EC_NO_MEMORY;
    recordsDone = 0;
    recordsTotal = 0;
    readLimit = 0;
    cursor = header.GetAnnotationPosition();
    BlockProlog prolog;
    const std::int32_t result = ReadBlockProlog(cursor, prolog);
    if (result != EC_OK)
        return result;
    if (prolog.gameNumber != (static_cast<std::uint32_t>(header.gameNumber) & 0xFFFFFF))
        return EC_BAD_PROLOG;
    recordsTotal = static_cast<std::int32_t>(prolog.recordCount);
    readLimit = std::min<std::int64_t>(cursor + prolog.blockLength, endOfData);
    recordsDone = 1;
    cursor += kBlockPrologSize;
    return EC_OK;
}

std::int32_t FileRza::PeekRecord(std::int32_t& moveNumber, std::int32_t& length) {
    moveNumber = -1;
    length = 0;
    if (recordsDone >= recordsTotal || cursor >= readLimit)
        return EC_OK;
    if (cursor + kAnnoHeadSize > readLimit)
        return EC_READ_FAILED;
    std::uint8_t head[kAnnoHeadSize] = {};
    if (Read64(head, static_cast<std::uint64_t>(cursor), kAnnoHeadSize) != 0)
        return EC_BAD_PROLOG;
    moveNumber = static_cast<std::int32_t>(byteorder::GetBE24(head));
    length = byteorder::GetBE16(head + 4);
    return EC_OK;
}

std::int32_t FileRza::ReadRecord(MoveAnnoBlock& block, std::int32_t length) {
    if (length < kAnnoHeadSize || length > kBlockBufferSize || cursor + length > readLimit ||
        Read64(blockBuffer.get(), static_cast<std::uint64_t>(cursor), length) != 0)
        return EC_READ_FAILED;
    AnnoEntry entry;
    const int decoded = entry.FromStored(std::span<const std::uint8_t>(blockBuffer.get(), length));
    if (decoded != 0) {
        block.Clear();
        return decoded;
    }
    if (!block.Append(entry.type, entry.value, std::move(entry.text), std::move(entry.object)))
        return EC_NO_MEMORY;
    ++recordsDone;
    cursor += length;
    return EC_OK;
}

std::int32_t FileRza::ReadRecordsOf(MoveAnnoBlock& block, std::int32_t wanted, std::int32_t& next) {
    std::int32_t length = 0;
    std::int32_t peeked = PeekRecord(next, length);
    while (peeked == EC_OK && next == wanted) {
        const std::int32_t read = ReadRecord(block, length);
        if (read != EC_OK)
            return read;
        peeked = PeekRecord(next, length);
    }
    return peeked;
}

int FileRza::ReadBlock(MoveAnnoBlock& block, std::int32_t& moveNumber) {
    CritSecGuard guard(GetLock());
    if (!blockBuffer)
        return EC_NO_MEMORY;
    const std::int32_t wanted = moveNumber < 0 ? kGameMoveNumber : moveNumber;
    return ReadRecordsOf(block, wanted, moveNumber);
}

std::int32_t FileRza::ReadNextBlock(MoveAnnoBlock& block, std::int32_t& moveNumber) {
    CritSecGuard guard(GetLock());
    if (!blockBuffer)
        return EC_NO_MEMORY;
    std::int32_t length = 0;
    std::int32_t first = -1;
    const std::int32_t peeked = PeekRecord(first, length);
    // An answer without a block always says that none follows, and the block's first record is
    // read whatever follows: each call takes at least one record or ends the walk over the
    // blocks.
    moveNumber = -1;
    if (peeked != EC_OK || first < 0)
        return peeked;
    moveNumber = first;
    const std::int32_t read = ReadRecord(block, length);
    if (read != EC_OK)
        return read;
    std::int32_t next = -1;
    return ReadRecordsOf(block, moveNumber, next);
}

std::int32_t FileRza::GetBlockLength(std::int64_t position) {
    BlockProlog prolog;
    if (ReadBlockProlog(position, prolog) != EC_OK)
        return -1;
    return static_cast<std::int32_t>(prolog.blockLength);
}

std::int32_t FileRza::SetBlockGameNumber(std::int64_t position, std::int32_t gameNumber) {
    CritSecGuard guard(GetLock());
    BlockProlog prolog;
    if (ReadBlockProlog(position, prolog) != EC_OK)
        return EC_BLOCK_IO;
    prolog.gameNumber = static_cast<std::uint32_t>(gameNumber) & 0xFFFFFF;
    return WriteBlockProlog(position, prolog) ? EC_OK : EC_BLOCK_IO;
}
