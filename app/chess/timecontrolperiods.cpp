#include "app/chess/timecontrolperiods.h"

#include <vector>

#include "app/chess/annoentry.h"
#include "app/core/data/byteorder.h"

// Stored period, 11 bytes big-endian:
//   0  time in hundredths (32 bits)
//   4  increment in hundredths (32 bits)
//   8  number of moves (16 bits)
//  10  kind (8 bits)

bool TimeControlPeriods::IsEmpty() const {
    for (const TimeControlPeriod& period : periods)
        if (period.time != 0)
            return false;
    return true;
}

std::unique_ptr<AnnoObject> TimeControlPeriods::ToTable() const {
    std::vector<std::uint8_t> bytes(kCount * kStoredPeriodSize, 0);
    for (int i = 0; i < kCount; ++i) {
        std::uint8_t* at = bytes.data() + i * kStoredPeriodSize;
        byteorder::PutBE32(at, static_cast<std::uint32_t>(periods[i].time));
        byteorder::PutBE32(at + 4, static_cast<std::uint32_t>(periods[i].increment));
        byteorder::PutBE16(at + 8, static_cast<std::uint16_t>(periods[i].moves));
        at[10] = static_cast<std::uint8_t>(periods[i].kind);
    }
    return std::make_unique<StoredAnnoObject>(std::move(bytes));
}

TimeControlPeriods TimeControlPeriods::FromTable(const AnnoObject* table) {
    TimeControlPeriods out;
    if (table == nullptr)
        return out;
    const std::vector<std::uint8_t> bytes = table->ToPayload();
    for (int i = 0; i < kCount; ++i) {
        if (bytes.size() < static_cast<std::size_t>((i + 1) * kStoredPeriodSize))
            break;
        const std::uint8_t* at = bytes.data() + i * kStoredPeriodSize;
        out.periods[i].time = static_cast<std::int32_t>(byteorder::GetBE32(at));
        out.periods[i].increment = static_cast<std::int32_t>(byteorder::GetBE32(at + 4));
        out.periods[i].moves = byteorder::GetBE16(at + 8);
        out.periods[i].kind = at[10];
    }
    return out;
}
