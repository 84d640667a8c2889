// The header file: creation, appends, record lengths other than 46, refused and failed calls.
#include "app/db/members/filerzh.h"

#include "app/chess/gameheader.h"
#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

namespace {

// A new header file: kind 0, header length 44, record length 46, format 256, count 1 (3- and
// 8-byte forms), everything else 0.
const std::vector<std::uint8_t> kNewFile = {
    0x00, 0x00, 0x2C, 0x00, 0x2E, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

GameHeader SampleGame() {
    GameHeader header;
    header.record.InitGame();
    header.record.gamePosition = 26;
    header.record.whitePlayer = 0x010203;
    header.record.resultByte = 2;
    header.record.whiteElo = 2700;
    header.record.moveCount = 300;
    return header;
}

// The game record of SampleGame: kind 1, position 26, white player 0x010203, result 2,
// white Elo 2700 (0x0A8C), move count stored as 255.
const std::vector<std::uint8_t> kSampleRecord = {
    0x01, 0x00, 0x00, 0x00, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0A,
    0x8C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF};

} // namespace

TEST(FileRzh, CreatingWritesTheFileHeaderRecordOnly) {
    ScratchDir dir;
    FileRzh file(dir.SPath("db.rzh"), "rzh", true);
    EXPECT_EQ(file.GetState(), EC_OK);
    EXPECT_EQ(file.GetItemCount(), 0u);
    file.Close();
    EXPECT_EQ(ReadAll(dir.Path("db.rzh")), kNewFile);
}

TEST(FileRzh, AppendWritesAtTheEndAndRaisesTheCount) {
    ScratchDir dir;
    {
        FileRzh file(dir.SPath("db.rzh"), "rzh", true);
        ASSERT_EQ(file.AppendRecord(SampleGame()), EC_OK);
        EXPECT_EQ(file.GetRecordCount(), 2u);
    }
    std::vector<std::uint8_t> expected = kNewFile;
    expected[9] = 2;
    expected[43] = 2;
    expected.insert(expected.end(), kSampleRecord.begin(), kSampleRecord.end());
    EXPECT_EQ(ReadAll(dir.Path("db.rzh")), expected);

    FileRzh reopened(dir.SPath("db.rzh"), "rzh", false);
    GameHeader read;
    ASSERT_EQ(reopened.ReadRecord(1, read), EC_OK);
    EXPECT_EQ(read.record.whitePlayer, 0x010203);
    EXPECT_EQ(read.record.moveCount, 255);
    EXPECT_EQ(reopened.ReadRecord(2, read), EC_READ_FAILED);
}

TEST(FileRzh, LongerRecordLengthsAreKept) {
    ScratchDir dir;
    std::vector<std::uint8_t> bytes = kNewFile;
    bytes[4] = 64;
    bytes.resize(64, 0);
    WriteAll(dir.Path("db.rzh"), bytes);
    {
        FileRzh file(dir.SPath("db.rzh"), "rzh", false);
        ASSERT_EQ(file.GetState(), EC_OK);
        EXPECT_EQ(file.GetRecordLength(), 64);
        ASSERT_EQ(file.AppendRecord(SampleGame()), EC_OK);
    }
    const std::vector<std::uint8_t> after = ReadAll(dir.Path("db.rzh"));
    ASSERT_EQ(after.size(), 128u);
    EXPECT_TRUE(std::equal(kSampleRecord.begin(), kSampleRecord.end(), after.begin() + 64));
    EXPECT_TRUE(
        std::all_of(after.begin() + 110, after.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(FileRzh, RefusedAndDamagedCases) {
    ScratchDir dir;
    FileRzh missing(dir.SPath("none.rzh"), "rzh", false);
    EXPECT_EQ(missing.GetState(), EC_BAD_PROLOG);

    FileRzh file(dir.SPath("db.rzh"), "rzh", true);
    EXPECT_EQ(file.WriteRecord(0, SampleGame()), EC_WRITE_FAILED);
    GameHeader none; // kind 5
    EXPECT_EQ(file.AppendRecord(none), EC_BAD_PROLOG);
    file.Close();
    EXPECT_EQ(ReadAll(dir.Path("db.rzh")), kNewFile);

    std::vector<std::uint8_t> tooLong = kNewFile;
    tooLong[4] = 200;
    WriteAll(dir.Path("long.rzh"), tooLong);
    EXPECT_EQ(FileRzh(dir.SPath("long.rzh"), "rzh", false).GetState(), EC_BAD_PROLOG);
    std::vector<std::uint8_t> notKind0 = kNewFile;
    notKind0[0] = 1;
    WriteAll(dir.Path("kind.rzh"), notKind0);
    EXPECT_EQ(FileRzh(dir.SPath("kind.rzh"), "rzh", false).GetState(), EC_BAD_PROLOG);
    WriteAll(dir.Path("short.rzh"), {0, 0, 44});
    EXPECT_EQ(FileRzh(dir.SPath("short.rzh"), "rzh", false).GetState(), EC_READ_FAILED);
}

TEST(FileRzh, AppendsStopAtTheEndOfTheOffsetRange) {
    ScratchDir dir;
    FileRzh file(dir.SPath("db.rzh"), "rzh", true);
    GameHeader fileHeader;
    fileHeader.record = file.GetFileHeader();
    // 46684427 records of 46 bytes end at 0x7FFFFFF2; one more would pass 2 GiB.
    fileHeader.record.SetRecordCount(46684427);
    ASSERT_EQ(file.WriteRecord(0, fileHeader), EC_OK);
    EXPECT_EQ(file.AppendRecord(SampleGame()), EC_WRITE_FAILED);
    EXPECT_EQ(file.GetRecordCount(), 46684427u);
    EXPECT_LT(file.GetSize64(), 100u);
}

// Records appended through the write cache are still in memory when a block read longer than
// the cache goes to the file, or when the block is taken from the read view: the block holds
// them all the same, and records appended after the view was made are seen too.
TEST(FileRzh, BlocksSeeUnwrittenRecords) {
    ScratchDir dir;
    FileRzh file(dir.SPath("db.rzh"), "rzh", true);
    constexpr std::uint32_t kRecords = 1100; // 50,600 bytes, more than the 46,000-byte cache
    file.SetWriteCaching(true);
    file.DeferRecordCount(true);
    const auto append = [&](std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t n = from; n <= to; ++n) {
            GameHeader game = SampleGame();
            game.record.whitePlayer = static_cast<std::int32_t>(n);
            ASSERT_EQ(file.AppendRecord(game), EC_OK) << n;
        }
    };
    const auto check = [](const std::uint8_t* block, std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t n = first; n < first + count; ++n) {
            const std::uint8_t* record = block + (n - first) * 46u;
            EXPECT_EQ(record[0], 1) << n;
            EXPECT_EQ((record[9] << 16) | (record[10] << 8) | record[11], static_cast<int>(n)) << n;
        }
    };
    append(1, kRecords);
    ASSERT_LT(ReadAll(dir.Path("db.rzh")).size(), (kRecords + 1) * 46u); // some still cached

    std::vector<std::uint8_t> block(kRecords * 46u);
    ASSERT_EQ(file.ReadStoredRecords(1, kRecords, block.data()), EC_OK);
    check(block.data(), 1, kRecords);
    const std::uint8_t* viewed = file.ViewStoredRecords(1, kRecords);
    ASSERT_NE(viewed, nullptr);
    check(viewed, 1, kRecords);

    append(kRecords + 1, kRecords + 10);
    EXPECT_EQ(file.ViewStoredRecords(kRecords + 1, 11), nullptr); // one beyond the file
    viewed = file.ViewStoredRecords(kRecords + 1, 10);
    ASSERT_NE(viewed, nullptr);
    check(viewed, kRecords + 1, 10);
    EXPECT_EQ(file.GetMode(), 2);
}

// The record length the file header names must hold a header record (46 bytes) and fit the
// buffers (128): both ends are taken, one byte beyond either is refused and the file is then
// neither read nor written; the item count is the record count without the file header.
TEST(FileRzh, RecordLengthsFromTheHeaderRecordToTheBufferAreTaken) {
    ScratchDir dir;
    const struct {
        std::uint8_t length;
        std::int32_t state;
    } cases[] = {{45, EC_BAD_PROLOG}, {46, EC_OK}, {128, EC_OK}, {129, EC_BAD_PROLOG}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.length));
        std::vector<std::uint8_t> bytes = kNewFile;
        bytes[4] = c.length;
        bytes.resize(std::max<std::size_t>(bytes.size(), c.length), 0);
        WriteAll(dir.Path("len.rzh"), bytes);
        FileRzh file(dir.SPath("len.rzh"), "rzh", false);
        EXPECT_EQ(file.GetState(), c.state);
        if (c.state != EC_OK) {
            // A refused file is neither read nor written.
            std::vector<std::uint8_t> out(256);
            EXPECT_EQ(file.ReadStoredRecords(1, 1, out.data()), EC_BAD_PROLOG);
            EXPECT_EQ(file.WriteRecord(1, SampleGame()), EC_BAD_PROLOG);
            file.Close();
            EXPECT_EQ(ReadAll(dir.Path("len.rzh")), bytes);
            continue;
        }
        EXPECT_EQ(file.GetRecordLength(), c.length);
        EXPECT_EQ(file.GetItemCount(), 0u);
        ASSERT_EQ(file.AppendRecord(SampleGame()), EC_OK);
        ASSERT_EQ(file.AppendRecord(SampleGame()), EC_OK);
        EXPECT_EQ(file.GetItemCount(), 2u);
    }
}

// A file whose first record is a game, not the file header, is refused although the record
// reads well.
TEST(FileRzh, AGameRecordInPlaceOfTheFileHeaderIsRefused) {
    ScratchDir dir;
    std::vector<std::uint8_t> bytes = kSampleRecord;
    bytes.insert(bytes.end(), kSampleRecord.begin(), kSampleRecord.end());
    WriteAll(dir.Path("game.rzh"), bytes);
    EXPECT_EQ(FileRzh(dir.SPath("game.rzh"), "rzh", false).GetState(), EC_BAD_PROLOG);
}
