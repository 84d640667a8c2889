/*
 * Exercises the block codec whole and its LZ and Huffman coders alone. Exact expected bytes pin
 * the stored form and the LZ form, while round trips over many sizes and damaged input test
 * compressing and expanding together. The first byte of a packed block tells how the rest is
 * coded: 0 means stored, and the text-like blocks are expected to reach 3. Random data comes from
 * generators with fixed seeds, so a failing size or trial comes back on the next run.
 */
#include "app/core/data/blockcodec.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Gives the output one byte more than the block, which is the stored form's size: the leading byte
// plus the data. The check is an EXPECT because ASSERT macros cannot be used in a function that
// returns a value.
std::vector<std::uint8_t> Compressed(BlockCodec& codec, const std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> out(block.size() + 1);
    std::int32_t length = 0;
    EXPECT_EQ(codec.Compress(block.data(), std::int32_t(block.size()), out.data(), length), 0);
    out.resize(std::size_t(length));
    return out;
}

// Text-like data: words from a small vocabulary, so that both stages pay.
std::vector<std::uint8_t> TextLike(std::size_t n, std::mt19937& rng) {
    static const char* words[] = {"the ", "game ", "Kasparov ", "e4 ", "Nf3 ", "1-0 ", "draw "};
    std::vector<std::uint8_t> v;
    while (v.size() < n) {
        const char* w = words[rng() % 7];
        for (; *w && v.size() < n; ++w)
            v.push_back(std::uint8_t(*w));
    }
    return v;
}

} // namespace

TEST(BlockCodec, SmallBlockIsStoredUnchanged) {
    BlockCodec codec;
    std::vector<std::uint8_t> block(48, 'x');
    block[5] = 'y';
    auto out = Compressed(codec, block);
    ASSERT_EQ(out.size(), 49u);
    EXPECT_EQ(out[0], 0);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), out.begin() + 1));
}

// The long run splits its count over two bytes: 981 = 61 * 16 + 5, so the third byte is 0x15 and
// the fourth 0x3D. A thousand bytes become five.
TEST(BlockCodec, EqualBytesBecomeOneLongRun) {
    LzCoder lz;
    std::vector<std::uint8_t> block(1000, 0x41);
    std::vector<std::uint8_t> out(1000);
    std::int32_t length = 0;
    ASSERT_EQ(lz.Compress(block.data(), 1000, out.data(), length), 0);
    // Flag word 0x8000 (one coded item), then the long run of 1000 = 981 + 19 copies.
    const std::vector<std::uint8_t> expected = {0x00, 0x80, 0x10 + (981 & 15), 981 >> 4, 0x41};
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + length), expected);
}

// The first group takes 2 + 3 + 26 = 31 bytes and a full group of matches 2 + 32 = 34. For 100
// input bytes two groups would make 65, beyond the 100 - 48 = 52 allowed, so the last check
// expects a refusal.
TEST(BlockCodec, RepeatedTripletsBecomeMatchesOfDistanceThree) {
    LzCoder lz;
    std::vector<std::uint8_t> block;
    for (int i = 0; i < 300; ++i)
        block.push_back(std::uint8_t("abc"[i % 3]));
    std::vector<std::uint8_t> out(300);
    std::int32_t length = 0;
    ASSERT_EQ(lz.Compress(block.data(), 300, out.data(), length), 0);
    // Items: 3 literals, then 99 matches of length 3 at distance 3 (0x30 0x00): a match
    // never reaches its own start. 102 items in 7 flag words.
    std::vector<std::uint8_t> expected = {0xFF, 0x1F, 'a', 'b', 'c'}; // 0x1FFF: 000 then 13 ones
    // Three of the first word's 16 items are the literals, which leaves 13 matches under it.
    for (int i = 0; i < 13; ++i)
        expected.insert(expected.end(), {0x30, 0x00});
    for (int w = 0; w < 5; ++w) {
        expected.insert(expected.end(), {0xFF, 0xFF});
        for (int i = 0; i < 16; ++i)
            expected.insert(expected.end(), {0x30, 0x00});
    }
    expected.insert(expected.end(), {0x00, 0xFC}); // six matches, at the top of the last word
    for (int i = 0; i < 6; ++i)
        expected.insert(expected.end(), {0x30, 0x00});
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + length), expected);
    // At 100 bytes the output passes the input length minus 48 at the second flag word.
    EXPECT_EQ(lz.Compress(block.data(), 100, out.data(), length), kCodecNotWorth);
}

TEST(BlockCodec, RoundTripsEverySizeUpToTheLimit) {
    BlockCodec codec;
    std::mt19937 rng(7);
    std::vector<std::uint8_t> back(BlockCodec::kMaxBlock);
    int both = 0;
    // Goes one by one up to 200, where short blocks have their edge cases, then in strides of
    // 1499.
    for (std::int32_t size = 0; size <= BlockCodec::kMaxBlock; size += (size < 200 ? 1 : 1499)) {
        for (int kind = 0; kind < 3; ++kind) {
            std::vector<std::uint8_t> block = kind == 0
                                                  ? TextLike(std::size_t(size), rng)
                                                  : std::vector<std::uint8_t>(std::size_t(size));
            if (kind == 1)
                for (auto& b : block)
                    b = std::uint8_t(rng());
            // Runs of 50 equal bytes that cycle through four values.
            if (kind == 2)
                for (std::size_t i = 0; i < block.size(); ++i)
                    block[i] = std::uint8_t((i / 50) % 4);
            auto packed = Compressed(codec, block);
            // Counted so that the check after the loops can prove the coded form was really used;
            // otherwise a codec that stored everything would pass.
            both += packed[0] == 3;
            // Starts at -1 so that for size 0 the codec must really set the length.
            std::int32_t length = -1;
            ASSERT_EQ(codec.Expand(packed.data(), std::int32_t(packed.size()), back.data(), length),
                      0)
                << size << " " << kind;
            ASSERT_EQ(length, size);
            ASSERT_TRUE(std::equal(block.begin(), block.end(), back.begin()))
                << size << " " << kind;
        }
    }
    EXPECT_GT(both, 10);
    // The strides need not land on the limit itself, so a full block gets its own round trip.
    std::vector<std::uint8_t> full = TextLike(BlockCodec::kMaxBlock, rng);
    auto packed = Compressed(codec, full);
    std::int32_t length = 0;
    ASSERT_EQ(codec.Expand(packed.data(), std::int32_t(packed.size()), back.data(), length), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.begin() + length), full);
    // The source holds kMaxBlock bytes while one more is claimed, so the refusal must come from
    // the length alone.
    std::vector<std::uint8_t> tooLong(BlockCodec::kMaxBlock + 2);
    EXPECT_EQ(codec.Compress(full.data(), BlockCodec::kMaxBlock + 1, tooLong.data(), length), 1);
}

TEST(BlockCodec, DamagedInputIsRefusedWithinBounds) {
    BlockCodec codec;
    std::mt19937 rng(11);
    std::vector<std::uint8_t> block = TextLike(3000, rng);
    auto packed = Compressed(codec, block);
    // With 3 here the damage meets the deepest decoding path rather than a plain copy.
    ASSERT_EQ(packed[0], 3);
    // The expansion target is exactly as large as the block: damage must not write past it.
    std::vector<std::uint8_t> back(block.size());
    for (int trial = 0; trial < 3000; ++trial) {
        auto damaged = packed;
        // Kind 0 cuts the data, possibly to nothing; kind 1 changes one to four bytes behind the
        // first; kind 2 does the same and also draws a new first byte from 0 to 3. The XOR value
        // is never 0, so a single hit always alters its byte.
        const int kind = trial % 3;
        if (kind == 0)
            damaged.resize(rng() % damaged.size());
        else
            for (int k = 0; k < 1 + trial % 4; ++k)
                damaged[1 + rng() % (damaged.size() - 1)] ^= std::uint8_t(1 + rng() % 255);
        if (kind == 2)
            damaged[0] = std::uint8_t(rng() % 4);
        std::int32_t length = 0;
        const std::int32_t rc = codec.Expand(damaged.data(), std::int32_t(damaged.size()),
                                             back.data(), length, std::int32_t(back.size()));
        // Damage may still decode to something, so success is allowed and the content is not
        // compared.
        EXPECT_TRUE(rc == kCodecOk || rc == kCodecDamaged);
        EXPECT_LE(length, std::int32_t(back.size()));
    }
    std::int32_t length = 0;
    // 4 lies just above the valid first bytes; the second call passes length 0 to test empty
    // input.
    const std::uint8_t badFlag[] = {4, 1, 2};
    EXPECT_EQ(codec.Expand(badFlag, 3, back.data(), length), kCodecDamaged);
    EXPECT_EQ(codec.Expand(badFlag, 0, back.data(), length), kCodecDamaged);
}

// One value repeated 500 times is refused here although the LZ coder shrinks such a run well.
TEST(BlockCodec, HuffmanGivesUpOnSingleValueAndSmallBlocks) {
    HuffmanCoder huffman;
    std::vector<std::uint8_t> same(500, 7), out(500);
    std::int32_t length = 0;
    EXPECT_EQ(huffman.Encode(same.data(), 500, out.data(), length), kCodecNotWorth);
    std::vector<std::uint8_t> small = {1, 2, 3, 4};
    EXPECT_EQ(huffman.Encode(small.data(), 4, out.data(), length), kCodecNotWorth);
}
