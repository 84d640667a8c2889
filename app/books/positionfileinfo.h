#pragma once
// The small readers of a positions file: the three information words of its book header (at
// byte 2048, big-endian), the entry count at the start of a page, and the size of an entry.
#include <cstdint>

// The three words of a positions file's book header: length 12, 256, and the book flags.
struct PositionFileInfo {
    static constexpr int kSize = 12;

    // Reads the words; a word of 0 leaves the words after it 0. Answers 12.
    int Read(const std::uint8_t* bytes);
    // Writes all three words; answers 12.
    int Write(std::uint8_t* bytes) const;

    std::uint32_t words[3] = {0, 0, 0};
};

// The 16-bit big-endian value of two bytes (the entry count at the start of a page).
std::uint16_t ReadBigEndian16(const std::uint8_t* bytes);

// Walks the entries of a page: the size of the fixed part of every entry comes from the file's
// record-layout block (33 for the standard layout) and the page length from its header.
struct EntryWalker {
    std::uint16_t fixedSize = 33;
    std::uint16_t pageSize = 4096;
};

// The size of an entry: its key length (low 5 bits of its first byte), the move list's length
// byte behind the key, and the fixed part.
std::uint16_t GetEntrySize(const EntryWalker& walker, const std::uint8_t* entry);
