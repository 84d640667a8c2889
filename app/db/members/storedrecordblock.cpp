/*
 * Serves stored header records out of a cached block that Get refills through Take when the wanted
 * one is not covered.
 */
#include "app/db/members/storedrecordblock.h"

#include "app/db/members/filerzh.h"

#include <algorithm>

StoredRecordBlock::StoredRecordBlock(FileRzh& headerFile)
    : file(headerFile), length(headerFile.GetRecordLength()) {}

const std::uint8_t* StoredRecordBlock::Get(int n, int last) {
    if (n < first || n >= first + count || file.GetChangeCount() != takenAt) {
        // Never reaches past last: n 10 and last 12 take 3 records, and n beyond last takes none
        // and gives null.
        count = std::clamp(last - n + 1, 0, kRecordsPerBlock);
        first = n;
        records = count != 0 ? Take() : nullptr;
        if (records == nullptr) {
            count = 0;
            return nullptr;
        }
        // Read after Take, because a new view made there counts as a change itself.
        takenAt = file.GetChangeCount();
    }
    return records + static_cast<std::size_t>(n - first) * static_cast<std::size_t>(length);
}

const std::uint8_t* StoredRecordBlock::Take() {
    const auto from = static_cast<std::uint32_t>(first);
    const auto taken = static_cast<std::uint32_t>(count);
    if (const std::uint8_t* viewed = file.ViewStoredRecords(from, taken))
        return viewed;
    bytes.resize(static_cast<std::size_t>(kRecordsPerBlock) * static_cast<std::size_t>(length));
    return file.ReadStoredRecords(from, taken, bytes.data()) == 0 ? bytes.data() : nullptr;
}
