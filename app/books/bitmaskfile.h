#pragma once
// The split bitmask of a position tree: a 12-byte big-endian header (header size, format word,
// full-prefix bits, total bits), then one bit per bucket node, least significant bit first,
// set when the node has been split. Every bit below the full prefix is set and only the bytes
// between the prefix and the end are kept in memory.
#include "app/db/files/fileio.h"

#include <cstdint>
#include <vector>

class BitMaskFile : public FileIO {
public:
    static constexpr std::uint32_t kHeaderSize = 12;

    // Opens or creates the bitmask of a book path with that extension.
    BitMaskFile(const SString& path, const SString& extension);
    // Writes the header when it changed.
    ~BitMaskFile() override;

    // kOk for an existing file, kCreated for a new one, else the error that makes it unusable.
    int GetOpenState() const { return openState_; }
    // Whether bit b is set.
    bool TestBit(std::uint32_t b) const;
    // Sets bit b, extending the file when b lies beyond it; kOk, kNoMemory, kWriteFailed.
    int SetBit(std::uint32_t b);
    // Clears bit b between the full prefix and the end; kOk or kWriteFailed.
    int ClearBit(std::uint32_t b);

    std::uint32_t GetFullPrefixBits() const { return prefixBits_; }
    std::uint32_t GetTotalBits() const { return totalBits_; }
    // Writes the header now; kOk or kWriteFailed.
    int WriteHeader();

private:
    int ReadHeader();
    int LoadMemory();
    int Extend(std::uint32_t b);
    int WriteByte(std::uint32_t index);
    int DropFullBytes();

    std::uint32_t prefixBits_ = 0;
    std::uint32_t totalBits_ = 0;
    std::vector<std::uint8_t> memory_;
    int openState_ = 0;
    bool changed_ = false;
};
