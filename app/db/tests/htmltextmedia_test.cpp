// The media files of HTML text items through a native database's media list: packed into the
// item's record and unpacked again, listed by name and copied into another database, and
// records that are damaged or name files outside the item's folder.
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/members/filerzm.h"
#include "app/db/tests/testfiles.h"
#include "app/html/rzhtmltextitem.h"
#include "app/html/tests/testhomesysteminfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::string Linux(const DirEntry& entry) {
    std::string path = entry.GetFull().GetStr();
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Bytes that compress somewhat: runs of a few values.
Bytes PictureBytes(std::size_t count) {
    std::mt19937 random(7);
    Bytes bytes;
    while (bytes.size() < count)
        bytes.insert(bytes.end(), 1 + random() % 9, static_cast<std::uint8_t>(random() % 4));
    bytes.resize(count);
    return bytes;
}

// A temporary page of the database whose own folder holds a picture larger than one archive
// block and a sound; the folders are removed with the fixture.
class PackedPage {
public:
    explicit PackedPage(const DirEntry& database) : item(database) {
        item.SetMediaPacked(true);
        fs::create_directories(Linux(item.GetMediaFolder()));
    }
    ~PackedPage() { fs::remove_all(Linux(item.GetOutputFolder())); }
    RZHtmlTextItem item;
};

TEST(HtmlTextMedia, PackedMediaRoundTripThroughTheMediaList) {
    ScratchDir dir;
    const TestHomeSystemInfo system;
    RzgDatabase db(dir.SPath("pages.rzh"), true, false);
    ASSERT_TRUE(db.mediaList);
    const DirEntry database(dir.SPath("pages.rzh"));
    const Bytes picture = PictureBytes(70000);
    const Bytes sound{1, 2, 3, 4, 5};

    std::int32_t position = -1;
    {
        PackedPage page(database);
        const std::string folder = Linux(page.item.GetMediaFolder());
        WriteAll(folder + "/board.jpg", picture);
        WriteAll(folder + "/voice.wma", sound);
        page.item.GetPageFiles().push_back(page.item.GetMediaFolder() +
                                           DirEntry(SString("board.jpg")));
        page.item.GetPageFiles().push_back(page.item.GetMediaFolder() +
                                           DirEntry(SString("voice.wma")));
        ASSERT_TRUE(page.item.KeepsMediaInOwnFolder());
        ASSERT_EQ(db.mediaList->StorePackedMedia(position, page.item.GetMediaFiles(),
                                                 page.item.GetMediaFolder()),
                  0);
        db.mediaList->Shutdown();
    }
    ASSERT_TRUE(db.mediaList->IsPackedMedia(position));

    PackedPage loaded(database);
    loaded.item.SetMediaPosition(position);
    loaded.item.UpdateMediaFlags();
    EXPECT_EQ(loaded.item.header.GetContentFlags(), 0x30000u);
    ASSERT_TRUE(loaded.item.UnpackMedia());
    const std::string folder = Linux(loaded.item.GetMediaFolder());
    EXPECT_EQ(ReadAll(folder + "/board.jpg"), picture);
    EXPECT_EQ(ReadAll(folder + "/voice.wma"), sound);
    ASSERT_EQ(loaded.item.GetMediaFileCount(), 2);
    EXPECT_EQ(Linux(loaded.item.GetMediaFiles()[1]), folder + "/voice.wma");

    RZHtmlTextItem none(database);
    none.SetMediaPacked(true);
    EXPECT_FALSE(none.UnpackMedia());
}

TEST(HtmlTextMedia, DamagedOrHostilePackedRecordsAreNotUnpacked) {
    ScratchDir dir;
    const TestHomeSystemInfo system;
    const DirEntry database(dir.SPath("pages.rzh"));
    std::int32_t position = -1;
    {
        RzgDatabase db(dir.SPath("pages.rzh"), true, false);
        PackedPage page(database);
        WriteAll(Linux(page.item.GetMediaFolder()) + "/board.jpg", PictureBytes(3000));
        page.item.GetPageFiles().push_back(page.item.GetMediaFolder() +
                                           DirEntry(SString("board.jpg")));
        ASSERT_EQ(db.mediaList->StorePackedMedia(position, page.item.GetMediaFiles(),
                                                 page.item.GetMediaFolder()),
                  0);
    }
    const Bytes stored = ReadAll(dir.Path("pages.rzm"));
    const std::size_t archive = static_cast<std::size_t>(position);
    // The directory record's name starts at 8, the file's first block after the directory.
    const struct {
        const char* name;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"name leaving the folder", archive + 8, {'.', '.', '/', 'x', 0}},
        {"absolute name", archive + 8, {'/', 'x', 0}},
        {"block checksum", archive + 8 + 149 + 6, {0xEE}},
        {"header size", archive, {9}},
        {"block length past the file", archive + 8 + 149, {0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        Bytes damaged = stored;
        std::copy(c.bytes.begin(), c.bytes.end(),
                  damaged.begin() + static_cast<std::ptrdiff_t>(c.offset));
        WriteAll(dir.Path("pages.rzm"), damaged);
        PackedPage page(database);
        page.item.SetMediaPosition(position);
        EXPECT_FALSE(page.item.UnpackMedia()) << c.name;
        EXPECT_FALSE(fs::exists(dir.Path("x"))) << c.name;
        EXPECT_FALSE(fs::exists(Linux(page.item.GetMediaFolder()) + "/board.jpg")) << c.name;
    }
}

TEST(HtmlTextMedia, ListedMediaAreCopiedIntoAnotherDatabase) {
    ScratchDir dir;
    const TestHomeSystemInfo system;
    RzgDatabase source(dir.SPath("lessons.rzh"), true, false);
    RzgDatabase target(dir.SPath("archive.rzh"), true, false);
    fs::create_directories(dir.Path("lessons.html"));
    WriteAll(dir.Path("lessons.html/board.jpg"), {1, 1});
    WriteAll(dir.Path("lessons.html/film.avi"), {2, 2, 2});

    RZHtmlTextItem page(DirEntry(dir.SPath("lessons.rzh")));
    page.GetPageFiles().push_back(DirEntry(dir.SPath("lessons.html/board.jpg")));
    page.GetPageFiles().push_back(DirEntry(dir.SPath("lessons.html/film.avi")));
    ASSERT_FALSE(page.KeepsMediaInOwnFolder());
    EXPECT_EQ(Linux(page.GetMediaFolder()), dir.Path("lessons.html"));
    std::int32_t position = -1;
    ASSERT_EQ(source.mediaList->StoreFileList(position, page.GetMediaFiles()), 0);
    source.mediaList->Shutdown();

    RZHtmlTextItem loaded(DirEntry(dir.SPath("lessons.rzh")));
    loaded.SetMediaPosition(position);
    loaded.SetText(SString("<img src=\"lessons.html/board.jpg\">"), 0);
    loaded.UpdateMediaFlags();
    EXPECT_EQ(loaded.header.GetContentFlags(), 0x60000u);

    // The database takes the record over first, then the item carries its files.
    int copied = loaded.GetMediaPosition();
    loaded.SetMediaPosition(RzgDatabase::CopyMediaEntry(&target, &source, &copied));
    target.mediaList->Shutdown();
    EXPECT_TRUE(loaded.CopyMedia(DirEntry(dir.SPath("lessons.rzh")),
                                 DirEntry(dir.SPath("archive.rzh")), false, false));
    EXPECT_EQ(ReadAll(dir.Path("archive.html/board.jpg")), (Bytes{1, 1}));
    EXPECT_EQ(ReadAll(dir.Path("archive.html/film.avi")), (Bytes{2, 2, 2}));
    EXPECT_STREQ(loaded.GetText(0).GetStr(), "<img src=\"archive.html/board.jpg\">");
}

TEST(HtmlTextMedia, AnImportCarriesAnHtmlTextsListedFilesIntoTheTargetOrDropsThem) {
    ScratchDir dir;
    const TestHomeSystemInfo system;
    fs::create_directories(dir.Path("lessons.html"));
    WriteAll(dir.Path("lessons.html/board.jpg"), {1, 1});
    RzgDatabase source(dir.SPath("lessons.rzh"), true, false);
    {
        RZHtmlTextItem page(DirEntry(dir.SPath("lessons.rzh")));
        page.SetTitle(SString("Lesson"), 0);
        page.SetText(SString("<img src=\"lessons.html/board.jpg\">"), 0);
        page.GetPageFiles().push_back(DirEntry(dir.SPath("lessons.html/board.jpg")));
        ASSERT_EQ(source.AppendHtmlText(&page), 0);
        ASSERT_NE(page.GetMediaPosition(), -1);
    }
    RzgDatabase target(dir.SPath("archive.rzh"), true, false);
    ImportParameters params;
    params.mediaMode = 1;
    int last = 1;
    ASSERT_EQ(target.ImportRange(&source, 1, &last, &params), 0);
    EXPECT_EQ(ReadAll(dir.Path("archive.html/board.jpg")), (Bytes{1, 1}));
    std::unique_ptr<RZBaseTextItem> copied(target.LoadTextItem(1));
    ASSERT_TRUE(copied);
    EXPECT_STREQ(copied->GetText(0).GetStr(), "<img src=\"archive.html/board.jpg\">");
    EXPECT_NE(copied->header.GetTextMediaIndex(), -1);
    EXPECT_NE(copied->header.GetContentFlags() & 0x60000u, 0u);

    // Dropping the media leaves the copied text without its files and without media flags.
    RzgDatabase bare(dir.SPath("bare.rzh"), true, false);
    params.mediaMode = 0;
    last = 1;
    ASSERT_EQ(bare.ImportRange(&source, 1, &last, &params), 0);
    EXPECT_FALSE(fs::exists(dir.Path("bare.html/board.jpg")));
    GameHeader header;
    ASSERT_EQ(bare.ReadHeader(1, &header), 0);
    EXPECT_EQ(header.GetContentFlags() & 0x4070000u, 0u);
}

// A native database with one HTML text whose picture is in its media list, and targets with
// HTML texts of their own.
class LessonSource : public ::testing::Test {
protected:
    // Makes the source database; the position of its text's media entry.
    void MakeSource() {
        fs::create_directories(dir.Path("lessons.html"));
        WriteAll(dir.Path("lessons.html/board.jpg"), {1, 1});
        {
            RzgDatabase made(dir.SPath("lessons.rzh"), true, false);
            RZHtmlTextItem page(DirEntry(dir.SPath("lessons.rzh")));
            page.SetTitle(SString("Lesson"), 0);
            page.SetText(SString("<img src=\"lessons.html/board.jpg\">"), 0);
            page.GetPageFiles().push_back(DirEntry(dir.SPath("lessons.html/board.jpg")));
            ASSERT_EQ(made.AppendHtmlText(&page), 0);
            sourcePosition = page.GetMediaPosition();
            ASSERT_GT(sourcePosition, 0);
        }
    }
    // A database of the name whose own HTML text lists a picture; its entry's position.
    std::int32_t MakeTargetWithOwnText(RzgDatabase& target, const std::string& name) {
        fs::create_directories(dir.Path(name + ".html"));
        WriteAll(dir.Path(name + ".html/own.jpg"), {3, 3});
        RZHtmlTextItem own(DirEntry(dir.SPath(name + ".rzh")));
        own.SetTitle(SString("Own"), 0);
        own.SetText(SString(("<img src=\"" + name + ".html/own.jpg\">").c_str()), 0);
        own.GetPageFiles().push_back(DirEntry(dir.SPath(name + ".html/own.jpg")));
        EXPECT_EQ(target.AppendHtmlText(&own), 0);
        return own.GetMediaPosition();
    }

    ScratchDir dir;
    const TestHomeSystemInfo system;
    std::int32_t sourcePosition = -1;
    std::unique_ptr<RzgDatabase> source;
};

// The source's media list then gives way to a folder, so that opening the database again can
// neither read the list nor make a new one, as when the list was lost on a read-only medium.
class SourceWithoutMediaList : public LessonSource {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MakeSource());
        fs::remove(dir.Path("lessons.rzm"));
        fs::create_directories(dir.Path("lessons.rzm/kept"));
        source = std::make_unique<RzgDatabase>(dir.SPath("lessons.rzh"), false, false);
        ASSERT_EQ(source->GetGameCount(), 1);
        ASSERT_EQ(source->mediaList, nullptr);
    }
};

// Without either database's media list no entry is copied, and the position comes back as it
// was given, whichever side lacks the list.
TEST_F(SourceWithoutMediaList, NoMediaEntryIsCopiedWithoutEitherList) {
    RzgDatabase other(dir.SPath("other.rzh"), true, false);
    const std::int32_t own = MakeTargetWithOwnText(other, "other");
    std::int32_t position = sourcePosition;
    EXPECT_EQ(RzgDatabase::CopyMediaEntry(&other, source.get(), &position), sourcePosition);
    EXPECT_EQ(position, sourcePosition);
    position = own;
    EXPECT_EQ(RzgDatabase::CopyMediaEntry(source.get(), &other, &position), own);
    EXPECT_EQ(position, own);
}

// Its text still arrives in an import, in either media mode, but without a media entry: the
// source's position would name the target's own text's entry, which a later replacement of the
// copied text would free.
TEST_F(SourceWithoutMediaList, AnImportedTextKeepsNoMediaEntry) {
    for (const int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        const std::string name = "archive" + std::to_string(mode);
        RzgDatabase target(dir.SPath(name + ".rzh"), true, false);
        const std::int32_t own = MakeTargetWithOwnText(target, name);
        ASSERT_EQ(own, sourcePosition) << "both lists' first entries lie alike";
        ImportParameters params;
        params.mediaMode = static_cast<std::uint8_t>(mode);
        int last = 1;
        ASSERT_EQ(target.ImportRange(source.get(), 1, &last, &params), 0);
        ASSERT_EQ(target.GetGameCount(), 2);
        std::unique_ptr<RZBaseTextItem> copied(target.LoadTextItem(2));
        ASSERT_TRUE(copied);
        EXPECT_STREQ(copied->GetTitle(0).GetStr(), "Lesson");
        GameHeader header;
        ASSERT_EQ(target.ReadHeader(2, &header), 0);
        EXPECT_EQ(header.GetTextMediaIndex(), -1);
        ASSERT_EQ(target.ReadHeader(1, &header), 0);
        EXPECT_EQ(header.GetTextMediaIndex(), own);
    }
}

// The mirror: a target whose media list cannot be made takes the text without an entry.
TEST_F(SourceWithoutMediaList, ATargetWithoutAMediaListTakesTheTextWithoutEntry) {
    RzgDatabase other(dir.SPath("other.rzh"), true, false);
    ASSERT_NE(MakeTargetWithOwnText(other, "other"), -1);
    fs::create_directories(dir.Path("bare.rzm/kept"));
    RzgDatabase target(dir.SPath("bare.rzh"), true, false);
    ASSERT_EQ(target.mediaList, nullptr);
    ImportParameters params;
    params.mediaMode = 1;
    int last = 1;
    ASSERT_EQ(target.ImportRange(&other, 1, &last, &params), 0);
    std::unique_ptr<RZBaseTextItem> copied(target.LoadTextItem(1));
    ASSERT_TRUE(copied);
    EXPECT_STREQ(copied->GetTitle(0).GetStr(), "Own");
    GameHeader header;
    ASSERT_EQ(target.ReadHeader(1, &header), 0);
    EXPECT_EQ(header.GetTextMediaIndex(), -1);
}

// Both lists exist but the source's entry cannot be read (its media list cut short before the
// entry): the copy fails, and the imported text keeps no entry rather than the source's
// position, which names the target's own text's entry.
TEST_F(LessonSource, AnEntryThatCannotBeCopiedLeavesTheImportedTextWithoutEntry) {
    ASSERT_NO_FATAL_FAILURE(MakeSource());
    fs::resize_file(dir.Path("lessons.rzm"), static_cast<std::uintmax_t>(sourcePosition));
    source = std::make_unique<RzgDatabase>(dir.SPath("lessons.rzh"), false, false);
    ASSERT_TRUE(source->mediaList);
    RzgDatabase target(dir.SPath("archive.rzh"), true, false);
    ASSERT_EQ(MakeTargetWithOwnText(target, "archive"), sourcePosition)
        << "both lists' first entries lie alike";

    ImportParameters params;
    params.mediaMode = 1;
    int last = 1;
    ASSERT_EQ(target.ImportRange(source.get(), 1, &last, &params), 0);
    ASSERT_EQ(target.GetGameCount(), 2);
    GameHeader header;
    ASSERT_EQ(target.ReadHeader(2, &header), 0);
    EXPECT_EQ(header.GetTextMediaIndex(), -1);
    ASSERT_EQ(target.ReadHeader(1, &header), 0);
    EXPECT_EQ(header.GetTextMediaIndex(), sourcePosition);
}

} // namespace
