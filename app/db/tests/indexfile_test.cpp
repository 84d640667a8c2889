#include "app/db/members/filerzi.h"
#include "app/db/search/filerzgi.h"

#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

TEST(FileRzi, NewIndexIsTwoBigEndianWords) {
    ScratchDir dir;
    {
        FileRzi index(dir.SPath("games.rzf"), SString("rzi"), true);
        EXPECT_EQ(index.GetStatus(), EC_CREATED);
        EXPECT_EQ(index.GetLastEntry(), 1);
    }
    EXPECT_EQ(ReadAll(dir.Path("games.rzi")), (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 2}));
}

TEST(FileRzi, EntriesAreStoredPlusTheirIndex) {
    ScratchDir dir;
    FileRzi index(dir.SPath("g"), SString("rzi"), true);
    ASSERT_EQ(index.Set(5, 1000), 0);
    EXPECT_EQ(index.Get(5), 1000);
    index.Close();
    auto bytes = ReadAll(dir.Path("g.rzi"));
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 20, bytes.end()),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x03, 0xED})); // 1005
    EXPECT_EQ(index.Get(6), -1);
    index.Reset();
    EXPECT_EQ(ReadAll(dir.Path("g.rzi")), (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 2}));
}

TEST(FileRzi, AddToRangeWorksAcrossChunks) {
    ScratchDir dir;
    FileRzi index(dir.SPath("g"), SString("rzi"), true);
    for (std::int32_t i = 0; i <= 8004; ++i)
        ASSERT_EQ(index.Set(i, i * 3), 0);
    ASSERT_EQ(index.AddToRange(3, 8003, 10), 0); // 8000 entries, then a chunk of one
    EXPECT_EQ(index.Get(2), 6);
    EXPECT_EQ(index.Get(3), 19);
    EXPECT_EQ(index.Get(8002), 8002 * 3 + 10);
    EXPECT_EQ(index.Get(8003), 8003 * 3 + 10);
    EXPECT_EQ(index.Get(8004), 8004 * 3);
    EXPECT_EQ(index.AddToRange(8000, 9000, 1), EC_BLOCK_IO); // beyond the file
}

TEST(FileRzi, AppendRangeRebasesOffsets) {
    ScratchDir dir;
    FileRzi target(dir.SPath("t"), SString("rzi"), true);
    FileRzi source(dir.SPath("s"), SString("rzi"), true);
    // Target: games 1, 2 at 1 and 101; entry 3 = end of data 251; last entry 3.
    target.Set(1, 1);
    target.Set(2, 101);
    target.Set(3, 251);
    target.Set(0, 3);
    for (std::int32_t i = 1; i <= 2000; ++i)
        source.Set(i, 5000 + i * 10);
    source.Set(0, 2000);
    ASSERT_EQ(target.AppendRange(source, 10, 1500), 0);
    EXPECT_EQ(target.Get(0), 1500 + 3 - 10);
    EXPECT_EQ(target.Get(3), 251); // the old end mark becomes the first copied start
    EXPECT_EQ(target.Get(4), 251 + 10);
    EXPECT_EQ(target.Get(3 + 1490), 251 + 14900);
    EXPECT_EQ(target.AppendRange(source, 1900, 2500), -1); // source too short
}

TEST(FileRzi, TruncatedFileReportsReadFailure) {
    ScratchDir dir;
    WriteAll(dir.Path("bad.rzi"), {0, 0});
    FileRzi index(dir.SPath("bad"), SString("rzi"), false);
    EXPECT_EQ(index.GetStatus(), EC_READ_FAILED);
    EXPECT_EQ(index.Get(1), -1);
}

// The first word counts the entries: 0 is a count (an index without entries), a word read as a
// negative count is a damaged file.
TEST(FileRzi, AStoredCountOfNoEntriesOpensAndANegativeOneIsRefused) {
    ScratchDir dir;
    WriteAll(dir.Path("none.rzi"), {0, 0, 0, 0});
    FileRzi none(dir.SPath("none"), SString("rzi"), false);
    EXPECT_EQ(none.GetStatus(), EC_OK);
    EXPECT_EQ(none.GetLastEntry(), 0);
    WriteAll(dir.Path("negative.rzi"), {0x80, 0, 0, 0});
    FileRzi negative(dir.SPath("negative"), SString("rzi"), false);
    EXPECT_EQ(negative.GetStatus(), EC_READ_FAILED);
    EXPECT_EQ(negative.GetLastEntry(), 0);
}

// A range starts at entry 0 at the earliest, and a range to copy holds one entry at least: a
// range before the index or one that ends before it starts is refused and changes nothing; a
// range of a chunk and one entry more is copied whole.
TEST(FileRzi, RangesOnBothSidesOfTheirLimits) {
    ScratchDir dir;
    FileRzi index(dir.SPath("g"), SString("rzi"), true);
    for (std::int32_t i = 1; i <= 4; ++i)
        ASSERT_EQ(index.Set(i, i * 10), 0);
    ASSERT_EQ(index.Set(0, 4), 0);
    EXPECT_EQ(index.AddToRange(-1, 2, 5), EC_BLOCK_IO);
    EXPECT_EQ(index.Get(1), 10);
    ASSERT_EQ(index.AddToRange(0, 1, 5), 0);
    EXPECT_EQ(index.Get(0), 9);
    EXPECT_EQ(index.Get(1), 15);
    EXPECT_EQ(index.Get(2), 20);
    ASSERT_EQ(index.Set(0, 4), 0);

    FileRzi source(dir.SPath("s"), SString("rzi"), true);
    for (std::int32_t i = 1; i <= 1100; ++i)
        ASSERT_EQ(source.Set(i, 100 + i), 0);
    ASSERT_EQ(source.Set(0, 1100), 0);
    EXPECT_EQ(index.AppendRange(source, 8, 7), -1);
    EXPECT_EQ(index.AppendRange(source, -1, 7), -1);
    EXPECT_EQ(index.Get(0), 4);
    // One entry: the start copied lands on this index's end mark, which stays as it was.
    ASSERT_EQ(index.AppendRange(source, 7, 7), 0);
    EXPECT_EQ(index.Get(0), 4);
    EXPECT_EQ(index.Get(4), 40);
    ASSERT_EQ(index.AppendRange(source, 7, 8), 0);
    EXPECT_EQ(index.Get(0), 5);
    EXPECT_EQ(index.Get(5), 41);
    // A whole chunk of 1024 entries and one entry more: the last one is copied too.
    ASSERT_EQ(index.AppendRange(source, 8, 8 + 1024), 0);
    EXPECT_EQ(index.Get(0), 5 + 1024);
    EXPECT_EQ(index.Get(5 + 1024), 41 + 1024);
}

TEST(FileRzgi, LastGameReachesDiskAtClose) {
    ScratchDir dir;
    {
        FileRzgi table(dir.SPath("db"), SString("rzgi"), true);
        EXPECT_EQ(table.GetLastGame(), 0);
        for (std::int32_t n = 1; n <= 7; ++n)
            table.Set(n, std::uint32_t(n * 100));
    }
    EXPECT_EQ(ReadAll(dir.Path("db.rzgi"))[0], 7);
    FileRzgi table(dir.SPath("db"), SString("rzgi"), false);
    EXPECT_EQ(table.GetLastGame(), 7);
    std::uint32_t value = 0;
    EXPECT_EQ(table.Get(8, value), 1); // above the highest game: no read
    ASSERT_EQ(table.Set(10, 0x01020304), 0);
    table.FileIO::Close();
    auto bytes = ReadAll(dir.Path("db.rzgi"));
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 40, bytes.end()),
              (std::vector<std::uint8_t>{4, 3, 2, 1}));
    table.Close();
    EXPECT_EQ(ReadAll(dir.Path("db.rzgi"))[0], 10);
    ASSERT_EQ(table.Get(10, value), 0);
    EXPECT_EQ(value, 0x01020304u);
    EXPECT_EQ(table.Truncate(12), 1);
    EXPECT_EQ(table.Truncate(4), 0);
    EXPECT_EQ(table.GetLastGame(), 4);
    EXPECT_EQ(ReadAll(dir.Path("db.rzgi"))[0], 4);
}

namespace {

// Word 0 of the table as stored.
std::uint32_t StoredHighestGame(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    return bytes.size() < 4
               ? 0xFFFFFFFFu
               : bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t(bytes[3]) << 24);
}

} // namespace

// Truncation lowers the highest game to a number below the stored one, 0 included; the
// stored number itself, one above it and negative numbers are refused and change nothing.
TEST(FileRzgi, TruncationTakesOnlyNumbersBelowTheStoredHighestGame) {
    ScratchDir dir;
    const std::string path = dir.Path("db.rzgi");
    FileRzgi table(dir.SPath("db"), SString("rzgi"), true);
    for (std::int32_t n = 1; n <= 5; ++n)
        ASSERT_EQ(table.Set(n, std::uint32_t(n * 100)), 0);
    table.Close();
    ASSERT_EQ(StoredHighestGame(path), 5u);
    for (std::int32_t refused : {6, 5, -1}) {
        EXPECT_EQ(table.Truncate(refused), 1) << refused;
        EXPECT_EQ(table.GetLastGame(), 5) << refused;
        EXPECT_EQ(StoredHighestGame(path), 5u) << refused;
    }
    EXPECT_EQ(table.Truncate(4), 0);
    EXPECT_EQ(table.GetLastGame(), 4);
    EXPECT_EQ(StoredHighestGame(path), 4u);
    EXPECT_EQ(table.Truncate(0), 0);
    EXPECT_EQ(table.GetLastGame(), 0);
    EXPECT_EQ(StoredHighestGame(path), 0u);
    EXPECT_EQ(table.Truncate(0), 1); // now the stored number itself
    std::uint32_t value = 0;
    EXPECT_EQ(table.Get(1, value), 1); // above the highest game now
}

// A table too short for its word 0 is refused with status 13; a word 0 that names games the
// file does not hold answers 1 for them.
TEST(FileRzgi, DamagedTablesAreRefused) {
    ScratchDir dir;
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{7, 0, 0}}) {
        WriteAll(dir.Path("short.rzgi"), bytes);
        FileRzgi table(dir.SPath("short"), SString("rzgi"), false);
        EXPECT_EQ(table.GetStatus(), EC_READ_FAILED) << bytes.size();
        EXPECT_EQ(table.GetLastGame(), 0) << bytes.size();
        std::uint32_t value = 0;
        EXPECT_EQ(table.Get(1, value), 1) << bytes.size();
    }
    // Word 0 says 3, but only game 1 is stored.
    WriteAll(dir.Path("cut.rzgi"), {3, 0, 0, 0, 0x10, 0x20, 0x30, 0x40});
    FileRzgi table(dir.SPath("cut"), SString("rzgi"), false);
    EXPECT_EQ(table.GetStatus(), EC_OK);
    EXPECT_EQ(table.GetLastGame(), 3);
    std::uint32_t value = 0;
    ASSERT_EQ(table.Get(1, value), 0);
    EXPECT_EQ(value, 0x40302010u);
    EXPECT_EQ(table.Get(2, value), 1);
    EXPECT_EQ(table.Get(3, value), 1);
}
