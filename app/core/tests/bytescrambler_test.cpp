/*
 * Checks that scrambling bytes and buffers under a 32-bit key can be undone with the same key, and
 * pins the exact output for one key. The parameterised tests run over a handful of keys, including
 * all bits clear and all bits set. The remaining ones show which key bits matter: single bytes
 * depend on the low byte of the key, buffers on higher bits as well.
 */
#include "app/core/data/bytescrambler.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Counts up from 7, so neighbouring bytes differ; the values would wrap to 0 after 255.
Bytes Sample(std::size_t length) {
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
    return bytes;
}

class ByteScramblerKeys : public testing::TestWithParam<std::uint32_t> {};

// 256 distinct images of 256 inputs mean that no two bytes share a result, without which
// unscrambling could not work.
TEST_P(ByteScramblerKeys, ByteInverseRestoresEveryValueAndIsAPermutation) {
    const ByteScrambler scrambler(GetParam());
    std::set<std::uint8_t> images;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const std::uint8_t scrambled = scrambler.ScrambleByte(byte);
        images.insert(scrambled);
        ASSERT_EQ(scrambler.UnscrambleByte(scrambled), byte) << b;
    }
    EXPECT_EQ(images.size(), 256u);
}

TEST_P(ByteScramblerKeys, BuffersRoundTripWithAndWithoutBlocks) {
    const ByteScrambler scrambler(GetParam());
    for (std::size_t length : {0u, 1u, 3u, 4u, 7u, 16u, 33u, 100u}) {
        // Scrambling works in place, and undoing it needs the same key, length and blocks setting.
        for (bool blocks : {false, true}) {
            const Bytes plain = Sample(length);
            Bytes data = plain;
            scrambler.Scramble(data.data(), static_cast<std::int32_t>(length), blocks);
            // Buffers under four bytes need not change, and an empty one cannot.
            if (length >= 4) {
                EXPECT_NE(data, plain) << length;
            }
            scrambler.Unscramble(data.data(), static_cast<std::int32_t>(length), blocks);
            EXPECT_EQ(data, plain) << length << " " << blocks;
        }
    }
}

// Test names may hold letters and digits, so the key is spelled as eight hex digits from the top
// four bits down: 0x0F gives Key0000000F.
INSTANTIATE_TEST_SUITE_P(Keys, ByteScramblerKeys,
                         testing::Values(0u, 1u, 0x0Fu, 0x12345678u, 0xFFFFFFFFu, 0xA5A5A5A5u),
                         [](const auto& info) {
                             std::string name = "Key";
                             for (int shift = 28; shift >= 0; shift -= 4)
                                 name += "0123456789ABCDEF"[(info.param >> shift) & 0xF];
                             return name;
                         });

// Both keys end in hex digit 3 and differ above it.
TEST(ByteScrambler, KeysSharingLowBitsShareTheTable) {
    const ByteScrambler a(0x00000013);
    const ByteScrambler b(0x77700023);
    EXPECT_EQ(a.GetTableSelector(), 3u);
    EXPECT_EQ(b.GetTableSelector(), 3u);
}

// The keys share 0x78 and nothing above it, yet agree on all 256 bytes.
TEST(ByteScrambler, KeysSharingTheLowByteScrambleBytesAlike) {
    const ByteScrambler a(0x12345678);
    const ByteScrambler b(0xABCDEF78);
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(a.ScrambleByte(static_cast<std::uint8_t>(v)),
                  b.ScrambleByte(static_cast<std::uint8_t>(v)));
}

// The keys differ in their lowest bit alone. That must change the result and keep the second key
// from undoing the first one's work.
TEST(ByteScrambler, DifferentKeysGiveDifferentResults) {
    const ByteScrambler a(0x12345678);
    const ByteScrambler b(0x12345679);
    const Bytes plain = Sample(21);
    Bytes withA = plain;
    Bytes withB = plain;
    a.Scramble(withA.data(), 21, true);
    b.Scramble(withB.data(), 21, true);
    EXPECT_NE(withA, withB);
    b.Unscramble(withA.data(), 21, true);
    EXPECT_NE(withA, plain);
}

// Two keys that treat single bytes alike must still differ on buffers.
TEST(ByteScrambler, HighKeyBitsChangeBufferScrambling) {
    const ByteScrambler a(0x00000078);
    const ByteScrambler b(0x55000078);
    Bytes withA = Sample(8);
    Bytes withB = Sample(8);
    a.Scramble(withA.data(), 8, false);
    b.Scramble(withB.data(), 8, false);
    EXPECT_NE(withA, withB);
}

TEST(ByteScrambler, TablesAreFixedAcrossBuilds) {
    // Stored and sent data depend on these values staying as they are.
    const ByteScrambler scrambler(0x12345678);
    // The input is 07 08 09 0A 0B 0C. If the output below moves, data scrambled earlier can no
    // longer be read back.
    Bytes data = Sample(6);
    scrambler.Scramble(data.data(), 6, false);
    EXPECT_EQ(data, (Bytes{0x22, 0x7A, 0x74, 0x05, 0x8B, 0x11}));
    EXPECT_EQ(scrambler.ScrambleByte(0x00), 0x42);
    EXPECT_EQ(scrambler.ScrambleByte(0xFF), 0x94);
}

} // namespace
