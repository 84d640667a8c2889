/*
 * Does the arithmetic of the external sort: run length from the memory budget, number of runs,
 * merge order and disk space. The functions do no file access, and only RunSize reads shared
 * state, the maxRunSize cap.
 */
#include "app/db/database/sortrunplan.h"

#include <algorithm>

std::int32_t SortRunPlan::RunSize(std::uint64_t budget, std::int32_t tournaments,
                                  std::int32_t items) {
    const std::uint64_t keys = 4 * static_cast<std::uint64_t>(std::max(tournaments, 0));
    // The comparison keeps the unsigned subtraction from wrapping. With budget 1000 and 10
    // tournaments, 960 / 168 gives 5 entries.
    const std::uint64_t entries = budget > keys ? (budget - keys) / kEntryBytes : 0;
    std::uint64_t size =
        std::min<std::uint64_t>(entries, static_cast<std::uint64_t>(std::max(items, 0)));
    if (maxRunSize > 0)
        size = std::min<std::uint64_t>(size, static_cast<std::uint64_t>(maxRunSize));
    return static_cast<std::int32_t>(size);
}

std::int32_t SortRunPlan::RunCount(std::int32_t items, std::int32_t runSize) {
    if (runSize <= 0)
        return 0;
    return static_cast<std::int32_t>((static_cast<std::int64_t>(items) + runSize - 1) / runSize);
}

std::vector<SortRunPlan::MergeGroup> SortRunPlan::MergeGroups(std::int32_t runs) {
    std::vector<MergeGroup> groups;
    std::int32_t next = 0;        // oldest run file not merged yet
    std::int32_t existing = runs; // run files made so far; the next output gets this index
    // Seven runs give {0, 5, 7}, then {5, 3, 8}: outputs join the end of the queue until one file
    // is left.
    while (existing - next > 1) {
        const std::int32_t count = std::min(kMergeWidth, existing - next);
        groups.push_back({next, count, existing});
        next += count;
        ++existing;
    }
    return groups;
}

std::uint64_t SortRunPlan::RequiredKB(std::int32_t items, std::int32_t runs) {
    const std::uint64_t bytes = static_cast<std::uint64_t>(std::max(items, 0)) * 2 * kEntryBytes +
                                static_cast<std::uint64_t>(std::max(runs, 0)) * 65544;
    // The shift rounds down.
    return bytes >> 10;
}
