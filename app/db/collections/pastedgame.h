#pragma once
// A game pasted through the "RZV Game" clipboard format (any program may put one there). The
// block opens with an offset k (4 bytes, little-endian); the database archive runs from byte k
// to just before the block's final byte:
//   0  4  k, little-endian (4 <= k < block size - 1, else the block is refused)
//   k  .. the archive (ArchiveFile format), up to the last byte
//   last  1  a terminating byte, ignored
// The archive is unpacked into a folder of its own that only the user can enter (made by
// mkdtemp, mode 0700); member names that would leave it are refused by the archive reader.
#include "framework/base/direntry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The archive of the block; false for a block of 4 bytes or fewer, an offset below 4 or one
// that leaves no archive byte.
bool ExtractPastedArchive(const std::uint8_t* data, std::size_t size,
                          std::vector<std::uint8_t>& archive);

// The archive written into a private folder and unpacked there; the folder and everything in
// it go with the object.
class PastedGameArchive {
public:
    PastedGameArchive() = default;
    ~PastedGameArchive();
    PastedGameArchive(const PastedGameArchive&) = delete;
    PastedGameArchive& operator=(const PastedGameArchive&) = delete;

    // Makes the private folder, writes the archive into it as "Game.rzv" and unpacks it;
    // false when any step fails.
    bool Unpack(const std::vector<std::uint8_t>& archive);
    // The unpacked database: the archive's first member in the private folder; empty before
    // a successful Unpack.
    const DirEntry& GetDatabasePath() const { return database_; }
    // The private folder; empty before Unpack made it.
    const std::string& GetFolder() const { return folder_; }

private:
    std::string folder_;
    DirEntry database_;
};
