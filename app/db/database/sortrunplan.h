#pragma once
// The plan of the external sort of a native database: how many entries one run holds and
// in which groups the run files are merged.
#include <cstdint>
#include <vector>

struct SortRunPlan {
    // Bytes of one sort entry in memory and in a run file.
    static constexpr std::int64_t kEntryBytes = 168;
    // Run files merged into one per merge group.
    static constexpr std::int32_t kMergeWidth = 5;
    // When above 0, no run holds more entries than this (tests use it to force merging).
    static inline std::int32_t maxRunSize = 0;

    // One merge: run files first to first + count - 1 become run file output.
    struct MergeGroup {
        std::int32_t first = 0;
        std::int32_t count = 0;
        std::int32_t output = 0;
    };

    // Entries per run for the memory budget in bytes, the tournament count (4 bytes each) and
    // the item count; 0 when the budget holds no entry.
    static std::int32_t RunSize(std::uint64_t budget, std::int32_t tournaments, std::int32_t items);
    // Runs needed for the items at the run size (rounded up); 0 for a run size of 0.
    static std::int32_t RunCount(std::int32_t items, std::int32_t runSize);
    // The merge groups for that many runs, in order; the last output is the final run. None
    // for a single run.
    static std::vector<MergeGroup> MergeGroups(std::int32_t runs);
    // Kilobytes the run files need: 336 bytes per item (one run generation and one merge
    // output) and 65544 bytes per run.
    static std::uint64_t RequiredKB(std::int32_t items, std::int32_t runs);
};
