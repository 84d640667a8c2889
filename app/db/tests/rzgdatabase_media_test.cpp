// Media files of a native database: names, folders, counters and copies between databases,
// with stored names that try to leave the media folders.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/moveannoblock.h"
#include "app/core/files/mediafilename.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/members/filerzh.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The text is copied into a std::string, so the result does not depend on the entry or on what
// GetFull returns.
std::string Full(const DirEntry& entry) {
    return entry.GetFull().GetStr();
}

// The path as the platform uses it (either separator), for comparisons with std::filesystem.
std::string Normal(const std::string& path) {
    std::string normal = path;
    for (char& c : normal)
        if (c == '\\')
            c = '/';
    return normal;
}

} // namespace

// What counts is the part after the last slash, backslash or colon: "C:secret" gives "secret" and
// "dir/" gives nothing. If that part is exactly "." or "..", the answer is empty too, so "a/.."
// yields no name, while "..name" is an ordinary name and stays.
TEST(PlainMediaFileName, KeepsOnlyTheLastPlainName) {
    const struct {
        const char* stored;
        const char* plain;
    } cases[] = {
        {"7", "7"},
        {"holiday.jpg", "holiday.jpg"},
        {"..\\..\\windows\\win.ini", "win.ini"},
        {"../../etc/passwd", "passwd"},
        {"/etc/passwd", "passwd"},
        {"C:secret", "secret"},
        {"..", ""},
        {"a/..", ""},
        {".", ""},
        {"", ""},
        {"dir/", ""},
        {"..name", "..name"},
    };
    // The stored name is added to the message, so a failure shows which row of the table it came
    // from.
    for (const auto& c : cases)
        EXPECT_STREQ(PlainMediaFileName(SString(c.stored)).GetStr(), c.plain) << c.stored;
}

// Type 20 has an extension here, yet the path and next-file tests below expect it to be refused,
// so an extension alone does not mean that a type can be stored.
TEST(RzgDatabaseMedia, ExtensionsByType) {
    const struct {
        int type;
        const char* extension;
    } cases[] = {{16, ".wav"}, {17, ".bmp"}, {18, ".avi"},
                 {26, ".wmv"}, {38, ".wma"}, {20, ".wav"}};
    for (const auto& c : cases) {
        SString extension;
        EXPECT_STREQ(RzgDatabase::GetMediaExtension(&extension, c.type)->GetStr(), c.extension);
    }
}

TEST(RzgDatabaseMedia, FilePathsStayInsideTheTypesFolder) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("media.rzh"), true, false);
    const std::string video = Normal(dir.Path("media.avi"));
    DirEntry out;
    // The folder and the extension are chosen separately: type 38 lies in the .avi folder but its
    // file ends in .wma.
    EXPECT_EQ(Normal(Full(*GetMediaFilePath(&db, &out, SString("3"), 38))), video + "/3.wma");
    EXPECT_EQ(Normal(Full(*GetMediaFilePath(&db, &out, SString("..\\..\\evil"), 17))),
              Normal(dir.Path("media.bmp")) + "/evil.bmp");
    // Nothing is left of ".." as a plain name, so the path must be invalid rather than name the
    // folder itself.
    EXPECT_FALSE(GetMediaFilePath(&db, &out, SString(".."), 16)->IsValid());
    // The name "1" is fine here; it is the type that makes the path invalid.
    EXPECT_FALSE(GetMediaFilePath(&db, &out, SString("1"), 20)->IsValid());
}

TEST(RzgDatabaseMedia, FirstPictureOfANewDatabaseIsZeroAndCounts) {
    ScratchDir dir;
    {
        // The inner block closes this database before it is opened again below, so the counters
        // read there come from the file and not from this object.
        RzgDatabase db(dir.SPath("new.rzh"), true, false);
        DirEntry file;
        SString name;
        ASSERT_TRUE(db.NextMediaFile(&file, &name, 17));
        EXPECT_STREQ(name.GetStr(), "0");
        EXPECT_EQ(Normal(Full(file)), Normal(dir.Path("new.bmp")) + "/0.bmp");
        EXPECT_TRUE(std::filesystem::is_directory(dir.Path("new.bmp")));
        // Naming a file and counting it are two calls. The name "0" was handed out first, and the
        // counter is 1 after this call.
        db.CountMediaFile(17);
        EXPECT_EQ(db.headerFile->GetFileHeader().pictureCounter, 1u);
        EXPECT_FALSE(db.NextMediaFile(&file, &name, 20));
    }
    RzgDatabase reopened(dir.SPath("new.rzh"), false, false);
    EXPECT_EQ(reopened.headerFile->GetFileHeader().pictureCounter, 1u);
    EXPECT_EQ(reopened.headerFile->GetFileHeader().audioCounter, 0u);
}

TEST(RzgDatabaseMedia, CopiesAFileAndRefusesNamesOutsideTheFolder) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    std::filesystem::create_directories(dir.Path("source.bmp"));
    WriteAll(dir.Path("source.bmp/board.bmp"), {1, 2, 3});
    // This file lies beside the source.bmp folder. A copy that followed "../" out of the folder
    // would find it and succeed.
    WriteAll(dir.Path("secret.bmp"), {9});
    SString newName;
    EXPECT_TRUE(target.CopyMediaFileFrom(&source, SString("board"), &newName, 17));
    EXPECT_STREQ(newName.GetStr(), "0");
    EXPECT_EQ(ReadAll(dir.Path("target.bmp/0.bmp")), (std::vector<std::uint8_t>{1, 2, 3}));
    // "../secret" names source.bmp/secret.bmp, which does not exist.
    EXPECT_FALSE(target.CopyMediaFileFrom(&source, SString("../secret"), &newName, 17));
    // newName still held "0" from the first copy, so the empty text shows that a failed copy
    // clears it. The counter below stays at 1 as well.
    EXPECT_STREQ(newName.GetStr(), "");
    EXPECT_EQ(target.headerFile->GetFileHeader().pictureCounter, 1u);
}

TEST(RzgDatabaseMedia, AnnotationMediaByCopyMode) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("from.rzh"), true, false);
    RzgDatabase target(dir.SPath("to.rzh"), true, false);
    std::filesystem::create_directories(dir.Path("from.wav"));
    WriteAll(dir.Path("from.wav/5.wav"), {4, 5});

    MoveAnnoBlock keep;
    keep.SetMediaText(SString("5"), 16);
    bool note = true;
    // Mode 2 leaves the stored name as it is, here "5", and answers true.
    EXPECT_TRUE(target.CopyAnnotationMedia(&source, 2, &keep, 16, &note));
    EXPECT_STREQ(keep.GetMediaText(16).GetStr(), "5");

    MoveAnnoBlock copy;
    copy.SetMediaText(SString("5"), 16);
    // Mode 1 copies the file and renames it in the block: "5" of the source becomes "0", the first
    // name in the still empty target.
    EXPECT_TRUE(target.CopyAnnotationMedia(&source, 1, &copy, 16, &note));
    EXPECT_STREQ(copy.GetMediaText(16).GetStr(), "0");
    EXPECT_TRUE(std::filesystem::exists(dir.Path("to.wav/0.wav")));

    MoveAnnoBlock drop;
    drop.SetMediaText(SString("5"), 16);
    drop.SetMediaText(SString("6"), 17);
    // Mode 0 removes the name of the given type and answers false, so a block with two media needs
    // one call for each type.
    EXPECT_FALSE(target.CopyAnnotationMedia(&source, 0, &drop, 16, &note));
    EXPECT_FALSE(target.CopyAnnotationMedia(&source, 0, &drop, 17, &note));
    // The flag went in as true and is checked only after all four calls; by then the block holds
    // the catalog's message 1004 as its text.
    EXPECT_FALSE(note);
    EXPECT_STREQ(drop.GetMediaText(16).GetStr(), "");
    EXPECT_STREQ(drop.GetMediaText(17).GetStr(), "");
    EXPECT_STREQ(drop.GetText(7).GetStr(), GetMessageText(1004).GetStr());
}
