#pragma once
// The block compressor: single blocks of at most 65,530 bytes in two optional stages, a coder
// of runs and back references and a Huffman coder whose code table travels with the block.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Result codes of the stages.
constexpr std::int32_t kCodecOk = 0;
constexpr std::int32_t kCodecNotWorth = 17; // the stage does not pay; the caller keeps the bytes
constexpr std::int32_t kCodecDamaged = 13;  // compressed input is damaged or does not fit

// Runs and back references. Stream: a 16-bit little-endian flag word, then up to 16 items,
// then the next flag word; flag bits are taken from 0x8000 down (0 literal, 1 coded item).
//   literal      b
//   short run    0x00 + n, b                        n + 3 copies of b (n = 0..15)
//   long run     0x10 + (n & 15), n >> 4, b         n + 19 copies of b (n = 0..4095)
//   short match  (L << 4) + (d & 15), d >> 4        L bytes from d + 3 back (L = 3..15)
//   long match   0x20 + (d & 15), d >> 4, m         m + 16 bytes from d + 3 back
class LzCoder {
public:
    // Hash table entries (one probe per position).
    static constexpr int kHashSize = 4096;

    // Codes length bytes into target (room for length bytes); 0, or 17 when not worth it.
    std::int32_t Compress(const std::uint8_t* source, std::int32_t length, std::uint8_t* target,
                          std::int32_t& outLength);
    // Expands into target (room for capacity bytes); 0, or 13 for damaged input.
    std::int32_t Expand(const std::uint8_t* source, std::int32_t length, std::uint8_t* target,
                        std::int32_t& outLength, std::int32_t capacity);

private:
    std::array<std::int32_t, kHashSize> hash{};
};

// Huffman stage. Stream (bits, most significant first): 16 bits byte count; for each byte
// value 0..255 four bits code length l (0: absent) and l code bits; the codes of the bytes;
// zero bits to the next byte boundary.
class HuffmanCoder {
public:
    // Codes length bytes into target (at most length bytes); 0, or 17 when not worth it or a
    // code would be longer than 15 bits.
    std::int32_t Encode(const std::uint8_t* source, std::int32_t length, std::uint8_t* target,
                        std::int32_t& outLength);
    // Decodes into target (room for capacity bytes); 0, or 13 for damaged input.
    std::int32_t Decode(const std::uint8_t* source, std::int32_t length, std::uint8_t* target,
                        std::int32_t& outLength, std::int32_t capacity);
};

// Compressed block: a flag byte (bit 0: LzCoder applied, bit 1: HuffmanCoder applied,
// outermost), then the payload. Each stage is kept only when it makes the block smaller.
class BlockCodec {
public:
    // Largest block in bytes.
    static constexpr std::int32_t kMaxBlock = 65530;

    BlockCodec();

    // Writes flag byte and payload to target (room for length + 1 bytes); 0, or 1 for a block
    // longer than kMaxBlock (nothing written).
    std::int32_t Compress(const std::uint8_t* source, std::int32_t length, std::uint8_t* target,
                          std::int32_t& outLength);
    // The inverse into target (room for capacity bytes); 0, or 13 for damaged input.
    std::int32_t Expand(const std::uint8_t* source, std::int32_t length, std::uint8_t* target,
                        std::int32_t& outLength, std::int32_t capacity = kMaxBlock);

private:
    LzCoder lz;
    HuffmanCoder huffman;
    std::vector<std::uint8_t> work;
};
