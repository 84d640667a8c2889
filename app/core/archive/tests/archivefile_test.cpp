// The archive files: the bytes of written archives, the reader's header limits and result
// codes, round trips of raw, compressed and nested files, embedded archives, and the refusal
// of names and stored lengths that would write outside the folder or beyond a block.
#include "app/core/archive/archivefile.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/direntrylist.h"
#include "platform/system/messagequeue.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Gives a test its own temporary folder and removes it with everything inside at the end of the
// scope. Copying is disabled because two objects would otherwise delete the same folder.
class ArchiveScratch {
public:
    ArchiveScratch() {
        std::string pattern = (fs::temp_directory_path() / "ardenix_archive_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer, and the changed string is the folder's real path.
        if (mkdtemp(pattern.data()) != nullptr)
            dir_ = pattern;
    }
    ~ArchiveScratch() {
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        fs::remove_all(dir_, ignored);
    }
    ArchiveScratch(const ArchiveScratch&) = delete;
    ArchiveScratch& operator=(const ArchiveScratch&) = delete;
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    DirEntry Entry(const std::string& name) const { return DirEntry(SString(Path(name).c_str())); }
    // The folder (created) as an entry with its closing separator.
    DirEntry Folder(const std::string& name) const {
        fs::create_directories(dir_ / name);
        return DirEntry(SString((Path(name) + "/").c_str()));
    }

private:
    fs::path dir_;
};

// A file that is missing or cannot be opened reads as an empty vector, so a test that expects
// empty content has to check separately that the file exists.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Parent folders are created first, so a test can write "in/sub/deep/x" directly. An existing file
// is replaced.
void WriteBytes(const std::string& path, const Bytes& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::uint32_t Le16(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    // The top byte is widened to unsigned before the shift, because a value from 0x80 on would
    // otherwise be shifted into the sign bit of an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
void PutLe16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
void PutLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// The product alone repeats every 256 bytes, and 61440 is a multiple of 256, so every block would
// begin alike. The i / 300 term breaks this: with any seed the first block starts with 0 and the
// second with 61440 / 300 = 204, so a block taken from the wrong offset shows up in a comparison.
Bytes Pattern(std::size_t length, unsigned seed = 7) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * seed + i / 300);
    return bytes;
}

std::string RecordName(const Bytes& archive, int index) {
    const char* name = reinterpret_cast<const char*>(&archive[8 + 149 * std::size_t(index)]);
    // The search for the closing zero stops at the 128 bytes of the name field, so a name without
    // one does not run on into the record's numbers.
    return std::string(name, strnlen(name, 128));
}

// A hand-made version-3 archive of raw files: (name, bytes) in directory order.
Bytes MakeRawArchive(const std::vector<std::pair<std::string, Bytes>>& files) {
    // Header and records start zeroed, which supplies the zero after each name, the raw mark at
    // record offset 140 and an empty date. A name must stay below 128 characters or it would run
    // into the position field.
    Bytes archive(8 + 149 * files.size());
    PutLe16(archive, 0, 8);
    PutLe16(archive, 2, std::uint32_t(files.size()));
    PutLe16(archive, 4, 149);
    PutLe16(archive, 6, 3);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t record = 8 + 149 * i;
        std::copy(files[i].first.begin(), files[i].first.end(), archive.begin() + long(record));
        // The data of this file is appended next, so the current size is its position. For two
        // files the first position is 8 + 2 x 149 = 306.
        PutLe32(archive, record + 128, std::uint32_t(archive.size()));
        const Bytes& data = files[i].second;
        std::uint32_t stored = 0;
        // An empty file never enters the loop and keeps a stored size of 0. A file of 61441 bytes
        // gives two blocks, of 61440 bytes and 1 byte, and a stored size of 61449 with both heads.
        for (std::size_t at = 0; at < data.size(); at += 61440) {
            const std::size_t length = std::min<std::size_t>(61440, data.size() - at);
            Bytes head(4);
            PutLe16(head, 0, std::uint32_t(length));
            PutLe16(head, 2, ArchiveFile::Checksum(&data[at], length));
            archive.insert(archive.end(), head.begin(), head.end());
            archive.insert(archive.end(), data.begin() + long(at),
                           data.begin() + long(at + length));
            stored += std::uint32_t(4 + length);
        }
        PutLe32(archive, record + 132, stored);
        PutLe32(archive, record + 136, std::uint32_t(data.size()));
    }
    return archive;
}

// Packs files below "in" to "out.rzv" and answers the result code of Pack. The number beside each
// name is its tag, where 1 asks for compression. The files are not created here, so a test writes
// them beforehand.
std::int32_t PackList(const ArchiveScratch& dir,
                      const std::vector<std::pair<std::string, int>>& files, std::int32_t& ratio) {
    DirEntryList list(8);
    for (const auto& [name, tag] : files)
        list.Add(dir.Entry("in/" + name), std::uint16_t(tag));
    ArchiveFile archive(dir.Entry("out.rzv"));
    return archive.Pack(list, dir.Folder("in"), ratio);
}

TEST(ArchiveFileLayout, EmptyListGivesTheEightByteHeader) {
    ArchiveScratch dir;
    std::int32_t ratio = -1;
    ASSERT_EQ(PackList(dir, {}, ratio), archive_result::kOk);
    // 0x95 is the record size 149, written even though no record follows.
    EXPECT_EQ(ReadBytes(dir.Path("out.rzv")), (Bytes{0x08, 0, 0, 0, 0x95, 0, 0x03, 0}));
    EXPECT_EQ(ratio, 0);
    ArchiveFile archive(dir.Entry("out.rzv"));
    EXPECT_EQ(archive.Unpack(dir.Folder("out")), archive_result::kOk);
    EXPECT_TRUE(fs::is_empty(dir.Path("out")));
    // Starting from 1 shows that the call itself sets the size to 0.
    std::uint64_t size = 1;
    EXPECT_EQ(archive.GetTotalSize(size), archive_result::kOk);
    EXPECT_EQ(size, 0u);
}

// The sizes lie on both sides of a block's limit: no block for 0 bytes, one full block for 61440,
// and a second block as soon as one byte more is there. The expected positions are built up from
// the block lengths and compared with the file and with the record's fields.
TEST(ArchiveFileLayout, BlocksOfRawFilesByteForByte) {
    struct Case {
        std::size_t size;
        std::vector<std::uint32_t> blockLengths;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {1}}, Case{61440, {61440}}, Case{61441, {61440, 1}},
                          Case{2 * 61440 + 5, {61440, 61440, 5}}}) {
        ArchiveScratch dir;
        const Bytes data = Pattern(c.size);
        WriteBytes(dir.Path("in/file.bin"), data);
        std::int32_t ratio = 0;
        ASSERT_EQ(PackList(dir, {{"file.bin", 0}}, ratio), archive_result::kOk) << c.size;
        const Bytes archive = ReadBytes(dir.Path("out.rzv"));
        EXPECT_EQ(RecordName(archive, 0), "file.bin");
        // The single record ends at 157, and the first block head must start right there.
        const std::size_t dataStart = 8 + 149;
        EXPECT_EQ(Le32(archive, 8 + 128), dataStart);
        EXPECT_EQ(Le32(archive, 8 + 136), c.size);
        EXPECT_EQ(archive[8 + 140], 0);
        EXPECT_NE(Le32(archive, 8 + 141), 0u) << "date of the last change";
        std::size_t at = dataStart;
        std::size_t offset = 0;
        for (std::uint32_t length : c.blockLengths) {
            // Stops the test before the checks below would read past the end of an archive that is
            // too short.
            ASSERT_LE(at + 4 + length, archive.size());
            EXPECT_EQ(Le16(archive, at), length);
            EXPECT_EQ(Le16(archive, at + 2), ArchiveFile::Checksum(&archive[at + 4], length));
            EXPECT_TRUE(std::equal(data.begin() + long(offset),
                                   data.begin() + long(offset + length),
                                   archive.begin() + long(at + 4)));
            at += 4 + length;
            offset += length;
        }
        EXPECT_EQ(archive.size(), at) << c.size;
        EXPECT_EQ(Le32(archive, 8 + 132), at - dataStart) << "stored size";
        // The block heads count as written bytes, so a raw file can exceed 100: one byte is stored
        // as 5 and gives 500, while 61441 bytes are stored as 61449 and give 100 after the
        // division drops the fraction.
        EXPECT_EQ(ratio, c.size == 0 ? 0 : std::int32_t((at - dataStart) * 100 / c.size));
    }
}

TEST(ArchiveFileLayout, ChecksumSumsWholeWordsOnly) {
    const std::uint8_t bytes[] = {0x01, 0x02, 0xFF, 0xFF, 0x05};
    // The words are 0x0201 and 0xFFFF. Their sum 0x10200 keeps only its low 16 bits, 0x0200, and
    // the odd fifth byte is left out. For the same reason a single byte sums to 0 below.
    EXPECT_EQ(ArchiveFile::Checksum(bytes, 5), std::uint16_t(0x0201 + 0xFFFF));
    EXPECT_EQ(ArchiveFile::Checksum(bytes, 1), 0);
}

TEST(ArchiveFileLayout, LongNamesAreCutTo127Characters) {
    ArchiveScratch dir;
    const std::string folder(100, 'f');
    const std::string name = folder + "/" + std::string(60, 'n') + ".txt";
    WriteBytes(dir.Path("in/" + name), {1, 2, 3});
    std::int32_t ratio = 0;
    ASSERT_EQ(PackList(dir, {{name, 0}}, ratio), archive_result::kOk);
    const Bytes archive = ReadBytes(dir.Path("out.rzv"));
    // The full name has 100 + 1 + 60 + 4 = 165 characters. The cut at 127 keeps the folder, the
    // separator and 26 of the 60 letters, so the extension is lost, and byte 128 of the field
    // remains a zero.
    EXPECT_EQ(RecordName(archive, 0), (folder + "\\" + std::string(60, 'n')).substr(0, 127));
    // A record whose name fills all 128 bytes without a zero byte reads as 127 characters.
    Bytes record(149, 'x');
    EXPECT_EQ(ArchiveEntry::FromBytes(record.data(), record.size()).name.Len(), 127u);
}

// Takes three kinds of file through packing and unpacking: one that compresses well over four
// blocks, one of two blocks in nested folders, and an empty one. The same archive object then
// serves the size, name and listing calls, which shows that it can be used again after an unpack.
TEST(ArchiveFileRoundTrip, RawCompressedAndNestedFiles) {
    ArchiveScratch dir;
    const Bytes text(200000, 'a');
    const Bytes mixed = Pattern(70001, 13);
    WriteBytes(dir.Path("in/plain.txt"), text);
    WriteBytes(dir.Path("in/sub/deep/mixed.bin"), mixed);
    WriteBytes(dir.Path("in/empty"), {});
    // Five milliseconds past a whole second: the archive keeps hundredths of a second, so the
    // unpacked copy lands on the whole second, which is still the second the file changed in.
    const auto changed =
        std::chrono::floor<std::chrono::seconds>(fs::last_write_time(dir.Path("in/plain.txt")) -
                                                 std::chrono::hours(50)) +
        std::chrono::milliseconds(5);
    // The time has to be set after the file is written and before it is packed, since writing
    // would change it again and the record takes it over during the pack.
    fs::last_write_time(dir.Path("in/plain.txt"), changed);
    std::int32_t ratio = 0;
    ASSERT_EQ(PackList(dir, {{"plain.txt", 1}, {"sub/deep/mixed.bin", 1}, {"empty", 0}}, ratio),
              archive_result::kOk);
    // Raw storage would give at least 100 because of the block heads, so a ratio below that shows
    // that the compressor was used.
    EXPECT_GT(ratio, 0);
    EXPECT_LT(ratio, 100);
    const Bytes bytes = ReadBytes(dir.Path("out.rzv"));
    EXPECT_EQ(RecordName(bytes, 1), "sub\\deep\\mixed.bin");
    // Offset 140 of a record holds the compression mark, here that of the second file.
    EXPECT_EQ(bytes[8 + 149 + 140], 1);
    EXPECT_EQ(Le32(bytes, 8 + 2 * 149 + 132), 0u) << "an empty file has no blocks";

    ArchiveFile archive(dir.Entry("out.rzv"));
    ASSERT_EQ(archive.Unpack(dir.Folder("out")), archive_result::kOk);
    EXPECT_EQ(ReadBytes(dir.Path("out/plain.txt")), text);
    EXPECT_EQ(ReadBytes(dir.Path("out/sub/deep/mixed.bin")), mixed);
    // Needed beside the size check, so that a file that was never created is told apart from an
    // empty one.
    EXPECT_TRUE(fs::is_regular_file(dir.Path("out/empty")));
    EXPECT_EQ(fs::file_size(dir.Path("out/empty")), 0u);
    // Whole seconds counted down, not towards the clock's epoch, which lies in the future.
    EXPECT_EQ(
        std::chrono::floor<std::chrono::seconds>(fs::last_write_time(dir.Path("out/plain.txt"))),
        std::chrono::floor<std::chrono::seconds>(changed));

    std::uint64_t size = 0;
    EXPECT_EQ(archive.GetTotalSize(size), archive_result::kOk);
    EXPECT_EQ(size, text.size() + mixed.size());
    EXPECT_EQ(archive.GetEntryPath(1).GetFull(), DirEntry(SString("sub/deep/mixed.bin")).GetFull());
    // Three entries have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(archive.GetEntryPath(3).IsValid() && archive.GetEntryPath(3).GetName().Len() > 0);
    DirEntryList list(4);
    ASSERT_EQ(archive.ListEntries(list, dir.Folder("base")), archive_result::kOk);
    ASSERT_EQ(list.GetCount(), 3);
    // Listing only joins names to the base folder. Nothing was unpacked into "base", and the path
    // is still given.
    EXPECT_EQ(std::string(list.GetAt(1).GetFull().GetStr()), dir.Path("base/sub/deep/mixed.bin"));
    // The file was packed with tag 1, but listed entries carry tag 0 whatever their record says.
    EXPECT_EQ(list.GetTag(1), 0);
}

// The positions in the records count from the archive's own start, so they are right only if the
// base offset is added to every read. The 50 bytes after the archive show that its end follows
// from the header and the records, not from the end of the file.
TEST(ArchiveFileRoundTrip, EmbeddedArchiveReadsFromItsBaseOffset) {
    ArchiveScratch dir;
    const Bytes inner = MakeRawArchive({{"page.html", Pattern(5000)}, {"img\\a.gif", {7, 7, 7}}});
    Bytes outer(1000, 0xEE);
    outer.insert(outer.end(), inner.begin(), inner.end());
    outer.insert(outer.end(), 50, 0xEE);
    WriteBytes(dir.Path("media.rzm"), outer);
    ArchiveFile archive(ArchiveLocation(dir.Entry("media.rzm"), 1000));
    EXPECT_EQ(archive.GetBaseOffset(), 1000);
    ASSERT_EQ(archive.Unpack(dir.Folder("out")), archive_result::kOk);
    EXPECT_EQ(ReadBytes(dir.Path("out/page.html")), Pattern(5000));
    EXPECT_EQ(ReadBytes(dir.Path("out/img/a.gif")), (Bytes{7, 7, 7}));
    // Read as a whole file, the leading bytes are no acceptable header.
    ArchiveFile whole(dir.Entry("media.rzm"));
    // The first two bytes, 0xEE 0xEE, read as a header size of 61166, far above the largest
    // accepted size of 79.
    EXPECT_EQ(whole.Unpack(dir.Folder("whole")), archive_result::kNotOpen);
}

// Pins both ends of each accepted range: header size 8 to 79 and record size 129 to 767. Versions
// 4 and 9 get their own result code, while 2 and 10 are treated like any other header that is not
// acceptable.
TEST(ArchiveFileReader, HeaderLimits) {
    struct Case {
        const char* name;
        std::uint32_t headerSize, recordSize, version;
        std::int32_t unpack;
    };
    const Case cases[] = {
        {"Smallest", 8, 129, 3, archive_result::kOk},
        {"Largest", 79, 767, 3, archive_result::kOk},
        {"HeaderTooSmall", 7, 149, 3, archive_result::kNotOpen},
        {"HeaderTooLarge", 80, 149, 3, archive_result::kNotOpen},
        {"RecordTooSmall", 8, 128, 3, archive_result::kNotOpen},
        {"RecordTooLarge", 8, 768, 3, archive_result::kNotOpen},
        {"Version2", 8, 149, 2, archive_result::kNotOpen},
        {"Version4", 8, 149, 4, archive_result::kWrongVersion},
        {"Version9", 8, 149, 9, archive_result::kWrongVersion},
        {"Version10", 8, 149, 10, archive_result::kNotOpen},
    };
    for (const Case& c : cases) {
        ArchiveScratch dir;
        // 80 bytes are enough for the largest header size tried. The number of entries stays 0, so
        // an accepted header unpacks to nothing and the result depends on the header alone.
        Bytes header(80);
        PutLe16(header, 0, c.headerSize);
        PutLe16(header, 4, c.recordSize);
        PutLe16(header, 6, c.version);
        WriteBytes(dir.Path("a.rzv"), header);
        ArchiveFile archive(dir.Entry("a.rzv"));
        EXPECT_EQ(archive.Unpack(dir.Folder("out")), c.unpack) << c.name;
        // Listing answers 27 for every refused header, so the version code seen from Unpack is not
        // passed on here.
        DirEntryList list(1);
        EXPECT_EQ(archive.ListEntries(list, dir.Folder("out")),
                  c.unpack == 0 ? archive_result::kOk : archive_result::kListFailed)
            << c.name;
    }
}

// The same missing file gives a different code from each operation: 11 from Unpack, 23 from
// GetTotalSize and 27 from ListEntries. Callers that compare codes depend on this.
TEST(ArchiveFileReader, MissingArchives) {
    ArchiveScratch dir;
    ArchiveFile archive(dir.Entry("missing.rzv"));
    EXPECT_EQ(archive.Unpack(dir.Folder("out")), archive_result::kArchiveNotOpened);
    std::uint64_t size = 9;
    EXPECT_EQ(archive.GetTotalSize(size), archive_result::kHeaderNotWritten);
    EXPECT_EQ(size, 0u);
    DirEntryList list(1);
    EXPECT_EQ(archive.ListEntries(list, dir.Folder("out")), archive_result::kListFailed);
    EXPECT_EQ(archive.GetEntryPath(0).GetName().Len(), 0u);
    // Packing creates a missing archive file but not the folders above it, so the open fails. The
    // ratio is still set to 0.
    ArchiveFile nowhere(dir.Entry("no/such/folder/out.rzv"));
    std::int32_t ratio = -1;
    EXPECT_EQ(nowhere.Pack(DirEntryList(1), dir.Folder("in"), ratio), archive_result::kNotOpen);
    EXPECT_EQ(ratio, 0);
}

// Covers parent steps with both separators, an absolute path, a drive, a bare ".." and a name with
// a colon. The second entry is harmless and must still be unpacked, because a refused name ends
// only its own entry.
TEST(ArchiveFileReader, NamesLeavingTheFolderAreRefused) {
    const char* unsafe[] = {"../evil.txt",        "/tmp/evil.txt",
                            "C:\\evil.txt",       "sub\\..\\..\\evil.txt",
                            "sub/../../evil.txt", "..",
                            "http:evil"};
    for (const char* name : unsafe) {
        ArchiveScratch dir;
        WriteBytes(dir.Path("a.rzv"), MakeRawArchive({{name, {1, 2}}, {"sub\\good.txt", {3}}}));
        ArchiveFile archive(dir.Entry("a.rzv"));
        // The target lies two levels down, so a file that climbed one or two levels would land in
        // "deep" or in the scratch folder, where the checks below look for it.
        EXPECT_EQ(archive.Unpack(dir.Folder("deep/out")), archive_result::kReadFailed) << name;
        EXPECT_EQ(ReadBytes(dir.Path("deep/out/sub/good.txt")), Bytes{3}) << name;
        EXPECT_FALSE(fs::exists(dir.Path("deep/evil.txt"))) << name;
        EXPECT_FALSE(fs::exists(dir.Path("evil.txt"))) << name;
        DirEntryList list(2);
        // A refused name is left out of the listing without making it fail, so the count is 1 for
        // an archive of two entries.
        EXPECT_EQ(archive.ListEntries(list, dir.Folder("deep/out")), archive_result::kOk);
        EXPECT_EQ(list.GetCount(), 1) << name;
        EXPECT_EQ(archive.GetEntryPath(0).GetName().Len(), 0u) << name;
    }
    // Pieces that are "." or empty are dropped, and both separators become "/".
    EXPECT_EQ(ArchiveFile::SafeRelativeName(SString("a\\.\\b//c.txt")), SString("a/b/c.txt"));
}

// Each case changes one byte in the first file's block, which has its length at 306, its checksum
// at 308 and its data from 310. The second file is reached through the position in its own record,
// so it must come out whole each time.
TEST(ArchiveFileReader, DamagedBlocksAndStoredLengths) {
    struct Case {
        const char* name;
        std::size_t at; // position in the first file's data
        std::uint8_t value;
        std::int32_t expected;
    };
    const std::size_t head = 8 + 2 * 149;
    // The true length is 100, or 0x64. A high byte of 0xF0 makes it 0xF064 = 61540, above the
    // block limit of 61440. A length of 101 exceeds the recorded file size. With 99 only 49 whole
    // words are summed instead of 50, so the checksum no longer matches.
    const Case cases[] = {
        {"AlteredByte", head + 10, 0x55, archive_result::kChecksum},
        {"LengthAboveTheBlock", head + 1, 0xF0, archive_result::kReadFailed},
        {"LengthBeyondTheRecordedSize", head, 101, archive_result::kReadFailed},
        {"LengthBelowTheRecordedSize", head, 99, archive_result::kChecksum},
    };
    for (const Case& c : cases) {
        ArchiveScratch dir;
        Bytes bytes = MakeRawArchive({{"first.bin", Pattern(100)}, {"second.bin", {4, 5}}});
        bytes[c.at] = c.value;
        WriteBytes(dir.Path("a.rzv"), bytes);
        ArchiveFile archive(dir.Entry("a.rzv"));
        EXPECT_EQ(archive.Unpack(dir.Folder("out")), c.expected) << c.name;
        EXPECT_EQ(ReadBytes(dir.Path("out/second.bin")), (Bytes{4, 5})) << c.name;
        // The damaged file must not stay behind in part.
        EXPECT_FALSE(fs::exists(dir.Path("out/first.bin"))) << c.name;
    }
}

// An archive of two raw files cut short at each part's edge: inside the header, after it,
// after each record, inside and after each file's block. Files whose bytes are all there are
// unpacked; a file cut short is refused and leaves nothing.
TEST(ArchiveFileReader, ArchivesCutShortKeepTheWholeFilesBeforeTheCut) {
    const Bytes whole = MakeRawArchive({{"first.bin", Pattern(100)}, {"second.bin", {4, 5}}});
    // 8 + 2 x 149 = 306 ends the records, 4 + 100 more gives 410, and 4 + 2 more gives 416. The
    // sizes in the table are cuts at or next to these edges, so they must change along with the
    // two files.
    ASSERT_EQ(whole.size(), 416u); // records end at 306, the first block at 410
    const struct {
        std::size_t size;
        std::int32_t unpack;
        bool first;
        bool second;
    } cases[] = {
        {0, archive_result::kNotOpen, false, false},
        {7, archive_result::kNotOpen, false, false},
        {8, archive_result::kReadFailed, false, false},
        {157, archive_result::kReadFailed, false, false},
        {305, archive_result::kReadFailed, false, false},
        {306, archive_result::kReadFailed, false, false},
        {309, archive_result::kReadFailed, false, false},
        {409, archive_result::kReadFailed, false, false},
        {410, archive_result::kReadFailed, true, false},
        {415, archive_result::kReadFailed, true, false},
        {416, archive_result::kOk, true, true},
    };
    for (const auto& c : cases) {
        ArchiveScratch dir;
        // Cuts of 0 and 7 bytes leave a file that exists but has no whole header, which gives code
        // 5 and not the 11 of a missing archive. From 8 bytes on the header is accepted and the
        // loss shows up as a failed read.
        WriteBytes(dir.Path("a.rzv"), Bytes(whole.begin(), whole.begin() + long(c.size)));
        ArchiveFile archive(dir.Entry("a.rzv"));
        EXPECT_EQ(archive.Unpack(dir.Folder("out")), c.unpack) << c.size;
        EXPECT_EQ(fs::exists(dir.Path("out/first.bin")), c.first) << c.size;
        EXPECT_EQ(fs::exists(dir.Path("out/second.bin")), c.second) << c.size;
        if (c.first)
            EXPECT_EQ(ReadBytes(dir.Path("out/first.bin")), Pattern(100)) << c.size;
    }
}

// A header that counts one record more than the archive holds: the extra record is read from
// the first file's block and refused, the real file is unpacked whole, nothing else is left.
TEST(ArchiveFileReader, ARecordCountPastTheRecordsIsRefused) {
    ArchiveScratch dir;
    Bytes bytes = MakeRawArchive({{"first.bin", Bytes(300, 'a')}});
    // The invented second record covers bytes 157 to 305, which lie inside the first file's block.
    // Its position field is then filled with the letter "a" and reads 0x61616161, far beyond the
    // archive's 461 bytes.
    PutLe16(bytes, 2, 2);
    WriteBytes(dir.Path("a.rzv"), bytes);
    ArchiveFile archive(dir.Entry("a.rzv"));
    EXPECT_EQ(archive.Unpack(dir.Folder("out")), archive_result::kReadFailed);
    EXPECT_EQ(ReadBytes(dir.Path("out/first.bin")), Bytes(300, 'a'));
    std::vector<std::string> left;
    // The walk goes through subfolders as well, so a folder or an empty file made for the false
    // record would be found.
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path("out")))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"first.bin"});
}

TEST(ArchiveFileReader, CompressedOutputBeyondTheRecordedSizeIsRefused) {
    ArchiveScratch dir;
    WriteBytes(dir.Path("in/a.txt"), Bytes(3000, 'z'));
    std::int32_t ratio = 0;
    ASSERT_EQ(PackList(dir, {{"a.txt", 1}}, ratio), archive_result::kOk);
    Bytes bytes = ReadBytes(dir.Path("out.rzv"));
    // Only the record is changed, so the block's checksum still matches and the refusal has to
    // come from comparing the 3000 unpacked bytes with the recorded size.
    PutLe32(bytes, 8 + 136, 2000); // the record now claims fewer bytes than the block gives
    WriteBytes(dir.Path("out.rzv"), bytes);
    ArchiveFile archive(dir.Entry("out.rzv"));
    EXPECT_EQ(archive.Unpack(dir.Folder("out")), archive_result::kReadFailed);
    EXPECT_FALSE(fs::exists(dir.Path("out/a.txt")));
}

TEST(ArchiveFileReader, TargetWriteErrorsAreReported) {
    ArchiveScratch dir;
    WriteBytes(dir.Path("a.rzv"), MakeRawArchive({{"taken", {1}}, {"free.bin", {2}}}));
    WriteBytes(dir.Path("out/taken/inside"), {9}); // a folder where the file should go
    ArchiveFile archive(dir.Entry("a.rzv"));
    EXPECT_EQ(archive.Unpack(dir.Folder("out")), archive_result::kWriteFailed);
    // The failed first entry decides the answer, but the second one is still written.
    EXPECT_EQ(ReadBytes(dir.Path("out/free.bin")), Bytes{2});
}

// Three of the five files are skipped for different reasons: one is missing, one lies outside the
// base folder, and one starts with the base folder's path but leaves it through "..". The records
// keep their places, so an entry's index always equals its place in the list.
TEST(ArchiveFilePack, SkippedFilesKeepAZeroedRecordAndAnswer7) {
    ArchiveScratch dir;
    WriteBytes(dir.Path("in/one.txt"), {1});
    WriteBytes(dir.Path("in/three.txt"), {3, 3});
    WriteBytes(dir.Path("outside.txt"), {6, 6, 6});
    DirEntryList list(4);
    list.Add(dir.Entry("in/one.txt"), 0);
    list.Add(dir.Entry("in/two.txt"), 0); // missing
    list.Add(dir.Entry("in/three.txt"), 0);
    list.Add(dir.Entry("outside.txt"), 0); // not in the base folder
    list.Add(dir.Entry("in/../outside.txt"), 0);
    ArchiveFile archive(dir.Entry("out.rzv"));
    std::int32_t ratio = 0;
    ASSERT_EQ(archive.Pack(list, dir.Folder("in"), ratio), archive_result::kSourceNotOpened);
    const Bytes bytes = ReadBytes(dir.Path("out.rzv"));
    ASSERT_EQ(Le16(bytes, 2), 5u);
    for (int skipped : {1, 3, 4})
        EXPECT_EQ(Bytes(bytes.begin() + 8 + 149 * skipped, bytes.begin() + 8 + 149 * (skipped + 1)),
                  Bytes(149, 0))
            << skipped;
    // The size is 8 + 745 + 5 + 6 = 764, the blocks of the two packed files only. Any data from a
    // skipped file would make it larger.
    EXPECT_EQ(bytes.size(), 8u + 5 * 149 + (4 + 1) + (4 + 2)) << "the outside file was never read";
    // Zeroed records have no name and are passed over, so an archive with skipped files unpacks
    // with 0.
    ASSERT_EQ(archive.Unpack(dir.Folder("out")), archive_result::kOk);
    EXPECT_EQ(ReadBytes(dir.Path("out/three.txt")), (Bytes{3, 3}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path("out")), fs::directory_iterator()), 2);
}

// Stands in for the user's press on Cancel: any message that reaches this window sets the cancel
// flag.
plat::LRESULT PressCancelProc(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
    FeedBack::SetCancelFlag(true);
    return 0;
}

// Cancelling in the progress display stops packing after the file being packed: the records
// of the files not reached stay zeroed.
TEST(ArchiveFilePack, CancellingStopsAfterTheFileBeingPacked) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    // The manager is created after the recording service is installed and released before the
    // previous one is put back, so it never outlives the service it was created under.
    auto manager = std::make_unique<FeedBackManager>();
    ArchiveScratch dir;
    WriteBytes(dir.Path("in/one.txt"), {1});
    WriteBytes(dir.Path("in/two.txt"), {2, 2});
    DirEntryList list(2);
    list.Add(dir.Entry("in/one.txt"), 0);
    list.Add(dir.Entry("in/two.txt"), 0);
    // The press waits in the queue until the first progress step pumps the messages.
    const plat::HWND window = plat::CreateMessageWindow(&PressCancelProc);
    plat::PostMessage(window, plat::WM_USER, 0, 0);
    ArchiveFile archive(dir.Entry("out.rzv"));
    std::int32_t ratio = 0;
    EXPECT_EQ(archive.Pack(list, dir.Folder("in"), ratio), archive_result::kCancelled);
    // The flag is set through a static call and does not belong to this archive, so it is cleared
    // to keep later tests from starting out cancelled.
    FeedBack::SetCancelFlag(false);
    plat::DestroyWindow(window);
    manager.reset();
    plat::SetUiService(previous);
    const Bytes bytes = ReadBytes(dir.Path("out.rzv"));
    // 8 + 298 + 5 = 311: both records have their room from the start, but only the block of
    // "one.txt" follows them.
    ASSERT_EQ(bytes.size(), 8u + 2 * 149 + (4 + 1));
    EXPECT_EQ(RecordName(bytes, 0), "one.txt");
    EXPECT_EQ(Bytes(bytes.begin() + 8 + 149, bytes.end() - 5), Bytes(149, 0));
}

TEST(ArchiveFilePack, UnpackReplacesAnExistingFile) {
    ArchiveScratch dir;
    WriteBytes(dir.Path("a.rzv"), MakeRawArchive({{"x.txt", {1, 2}}}));
    // The old file is longer than the new one, so the comparison fails if the old bytes after the
    // second are not cut off.
    WriteBytes(dir.Path("out/x.txt"), Pattern(500));
    ArchiveFile archive(dir.Entry("a.rzv"));
    ASSERT_EQ(archive.Unpack(dir.Folder("out")), archive_result::kOk);
    EXPECT_EQ(ReadBytes(dir.Path("out/x.txt")), (Bytes{1, 2}));
}

} // namespace
