/*
 * Exercises a file class that can keep one window of the file in memory, checking its answers
 * against the bytes on disk. Most tests follow one path: a ScratchDir, a file filled through
 * WriteAll or the handle itself, calls on the FileIO, then ReadAll behind the handle's back. With
 * write caching on, disk and handle may differ until WriteBack, Close or the destructor stores the
 * dirty window, so the order of those calls and ReadAll matters. The handle opens the file on
 * demand; failures come back as codes, not exceptions.
 */
#include "app/db/files/fileio.h"

#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"
#include "framework/base/datetime.h"
#include "platform/system/filesizelimit.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <numeric>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The i / 251 term breaks the 256-byte period that i * 7 alone would have: byte 0 is 0, byte 256
// is 1, byte 65536 is 5. Data moved to a place a multiple of 256 or a whole 64 KiB chunk away
// therefore still compares unequal.
std::vector<std::uint8_t> Counting(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return v;
}

} // namespace

// The three handles share one path and depend on their order: the first must leave the file absent
// so that the second can report EC_CREATED, and the third finds what the second made.
TEST(FileIO, ConstructionStatusAndClosedState) {
    ScratchDir dir;
    FileIO missing(dir.SPath("a.bin"), false, 0, 0, 0);
    EXPECT_EQ(missing.GetStatus(), EC_MISSING);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("a.bin")));
    FileIO created(dir.SPath("a.bin"), true, 0, 0, 0);
    EXPECT_EQ(created.GetStatus(), EC_CREATED);
    // Mode 0 means closed: creating the file does not leave it open.
    EXPECT_EQ(created.GetMode(), 0);
    // This constructor takes name and extension apart and joins them with a dot, "a" and "bin"
    // giving the same path as "a.bin".
    FileIO existing(dir.SPath("a"), SString("bin"), false, 1024, 0, 1);
    EXPECT_EQ(existing.GetStatus(), EC_OK);
    EXPECT_EQ(existing.GetPath(), dir.SPath("a.bin"));
    EXPECT_EQ(existing.GetBufferFlags(), 3u);
}

// A buffer size of 0 turns the window off, so reads and writes go straight to the file.
TEST(FileIO, ReadsAndWritesUnbuffered) {
    ScratchDir dir;
    FileIO f(dir.SPath("u.bin"), true, 0, 0, 0);
    auto data = Counting(100);
    ASSERT_EQ(f.Write(data.data(), 0, 100), 0);
    std::uint8_t out[100];
    EXPECT_EQ(f.Read(out, 0, 0), 0);
    ASSERT_EQ(f.Read(out, 0, 100), 0);
    EXPECT_TRUE(std::equal(out, out + 100, data.begin()));
    // Bytes 50 to 100 are asked for and the last one is 99. A read that cannot be met in full
    // answers -1 instead of a short count.
    EXPECT_EQ(f.Read(out, 50, 51), -1); // past the end
    f.Close();
    EXPECT_EQ(ReadAll(dir.Path("u.bin")), data);
}

TEST(FileIO, BackwardReadsMoveTheWindowByBackSteps) {
    ScratchDir dir;
    WriteAll(dir.Path("b.bin"), Counting(10000));
    // A window of 1000 bytes with a back step of 400. The step keeps a run of backward reads from
    // refilling the window for every record.
    FileIO f(dir.SPath("b.bin"), false, 1000, 400, 1);
    std::uint8_t rec[10];
    ASSERT_EQ(f.Read(rec, 5000, 10), 0);
    EXPECT_EQ(f.GetWindowStart(), 5000u);
    // Offset 4990 lies just before the window, which steps back from 5000 to 4600 and so covers
    // 4600 to 5599, the record included.
    ASSERT_EQ(f.Read(rec, 4990, 10), 0);
    EXPECT_EQ(f.GetWindowStart(), 4600u);
    EXPECT_EQ(rec[0], Counting(10000)[4990]);
    // One step back from 4600 would give 4200, which still does not cover offset 300.
    ASSERT_EQ(f.Read(rec, 300, 10), 0); // far before: window starts at the offset
    EXPECT_EQ(f.GetWindowStart(), 300u);
    // Here the old start 300 is smaller than the step 400, so subtracting would go below zero; the
    // window starts at the requested offset.
    ASSERT_EQ(f.Read(rec, 200, 10), 0); // old start below one back step
    EXPECT_EQ(f.GetWindowStart(), 200u);
    ASSERT_EQ(f.Read(rec, 9995, 5), 0); // short window at the end
    EXPECT_EQ(f.GetWindowLength(), 5u);
    EXPECT_EQ(f.Read(rec, 9995, 10), -1);
}

// Write caching is off here, so the write goes to disk while the window loaded by the first read
// still covers offset 10. Unless the write also updates or drops that window, the second read
// would answer the old byte, 70.
TEST(FileIO, UnbufferedWriteIsSeenByNextBufferedRead) {
    ScratchDir dir;
    WriteAll(dir.Path("c.bin"), Counting(4000));
    FileIO f(dir.SPath("c.bin"), false, 2048, 0, 0);
    std::uint8_t b = 0;
    ASSERT_EQ(f.Read(&b, 10, 1), 0);
    std::uint8_t v = 0xAB;
    ASSERT_EQ(f.Write(&v, 10, 1), 0);
    ASSERT_EQ(f.Read(&b, 10, 1), 0);
    EXPECT_EQ(b, 0xAB);
}

TEST(FileIO, WriteCachingKeepsBytesInMemoryUntilWriteBack) {
    ScratchDir dir;
    WriteAll(dir.Path("d.bin"), std::vector<std::uint8_t>(100, 0));
    FileIO f(dir.SPath("d.bin"), false, 16, 0, 0);
    f.SetWriteCaching(true);
    std::uint8_t v[4] = {1, 2, 3, 4};
    // The window is 16 bytes and empty at this point. The four bytes stay in it, which is why the
    // file still shows 0 at offset 8 on the next line.
    ASSERT_EQ(f.Write(v, 8, 4), 0);
    EXPECT_EQ(ReadAll(dir.Path("d.bin"))[8], 0);
    EXPECT_EQ(f.GetBufferFlags() & FileIO::WindowDirty, FileIO::WindowDirty);
    EXPECT_EQ(f.GetWindowStart(), 8u); // a gap behind the empty window: refilled at the offset
    ASSERT_EQ(f.Write(v, 40, 4), 0);   // outside the span: written back, window = these bytes
    EXPECT_EQ(ReadAll(dir.Path("d.bin"))[8], 1);
    EXPECT_EQ(f.GetWindowStart(), 40u);
    std::uint8_t r[4];
    ASSERT_EQ(f.Read(r, 40, 4), 0);
    EXPECT_EQ(r[3], 4);
    ASSERT_EQ(f.WriteBack(), 0);
    EXPECT_EQ(ReadAll(dir.Path("d.bin"))[43], 4);
    // Offset 200 lies beyond the 100 bytes on disk. The file gets its new size of 204 when Close
    // stores the window.
    ASSERT_EQ(f.Write(v, 200, 4), 0); // appended in the window
    f.Close();
    EXPECT_EQ(ReadAll(dir.Path("d.bin")).size(), 204u);
}

// No Close is called: leaving the inner scope must store the byte, and ReadAll comes after that
// scope for this reason.
TEST(FileIO, DestructorWritesDirtyWindowBack) {
    ScratchDir dir;
    {
        FileIO f(dir.SPath("e.bin"), true, 64, 0, 0);
        f.SetWriteCaching(true);
        std::uint8_t v = 9;
        ASSERT_EQ(f.Write(&v, 0, 1), 0);
    }
    EXPECT_EQ(ReadAll(dir.Path("e.bin")), std::vector<std::uint8_t>{9});
}

TEST(FileIO, WriteBackOnFileThatCannotBeReopenedFails) {
    ScratchDir dir;
    FileIO f(dir.SPath("g.bin"), true, 64, 0, 0);
    f.SetWriteCaching(true);
    std::uint8_t v = 5;
    // The write succeeds because it goes to the window; the limit set below is first met by the
    // write-back.
    ASSERT_EQ(f.Write(&v, 100000, 1), 0);
    // A file-size limit makes the write-back at Close fail, so the file closes dirty.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Lowering just the soft limit lets the process raise it again afterwards, up to the unchanged
    // hard limit. With SIGXFSZ ignored, a write past the limit returns an error instead of ending
    // the process.
    rlimit small = old;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_EQ(f.WriteBack(), EC_WRITE_FAILED);
    f.Close();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // After the failed write-back the handle is closed all the same, but the window stays dirty,
    // so the bytes are still held and a later WriteBack tries again.
    EXPECT_EQ(f.GetMode(), 0);
    EXPECT_NE(f.GetBufferFlags() & FileIO::WindowDirty, 0u);
    // The file vanishes: reopening for the write-back fails and must not count as success.
    std::filesystem::remove(dir.Path("g.bin"));
    EXPECT_EQ(f.WriteBack(), EC_WRITE_FAILED);
    EXPECT_NE(f.GetBufferFlags() & FileIO::WindowDirty, 0u);
}

// Closing reports a write-back that did not reach the disk, so that a file written through the
// window is never taken as stored; a close with the bytes written answers 0.
TEST(FileIO, CloseReportsAFailedWriteBack) {
    ScratchDir dir;
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits);
        FileIO f(dir.SPath(fits ? "fits.bin" : "full.bin"), true, 4096, 0, 0);
        f.SetWriteCaching(true);
        // 2000 bytes fit in the 4096-byte window, so Write touches no disk and the limit set
        // afterwards acts on Close alone: 4000 lets the bytes through, 1000 does not.
        const std::vector<std::uint8_t> bytes = Counting(2000);
        ASSERT_EQ(f.Write(bytes.data(), 0, std::int32_t(bytes.size())), 0);
        plat::FileSizeLimit limit(fits ? 4000 : 1000);
        ASSERT_TRUE(limit.IsActive());
        EXPECT_EQ(f.Close(), fits ? 0 : EC_WRITE_FAILED);
        // The handle ends up closed in both rounds, whatever Close answered.
        EXPECT_EQ(f.GetMode(), 0);
    }
    EXPECT_EQ(ReadAll(dir.Path("fits.bin")), Counting(2000));
}

// While a file is mapped, writing and opening for writing are refused, and reads are bounded by
// the mapped size: 295 + 10 passes 300 and answers -1.
TEST(FileIO, MappedFileIsReadOnlyAndBounded) {
    ScratchDir dir;
    auto data = Counting(300);
    WriteAll(dir.Path("m.bin"), data);
    FileIO f(dir.SPath("m.bin"), false, 0, 0, 0);
    ASSERT_EQ(f.MapIntoMemory(), 0);
    std::uint8_t out[10];
    ASSERT_EQ(f.Read(out, 290, 10), 0);
    EXPECT_EQ(out[9], data[299]);
    EXPECT_EQ(f.Read(out, 295, 10), -1);
    EXPECT_EQ(f.Write(out, 0, 1), -1);
    EXPECT_EQ(f.Open(2), EC_CANNOT_OPEN);
    // Close answers 1 and leaves the mapping in place; Unmap has to come first, after which Close
    // answers 0.
    EXPECT_EQ(f.Close(), 1);
    EXPECT_TRUE(f.IsMapped());
    f.Unmap();
    EXPECT_EQ(f.Close(), 0);
}

// The read view opens beside a handle that holds the file for writing, sees cached writes, and
// follows the file as it grows and shrinks; the writer's handle and window stay usable.
TEST(FileIO, ReadViewLeavesTheWritingHandleAlone) {
    ScratchDir dir;
    const auto data = Counting(100);
    WriteAll(dir.Path("v.bin"), data);
    FileIO f(dir.SPath("v.bin"), false, 64, 0, 0);
    f.SetWriteCaching(true);
    const std::uint8_t cached[2] = {0xAB, 0xCD};
    ASSERT_EQ(f.Write(cached, 10, 2), 0);
    ASSERT_EQ(f.GetMode(), 2);
    ASSERT_NE(f.GetBufferFlags() & FileIO::WindowDirty, 0u);

    // Bytes 10 and 11 are still dirty in the window here, yet the view must show them, and the
    // writer must still be in mode 2 afterwards.
    ASSERT_EQ(f.RefreshReadView(), EC_OK);
    EXPECT_EQ(f.GetMode(), 2);
    ASSERT_EQ(f.GetReadViewSize(), 100u);
    EXPECT_EQ(f.GetReadView()[10], 0xAB);
    EXPECT_EQ(f.GetReadView()[99], data[99]);

    const std::uint8_t more[50] = {7};
    // Appending 50 bytes at the end makes 150. The view is refreshed before its size is asked
    // again.
    ASSERT_EQ(f.Write(more, 100, 50), 0);
    ASSERT_EQ(f.RefreshReadView(), EC_OK);
    ASSERT_EQ(f.GetReadViewSize(), 150u);
    EXPECT_EQ(f.GetReadView()[100], 7);

    f.SetSize(20); // closes the file, and with it the view
    // A pointer taken from GetReadView does not outlive this call; callers have to refresh and
    // fetch it again.
    EXPECT_EQ(f.GetReadView(), nullptr);
    ASSERT_EQ(f.RefreshReadView(), EC_OK);
    EXPECT_EQ(f.GetReadViewSize(), 20u);
    // No explicit Open follows SetSize: the write reopens the file by itself.
    EXPECT_EQ(f.Write(cached, 0, 2), 0);
    EXPECT_EQ(f.Close(), 0);
    EXPECT_EQ(ReadAll(dir.Path("v.bin"))[0], 0xAB);
}

// Both cases answer EC_READ_FAILED, so the code alone does not tell an empty file from a missing
// one.
TEST(FileIO, ReadViewOfAnEmptyOrMissingFileFails) {
    ScratchDir dir;
    WriteAll(dir.Path("e.bin"), {});
    FileIO empty(dir.SPath("e.bin"), false, 0, 0, 0);
    EXPECT_EQ(empty.RefreshReadView(), EC_READ_FAILED);
    FileIO missing(dir.SPath("gone.bin"), false, 0, 0, 0);
    EXPECT_EQ(missing.RefreshReadView(), EC_READ_FAILED);
    EXPECT_EQ(missing.GetReadView(), nullptr);
}

TEST(FileIO, ReadOnlyFileRefusesWriting) {
    ScratchDir dir;
    WriteAll(dir.Path("r.bin"), {1, 2});
    ::chmod(dir.Path("r.bin").c_str(), 0444);
    FileIO f(dir.SPath("r.bin"), false, 0, 0, 0);
    // Access right 1 stands for reading only, taken from the 0444 permissions.
    EXPECT_EQ(f.GetAccessRights(), 1);
    std::uint8_t v = 0;
    EXPECT_EQ(f.Write(&v, 0, 1), -1);
    EXPECT_EQ(f.GetStatus(), EC_CANNOT_OPEN);
    // The refused write leaves EC_CANNOT_OPEN as the status, but that does not block a later read
    // on the same handle.
    EXPECT_EQ(f.Read(&v, 1, 1), 0);
    EXPECT_EQ(v, 2);
}

TEST(FileIO, ExclusiveWriterLocksOutOtherOpeners) {
    ScratchDir dir;
    FileIO a(dir.SPath("l.bin"), true, 0, 0, 0);
    // Both handles can exist at once because construction leaves the file closed; the lock is
    // taken by Open.
    FileIO b(dir.SPath("l.bin"), false, 0, 0, 0);
    ASSERT_EQ(a.Open(2), 0);
    // The writer's lock shuts out readers too: mode 1 is refused until a is closed.
    EXPECT_EQ(b.Open(1), EC_CANNOT_OPEN);
    a.Close();
    EXPECT_EQ(b.Open(1), 0);
}

TEST(FileIO, Offsets64BypassTheWindowAndStayCoherent) {
    ScratchDir dir;
    FileIO f(dir.SPath("h.bin"), true, 64, 0, 0);
    f.SetWriteCaching(true);
    std::uint8_t v[2] = {7, 8};
    ASSERT_EQ(f.Write(v, 0, 2), 0);
    const std::uint64_t far = 0x100000010ull;
    // Write64 takes the offset as low and high halves: 0x1 * 2^32 + 0x10 is 0x100000010, the value
    // that Read64 takes whole.
    ASSERT_EQ(f.Write64(v, 0x10, 0x1, 2), 0);
    std::uint8_t r[2] = {};
    ASSERT_EQ(f.Read64(r, far, 2), 0);
    EXPECT_EQ(r[1], 8);
    EXPECT_EQ(f.GetSize64(), far + 2);
    // The two bytes at offset 0 were written through the cache, so the 64-bit read must see them
    // although it bypasses the window.
    ASSERT_EQ(f.Read64(r, 0, 2), 0);
    EXPECT_EQ(r[0], 7);
    // The read would end at far + 3, one byte past the size of far + 2.
    EXPECT_EQ(f.Read64(r, far + 1, 2), -1);
}

TEST(FileIO, SetSizeClipsWindowAndGrowsOrCuts) {
    ScratchDir dir;
    FileIO f(dir.SPath("s.bin"), true, 64, 0, 0);
    f.SetWriteCaching(true);
    auto data = Counting(40);
    ASSERT_EQ(f.Write(data.data(), 0, 40), 0);
    // The window still holds 40 dirty bytes, so it has to be clipped to 10 as well; otherwise
    // storing it later would restore the old length.
    f.SetSize(10); // the dirty window must not grow the file back
    EXPECT_EQ(ReadAll(dir.Path("s.bin")).size(), 10u);
    f.SetSize(20);
    EXPECT_EQ(f.GetSize(), 20u);
}

TEST(FileIO, ShiftTailInsertsAndRemoves) {
    ScratchDir dir;
    FileIO empty(dir.SPath("z.bin"), true, 0, 0, 0);
    EXPECT_EQ(empty.ShiftTail(0, 5), -1);
    auto data = Counting(200000);
    WriteAll(dir.Path("t.bin"), data);
    FileIO f(dir.SPath("t.bin"), false, 4096, 0, 0);
    // Moving the tail at 10 back by 20 would put it at -10, which is refused with -9.
    EXPECT_EQ(f.ShiftTail(10, -20), -9);
    // The tail of 199000 bytes moves from 1000 to 71000 and overlaps its own destination, so the
    // move has to work from the end backwards or it would overwrite bytes not yet moved. Removal
    // below runs the other way round.
    ASSERT_EQ(f.ShiftTail(1000, 70000), 0);
    auto grown = ReadAll(dir.Path("t.bin"));
    ASSERT_EQ(grown.size(), 270000u);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 1000, grown.begin()));
    EXPECT_TRUE(std::equal(data.begin() + 1000, data.end(), grown.begin() + 71000));
    ASSERT_EQ(f.ShiftTail(71000, -70000), 0);
    EXPECT_EQ(ReadAll(dir.Path("t.bin")), data);
    ASSERT_EQ(f.ShiftTail(200000, 3), 0); // insertion at the end only grows the file
    EXPECT_EQ(f.GetSize(), 200003u);
    EXPECT_EQ(f.GetMode(), 0);
}

TEST(FileIO, ShiftTail64MovesBlock) {
    ScratchDir dir;
    auto data = Counting(1000);
    WriteAll(dir.Path("t.bin"), data);
    FileIO f(dir.SPath("t.bin"), false, 0, 0, 0);
    // The 100 bytes at 900 move up by 50 to 950, so the file grows to 1050.
    ASSERT_EQ(f.ShiftTail64(900, 100, 50, false), 0);
    auto moved = ReadAll(dir.Path("t.bin"));
    ASSERT_EQ(moved.size(), 1050u);
    EXPECT_TRUE(std::equal(data.begin() + 900, data.end(), moved.begin() + 950));
    ASSERT_EQ(f.ShiftTail64(950, 100, -50, false), 0);
    moved = ReadAll(dir.Path("t.bin"));
    EXPECT_TRUE(std::equal(data.begin() + 900, data.end(), moved.begin() + 900));
    EXPECT_EQ(f.ShiftTail64(10, 5, -20, false), -9);
}

TEST(FileIO, CopyFromOtherFile) {
    ScratchDir dir;
    auto data = Counting(150000);
    WriteAll(dir.Path("src.bin"), data);
    FileIO src(dir.SPath("src.bin"), false, 2048, 0, 0);
    FileIO dst(dir.SPath("dst.bin"), true, 0, 0, 0);
    // The arguments are target offset, source offset and length: 10 + 140000 gives the size of
    // 140010. The length takes two full chunks of 65536 and a rest of 8928.
    ASSERT_EQ(dst.CopyFrom(src, 10, 5, 140000), 0);
    auto out = ReadAll(dir.Path("dst.bin"));
    ASSERT_EQ(out.size(), 140010u);
    EXPECT_TRUE(std::equal(data.begin() + 5, data.begin() + 140005, out.begin() + 10));
    // 149990 + 100 passes the source's 150000 bytes, answered with -2.
    EXPECT_EQ(dst.CopyFrom(src, 0, 149990, 100), -2);
}

// The name becomes part of the test's name, so it must be unique and hold only characters that
// googletest accepts there.
struct CopyCase {
    const char* name;
    std::uint32_t length;
};

class FileIOCopy : public ::testing::TestWithParam<CopyCase> {};

// A copy into the middle of a file, from nothing to a chunk and one (the copy moves 64 KiB at a
// time): the copied bytes arrive, and no byte before or after them changes.
TEST_P(FileIOCopy, CopiesTheLengthAndNoByteMore) {
    const std::uint32_t length = GetParam().length;
    ScratchDir dir;
    const auto source = Counting(length + 30);
    WriteAll(dir.Path("src.bin"), source);
    // The target has 100 filler bytes on each side of the copied range, so a write too early or
    // too long shows up as a lost 0xEE.
    std::vector<std::uint8_t> target(length + 200, 0xEE);
    WriteAll(dir.Path("dst.bin"), target);
    {
        // The scope closes both handles before the target is read back.
        FileIO src(dir.SPath("src.bin"), false, 0, 0, 0);
        FileIO dst(dir.SPath("dst.bin"), false, 0, 0, 0);
        ASSERT_EQ(dst.CopyFrom(src, 100, 10, length), 0);
    }
    std::copy(source.begin() + 10, source.begin() + 10 + length, target.begin() + 100);
    EXPECT_EQ(ReadAll(dir.Path("dst.bin")), target);
}

// 65535, 65536 and 65537 surround the chunk size, where a loop could drop the last byte or run
// once too often.
INSTANTIATE_TEST_SUITE_P(
    Lengths, FileIOCopy,
    ::testing::Values(CopyCase{"Nothing", 0}, CopyCase{"OneByte", 1}, CopyCase{"TenBytes", 10},
                      CopyCase{"AChunkLessOne", 65535}, CopyCase{"AChunk", 65536},
                      CopyCase{"AChunkAndOne", 65537}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST(FileIO, AccessPatternAndBufferSizes) {
    ScratchDir dir;
    FileIO f(dir.SPath("p.bin"), true, 1000, 0, 0);
    EXPECT_EQ(f.SetAccessPattern(2), 1);
    EXPECT_EQ(f.SetAccessPattern(1), 0);
    EXPECT_EQ(f.SetBufferSize(400), 0);
    // With pattern 1 the back step is three quarters of the buffer: 300 of 400, and 750 of 1000
    // once the constructed size is restored.
    EXPECT_EQ(f.GetBackStep(), 300u);
    EXPECT_EQ(f.RestoreBufferSize(), 0);
    EXPECT_EQ(f.GetBackStep(), 750u);
}

TEST(FileIO, FileTimeRoundTrip) {
    ScratchDir dir;
    FileIO f(dir.SPath("ft.bin"), true, 0, 0, 0);
    // A leap day and a fraction of a second make a lossy conversion visible. The time packs as
    // hours, minutes, seconds and hundredths: 13, 45, 07, 25 gives 13450725.
    ASSERT_EQ(f.SetFileTime(Date(20240229), Time(13, 45, 7, 25)), 0);
    Date d;
    Time t;
    ASSERT_EQ(f.GetFileTime(d, t), 0);
    EXPECT_EQ(d.GetDate(), 20240229u);
    EXPECT_EQ(t.GetTime(), 13450725);
}
