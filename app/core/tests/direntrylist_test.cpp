#include "app/core/files/direntrylist.h"

#include "app/core/files/copywithshell.h"
#include "app/core/files/freediskspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

TEST(DirEntryList, KeepsEntriesWithTagsUpToItsCapacity) {
    DirEntryList list(2);
    EXPECT_TRUE(list.Add(DirEntry(SString("/tmp/a.bmp")), 17));
    EXPECT_TRUE(list.Add(DirEntry(SString("/tmp/b.wav")), 16));
    EXPECT_FALSE(list.Add(DirEntry(SString("/tmp/c.avi")), 18));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.GetAt(0).GetName().GetStr(), "a.bmp");
    EXPECT_EQ(list.GetTag(1), 16);
    EXPECT_FALSE(list.GetAt(2).IsValid());
    EXPECT_EQ(list.GetTag(-1), 0);
}

TEST(CopyWithShell, CopiesIntoAFolderItCreates) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("copywithshell_" + std::to_string(std::random_device()()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::ofstream(root / "src.bmp") << "picture";
    const std::filesystem::path target = root / "new" / "deeper" / "0.bmp";
    EXPECT_EQ(CopyWithShell(SString((root / "src.bmp").c_str()), SString(target.c_str())), 0);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(CopyWithShell(SString((root / "missing.bmp").c_str()), SString(target.c_str())), 7);
    std::filesystem::remove_all(root);
}

TEST(FreeDiskSpace, TempFolderHasSomeKilobytes) {
    EXPECT_GT(GetFreeDiskSpaceKB(SString(std::filesystem::temp_directory_path().c_str())), 0u);
}

} // namespace
