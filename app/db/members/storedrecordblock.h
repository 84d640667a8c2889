#pragma once
// The stored header records of a search, taken a block at a time from the header file, so that
// the header pre-filter judges most games from their bytes. A block lies in the header file's
// read view, which spares the copy a read would make; where the file cannot be mapped, the block
// is read into a buffer. A block is taken again when the file changed through its object since
// (a write, a new view), so that its bytes are the file's.
#include <cstdint>
#include <vector>

class FileRzh;

class StoredRecordBlock {
public:
    // Takes the records of the file (not owned), which outlives the block.
    explicit StoredRecordBlock(FileRzh& file);

    // Forgets the records taken: the next Get takes them anew.
    void Forget() { count = 0; }
    // The stored record of game n (n up to last, the last game wanted), or null when it cannot
    // be read. The bytes stay valid until the next call.
    const std::uint8_t* Get(int n, int last);

private:
    static constexpr int kRecordsPerBlock = 4096;

    // The block of count records from first on, from the view or else read.
    const std::uint8_t* Take();

    FileRzh& file;
    const std::int32_t length;
    std::vector<std::uint8_t> bytes;
    const std::uint8_t* records = nullptr;
    std::uint64_t takenAt = 0; // the file's change count when the block was taken
    int first = 0;
    int count = 0;
};
