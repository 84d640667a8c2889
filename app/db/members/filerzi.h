#pragma once
// The game-offset index of the older single-file format and of PGN databases: entry n gives
// the byte offset at which game n begins in the game file.
#include "app/db/files/fileio.h"

#include <cstdint>

// Layout: big-endian 32-bit words at 4 × i. Word 0 holds lastEntry plainly; word i (i ≥ 1)
// holds the value of entry i plus i. A new index is the words 1 and 2 (entry 1 = value 1).
class FileRzi : public FileIO {
public:
    // Opens path with its extension replaced; a created file gets the two words of a new index.
    // A file too short for word 0 is reported with status 13.
    FileRzi(const SString& path, const SString& extension, bool create);

    // The value of entry i, or -1 when the word cannot be read.
    std::int32_t Get(std::int32_t i);
    // Stores v + i at 4 × i; 0 or -1.
    std::int32_t Set(std::int32_t i, std::int32_t v);
    // Entry 0 = 1, entry 1 = 1, file cut to 8 bytes.
    void Reset();
    // Adds delta to entries first to last in chunks of 8000 entries; EC_OK or EC_BLOCK_IO.
    std::int32_t AddToRange(std::int32_t first, std::int32_t last, std::int32_t delta);
    // Appends entries first to last of source behind this index's data, rebased; 0, -1 or -2.
    std::int32_t AppendRange(FileRzi& source, std::int32_t first, std::int32_t last);
    // The number of the last entry in use, as read at opening and kept by Set and AppendRange.
    std::int32_t GetLastEntry() const { return lastEntry; }

    // Entries per chunk of AddToRange.
    static constexpr std::int32_t kAddChunk = 8000;
    // Entries per chunk of AppendRange.
    static constexpr std::int32_t kAppendChunk = 1024;

private:
    std::int32_t lastEntry = 0;
};
