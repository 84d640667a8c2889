// The media list's packed media: the files of a text item packed by their plain names inside
// the item's folder, so that names taken from database content never reach outside it, and
// the archive stored in the media list and read back from its position there.
#include "app/core/archive/archivefile.h"
#include "app/core/files/direntrylist.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerzm.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(PackedMedia, NamesAreReducedToPlainNamesInTheFolder) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path("media"));
    WriteAll(dir.Path("secret.txt"), {1, 2, 3}); // beside the media folder
    WriteAll(dir.Path("media/inside.txt"), {9, 9});
    const DirEntry folder(SString((dir.Path("media") + "/").c_str()));
    std::int32_t position = -1;
    {
        FileRzm media(dir.SPath("db.rzh"), true);
        ASSERT_EQ(media.StorePackedMedia(
                      position,
                      {DirEntry(SString("../secret.txt")), DirEntry(dir.SPath("secret.txt")),
                       DirEntry(SString("..")), DirEntry(SString("sub\\..\\..\\inside.txt")),
                       DirEntry(SString("/elsewhere/inside.txt"))},
                      folder),
                  EC_OK);
        EXPECT_TRUE(media.IsPackedMedia(position));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("media/text.sav")));
    ArchiveFile archive(ArchiveLocation(DirEntry(dir.SPath("db.rzm")), position));
    DirEntryList files(4);
    ASSERT_EQ(archive.ListEntries(files, folder), archive_result::kOk);
    ASSERT_EQ(files.GetCount(), 2); // the secret file was looked up in the folder: missing
    EXPECT_EQ(std::string(files.GetAt(0).GetFull().GetStr()), dir.Path("media/inside.txt"));
    std::filesystem::create_directories(dir.Path("out"));
    ASSERT_EQ(archive.Unpack(DirEntry(SString((dir.Path("out") + "/").c_str()))),
              archive_result::kOk);
    EXPECT_EQ(ReadAll(dir.Path("out/inside.txt")), (std::vector<std::uint8_t>{9, 9}));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out/secret.txt")));
}

TEST(PackedMedia, NoFilesStoreNothing) {
    ScratchDir dir;
    FileRzm media(dir.SPath("db.rzh"), true);
    std::int32_t position = -1;
    EXPECT_EQ(media.StorePackedMedia(position, {}, DirEntry(dir.SPath(""))), EC_BAD_PROLOG);
}

} // namespace
