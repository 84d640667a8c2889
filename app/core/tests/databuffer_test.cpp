/*
 * Fixes the byte layout of the data buffer, its behaviour on short or damaged input, its sharing
 * between copies, its two text forms and the block pool below it. Positions count from 4, the
 * place of the first data byte, so a position is always the data offset plus 4, while lengths
 * leave those 4 bytes out. Writing leaves the position at the end, so a test rewinds before it
 * reads back. Failed reads give zero or false and never throw. Pool tests that create the shared
 * pool also destroy it, so that later tests start without one.
 */
#include "app/core/data/databuffer.h"

#include "app/core/data/reservoir.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes DataOf(const DataBuffer& buffer) {
    // A buffer without a block has no data pointer, which becomes an empty vector here.
    const std::uint8_t* data = buffer.GetData();
    return data ? Bytes(data, data + buffer.GetDataLength()) : Bytes();
}

// The constructor leaves the position behind the last byte, so without Rewind the first read would
// find nothing.
DataBuffer ReaderOf(const Bytes& bytes) {
    DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    buffer.Rewind();
    return buffer;
}

TEST(DataBuffer, NewBufferIsEmptyAndReadsZero) {
    DataBuffer buffer(8);
    EXPECT_EQ(buffer.GetDataLength(), 0);
    EXPECT_EQ(buffer.GetPosition(), 4);
    EXPECT_EQ(buffer.Available(), 0);
    EXPECT_EQ(buffer.ReadInt(), 0);
    // The capacity counts the 4 bytes before the data, so 8 leaves room for 4 data bytes.
    EXPECT_EQ(buffer.GetCapacity(), 8);
}

TEST(DataBuffer, CreatingConstructorCapsTheFirstBlock) {
    // A request that is too small is raised to 8 and a huge one is cut to the maximum, so no
    // absurd size is allocated up front.
    EXPECT_EQ(DataBuffer(1).GetCapacity(), 8);
    EXPECT_EQ(DataBuffer(0x7fffffff).GetCapacity(), DataBuffer::kMaxFirstBlock);
}

TEST(DataBuffer, GrowthByHalfPlusFifteenRoundedDownToSixteen) {
    DataBuffer buffer(8);
    buffer.WriteByte(1);
    EXPECT_EQ(buffer.GetCapacity(), 8);
    const std::uint8_t five[5] = {2, 3, 4, 5, 6};
    // Six data bytes plus the 4 in front need 10, more than the 8 at hand. The new block has 16
    // bytes for data, 20 in all, and the byte already written must move along.
    buffer.Write(five, 5);
    EXPECT_EQ(buffer.GetCapacity(), 4 + 16);
    EXPECT_EQ(DataOf(buffer), (Bytes{1, 2, 3, 4, 5, 6}));
}

// The name becomes part of the test's name, so it must be unique and use letters and digits. The
// writer is a plain function pointer, so its lambda cannot capture anything.
struct PrimitiveCase {
    const char* name;
    void (*write)(DataBuffer&);
    Bytes bytes;
};

class DataBufferPrimitives : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(DataBufferPrimitives, WriteLittleEndianBytes) {
    DataBuffer buffer;
    GetParam().write(buffer);
    EXPECT_EQ(DataOf(buffer), GetParam().bytes);
}

enum class Colour { Red = 3 };

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataBufferPrimitives,
    testing::Values(
        PrimitiveCase{"Byte", [](DataBuffer& b) { b.WriteByte(0xAB); }, {0xAB}},
        PrimitiveCase{"Short", [](DataBuffer& b) { b.WriteShort(-2); }, {0xFE, 0xFF}},
        PrimitiveCase{"Int", [](DataBuffer& b) { b.WriteInt(0x01020304); }, {4, 3, 2, 1}},
        PrimitiveCase{"Enum", [](DataBuffer& b) { b.WriteInt(Colour::Red); }, {3, 0, 0, 0}},
        PrimitiveCase{"Int64",
                      [](DataBuffer& b) { b.WriteInt64(0x0102030405060708LL); },
                      {8, 7, 6, 5, 4, 3, 2, 1}},
        PrimitiveCase{"Float", [](DataBuffer& b) { b.WriteFloat(1.0f); }, {0, 0, 0x80, 0x3F}},
        PrimitiveCase{
            "Double", [](DataBuffer& b) { b.WriteDouble(-2.0); }, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
        PrimitiveCase{"String",
                      [](DataBuffer& b) { b.WriteString(SString("abc")); },
                      {3, 0, 0, 0, 'a', 'b', 'c'}},
        PrimitiveCase{"EmptyString", [](DataBuffer& b) { b.WriteString(SString()); }, {0, 0, 0, 0}},
        PrimitiveCase{"Pair",
                      [](DataBuffer& b) {
                          // A pair has a fixed size and therefore no length in front: two 4-byte
                          // numbers, 8 bytes in all.
                          b.WritePair({1, -1});
                      },
                      {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        PrimitiveCase{"IntVector",
                      [](DataBuffer& b) {
                          // The leading word counts elements, not bytes: 2 for 8 bytes of values.
                          b.WriteIntVector({5, 256});
                      },
                      {2, 0, 0, 0, 5, 0, 0, 0, 0, 1, 0, 0}},
        PrimitiveCase{"NestedBuffer",
                      [](DataBuffer& b) {
                          // Here the leading word counts bytes, 2 for one short, and the inner
                          // data follows without the inner buffer's own first 4 bytes.
                          DataBuffer inner;
                          inner.WriteShort(0x0201);
                          b.WriteBuffer(inner);
                      },
                      {2, 0, 0, 0, 1, 2}},
        PrimitiveCase{"Block",
                      [](DataBuffer& b) {
                          // BeginBlock reserves the length word and EndBlock fills it in, so the
                          // two must be paired. The length does not include the word itself.
                          b.BeginBlock();
                          b.WriteInt(7);
                          b.EndBlock();
                      },
                      {4, 0, 0, 0, 7, 0, 0, 0}},
        PrimitiveCase{"NestedBlocks",
                      [](DataBuffer& b) {
                          // The outer length covers the inner block with its head: 1 + 4 + 1 = 6.
                          // The inner block must be closed before the outer one.
                          b.BeginBlock();
                          b.WriteByte(1);
                          b.BeginBlock();
                          b.WriteByte(2);
                          b.EndBlock();
                          b.EndBlock();
                      },
                      {6, 0, 0, 0, 1, 1, 0, 0, 0, 2}}),
    [](const testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

TEST(DataBuffer, PrimitivesReadBack) {
    DataBuffer buffer;
    buffer.WriteByte(200);
    buffer.WriteShort(-300);
    buffer.WriteInt(-5);
    buffer.WriteInt64(-1234567890123LL);
    buffer.WriteFloat(2.5f);
    buffer.WriteDouble(-0.125);
    buffer.WritePair({9, 10});
    buffer.WriteIntVector({1, -2, 3});
    buffer.WriteInt(0x80000001);
    // The layout carries no type marks, so the reads below must follow the order of the writes
    // exactly.
    buffer.Rewind();
    EXPECT_EQ(buffer.ReadByte(), 200);
    EXPECT_EQ(buffer.ReadShort(), -300);
    EXPECT_EQ(buffer.ReadInt(), -5);
    EXPECT_EQ(buffer.ReadInt64(), -1234567890123LL);
    EXPECT_EQ(buffer.ReadFloat(), 2.5f);
    EXPECT_EQ(buffer.ReadDouble(), -0.125);
    DataPair pair;
    EXPECT_TRUE(buffer.ReadPair(pair));
    EXPECT_EQ(pair, DataPair(9, 10));
    std::vector<std::int32_t> values;
    EXPECT_TRUE(buffer.ReadIntVector(values));
    EXPECT_EQ(values, (std::vector<std::int32_t>{1, -2, 3}));
    std::uint32_t u = 0;
    EXPECT_TRUE(buffer.ReadUInt(u));
    EXPECT_EQ(u, 0x80000001u);
    EXPECT_EQ(buffer.Available(), 0);
    // A failed read also overwrites its target, so the old value cannot be mistaken for data.
    EXPECT_FALSE(buffer.ReadUInt(u));
    EXPECT_EQ(u, 0u);
    EXPECT_FALSE(buffer.ReadPair(pair));
}

TEST(DataBuffer, BytesConstructorStandsAtTheEnd) {
    const std::uint8_t bytes[3] = {1, 2, 3};
    DataBuffer buffer(bytes, 3);
    EXPECT_EQ(buffer.GetPosition(), 7);
    EXPECT_EQ(buffer.Available(), 0);
    buffer.Rewind();
    EXPECT_EQ(buffer.ReadByte(), 1);
    // A negative length counts as 0 and the source bytes are not read.
    EXPECT_EQ(DataBuffer(bytes, -5).GetDataLength(), 0);
}

TEST(DataBuffer, ShortReadZeroFillsAndConsumesTheRest) {
    DataBuffer buffer = ReaderOf({1, 2, 3});
    std::uint8_t target[4] = {9, 9, 9, 9};
    // Three bytes cannot fill four. The target is zeroed instead of holding a partial value, and
    // the position moves to the end, 4 + 3 = 7, so later reads fail as well.
    EXPECT_EQ(buffer.Read(target, 4), 0);
    EXPECT_EQ(Bytes(target, target + 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(buffer.GetPosition(), 7);
}

TEST(DataBuffer, EmptyBlockIsSkippedWhole) {
    DataBuffer buffer = ReaderOf({4, 0, 0, 0, 7, 0, 0, 0});
    // Entering returns the block's length, leaving returns how many bytes in it were not read.
    // Head and content together are 8 bytes, so the reader ends at 12.
    EXPECT_EQ(buffer.EnterBlock(), 4);
    EXPECT_EQ(buffer.LeaveBlock(), 4);
    EXPECT_EQ(buffer.GetPosition(), 12);
    EXPECT_EQ(buffer.GetDepth(), 0);
}

TEST(DataBuffer, ReadsInsideABlockStopAtItsEnd) {
    DataBuffer buffer = ReaderOf({2, 0, 0, 0, 5, 6, 9, 9, 9, 9});
    EXPECT_EQ(buffer.EnterBlock(), 2);
    // The block ends at 4 + 4 + 2 = 10. An int needs more than the 2 bytes inside, so it reads as
    // 0 and uses them up instead of borrowing from the bytes behind the block.
    EXPECT_EQ(buffer.ReadInt(), 0);
    EXPECT_EQ(buffer.GetPosition(), 10);
    EXPECT_EQ(buffer.LeaveBlock(), 0);
    EXPECT_EQ(buffer.ReadInt(), 0x09090909);
}

TEST(DataBuffer, UnknownTrailingFieldsAreSkippedByLeaveBlock) {
    DataBuffer writer;
    writer.BeginBlock();
    writer.WriteInt(1);
    writer.WriteString(SString("newer field"));
    writer.EndBlock();
    writer.WriteInt(42);
    writer.Rewind();
    writer.EnterBlock();
    EXPECT_EQ(writer.ReadInt(), 1);
    // The unread string takes 4 bytes of length and 11 characters, 15 in all. This lets a reader
    // that knows only the first field find the data after the block.
    EXPECT_EQ(writer.LeaveBlock(), 15);
    EXPECT_EQ(writer.ReadInt(), 42);
}

TEST(DataBuffer, TruncatedBlockHeadMakesAnInvalidLevel) {
    DataBuffer buffer = ReaderOf({1, 2, 3});
    // Three bytes are too few for a head, yet a level is still opened, so the caller's LeaveBlock
    // stays paired and reads in between give 0.
    EXPECT_EQ(buffer.EnterBlock(), 0);
    EXPECT_EQ(buffer.GetPosition(), 7);
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.LeaveBlock(), 0);
}

TEST(DataBuffer, NegativeBlockLengthNeverMovesTheReaderBack) {
    // The length word is -16. It is treated as an empty block, so leaving stops at 8, just behind
    // the head; taken literally it would send the reader backwards and could make it loop.
    DataBuffer buffer = ReaderOf({0xF0, 0xFF, 0xFF, 0xFF, 1, 2});
    EXPECT_EQ(buffer.EnterBlock(), 0);
    EXPECT_EQ(buffer.ReadByte(), 0);
    buffer.LeaveBlock();
    EXPECT_EQ(buffer.GetPosition(), 8);
}

TEST(DataBuffer, BlockLongerThanTheDataEndsAtTheData) {
    DataBuffer buffer = ReaderOf({100, 0, 0, 0, 1, 2});
    // The returned length is the one stored, not the one available. A caller must not size
    // anything by it; Available gives the 2 bytes that exist.
    EXPECT_EQ(buffer.EnterBlock(), 100);
    EXPECT_EQ(buffer.Available(), 2);
    buffer.LeaveBlock();
    EXPECT_EQ(buffer.GetPosition(), 10);
}

TEST(DataBuffer, ReadStringHonoursTheMaximum) {
    DataBuffer buffer;
    buffer.WriteString(SString(std::string(51, 'x').c_str()));
    buffer.Rewind();
    SString text("keep");
    // A length above the limit is refused before the text is touched. The position stays at 8,
    // behind the length word, so the 51 characters are still unread.
    EXPECT_FALSE(buffer.ReadString(text, 50));
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(buffer.GetPosition(), 8);
}

TEST(DataBuffer, ReadStringCutShortEmptiesTheText) {
    DataBuffer buffer = ReaderOf({5, 0, 0, 0, 'a', 'b'});
    SString text("old");
    // This length is within the limit but the characters run out: the text is emptied and the rest
    // consumed, unlike a refused length, which keeps the old text.
    EXPECT_FALSE(buffer.ReadString(text, 100));
    EXPECT_EQ(text, "");
    EXPECT_EQ(buffer.Available(), 0);
}

TEST(DataBuffer, ReadStringWithoutALengthWordFails) {
    DataBuffer buffer = ReaderOf({1, 0});
    SString text("old");
    EXPECT_FALSE(buffer.ReadString(text, 100));
    EXPECT_EQ(text, "");
    DataBuffer empty = ReaderOf({0, 0, 0, 0});
    // A stored length of 0 is a valid empty string, so success and an empty result must be told
    // apart by the return value.
    EXPECT_TRUE(empty.ReadString(text, 100));
}

TEST(DataBuffer, ReadStringKeepsZeroBytes) {
    DataBuffer buffer = ReaderOf({3, 0, 0, 0, 'a', 0, 'b'});
    SString text;
    ASSERT_TRUE(buffer.ReadString(text, 10));
    // The length comes from the stored word and not from a search for a zero byte, so the 'b'
    // behind the zero survives.
    ASSERT_EQ(text.Len(), 3u);
    EXPECT_EQ(text[2u], 'b');
}

TEST(DataBuffer, ReadStringRejectsNegativeLength) {
    DataBuffer buffer = ReaderOf({0xFF, 0xFF, 0xFF, 0xFF, 'a'});
    SString text("x");
    // -1 lies below the limit of 100, so a test against the maximum alone would let it through.
    EXPECT_FALSE(buffer.ReadString(text, 100));
    EXPECT_EQ(text, "x");
}

TEST(DataBuffer, ReadBufferChecksItsLength) {
    DataBuffer buffer = ReaderOf({2, 0, 0, 0, 7, 8, 9, 0, 0, 0, 1});
    DataBuffer nested;
    ASSERT_TRUE(buffer.ReadBuffer(nested));
    EXPECT_EQ(DataOf(nested), (Bytes{7, 8}));
    // The nested buffer, too, stands at its end, 4 + 2 = 6, and needs a Rewind before reading.
    EXPECT_EQ(nested.GetPosition(), 6);
    // The next length is 9 with a single byte left, so the read fails. A length of 0 also counts
    // as a failure here.
    EXPECT_FALSE(buffer.ReadBuffer(nested));
    DataBuffer zero = ReaderOf({0, 0, 0, 0});
    EXPECT_FALSE(zero.ReadBuffer(nested));
}

TEST(DataBuffer, ReadBufferIntoItself) {
    DataBuffer buffer = ReaderOf({1, 0, 0, 0, 5});
    // Source and target are the same object, so the bytes must be taken out before the old content
    // is replaced.
    ASSERT_TRUE(buffer.ReadBuffer(buffer));
    EXPECT_EQ(DataOf(buffer), (Bytes{5}));
}

TEST(DataBuffer, IntVectorCountBeyondTheDataFails) {
    DataBuffer buffer = ReaderOf({0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0});
    std::vector<std::int32_t> values{1, 2};
    // The count is 0x7FFFFFFF; times 4 it would overflow 32 bits and could look small. The vector
    // is emptied on failure, so the old values do not remain.
    EXPECT_FALSE(buffer.ReadIntVector(values));
    EXPECT_TRUE(values.empty());
    DataBuffer negative = ReaderOf({0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_FALSE(negative.ReadIntVector(values));
}

TEST(DataBuffer, PositionOutsideTheDataReadsNothing) {
    DataBuffer buffer = ReaderOf({1, 2, 3, 4});
    // The data covers positions 4 to 7. The values lie in front of it, just behind it and far off
    // in both directions; setting them is allowed, only reading yields nothing.
    for (std::int32_t position : {-1000, 0, 3, 9, 1 << 30}) {
        buffer.SetPosition(position);
        EXPECT_EQ(buffer.Available(), 0) << position;
        EXPECT_EQ(buffer.ReadInt(), 0) << position;
    }
}

TEST(DataBuffer, WriteBelowTheFirstDataByteIsRefused) {
    DataBuffer buffer;
    buffer.WriteInt(5);
    buffer.SetPosition(0);
    // Bytes 0 to 3 do not belong to the data, so the write returns 0 and changes nothing.
    EXPECT_EQ(buffer.WriteInt(9), 0);
    EXPECT_EQ(DataOf(buffer), (Bytes{5, 0, 0, 0}));
}

TEST(DataBuffer, WritePastTheEndFillsTheGapWithZeros) {
    DataBuffer buffer;
    buffer.WriteByte(1);
    // Position 7 is data offset 3, so offsets 1 and 2 are filled with zeros and no leftover memory
    // gets into the data.
    buffer.SetPosition(7);
    buffer.WriteByte(2);
    EXPECT_EQ(DataOf(buffer), (Bytes{1, 0, 0, 2}));
}

TEST(DataBuffer, HugeWritesAndReadsAreRefused) {
    DataBuffer buffer;
    std::uint8_t byte = 0;
    // The source is a single byte, so the size must be refused before any memory is touched.
    EXPECT_EQ(buffer.Write(&byte, DataBuffer::kMaxTransfer + 1), 0);
    EXPECT_EQ(buffer.Read(&byte, DataBuffer::kMaxTransfer + 1), 0);
    EXPECT_EQ(buffer.GetDataLength(), 0);
    // A small write is refused as well when its position is too far out, since filling the gap
    // would need the huge block.
    buffer.SetPosition(DataBuffer::kMaxTransfer + 2);
    EXPECT_EQ(buffer.WriteInt(1), 0);
}

TEST(DataBuffer, SkipIsBoundedBothWays) {
    DataBuffer buffer = ReaderOf({1, 2, 3, 4});
    // Skip returns the new position, held between 4 and the end at 4 + 4 = 8.
    EXPECT_EQ(buffer.Skip(10), 8);
    EXPECT_EQ(buffer.Skip(-2), 6);
    EXPECT_EQ(buffer.Skip(-10), 4);
}

TEST(DataBuffer, CopiesShareUntilOneWrites) {
    DataBuffer first;
    first.WriteInt(1);
    DataBuffer copy(first);
    // Equal pointers show that the copy shares the block. The first write gives the writer a block
    // of its own, so a pointer from GetData must not be kept across a write.
    EXPECT_EQ(copy.GetData(), first.GetData());
    copy.WriteInt(2);
    EXPECT_NE(copy.GetData(), first.GetData());
    EXPECT_EQ(DataOf(first), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(DataOf(copy), (Bytes{1, 0, 0, 0, 2, 0, 0, 0}));
}

TEST(DataBuffer, GrowingASharedBlockLeavesTheOtherSharerIntact) {
    DataBuffer first(8);
    first.WriteInt(1);
    DataBuffer copy;
    copy = first;
    // The shared block is full with 4 + 4 bytes, so this write has to separate and grow at once;
    // the old block still belongs to the first buffer.
    copy.WriteInt64(2);
    EXPECT_EQ(DataOf(first), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(copy.GetDataLength(), 12);
    const DataBuffer& alias = copy;
    // Through the alias this is a self-assignment, which must not let go of the block before
    // taking it again.
    copy = alias;
    EXPECT_EQ(copy.GetDataLength(), 12);
}

TEST(DataBuffer, CopiesWrittenOnTwoThreadsStayApart) {
    DataBuffer original;
    original.WriteInt(-1);
    // Both copies start on the same block, and each thread's first write separates its copy. The
    // sharing must therefore be tracked in a way that two threads can change at once.
    DataBuffer first(original);
    DataBuffer second(original);
    auto fill = [](DataBuffer& buffer, std::int32_t value) {
        for (int i = 0; i < 20000; ++i)
            buffer.WriteInt(value);
    };
    // std::thread copies its arguments, so std::ref is needed for the lambda to fill these very
    // buffers. Both joins must come before the main thread reads them.
    std::thread a(fill, std::ref(first), 1);
    std::thread b(fill, std::ref(second), 2);
    a.join();
    b.join();
    EXPECT_EQ(original.GetDataLength(), 4);
    first.Rewind();
    second.Rewind();
    EXPECT_EQ(first.ReadInt(), -1);
    EXPECT_EQ(second.ReadInt(), -1);
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(first.ReadInt(), 1);
        ASSERT_EQ(second.ReadInt(), 2);
    }
}

TEST(DataBuffer, ClearEmptiesOnlyTheOwnCopy) {
    DataBuffer first;
    first.WriteInt(1);
    DataBuffer copy(first);
    // Clearing a shared buffer separates it first; resetting the block in place would empty the
    // original too.
    copy.Clear();
    EXPECT_EQ(copy.GetDataLength(), 0);
    EXPECT_EQ(copy.GetPosition(), 4);
    EXPECT_EQ(first.GetDataLength(), 4);
}

TEST(DataBuffer, ReleasedBufferIsInertAndCanBeWrittenAgain) {
    DataBuffer buffer;
    buffer.WriteInt(1);
    buffer.Release();
    EXPECT_FALSE(buffer.HasBlock());
    EXPECT_EQ(buffer.Available(), 0);
    EXPECT_EQ(buffer.ReadInt(), 0);
    buffer.Rewind();
    // The write after Release allocates a new block of 200 bytes, so a released buffer need not be
    // replaced by a new object.
    EXPECT_NE(buffer.WriteInt(3), 0);
    EXPECT_EQ(buffer.GetCapacity(), 200);
}

TEST(DataBuffer, WriteBufferOfItself) {
    DataBuffer buffer;
    buffer.WriteByte(9);
    // The length 1 must be taken before the length word is appended, otherwise the buffer would
    // also copy what it has just written.
    buffer.WriteBuffer(buffer);
    EXPECT_EQ(DataOf(buffer), (Bytes{9, 1, 0, 0, 0, 9}));
}

// Upper-case hexadecimal digits of a byte, for case names.
std::string HexByte(unsigned byte) {
    const char* digits = "0123456789ABCDEF";
    return {digits[(byte >> 4) & 0xF], digits[byte & 0xF]};
}

// "Bytes" and the bytes in hexadecimal ("Bytes616263"), or "NoBytes", for case names.
std::string BytesName(const Bytes& bytes) {
    // Test names allow only letters, digits and underscores, so the bytes are spelled as digits
    // and the empty case gets a word of its own.
    std::string name = bytes.empty() ? "NoBytes" : "Bytes";
    for (std::uint8_t byte : bytes)
        name += HexByte(byte);
    return name;
}

struct TextFormCase {
    Bytes bytes;
    const char* text;
};

class DataBufferSixBit : public testing::TestWithParam<TextFormCase> {};

// Three bytes become four characters, 6 bits each from the highest down, plus 63. For 'a', 'b',
// 'c' the groups are 24, 22, 9 and 35, giving 87, 85, 72 and 98, which is "WUHb". A single byte
// 0x01 gives the groups 0 and 16, the second filled up with zero bits, hence "?O".
TEST_P(DataBufferSixBit, ToTextAndBack) {
    const DataBuffer buffer = ReaderOf(GetParam().bytes);
    EXPECT_STREQ(buffer.ToText().GetStr(), GetParam().text);
    DataBuffer decoded(SString(GetParam().text), true);
    EXPECT_EQ(DataOf(decoded), GetParam().bytes);
    EXPECT_EQ(decoded.GetPosition(), 4 + static_cast<std::int32_t>(GetParam().bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(Texts, DataBufferSixBit,
                         testing::Values(TextFormCase{{0, 0, 0}, "????"},
                                         TextFormCase{{'a', 'b', 'c'}, "WUHb"},
                                         TextFormCase{{0xFF, 0xFF, 0xFF}, "~~~~"},
                                         TextFormCase{{0x01}, "?O"}, TextFormCase{{}, ""}),
                         [](const auto& info) { return BytesName(info.param.bytes); });

TEST(DataBuffer, SixBitTextOutsideTheAlphabetIsRefused) {
    // The alphabet runs from '?' to '~', so '>' lies just below it. The backslash keeps the two
    // question marks and '>' from being read as a trigraph.
    DataBuffer buffer(SString("?\?> "), true);
    EXPECT_FALSE(buffer.HasBlock());
    EXPECT_EQ(buffer.ReadInt(), 0);
}

TEST(DataBuffer, SixBitTextBeyondTheWorkAreaIsRefused) {
    // 19998 characters carry 4999 groups of 3 bytes and one more byte from the last two
    // characters: 14997 + 1 = 14998.
    const std::string fits(19998, '?'); // 14998 bytes
    EXPECT_EQ(DataBuffer(SString(fits.c_str()), true).GetDataLength(), 14998);
    const std::string tooLong(20000, '?'); // 15000 bytes
    EXPECT_FALSE(DataBuffer(SString(tooLong.c_str()), true).HasBlock());
}

struct HexCase {
    const char* text;
    bool accepted;
    Bytes bytes;
};

class DataBufferHexForm : public testing::TestWithParam<HexCase> {};

// The text is a length of ten decimal characters followed by two hexadecimal digits per byte.
// Acceptance and bytes are checked apart, since a text can be accepted and still give no data.
TEST_P(DataBufferHexForm, Decodes) {
    DataBuffer buffer(SString(GetParam().text), false);
    EXPECT_EQ(buffer.HasBlock(), GetParam().accepted);
    EXPECT_EQ(DataOf(buffer), GetParam().bytes);
}

// Characters beyond the stated length are ignored, a lone last digit counts as a full byte (f
// gives 0x0F) and zz reads as 0. A length of 3 with two bytes behind it is refused, but a length
// with nothing behind it gives an empty buffer.
INSTANTIATE_TEST_SUITE_P(Texts, DataBufferHexForm,
                         testing::Values(HexCase{"00000000020aff", true, {0x0A, 0xFF}},
                                         HexCase{"000000000200FFxx", true, {0x00, 0xFF}},
                                         HexCase{"0000000002", true, {}}, HexCase{"", true, {}},
                                         HexCase{"-000000002ab", true, {}},
                                         HexCase{"00000000030102f", true, {0x01, 0x02, 0x0F}},
                                         HexCase{"99999999990102", false, {}},
                                         HexCase{"00000000030102", false, {}},
                                         HexCase{"0000000001zz", true, {0x00}}),
                         [](const auto& info) {
                             const std::string text = info.param.text;
                             // The minus sign is not allowed in a test name, so it is replaced by
                             // a word.
                             return text.empty()     ? std::string("Empty")
                                    : text[0] == '-' ? "Minus" + text.substr(1)
                                                     : "Text" + text;
                         });

// The hex text form written is read back byte-exact, for the empty buffer too.
TEST(DataBuffer, HexTextAndBack) {
    const std::uint8_t bytes[] = {0x00, 0x0A, 0x7F, 0x80, 0xFF};
    DataBuffer buffer(bytes, 5);
    EXPECT_STREQ(buffer.ToHexText().GetStr(), "0000000005000a7f80ff");
    DataBuffer back(buffer.ToHexText(), false);
    EXPECT_EQ(DataOf(back), Bytes(std::begin(bytes), std::end(bytes)));
    EXPECT_STREQ(DataBuffer(nullptr, 0).ToHexText().GetStr(), "0000000000");
}

TEST(Reservoir, FreedBlockIsHandedOutAgain) {
    Reservoir::Create(1, 2000);
    std::uint8_t* block = AllocReservoirBlock(100);
    // The freed block is kept in the pool under its size, and the next request for 100 bytes gets
    // the very same pointer. The first allocation does not count as a reuse.
    FreeReservoirBlock(block);
    EXPECT_EQ(Reservoir::Get()->GetFreeCount(100), 1);
    EXPECT_EQ(AllocReservoirBlock(100), block);
    EXPECT_EQ(Reservoir::Get()->GetReuseCount(), 1);
    FreeReservoirBlock(block);
    Reservoir::Destroy();
    EXPECT_EQ(Reservoir::Get(), nullptr);
}

TEST(Reservoir, OutsizedBlocksGoToTheHeap) {
    Reservoir pool(4, 64);
    std::uint8_t* large = pool.Alloc(100);
    std::uint8_t* odd = pool.Alloc(10);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(odd, nullptr);
    // The 100-byte block exceeds the limit of 64 and is not kept when freed, so the count for its
    // size stays 0. Callers free through the pool in either case and need not know where a block
    // came from.
    pool.Free(large);
    pool.Free(odd);
    EXPECT_EQ(pool.GetFreeCount(100), 0);
    EXPECT_EQ(pool.Alloc(0), nullptr);
    std::uint8_t* served = pool.Alloc(8);
    pool.Free(served);
    EXPECT_EQ(pool.GetFreeCount(8), 1);
    // Drops the blocks kept for reuse; the 8-byte block has been freed before, so nobody still
    // holds it.
    pool.FreeAll();
    EXPECT_EQ(pool.GetFreeCount(8), 0);
}

TEST(Reservoir, BuffersWorkWithThePool) {
    Reservoir::Create(1, 2000);
    {
        // The inner scope ends both buffers before Destroy, so their blocks go back while the pool
        // still exists. The 4000 bytes written outgrow the 2000 given to Create, so growth crosses
        // from pooled to larger blocks.
        DataBuffer buffer(16);
        for (int i = 0; i < 1000; ++i)
            buffer.WriteInt(i);
        DataBuffer copy(buffer);
        copy.Rewind();
        EXPECT_EQ(copy.ReadInt(), 0);
    }
    Reservoir::Destroy();
}

} // namespace
