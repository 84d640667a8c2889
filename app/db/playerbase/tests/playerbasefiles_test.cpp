// The player encyclopedia's member files, on fixtures written here with the program's own
// scrambler seeds: the rating history's count, range records, cache and index, and the record
// member's header and records.
#include "app/db/files/filestatus.h"
#include "app/db/files/rzfileexception.h"
#include "app/db/playerbase/elohistoryfile.h"
#include "app/db/playerbase/playerbaserecordfile.h"
#include "app/db/playerbase/scramblebytes.h"
#include "app/db/playerbase/tests/playerbasetesthelpers.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using playerbasetest::WriteEloFile;

// Puts the year from bit 9 up, the month in bits 5 to 8 and 1 in the low five bits, so a later
// month packs to a larger number: January 2001 gives 2001 * 512 + 32 + 1 = 1024545.
constexpr std::uint32_t Packed(unsigned year, unsigned month) {
    return year * 512 + month * 32 + 1;
}

// Turns the exception of a failed read into its code so that a test can compare it; 0 means that
// the read returned. The key and the record are dropped, and an exception of another type passes
// through and fails the test.
std::int32_t ThrownCode(EloHistoryFile& file, std::int32_t k) {
    EloHistoryRecord record;
    try {
        file.ReadRecord(k, record);
    } catch (const RZFileException& e) {
        return static_cast<std::int32_t>(e.GetCode());
    }
    return 0;
}

TEST(ScrambleBytes, TwiceWithTheSameSeedRestoresTheBytes) {
    std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 0, 255};
    const auto original = bytes;
    ScrambleBytes(bytes.data(), bytes.size(), kPlayerBaseRecordSeed);
    EXPECT_NE(bytes, original);
    ScrambleBytes(bytes.data(), bytes.size(), kPlayerBaseRecordSeed);
    EXPECT_EQ(bytes, original);
}

// The key steps by the factor 0xA5 from the seed and meets the last byte first.
TEST(ScrambleBytes, GivesTheKnownBytesFromTheLastOneBack) {
    // The input is zero up to the length, so the output shows the key bytes themselves. From the
    // last one back, 0xB7 * 0xA5 = 0x75F3 leaves 0xF3, and 0xF3 * 0xA5 = 0x9C9F leaves 0x9F.
    const struct {
        const char* name;
        std::uint8_t seed;
        std::vector<std::uint8_t> scrambled;
    } cases[] = {{"record_member", kPlayerBaseRecordSeed, {0x9F, 0xF3, 0xB7, 0x11}},
                 {"rating_history", kEloHistorySeed, {0xF9, 0xC5, 0xA1, 0x11}}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes{0, 0, 0, 0x11};
        ScrambleBytes(bytes.data(), 3, c.seed);
        EXPECT_EQ(bytes, c.scrambled) << c.name << ": the byte after the length stays";
    }
}

// Records are numbered from 1, and a read returns the key and fills the record. Rows 2 and 3 give
// the first and last date, the rating rows start at 4, and row 7 stands last to show what the
// index leaves out.
TEST(EloHistoryFile, RangeRecordsCacheAndIndex) {
    ScratchDir dir;
    WriteEloFile(dir.Path("p.elo"), {{7, 0, 1, 0},
                                     {0, Packed(2001, 1), 0, 0},
                                     {0, Packed(2020, 7), 0, 0},
                                     {5, Packed(2005, 1), 2450, 1},
                                     {2000, Packed(2006, 1), 2600, 1},
                                     {5, Packed(2007, 1), 2500, 1},
                                     {9, Packed(2008, 1), 1234, 1}});
    EloHistoryFile file(DirEntry(dir.SPath("p.elo")));
    ASSERT_EQ(file.GetStatus(), 0);
    EXPECT_EQ(file.GetCount(), 7u);
    EXPECT_EQ(file.GetFirstDate().GetWord(), Packed(2001, 1));
    EXPECT_EQ(file.GetLastDate().GetWord(), Packed(2020, 7));
    EloHistoryRecord record;
    EXPECT_EQ(file.ReadRecord(4, record), 5);
    EXPECT_EQ(record.value, 2450);
    EXPECT_EQ(record.date, Packed(2005, 1));
    // Numbers run from 1 to the count, here 7, so 0 and 8 lie just outside at both ends.
    EXPECT_EQ(ThrownCode(file, 0), 12);
    EXPECT_EQ(ThrownCode(file, 8), 12);

    std::vector<std::uint16_t> index;
    file.BuildIndex(index);
    // The index is 1.3 times as long as the largest key in it: 2000 * 13 / 10 = 2600.
    ASSERT_EQ(index.size(), 2600u);
    EXPECT_EQ(index[5], 2500) << "a later record of the key wins";
    EXPECT_EQ(index[2000], 2600);
    EXPECT_EQ(index[9], 0) << "the last record is not indexed";
    EXPECT_EQ(index[6], 0);

    file.SetCache(true);
    EXPECT_EQ(file.ReadRecord(6, record), 5);
    EXPECT_EQ(record.value, 2500);
    EXPECT_EQ(file.ReadRecord(7, record), 9) << "the last record comes from the file";
    EXPECT_EQ(ThrownCode(file, 0), 12) << "the cache does not widen the numbers";
    EXPECT_EQ(ThrownCode(file, 8), 12);
    EXPECT_EQ(ThrownCode(file, -3), 12);
    file.Close();
    EXPECT_EQ(file.GetStatus(), 4);
    // Closing changes the failure: record 4 was readable above and its number is still in range,
    // yet it now throws 2, not the 12 of a bad number.
    EXPECT_EQ(ThrownCode(file, 4), 2);
}

TEST(EloHistoryFile, DefaultDatesAndUnusableFiles) {
    ScratchDir dir;
    // Rows 2 and 3 hold dates but also the keys 3 and 4, unlike the zero-key range rows of the
    // test before, and the file answers the default dates.
    WriteEloFile(dir.Path("keys.elo"),
                 {{1, 0, 0, 0}, {3, Packed(1999, 1), 0, 0}, {4, Packed(1999, 2), 0, 0}});
    EloHistoryFile keyed(DirEntry(dir.SPath("keys.elo")));
    EXPECT_EQ(keyed.GetStatus(), 0);
    EXPECT_EQ(keyed.GetFirstDate().GetWord(), EloHistoryFile::kDefaultFirstDate);
    EXPECT_EQ(keyed.GetLastDate().GetWord(), EloHistoryFile::kDefaultLastDate);
    std::vector<std::uint16_t> index;
    keyed.BuildIndex(index);
    EXPECT_TRUE(index.empty()) << "fewer than 4 records";

    EloHistoryFile missing(DirEntry(dir.SPath("missing.elo")));
    EXPECT_EQ(missing.GetStatus(), EC_MISSING);
    WriteAll(dir.Path("short.elo"), {1, 0});
    EXPECT_EQ(EloHistoryFile(DirEntry(dir.SPath("short.elo"))).GetStatus(), -1);
    // Two records are one short of the three that the first file here opened with.
    WriteEloFile(dir.Path("two.elo"), {{1, 0, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(EloHistoryFile(DirEntry(dir.SPath("two.elo"))).GetStatus(), 12);
    // A count that claims the range records of a file cut after the first record: the open
    // reports the file unreadable instead of throwing.
    std::vector<std::uint8_t> cut{3, 0, 0, 0};
    // The count takes 4 bytes and a record 11, so the file has 15 bytes where three records need
    // 37.
    cut.resize(4 + 11);
    WriteAll(dir.Path("cut.elo"), cut);
    EXPECT_EQ(EloHistoryFile(DirEntry(dir.SPath("cut.elo"))).GetStatus(), 2);
    // A count far beyond the records: the cache fails on the file, not on memory.
    std::vector<std::uint8_t> claim{0xFF, 0xFF, 0xFF, 0x7F};
    // Five records are there, so the open finds the range records and succeeds. The count claims
    // 2147483647, which at 11 bytes each would be about 23.6 GB.
    claim.resize(4 + 5 * 11);
    WriteAll(dir.Path("claim.elo"), claim);
    EloHistoryFile claiming(DirEntry(dir.SPath("claim.elo")));
    ASSERT_EQ(claiming.GetStatus(), 0);
    EXPECT_THROW(claiming.SetCache(true), RZFileException);
}

TEST(EloHistoryFile, AnUnusableFileReadsNoRecordAndLoadsNoCache) {
    ScratchDir dir;
    WriteEloFile(dir.Path("two.elo"), {{1, Packed(2005, 1), 2450, 1}, {0, 0, 0, 0}});
    EloHistoryFile two(DirEntry(dir.SPath("two.elo")));
    ASSERT_EQ(two.GetStatus(), 12);
    // Record 1 is inside the count, so a range check alone would let it through; the status has to
    // be looked at as well.
    EXPECT_EQ(ThrownCode(two, 1), 2) << "the record is there, but the file is not usable";
    WriteEloFile(dir.Path("none.elo"), {});
    EloHistoryFile none(DirEntry(dir.SPath("none.elo")));
    ASSERT_EQ(none.GetCount(), 0u);
    EXPECT_NO_THROW(none.SetCache(true));
    EXPECT_EQ(ThrownCode(none, 1), 2);
    // Three records let the file open with status 0, so the failed read below comes from Close
    // alone.
    WriteEloFile(dir.Path("closed.elo"), {{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    EloHistoryFile closed(DirEntry(dir.SPath("closed.elo")));
    ASSERT_EQ(closed.GetStatus(), 0);
    closed.Close();
    EXPECT_NO_THROW(closed.SetCache(true));
    EXPECT_EQ(ThrownCode(closed, 1), 2);
}

TEST(EloHistoryFile, TheIndexTakesKeysFromZeroToTheLargest) {
    ScratchDir dir;
    constexpr std::uint32_t kLargest = 1u << 24;
    // The fourth row's key is -1 when read as signed; as unsigned it would be the largest of them.
    // The closing zero row is needed because the last record is not indexed, which would otherwise
    // hide the test of kLargest + 1.
    WriteEloFile(dir.Path("keys.elo"), {{1, 0, 0, 0},
                                        {0, Packed(2001, 1), 0, 0},
                                        {0, Packed(2020, 7), 0, 0},
                                        {0xFFFFFFFFu, Packed(2005, 1), 2100, 1},
                                        {0, Packed(2005, 1), 2200, 1},
                                        {kLargest, Packed(2005, 1), 2300, 1},
                                        {kLargest + 1, Packed(2005, 1), 2400, 1},
                                        {0, 0, 0, 0}});
    EloHistoryFile file(DirEntry(dir.SPath("keys.elo")));
    ASSERT_EQ(file.GetStatus(), 0);
    std::vector<std::uint16_t> index;
    file.BuildIndex(index);
    // 16777216 * 13 / 10 = 21810380. Had the key kLargest + 1 counted, the size would be 21810382.
    ASSERT_EQ(index.size(), std::size_t(kLargest) * 13 / 10) << "a negative key claims nothing";
    EXPECT_EQ(index[0], 2200);
    EXPECT_EQ(index[kLargest], 2300);
    // This slot exists, since the index is longer than its largest key, so the 0 shows that the
    // record was passed over.
    EXPECT_EQ(index[kLargest + 1], 0) << "beyond the largest key";
}

// Record 0 is the header, whose valueA is the number of records after it; valueB and valueC come
// back through the getters.
TEST(PlayerBaseRecordFile, HeaderAndRecords) {
    ScratchDir dir;
    PlayerBaseRecord header;
    header.valueA = 2;
    header.valueB = 77;
    header.valueC = 88;
    PlayerBaseRecord first;
    first.code = SString("GER");
    first.name = SString("Anna Example");
    first.text = SString(std::string(40, 't').c_str());
    first.valueD = 4242;
    first.valueE = 9;
    std::vector<std::uint8_t> bytes(3 * PlayerBaseRecordFile::kRecordSize);
    PlayerBaseRecordFile::ToBytes(header, &bytes[0]);
    // The literal offsets 89 and 178 pin the record size: with any other size, records 1 and 2
    // would land in the wrong place.
    PlayerBaseRecordFile::ToBytes(first, &bytes[89]);
    PlayerBaseRecordFile::ToBytes(PlayerBaseRecord{}, &bytes[178]);
    WriteAll(dir.Path("p.pmm"), bytes);

    PlayerBaseRecordFile file(DirEntry(dir.SPath("p.pmm")));
    ASSERT_EQ(file.GetError(), 0);
    EXPECT_EQ(file.GetRecordCount(), 2u);
    EXPECT_EQ(file.GetValueB(), 77u);
    EXPECT_EQ(file.GetValueC(), 88u);
    PlayerBaseRecord record;
    ASSERT_EQ(file.ReadRecord(1, record), 0);
    EXPECT_EQ(record.code, SString("GER"));
    EXPECT_EQ(record.name, SString("Anna Example"));
    EXPECT_EQ(record.text.Len(), 29u) << "cut to its field";
    EXPECT_EQ(record.valueD, 4242);
    EXPECT_EQ(record.valueE, 9);
    // A value other than the stored 4242 makes a write by the failed reads below visible.
    record.valueD = 1;
    EXPECT_EQ(file.ReadRecord(3, record), 5);
    EXPECT_EQ(file.ReadRecord(-1, record), 5);
    EXPECT_EQ(record.valueD, 1) << "left unchanged";

    PlayerBaseRecordFile missing(DirEntry(dir.SPath("none.pmm")));
    EXPECT_EQ(missing.GetError(), EC_MISSING);
    // A header that claims more records than the file holds: reads beyond fail.
    header.valueA = 1000;
    PlayerBaseRecordFile::ToBytes(header, &bytes[0]);
    WriteAll(dir.Path("claim.pmm"), bytes);
    PlayerBaseRecordFile claiming(DirEntry(dir.SPath("claim.pmm")));
    EXPECT_NE(claiming.ReadRecord(500, record), 0);
}

// A record file cut short: a header cut inside makes the file unusable; a last record cut
// inside reads as an error and the records before it read whole; the record number at the
// header's count reads and one past it is outside.
TEST(PlayerBaseRecordFile, ACutShortFileReadsTheWholeRecordsBeforeTheCut) {
    ScratchDir dir;
    const std::int32_t size = PlayerBaseRecordFile::kRecordSize;
    PlayerBaseRecord header;
    header.valueA = 2;
    std::vector<std::uint8_t> bytes(3 * std::size_t(size));
    PlayerBaseRecordFile::ToBytes(header, &bytes[0]);
    for (int n = 1; n <= 2; ++n) {
        PlayerBaseRecord record;
        record.name = SString(("Player " + std::to_string(n)).c_str());
        PlayerBaseRecordFile::ToBytes(record, &bytes[std::size_t(n * size)]);
    }
    // At 89 bytes a record the lengths are 0, 88, 89, 266 and 267: one byte short of the header
    // and of the whole file, and exactly at each.
    const struct {
        const char* name;
        std::size_t length;
        bool usable;
        std::vector<bool> readable; // records 1 and 2
    } cases[] = {
        {"Empty", 0, false, {false, false}},
        {"InsideTheHeader", std::size_t(size) - 1, false, {false, false}},
        {"HeaderAlone", std::size_t(size), true, {false, false}},
        {"InsideTheLastRecord", 3 * std::size_t(size) - 1, true, {true, false}},
        {"Whole", 3 * std::size_t(size), true, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir.Path("cut.pmm"), std::vector<std::uint8_t>(
                                          bytes.begin(), bytes.begin() + std::ptrdiff_t(c.length)));
        PlayerBaseRecordFile file(DirEntry(dir.SPath("cut.pmm")));
        EXPECT_EQ(file.GetError() == 0, c.usable);
        // The count is taken from the header, not from the file's length: a header alone still
        // answers 2.
        EXPECT_EQ(file.GetRecordCount(), c.usable ? 2u : 0u);
        for (int n = 1; n <= 2; ++n) {
            PlayerBaseRecord record;
            const bool read = file.ReadRecord(n, record) == 0;
            EXPECT_EQ(read, c.readable[std::size_t(n - 1)]) << n;
            if (read)
                EXPECT_EQ(record.name, SString(("Player " + std::to_string(n)).c_str()));
        }
        PlayerBaseRecord record;
        EXPECT_NE(file.ReadRecord(3, record), 0) << "one past the count";
        if (!c.usable)
            EXPECT_EQ(file.ReadRecord(0, record), 7) << "the header of a file in error";
    }
}

// Every text field keeps its last byte as the terminator: written texts are cut before it, and
// a stored field without a terminator reads up to it.
TEST(PlayerBaseRecordFile, TextFieldsEndOneByteBeforeTheirSize) {
    PlayerBaseRecord full;
    full.code = SString("ABCDE");
    full.name = SString(std::string(45, 'n').c_str());
    full.text = SString(std::string(35, 't').c_str());
    std::vector<std::uint8_t> stored(PlayerBaseRecordFile::kRecordSize);
    PlayerBaseRecordFile::ToBytes(full, stored.data());
    // ToBytes leaves the record scrambled; a second pass with the same seed restores the plain
    // bytes for the checks below.
    ScrambleBytes(stored.data(), stored.size(), kPlayerBaseRecordSeed);
    const struct {
        std::size_t last; // the field's last byte
        std::uint8_t before;
    } fields[] = {{3, 'C'}, {43, 'n'}, {73, 't'}};
    // The fields take bytes 0 to 3, 4 to 43 and 44 to 73. "ABCDE" therefore keeps ABC in bytes 0
    // to 2 and a zero in byte 3.
    for (const auto& f : fields) {
        EXPECT_EQ(stored[f.last - 1], f.before) << f.last;
        EXPECT_EQ(stored[f.last], 0) << f.last;
    }

    ScratchDir dir;
    PlayerBaseRecord header;
    header.valueA = 1;
    std::vector<std::uint8_t> bytes(2 * stored.size());
    PlayerBaseRecordFile::ToBytes(header, &bytes[0]);
    std::vector<std::uint8_t> unterminated(stored.size(), 0);
    // These 74 bytes cover all three text fields, so none has a terminator; the rest stays zero.
    std::fill(unterminated.begin(), unterminated.begin() + 74, std::uint8_t('x'));
    ScrambleBytes(unterminated.data(), unterminated.size(), kPlayerBaseRecordSeed);
    std::copy(unterminated.begin(), unterminated.end(),
              bytes.begin() + std::ptrdiff_t(stored.size()));
    WriteAll(dir.Path("full.pmm"), bytes);
    PlayerBaseRecordFile file(DirEntry(dir.SPath("full.pmm")));
    PlayerBaseRecord record;
    ASSERT_EQ(file.ReadRecord(1, record), 0);
    // Field sizes of 4, 40 and 30 bytes leave 3, 39 and 29 characters, and no text runs on into
    // the next field.
    EXPECT_EQ(record.code, SString("xxx"));
    EXPECT_EQ(record.name, SString(std::string(39, 'x').c_str()));
    EXPECT_EQ(record.text, SString(std::string(29, 'x').c_str()));
}

} // namespace
