// The media list: header, entry placement, the free list with splitting and merging.
#include "app/db/members/filerzm.h"

#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (std::uint32_t(bytes[at + 3]) << 24);
}

SString Text(std::size_t length) {
    return SString(std::string(length, 'x').c_str());
}

} // namespace

TEST(FileRzm, NewFileHeaderIsByteExact) {
    ScratchDir dir;
    {
        FileRzm file(dir.SPath("db.rzh"), true);
        EXPECT_EQ(file.GetState(), EC_OK);
    }
    std::vector<std::uint8_t> expected(32, 0);
    expected[0] = 1;
    expected[5] = 0x04; // block size 1024
    std::fill(expected.begin() + 12, expected.begin() + 16, 0xFF);
    EXPECT_EQ(ReadAll(dir.Path("db.rzm")), expected);
}

namespace {

// A header of the media list: version 1, then the block size, block count and free head.
std::vector<std::uint8_t> MediaHeader(std::int32_t blockSize, std::int32_t blockCount,
                                      std::int32_t freeHead) {
    std::vector<std::uint8_t> bytes(32, 0);
    const std::int32_t fields[] = {1, blockSize, blockCount, freeHead};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<std::uint8_t>(std::uint32_t(fields[i]) >> (8 * b));
    return bytes;
}

} // namespace

// A new list (no blocks) opens again; a header whose blocks would end beyond the largest file
// position, whose block holds no more than a run head or more than 1 MiB, or whose free head
// lies outside the blocks is damage and refused. Both sides of each limit.
TEST(FileRzm, HeadersAreCheckedAtTheirLimits) {
    ScratchDir dir;
    { FileRzm created(dir.SPath("db.rzh"), true); }
    {
        FileRzm reopened(dir.SPath("db.rzh"), false);
        EXPECT_EQ(reopened.GetState(), EC_OK);
    }
    const struct {
        const char* name;
        std::int32_t blockSize, blockCount, freeHead;
        std::int32_t state;
    } cases[] = {
        // 32 + 2097151 x 1024 = 0x7FFFFC20 is the last end inside; one block more is not.
        {"LastBlockInside", 1024, 2097151, -1, EC_OK},
        {"OneBlockBeyond", 1024, 2097152, -1, EC_READ_FAILED},
        {"BlockOfARunHead", 8, 1, -1, EC_READ_FAILED},
        {"BlockOneByteMore", 9, 1, -1, EC_OK},
        {"LargestBlock", 1 << 20, 1, -1, EC_OK},
        {"BlockTooLarge", (1 << 20) + 1, 1, -1, EC_READ_FAILED},
        {"NegativeCount", 1024, -1, -1, EC_READ_FAILED},
        {"FreeHeadZero", 1024, 4, 0, EC_READ_FAILED},
        {"FreeHeadLastBlock", 1024, 4, 4, EC_OK},
        {"FreeHeadBeyond", 1024, 4, 5, EC_READ_FAILED},
        {"FreeHeadBelowNone", 1024, 4, -2, EC_READ_FAILED},
    };
    for (const auto& c : cases) {
        WriteAll(dir.Path("db.rzm"), MediaHeader(c.blockSize, c.blockCount, c.freeHead));
        FileRzm file(dir.SPath("db.rzh"), false);
        EXPECT_EQ(file.GetState(), c.state) << c.name;
    }
}

TEST(FileRzm, FileListEntryLayout) {
    ScratchDir dir;
    std::int32_t position = 0;
    {
        FileRzm file(dir.SPath("db.rzh"), true);
        ASSERT_EQ(
            file.StoreFileList(position, {DirEntry(SString("a.jpg")), DirEntry(SString("b.wav"))}),
            EC_OK);
        EXPECT_EQ(position, 40);
        EXPECT_FALSE(file.IsPackedMedia(position));
    }
    const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rzm"));
    ASSERT_EQ(bytes.size(), 32u + 1024);
    EXPECT_EQ(Le32(bytes, 8), 1u);           // one block
    EXPECT_EQ(Le32(bytes, 32), 0xFFFFFFFFu); // allocated run: next -1
    EXPECT_EQ(Le32(bytes, 36), 1u);          // one block
    const std::string text(bytes.begin() + 40, bytes.begin() + 40 + 27);
    EXPECT_EQ(text, std::string("FilesUsed\n2\na.jpg\nb.wav\n\0\0\0", 27));
}

TEST(FileRzm, RunsAreSizedFreedAndReused) {
    ScratchDir dir;
    FileRzm file(dir.SPath("db.rzh"), true);
    std::int32_t first = 0;
    ASSERT_EQ(file.WriteEntry(first, Text(1016)), EC_OK);
    EXPECT_EQ(file.GetBlockCount(), 2); // (1016 + 8) / 1024 + 1
    file.FreeEntry(first);
    EXPECT_EQ(file.GetFreeHead(), 1);
    std::int32_t three = 0;
    ASSERT_EQ(file.WriteEntry(three, Text(2100)), EC_OK);
    EXPECT_EQ(three, 32 + 2 * 1024 + 8); // appended at block 3
    std::int32_t one = 0;
    ASSERT_EQ(file.WriteEntry(one, Text(10)), EC_OK);
    EXPECT_EQ(one, 40);               // reuses block 1
    EXPECT_EQ(file.GetFreeHead(), 2); // block 2 stays free
    file.FreeEntry(one);
    file.FreeEntry(one); // a second free changes nothing
    EXPECT_EQ(file.GetFreeHead(), 1);
    std::int32_t two = 0;
    ASSERT_EQ(file.WriteEntry(two, Text(1100)), EC_OK);
    EXPECT_EQ(two, 40); // blocks 1 and 2 were merged into one free run
    EXPECT_EQ(file.GetFreeHead(), -1);
}

TEST(FileRzm, NeighbouringRunsMergeInEitherOrder) {
    for (bool forward : {true, false}) {
        ScratchDir dir;
        FileRzm file(dir.SPath("db.rzh"), true);
        std::int32_t a = 0, b = 0, c = 0;
        file.WriteEntry(a, Text(10));
        file.WriteEntry(b, Text(10));
        file.WriteEntry(c, Text(10));
        file.FreeEntry(forward ? a : b);
        file.FreeEntry(forward ? b : a);
        std::int32_t both = 0;
        ASSERT_EQ(file.WriteEntry(both, Text(1500)), EC_OK);
        EXPECT_EQ(both, a) << forward;
        EXPECT_EQ(file.GetBlockCount(), 3);
    }
}

// Free runs that are not neighbours stay apart: a two-block entry after freeing the first and
// the third of three one-block entries goes to the end, never over the second, in either order
// of freeing.
TEST(FileRzm, RunsThatAreNoNeighboursAreNotMerged) {
    for (bool forward : {true, false}) {
        ScratchDir dir;
        FileRzm file(dir.SPath("db.rzh"), true);
        std::int32_t a = 0, b = 0, c = 0;
        ASSERT_EQ(file.WriteEntry(a, Text(10)), EC_OK);
        ASSERT_EQ(file.WriteEntry(b, Text(10)), EC_OK);
        ASSERT_EQ(file.WriteEntry(c, Text(10)), EC_OK);
        file.FreeEntry(forward ? a : c);
        file.FreeEntry(forward ? c : a);
        std::int32_t two = 0;
        ASSERT_EQ(file.WriteEntry(two, Text(1500)), EC_OK);
        EXPECT_EQ(two, 32 + 3 * 1024 + 8) << forward;
        EXPECT_EQ(file.GetBlockCount(), 5) << forward;
        std::int32_t one = 0;
        ASSERT_EQ(file.WriteEntry(one, Text(10)), EC_OK);
        EXPECT_EQ(one, a) << forward; // the first free run is still one block
    }
}

TEST(FileRzm, CopyEntryFromAnotherList) {
    ScratchDir dir;
    FileRzm source(dir.SPath("a.rzh"), true);
    FileRzm target(dir.SPath("b.rzh"), true);
    std::int32_t filler = 0, position = 0;
    target.WriteEntry(filler, Text(5));
    source.WriteEntry(position, SString("packed bytes"));
    ASSERT_EQ(target.CopyEntryFrom(source, position), EC_OK);
    EXPECT_EQ(position, 32 + 1024 + 8);
    EXPECT_TRUE(target.IsPackedMedia(position));
    std::int32_t bad = 12345;
    EXPECT_EQ(target.CopyEntryFrom(source, bad), EC_WRITE_FAILED);
}
