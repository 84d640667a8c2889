// The header-extension file: its header, record positions, appends and the rebuild that
// replaces a file of an older record size only after a complete copy.
#include "app/db/members/filerzhextend.h"

#include "app/chess/gameheaderext.h"
#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

namespace {

// Header: version 8, record size 78 (0x4E), count as given, 20 zero bytes; little-endian.
std::vector<std::uint8_t> Header(std::uint8_t version, std::uint8_t size, std::uint8_t count) {
    std::vector<std::uint8_t> bytes(32, 0);
    bytes[0] = version;
    bytes[4] = size;
    bytes[8] = count;
    return bytes;
}

// A default version-8 record: teams and media position -1, positions and material 0, checksum
// 0xFFFE (the two halves of the media position), the rest 0.
std::vector<std::uint8_t> DefaultRecord() {
    std::vector<std::uint8_t> bytes(78, 0);
    std::fill(bytes.begin(), bytes.begin() + 12, 0xFF);
    bytes[28] = 0xFF;
    bytes[29] = 0xFE;
    return bytes;
}

// A version-4 file (record size 28) with two records whose teams are 5/6 and 7/8.
std::vector<std::uint8_t> OldFile(std::uint8_t count) {
    std::vector<std::uint8_t> bytes = Header(4, 28, count);
    for (std::uint8_t team : {5, 7}) {
        std::vector<std::uint8_t> record(28, 0);
        record[3] = team;
        record[7] = static_cast<std::uint8_t>(team + 1);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

} // namespace

TEST(FileRzhExtend, NewFileAndAppendsAreByteExact) {
    ScratchDir dir;
    {
        FileRzhExtend file(dir.SPath("db.rzh"), true);
        ASSERT_EQ(file.GetState(), EC_OK);
        EXPECT_EQ(ReadAll(dir.Path("db.rzj")), Header(8, 78, 0));
        ASSERT_EQ(file.AppendRecord(GameHeaderExt()), EC_OK);
        ASSERT_EQ(file.FillTo(2), EC_OK);
    }
    std::vector<std::uint8_t> expected = Header(8, 78, 2);
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::uint8_t> record = DefaultRecord();
        expected.insert(expected.end(), record.begin(), record.end());
    }
    EXPECT_EQ(ReadAll(dir.Path("db.rzj")), expected); // record 1 at 32, record 2 at 110
}

TEST(FileRzhExtend, RecordsRoundTripAndBadSizesFail) {
    ScratchDir dir;
    FileRzhExtend file(dir.SPath("db.rzh"), true);
    GameHeaderExt ext;
    ext.whiteTeam = 12;
    ext.SetGamePosition64(0x10, 1);
    ASSERT_EQ(file.AppendRecord(ext), EC_OK);
    GameHeaderExt read;
    ASSERT_EQ(file.ReadRecord(1, read), EC_OK);
    EXPECT_EQ(read.whiteTeam, 12);
    EXPECT_EQ(read.gamePosition64, 0x100000010);
    EXPECT_EQ(file.ReadRecord(2, read), EC_READ_FAILED);
    file.Close();

    WriteAll(dir.Path("big.rzj"), Header(8, 130, 1));
    FileRzhExtend big(dir.SPath("big.rzh"), "rzj", false);
    EXPECT_EQ(big.ReadRecord(1, read), EC_READ_FAILED);
    FileRzhExtend missing(dir.SPath("none.rzh"), false);
    EXPECT_EQ(missing.GetState(), EC_BAD_PROLOG);
}

TEST(FileRzhExtend, RebuildCopiesIntoTheCurrentSize) {
    ScratchDir dir;
    WriteAll(dir.Path("db.rzj"), OldFile(2));
    auto old = std::make_unique<FileRzhExtend>(dir.SPath("db.rzh"), false);
    ASSERT_FALSE(old->HasCurrentRecordSize());
    auto rebuilt = FileRzhExtend::RebuildWithCurrentSize(std::move(old));
    ASSERT_EQ(rebuilt->GetState(), EC_OK);
    EXPECT_EQ(rebuilt->GetRecordSize(), 78);
    EXPECT_EQ(rebuilt->GetRecordCount(), 2);
    GameHeaderExt read;
    ASSERT_EQ(rebuilt->ReadRecord(2, read), EC_OK);
    EXPECT_EQ(read.whiteTeam, 7);
    EXPECT_EQ(read.blackTeam, 8);
    EXPECT_EQ(ReadAll(dir.Path("db.rzj")).size(), 32u + 2 * 78);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("db.rxj")));
}

TEST(FileRzhExtend, FailedRebuildKeepsTheOldFile) {
    ScratchDir dir;
    // The header promises three records, the file holds two: the copy fails at record 3.
    const std::vector<std::uint8_t> damaged = OldFile(3);
    WriteAll(dir.Path("db.rzj"), damaged);
    auto rebuilt = FileRzhExtend::RebuildWithCurrentSize(
        std::make_unique<FileRzhExtend>(dir.SPath("db.rzh"), false));
    EXPECT_EQ(rebuilt->GetRecordSize(), 28);
    EXPECT_EQ(ReadAll(dir.Path("db.rzj")), damaged);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("db.rxj")));
}
