// The media files of HTML text items: kinds and flags, the media list record of a database,
// the files a page reports, and copying the files into another database.
#include "app/html/rzhtmltextitem.h"

#include "app/core/system/systeminfo.h"
#include "app/html/tests/testhomesysteminfo.h"
#include "common/testing/userfolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder of its own under the temporary folder (parallel test processes may place
// objects at equal addresses, so no name is made from one), removed at the end.
class Scratch {
public:
    Scratch() : dir_(MakeFolder()) {}
    // The tests declare their Scratch before the items they create. It is thus destroyed last,
    // when no item uses the folder any more.
    ~Scratch() { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    DirEntry Entry(const std::string& name) const { return DirEntry(SString(Path(name).c_str())); }

private:
    static fs::path MakeFolder() {
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // writable buffer.
        std::string pattern = (fs::temp_directory_path() / "ardenix_html_XXXXXX").string();
        // A constructor cannot use the ASSERT macros of GoogleTest, so failure is thrown. Going on
        // with an unusable folder name would make the later file operations fail in less obvious
        // places.
        if (mkdtemp(pattern.data()) == nullptr)
            throw fs::filesystem_error("mkdtemp", pattern,
                                       std::error_code(errno, std::generic_category()));
        return pattern;
    }

    fs::path dir_;
};

// Creates missing parent folders, so "from.html/board.jpg" needs no preparation, and replaces a
// file that already exists.
void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The path with '/' separators.
std::string Linux(const DirEntry& entry) {
    // A backslash is an ordinary character in a file name here, so a path containing one has to be
    // converted before it is opened or searched for "/Temp/".
    std::string path = entry.GetFull().GetStr();
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Gives an empty string for a file that cannot be opened, so a comparison with real content also
// checks that the file is there.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A media list file whose only record, at data position 40, holds the text.
void WriteMediaList(const std::string& path, const std::string& record) {
    // Forty zero bytes come first, so the "F" of "FilesUsed" is byte 40. The tests using this file
    // set the item's media position to 40 to match.
    std::string bytes(40, '\0');
    bytes += record;
    WriteFile(path, bytes);
}

// Keeps the order of the list but drops the folders, which is enough to compare with the names in
// a record.
std::vector<std::string> Names(const DirEntryList& list) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i).GetName().GetStr());
    return names;
}

TEST(RZHtmlTextItemMedia, KindsAndFlagsOfMediaFiles) {
    // Upper-case extensions are recognized too: B.JPG has the same kind as a.bmp. An extension
    // without a kind and a name without extension both give 0.
    const struct {
        const char* file;
        std::uint16_t kind;
    } cases[] = {{"a.bmp", 17}, {"B.JPG", 17}, {"s.wma", 16}, {"m.avi", 18},
                 {"v.wmv", 26}, {"p.png", 0},  {"x", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RZHtmlTextItem::GetMediaKind(DirEntry(SString(c.file))), c.kind) << c.file;

    // The files are added with tag 0, and ClassifyMedia then puts each file's kind into its tag.
    // SetMediaFlags comes after it for that reason.
    DirEntryList list(10);
    list.Add(DirEntry(SString("photo.JPG")), 0);
    list.Add(DirEntry(SString("voice.wma")), 0);
    list.Add(DirEntry(SString("film.wmv")), 0);
    RZHtmlTextItem::ClassifyMedia(list);
    EXPECT_EQ(list.GetTag(0), 17);
    EXPECT_EQ(list.GetTag(2), 26);
    RZHtmlTextItem item;
    item.SetMediaFlags(list);
    // The kind is the number of the flag's bit: 17 gives 1 << 17 = 0x20000, 16 gives 0x10000 and
    // 26 gives 0x4000000.
    EXPECT_EQ(item.header.GetContentFlags(), 0x20000u | 0x10000u | 0x4000000u);
    // An empty list clears the flags set before, so flags are replaced and not added to.
    item.SetMediaFlags(DirEntryList(1));
    EXPECT_EQ(item.header.GetContentFlags(), 0u);
}

TEST(RZHtmlTextItemMedia, MediaListRecordGivesPlainNames) {
    Scratch dir;
    // The zero byte is appended as a string of its own, because a zero inside the literal would
    // end the text there. The "filler" after it stands for bytes that do not belong to the record.
    WriteMediaList(
        dir.Path("games.rzm"),
        std::string("FilesUsed\n4\nphoto.jpg\r\nvoice.wma\n../../etc/passwd\na\\b.wav\n") +
            std::string(1, '\0') + "filler");
    RZHtmlTextItem item(dir.Entry("games.rzh"));
    DirEntryList list(RZHtmlTextItem::kMediaListCapacity);
    item.ReadMediaList(dir.Entry("games.rzh"), list);
    EXPECT_TRUE(Names(list).empty()); // no media record

    item.SetMediaPosition(40);
    // The list file is found by exchanging the extension, so games.rzg leads to the same games.rzm
    // as games.rzh.
    item.ReadMediaList(dir.Entry("games.rzg"), list);
    // A stored name is cut down to what follows its last "/" or "\", and the "\r" before a line
    // feed goes as well. "../../etc/passwd" becomes "passwd", so a record cannot point outside the
    // media folder.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"photo.jpg", "voice.wma", "passwd", "b.wav"}));

    // No list is passed here; the item reads its own record. photo.jpg gives bit 17 and voice.wma
    // bit 16, together 0x30000, and the other two names add nothing.
    item.UpdateMediaFlags();
    EXPECT_EQ(item.header.GetContentFlags(), 0x30000u);
}

// A damaged record must yield the names that can still be read, and must not fail or invent
// entries.
TEST(RZHtmlTextItemMedia, DamagedMediaListRecordsGiveShortLists) {
    const struct {
        const char* name;
        std::string record;
        // The count is an upper limit: with 5 announced and two present, reading ends with the
        // file, and "b.jpg" is taken without a closing line feed. The names ".." and "/" are
        // dropped, and c.avi, the third line, is still reached.
        std::vector<std::string> expected;
    } cases[] = {
        {"count not a number", "FilesUsed\nthree\na.jpg\n", {}},
        {"no count line", "FilesUsed", {}},
        {"fewer names than counted", "FilesUsed\n5\na.jpg\nb.jpg", {"a.jpg", "b.jpg"}},
        {"names that leave nothing", "FilesUsed\n3\n..\n/\nc.avi\n", {"c.avi"}},
    };
    for (const auto& c : cases) {
        Scratch dir;
        WriteMediaList(dir.Path("db.rzm"), c.record);
        RZHtmlTextItem item(dir.Entry("db.rzh"));
        item.SetMediaPosition(40);
        DirEntryList list(RZHtmlTextItem::kMediaListCapacity);
        item.ReadMediaList(dir.Entry("db.rzh"), list);
        EXPECT_EQ(Names(list), c.expected) << c.name;
    }
    // A database without a media list file leaves the list empty, even though the item claims to
    // have a record.
    RZHtmlTextItem missing(DirEntry(SString("/nonexistent/db.rzh")));
    missing.SetMediaPosition(40);
    DirEntryList list(4);
    missing.ReadMediaList(DirEntry(SString("/nonexistent/db.rzh")), list);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(RZHtmlTextItemMedia, MediaLinesAreCutAtLineFeedZeroAnd255Bytes) {
    Scratch dir;
    const std::string longLine(300, 'x');
    WriteFile(dir.Path("lines"), "one\r\ntwo" + std::string(1, '\0') + "three\n" + longLine);
    std::ifstream file(dir.Path("lines"), std::ios::binary);
    // The position is passed by reference and moved behind the line and its ending, so successive
    // calls walk through the file.
    std::int64_t position = 0;
    EXPECT_STREQ(RZHtmlTextItem::ReadMediaLine(file, position).GetStr(), "one");
    // Three letters, "\r" and "\n" make 5. The next line adds three letters and its zero byte,
    // which makes 9.
    EXPECT_EQ(position, 5);
    EXPECT_STREQ(RZHtmlTextItem::ReadMediaLine(file, position).GetStr(), "two");
    EXPECT_EQ(position, 9);
    EXPECT_STREQ(RZHtmlTextItem::ReadMediaLine(file, position).GetStr(), "three");
    // 300 characters follow without an ending, and the line is cut at 255.
    EXPECT_EQ(RZHtmlTextItem::ReadMediaLine(file, position).Len(), 255u);
}

TEST(RZHtmlTextItemMedia, PagesReportWhereTheirFilesLie) {
    Scratch dir;
    // Has to live as long as the test: the temporary folder of the second item is taken from these
    // folders.
    const TestHomeSystemInfo system;
    // A page of a database: its files lie in the database's "html" folder, listed by name.
    RZHtmlTextItem stored(dir.Entry("games.rzh"));
    // The two files are merely named and never created. The count and the folder come from the
    // item's own list of page files, not from the disk.
    stored.GetPageFiles().push_back(dir.Entry("games.html/board.jpg"));
    stored.GetPageFiles().push_back(dir.Entry("games.html/voice.wma"));
    EXPECT_FALSE(stored.KeepsMediaInOwnFolder());
    EXPECT_EQ(stored.GetMediaFileCount(), 2);
    EXPECT_TRUE(stored.GetMediaFolder() == dir.Entry("games.html"));
    EXPECT_STREQ(stored.GetFilesFolder().GetStr(), "games.html");

    // A temporary page keeps its files in its own folder under the temporary folder.
    RZHtmlTextItem temporary(dir.Entry("games.rzh"));
    // The packed flag turns the item into a temporary page. Its folder is then named after the
    // page, "Lesson" giving "TLesson_Files", and no longer after the database.
    temporary.SetMediaPacked(true);
    temporary.SetPageName(SString("Lesson"));
    EXPECT_TRUE(temporary.KeepsMediaInOwnFolder());
    EXPECT_EQ(temporary.GetMediaFileCount(), 0);
    EXPECT_STREQ(temporary.GetMediaFolder().GetName().GetStr(), "TLesson_Files");
    EXPECT_NE(Linux(temporary.GetOutputFolder()).find("/Temp/"), std::string::npos);
    EXPECT_FALSE(temporary.GetOutputFolder() == dir.Entry(""));
    // The media list path still follows the database, even for a temporary page: games.rzh gives
    // games.rzm.
    EXPECT_STREQ(temporary.GetMediaListPath().GetStr(), dir.Entry("games.rzm").GetFull().GetStr());
}

TEST(RZHtmlTextItemMedia, CopyMediaCarriesListedFilesAndRenamesTheFolder) {
    Scratch dir;
    const TestHomeSystemInfo system;
    WriteFile(dir.Path("from.html/board.jpg"), "JPG");
    WriteFile(dir.Path("from.html/film.wmv"), "WMV");
    // This is the file that "../secret.jpg" would reach from within from.html. As the name is cut
    // to "secret.jpg" and looked up in from.html, where it does not exist, nothing is copied.
    WriteFile(dir.Path("secret.jpg"), "SECRET");
    // The target's media list already holds the item's record (the database copied it).
    WriteMediaList(dir.Path("to.rzm"),
                   "FilesUsed\n4\nboard.jpg\nfilm.wmv\n../secret.jpg\nmissing.avi\n");

    RZHtmlTextItem item(dir.Entry("from.rzh"));
    for (int language = 0; language < 8; ++language)
        item.SetText(SString("<img src=\"from.html/board.jpg\">"), language);
    item.SetMediaPosition(40);
    // The last argument decides about the film: with true film.wmv stays behind, with false, as in
    // the next call, it is copied too. The result is true although missing.avi is listed and
    // cannot be found.
    EXPECT_TRUE(item.CopyMedia(dir.Entry("from.rzh"), dir.Entry("to.rzh"), false, true));
    EXPECT_EQ(ReadFile(dir.Path("to.html/board.jpg")), "JPG");
    EXPECT_FALSE(fs::exists(dir.Path("to.html/film.wmv")));
    EXPECT_FALSE(fs::exists(dir.Path("to.html/secret.jpg")));
    EXPECT_STREQ(item.GetText(6).GetStr(), "<img src=\"to.html/board.jpg\">");
    EXPECT_STREQ(item.GetText(7).GetStr(), "<img src=\"from.html/board.jpg\">");

    EXPECT_TRUE(item.CopyMedia(dir.Entry("from.rzh"), dir.Entry("to.rzh"), false, false));
    EXPECT_EQ(ReadFile(dir.Path("to.html/film.wmv")), "WMV");

    // With the third argument true nothing is reported as copied, and the item loses its record:
    // -1 is the position of an item without media. It comes last because the earlier calls need
    // position 40.
    EXPECT_FALSE(item.CopyMedia(dir.Entry("from.rzh"), dir.Entry("to.rzh"), true, false));
    EXPECT_EQ(item.GetMediaPosition(), -1);

    RZHtmlTextItem packed(dir.Entry("from.rzh"));
    packed.SetMediaPacked(true);
    packed.SetMediaPosition(40);
    // The text is exactly the folder name that a copy would replace, so it would show if the names
    // were changed for packed media.
    packed.SetText(SString("from.html"), 0);
    EXPECT_TRUE(packed.CopyMedia(dir.Entry("from.rzh"), dir.Entry("other.rzh"), false, false));
    EXPECT_STREQ(packed.GetText(0).GetStr(), "from.html");
    // Packed media do not lie in the database's folder, so no folder is made for the target
    // either.
    EXPECT_FALSE(fs::exists(dir.Path("other.html")));
}

TEST(RZHtmlTextItemMedia, WebAddressAndPageEnd) {
    RZHtmlTextItem item;
    EXPECT_STREQ(item.GetWebAddress().GetStr(), "");
    EXPECT_EQ(item.GetAddressLanguage(), 0);
    item.SetWebAddress(SString("https://example.org/page.html"));
    // -1 is a value of its own, an address that belongs to no language, and has to be kept as it
    // stands.
    item.SetAddressLanguage(-1);
    EXPECT_STREQ(item.GetWebAddress().GetStr(), "https://example.org/page.html");
    EXPECT_EQ(item.GetAddressLanguage(), -1);
    EXPECT_STREQ(RZHtmlTextItem::PageEnd().GetStr(), "</body></html>");
}

} // namespace

namespace {

TEST(RZHtmlTextItemMedia, PageFileIsWrittenBesideTheDatabaseOrInTheTemporaryFolder) {
    Scratch dir;
    const TestHomeSystemInfo system;
    RZHtmlTextItem item(dir.Entry("games.rzh"));
    item.SetText(SString("<html>Seite</html>"), 9); // language 1
    DirEntry preferred;
    // The call gives two answers: the result is the place where the page was written, and
    // preferred receives the place beside the database. Equal entries mean that the normal place
    // worked.
    const DirEntry written = item.WritePageFile(1, preferred);
    EXPECT_TRUE(written == preferred);
    EXPECT_EQ(std::string(written.GetFull().GetStr()), dir.Path("games_1.htm"));
    EXPECT_EQ(ReadFile(dir.Path("games_1.htm")), "<html>Seite</html>");

    // A database folder that cannot be written: the page goes to the temporary folder.
    WriteFile(dir.Path("blocked"), "a file, not a folder");
    RZHtmlTextItem blocked(dir.Entry("blocked/db.rzh"));
    blocked.SetText(SString("<p>"), 0);
    const DirEntry fallback = blocked.WritePageFile(0, preferred);
    EXPECT_EQ(std::string(preferred.GetFull().GetStr()), dir.Path("blocked/db_0.htm"));
    // The lines below read this path and finally delete its folder, so the test must not go on
    // without a valid one.
    ASSERT_TRUE(fallback.IsValid());
    EXPECT_FALSE(fallback == preferred);
    EXPECT_EQ(ReadFile(Linux(fallback)), "<p>");
    // After falling back the item also keeps its media in its own folder, and its output folder is
    // the one the page went to. The first item, written at its preferred place, is not affected.
    EXPECT_TRUE(blocked.KeepsMediaInOwnFolder());
    EXPECT_TRUE(blocked.GetOutputFolder() == fallback.GetPath());
    EXPECT_FALSE(item.KeepsMediaInOwnFolder());
    // The fallback folder lies outside the Scratch folder, whose destructor would not reach it.
    fs::remove_all(Linux(fallback.GetPath()));
}

// The pages of a temporary item lie in the user's own folders, not in the system's shared
// temporary folder, and go with the item together with the media files written beside them.
TEST(RZHtmlTextItemMedia, TemporaryPagesLieInTheProgramsFolderAndGoWithTheItem) {
    Scratch dir;
    const ardenix_testing::UserFoldersBelow home(dir.Path(""));
    // Created after home, so the folder it reports lies below the Scratch folder. The expected
    // path is taken from it and not spelled out.
    SystemInfo info(SString(dir.Path("bin/Ardenix11").c_str()));
    const std::string pagesFolder = Linux(info.GetNoGamesFolder()) + "/Temp/";
    std::string page;
    std::string media;
    {
        // The inner block ends the item's life before the checks. The paths are kept in strings
        // declared outside, as the item can no longer be asked for them.
        RZHtmlTextItem item;
        item.SetMediaPacked(true);
        item.SetText(SString("<p>Lektion</p>"), 0);
        DirEntry preferred;
        page = Linux(item.WritePageFile(0, preferred));
        EXPECT_EQ(page.rfind(pagesFolder, 0), 0u) << page;
        EXPECT_EQ(ReadFile(page), "<p>Lektion</p>");
        // The test writes this file itself, without telling the item. Its disappearance shows that
        // the item removes its whole folder and not just the page it wrote.
        media = Linux(item.GetMediaFolder()) + "/board.jpg";
        WriteFile(media, "JPG");
    }
    EXPECT_FALSE(fs::exists(page));
    EXPECT_FALSE(fs::exists(media));
    EXPECT_FALSE(fs::exists(fs::path(page).parent_path()));
    EXPECT_TRUE(fs::is_directory(pagesFolder)) << "only the item's own folder goes";
}

} // namespace
