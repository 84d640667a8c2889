// A search mask through the byte buffer: its version word, then its stream form as a counted
// byte block, read back with that version; a counting buffer measures the same bytes.
#include "app/core/data/rzstream.h"
#include "app/editor/cbuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A mask of two numbers and a name, in the stream form real masks use.
struct TwoFieldMask {
    static constexpr std::int32_t kStreamVersion = 16;
    std::int32_t first = 0;
    std::int32_t second = 0;
    SString name;
    std::int32_t readVersion = -1;

    void Write(RZStream& stream, bool /*full*/) const {
        stream.WriteInt(first);
        stream.WriteInt(second);
        stream.WriteString(name);
    }
    bool Read(RZStream& stream, std::int32_t version) {
        readVersion = version;
        stream.ReadInt(first);
        stream.ReadInt(second);
        stream.ReadString(name);
        return true;
    }
};

std::string MaskBytes(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

} // namespace

TEST(CBufferSearchMask, WrittenAsVersionAndCountedBlockAndReadBack) {
    TwoFieldMask mask;
    mask.first = 2400;
    mask.second = -7;
    mask.name = SString("Tal");
    CBuffer writer(16);
    writer.WriteSearchMask(mask);
    writer.WriteWord(0xBEEF);
    const std::string stored = MaskBytes(writer.ToString());
    ASSERT_GE(stored.size(), 4u);
    EXPECT_EQ(static_cast<std::uint8_t>(stored[0]), 16);
    EXPECT_EQ(static_cast<std::uint8_t>(stored[1]), 0);
    const std::size_t length =
        static_cast<std::uint8_t>(stored[2]) | (static_cast<std::uint8_t>(stored[3]) << 8);
    EXPECT_EQ(stored.size(), 4 + length + 2);

    CBuffer counter(0);
    counter.WriteSearchMask(mask);
    EXPECT_EQ(counter.GetPosition(), 2 + 2 + length);

    CBuffer reader(writer.ToString());
    TwoFieldMask back;
    ASSERT_TRUE(reader.ReadSearchMask(back));
    EXPECT_EQ(back.readVersion, 16);
    EXPECT_EQ(back.first, 2400);
    EXPECT_EQ(back.second, -7);
    EXPECT_EQ(MaskBytes(back.name), "Tal");
    // The reader stands behind the mask.
    EXPECT_EQ(reader.ReadWord(), 0xBEEF);
}

TEST(CBufferSearchMask, ATruncatedMaskFailsAndAShortBlockFailsTheMask) {
    TwoFieldMask mask;
    mask.name = SString("Petrosian");
    CBuffer writer(16);
    writer.WriteSearchMask(mask);
    const std::string stored = MaskBytes(writer.ToString());
    for (std::size_t cut = 0; cut < stored.size(); ++cut) {
        CBuffer reader(reinterpret_cast<const std::uint8_t*>(stored.data()), cut);
        TwoFieldMask back;
        EXPECT_FALSE(reader.ReadSearchMask(back)) << "cut at " << cut;
    }
    // A block that holds fewer bytes than the mask reads.
    CBuffer shortBlock(16);
    shortBlock.WriteWord(16);
    const std::uint8_t two[] = {0, 0};
    shortBlock.WriteBytes(two, 2);
    CBuffer reader(shortBlock.ToString());
    TwoFieldMask back;
    EXPECT_FALSE(reader.ReadSearchMask(back));
}

// A word is peeked while two bytes are left, little-endian, and without moving on; with one
// byte or none left it reads 0.
TEST(CBufferWords, AWordIsPeekedWhileTwoBytesAreLeft) {
    const std::uint8_t bytes[] = {0x34, 0x12, 0x78, 0x56, 0x9A};
    CBuffer buffer(bytes, sizeof bytes);
    EXPECT_EQ(buffer.PeekWord(), 0x1234);
    EXPECT_EQ(buffer.PeekWord(), 0x1234) << "peeking does not move on";
    buffer.ReadByte();
    buffer.ReadByte();
    buffer.ReadByte();
    EXPECT_EQ(buffer.PeekWord(), 0x9A56) << "the last two bytes";
    buffer.ReadByte();
    EXPECT_EQ(buffer.PeekWord(), 0) << "one byte left";
}
