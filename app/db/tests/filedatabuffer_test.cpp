/*
 * Drives a store of equal-sized records kept behind a 512-byte prolog, comparing both what the
 * object answers and the bytes on disk. A store is created by passing true as the fourth
 * constructor argument, then closed by Close or by leaving its scope, and only then are its bytes
 * read or the path opened again with false. The prolog carries the kind, record size, record count
 * and user value, and the tests damage or contradict these to see an open refused. Records follow
 * it directly and are numbered from 1.
 */
#include "app/db/files/filedatabuffer.h"

#include "app/core/data/databuffer.h"
#include "app/core/log/programlog.h"
#include "app/core/tests/programlogcapture.h"
#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

namespace {

DataBuffer Record(std::uint8_t fill, int n) {
    std::vector<std::uint8_t> bytes(std::size_t(n), fill);
    return DataBuffer(bytes.data(), n);
}

} // namespace

TEST(FileDatabuffer, CreatedFileHasPrologAndLogsIt) {
    ScratchDir dir;
    ProgramLogCapture capture;
    {
        FileDatabuffer file(DirEntry(dir.SPath("store.mail")), 16, 1, true, SString("mail"));
        EXPECT_EQ(file.GetStatus(), 0);
        EXPECT_EQ(file.GetUserValue(), 1u);
    }
    EXPECT_TRUE(capture.Has("Created File: " + dir.Path("store.mail")));
    std::vector<std::uint8_t> expected(512, 0);
    expected[0] = 1;  // kind
    expected[4] = 16; // record size
    expected[12] = 1; // user value
    EXPECT_EQ(ReadAll(dir.Path("store.mail")), expected);
}

TEST(FileDatabuffer, AppendsAndReadsRecords) {
    ScratchDir dir;
    {
        FileDatabuffer file(DirEntry(dir.SPath("s.mail")), 8, 1, true, SString("mail"));
        for (std::uint8_t k = 1; k <= 3; ++k)
            ASSERT_EQ(file.AppendRecord(Record(k, k == 3 ? 5 : 8)), 0);
        // Set after the records and before Close, so the raw bytes read below show that closing
        // writes the changed value, low byte first.
        file.SetUserValue(0x11223344);
        file.Close();
    }
    auto bytes = ReadAll(dir.Path("s.mail"));
    ASSERT_EQ(bytes.size(), 512u + 3 * 8);
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 12, bytes.begin() + 16),
              (std::vector<std::uint8_t>{0x44, 0x33, 0x22, 0x11}));
    // Record 3 starts at 512 + 2 * 8 = 528.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 528, bytes.end()),
              (std::vector<std::uint8_t>{3, 3, 3, 3, 3, 0, 0, 0})); // short record zero-padded
    // The record size 99 given here loses to the 8 stored in the existing prolog.
    FileDatabuffer file(DirEntry(dir.SPath("s.mail")), 99, 1, false, SString("mail"));
    ASSERT_EQ(file.GetStatus(), 0);
    EXPECT_EQ(file.GetRecordSize(), 8);
    EXPECT_EQ(file.GetCount(), 3);
    DataBuffer record;
    ASSERT_EQ(file.ReadRecord(2, record), 0);
    ASSERT_EQ(record.GetDataLength(), 8);
    EXPECT_EQ(record.GetData()[7], 2);
    // Valid numbers run from 1 to the count, so with three records both 4 and 0 are refused.
    EXPECT_EQ(file.ReadRecord(4, record), EC_READ_FAILED);
    EXPECT_EQ(file.ReadRecord(0, record), EC_READ_FAILED);
    // Grow takes the new total, not an increase: 3 becomes 5, not 8. Record 5 can then be written
    // although record 4 never was.
    file.Grow(5);
    EXPECT_EQ(file.GetCount(), 5);
    ASSERT_EQ(file.WriteRecord(5, Record(9, 8)), 0);
    ASSERT_EQ(file.ReadRecord(5, record), 0);
    EXPECT_EQ(record.GetData()[0], 9);
}

TEST(FileDatabuffer, OtherKindAndMissingFile) {
    ScratchDir dir;
    { FileDatabuffer file(DirEntry(dir.SPath("k.mail")), 8, 1, true, SString("mail")); }
    ProgramLogCapture capture;
    FileDatabuffer other(DirEntry(dir.SPath("k.mail")), 8, 2, false, SString("mail"));
    EXPECT_EQ(other.GetStatus(), EC_WRONG_KIND);
    EXPECT_TRUE(capture.Has(dir.Path("k.mail") + ", err=21"));
    FileDatabuffer missing(DirEntry(dir.SPath("none.mail")), 8, 1, false, SString("mail"));
    // A missing file is no error at construction; the refusal comes with Open, and appending must
    // not create the file as a side effect.
    EXPECT_EQ(missing.GetStatus(), 0);
    EXPECT_EQ(missing.GetCount(), 0);
    EXPECT_EQ(missing.Open(1), 1);
    EXPECT_EQ(missing.AppendRecord(Record(1, 8)), EC_BAD_PROLOG);
    EXPECT_EQ(missing.WriteProlog(), EC_BAD_PROLOG);
    EXPECT_TRUE(capture.Has(dir.Path("none.mail") + ", prolog not written, not valid"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("none.mail")));
}

TEST(FileDatabuffer, DamagedPrologIsRefused) {
    ScratchDir dir;
    WriteAll(dir.Path("short.mail"), std::vector<std::uint8_t>(100, 0));
    FileDatabuffer truncated(DirEntry(dir.SPath("short.mail")), 8, 0, false, SString("mail"));
    EXPECT_EQ(truncated.GetStatus(), EC_READ_FAILED);
    EXPECT_FALSE(truncated.IsPrologValid());
    // Room for two records of 8 bytes; the claimed three would need 512 + 24 = 536 bytes.
    std::vector<std::uint8_t> prolog(512 + 16, 0);
    prolog[0] = 1;
    prolog[4] = 8;
    prolog[8] = 3; // three records claimed, two present
    WriteAll(dir.Path("count.mail"), prolog);
    FileDatabuffer tooMany(DirEntry(dir.SPath("count.mail")), 8, 1, false, SString("mail"));
    EXPECT_EQ(tooMany.GetStatus(), EC_BAD_PROLOG);
    EXPECT_EQ(tooMany.Open(1), 1);
}

TEST(FileDatabuffer, CloseAfterReadingRewritesProlog) {
    ScratchDir dir;
    { FileDatabuffer file(DirEntry(dir.SPath("c.mail")), 8, 1, true, SString("mail")); }
    std::vector<std::uint8_t> bytes = ReadAll(dir.Path("c.mail"));
    bytes[100] = 0xEE; // reserved bytes are not read back
    WriteAll(dir.Path("c.mail"), bytes);
    FileDatabuffer file(DirEntry(dir.SPath("c.mail")), 8, 1, false, SString("mail"));
    ASSERT_EQ(file.Open(1), 0);
    file.Close();
    // Nothing was changed through the object, so the zero here proves that Close wrote the whole
    // prolog again.
    EXPECT_EQ(ReadAll(dir.Path("c.mail"))[100], 0);
}
