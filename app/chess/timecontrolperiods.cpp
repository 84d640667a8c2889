/*
 * Packs the three periods of a time control into one flat block held by an annotation object, and
 * unpacks it again. ToTable and FromTable step through the block by period and leave the field
 * layout to Write and Read, which must therefore change together. Read checks the size it is
 * given; Write relies on its caller for room.
 */
#include "app/chess/timecontrolperiods.h"

#include <vector>

#include "app/chess/annoentry.h"
#include "app/core/data/byteorder.h"

// Stored period, 11 bytes big-endian:
//   0  time in hundredths (32 bits)
//   4  increment in hundredths (32 bits)
//   8  number of moves (16 bits)
//  10  kind (8 bits)

int TimeControlPeriod::Write(std::uint8_t* bytes) const {
    byteorder::PutBE32(bytes, static_cast<std::uint32_t>(time));
    byteorder::PutBE32(bytes + 4, static_cast<std::uint32_t>(increment));
    // Only the low 16 bits are stored, so a count outside 0 to 65535 reads back changed;
    // kRestOfGame (1000) fits.
    byteorder::PutBE16(bytes + 8, static_cast<std::uint16_t>(moves));
    bytes[10] = static_cast<std::uint8_t>(kind);
    return kStoredSize;
}

int TimeControlPeriod::Read(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size < static_cast<std::size_t>(kStoredSize))
        return 0;
    time = static_cast<std::int32_t>(byteorder::GetBE32(bytes));
    increment = static_cast<std::int32_t>(byteorder::GetBE32(bytes + 4));
    moves = byteorder::GetBE16(bytes + 8);
    kind = bytes[10];
    return kStoredSize;
}

bool TimeControlPeriods::IsEmpty() const {
    // An increment or move count without a time still counts as empty.
    for (const TimeControlPeriod& period : periods)
        if (period.time != 0)
            return false;
    return true;
}

std::unique_ptr<AnnoObject> TimeControlPeriods::ToTable() const {
    std::vector<std::uint8_t> bytes(kCount * kStoredPeriodSize, 0);
    for (int i = 0; i < kCount; ++i)
        periods[i].Write(bytes.data() + i * kStoredPeriodSize);
    return std::make_unique<StoredAnnoObject>(std::move(bytes));
}

TimeControlPeriods TimeControlPeriods::FromTable(const AnnoObject* table) {
    TimeControlPeriods out;
    if (table == nullptr)
        return out;
    const std::vector<std::uint8_t> bytes = table->ToPayload();
    for (int i = 0; i < kCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * kStoredPeriodSize;
        // Whole periods before the cut are kept: 25 bytes fill periods 0 and 1 (22 bytes) and
        // leave period 2 zero.
        if (bytes.size() < at + kStoredPeriodSize)
            break;
        out.periods[i].Read(bytes.data() + at, bytes.size() - at);
    }
    return out;
}
