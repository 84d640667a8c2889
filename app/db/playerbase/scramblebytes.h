#pragma once
// The record scrambler of the player encyclopedia's member files: walking from the last byte
// to the first, each byte is XOR-ed with an 8-bit key that starts at the file's seed and is
// multiplied by one fixed factor before each byte. The same call scrambles and unscrambles.
// Factor and seeds are this program's own; files written and read here use the same values.
#include <cstddef>
#include <cstdint>

// The seeds of the member files.
constexpr std::uint8_t kEloHistorySeed = 0x4D;
constexpr std::uint8_t kPlayerBaseRecordSeed = 0x2B;

void ScrambleBytes(std::uint8_t* bytes, std::size_t length, std::uint8_t seed);
