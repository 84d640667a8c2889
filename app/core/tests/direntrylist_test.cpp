/*
 * Exercises an ordered list of directory entries that each carry an integer tag, and two helpers
 * that copy a file and measure free disk space. The tests of indices, growth and searches use bare
 * paths that are not created here, while the fixture makes real files for reading a folder,
 * clearing read-only and deleting. AddIfMissing and AddAll treat an entry as a duplicate only when
 * its tag matches as well.
 */
#include "app/core/files/direntrylist.h"

#include "app/core/files/copywithshell.h"
#include "app/core/files/freediskspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

DirEntry ListEntry(const char* path) {
    return DirEntry(SString(path));
}

std::vector<std::string> ListNames(const DirEntryList& list) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
        names.emplace_back(list.GetAt(i).GetName().GetStr());
    return names;
}

// A fresh folder below the temporary folder, removed with the fixture.
class DirEntryListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("direntrylist_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder / "sub");
        // The two spellings of the txt extension serve the removal that ignores case, and the
        // folder sub shows that AddFolderFiles takes files but not folders.
        for (const char* name : {"a.txt", "b.TXT", "c.bmp"})
            std::ofstream(folder / name) << name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    DirEntry In(const char* name) const { return DirEntry(SString((folder / name).c_str())); }

    std::filesystem::path folder;
};

TEST(DirEntryList, KeepsTaggedCopiesAndAnswersTheirIndex) {
    DirEntryList list(2);
    EXPECT_EQ(list.Add(ListEntry("/tmp/a.bmp"), 17), 0);
    EXPECT_EQ(list.Add(ListEntry("/tmp/b.wav"), 16), 1);
    EXPECT_EQ(list.Add(ListEntry("/tmp/c.avi"), 18), 2);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"a.bmp", "b.wav", "c.avi"}));
    EXPECT_EQ(list.GetTag(1), 16);
    list.SetTag(1, 5);
    list.SetTag(7, 5);
    EXPECT_EQ(list.GetTag(1), 5);
    EXPECT_FALSE(list.GetAt(3).IsValid());
    EXPECT_FALSE(list.GetAt(-1).IsValid());
    // Indices below and above the list give a reference to the same invalid entry, so a caller
    // tests the result with IsValid and not for null.
    EXPECT_EQ(&list.GetAt(-1), &list.GetAt(99));
    EXPECT_EQ(list.GetTag(-1), 0);
}

TEST(DirEntryList, GrowsByTenUpTo21SlotsAndByHalfAbove) {
    struct Case {
        std::int32_t capacity;
        std::int32_t grown;
    };
    // The two rules part at 22 slots: half of 22 gives 33, where ten more would be 32. At 21, half
    // is 10 after integer division, so both give 31. A list without slots still gets ten.
    for (const Case c : {Case{4, 14}, Case{30, 45}, Case{21, 31}, Case{22, 33}, Case{0, 10}}) {
        DirEntryList list(c.capacity);
        for (std::int32_t i = 0; i < c.capacity; ++i)
            list.Add(ListEntry("/tmp/x"), 0);
        EXPECT_EQ(list.GetCapacity(), c.capacity);
        EXPECT_EQ(list.Add(ListEntry("/tmp/y"), 0), c.capacity);
        EXPECT_EQ(list.GetCapacity(), c.grown) << c.capacity;
    }
}

// Only the indices of entries, the first and the last included, take tags and removals: at the
// count or below zero a tag reads 0, a tag set is refused and a removal leaves the list.
TEST(DirEntryList, TagsAndRemovalsTakeTheIndicesOfEntriesOnly) {
    // Four slots for two entries make index 2 a reserved slot without an entry, so the refusals
    // below depend on the count and not on the capacity.
    DirEntryList list(4);
    list.Add(ListEntry("/tmp/a.bmp"), 1);
    list.Add(ListEntry("/tmp/b.bmp"), 2);
    list.SetTag(0, 7);
    list.SetTag(1, 8);
    list.SetTag(2, 9);
    list.SetTag(-1, 9);
    EXPECT_EQ(list.GetTag(0), 7);
    EXPECT_EQ(list.GetTag(1), 8);
    EXPECT_EQ(list.GetTag(2), 0);
    EXPECT_EQ(list.GetTag(-1), 0);
    list.RemoveAt(2);
    list.RemoveAt(-1);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"a.bmp", "b.bmp"}));
    EXPECT_EQ(list.Add(ListEntry("/tmp/c.bmp"), 3), 2);
    EXPECT_EQ(list.GetTag(2), 3);
}

TEST(DirEntryList, FindsAndAddsByEntryAndTag) {
    DirEntryList list(4);
    list.Add(ListEntry("/tmp/a.bmp"), 1);
    EXPECT_EQ(list.AddIfMissing(ListEntry("/tmp/a.bmp"), 1), -1);
    EXPECT_EQ(list.AddIfMissing(ListEntry("/tmp/a.bmp"), 2), 1);
    EXPECT_EQ(list.Find(ListEntry("/tmp/a.bmp")), 0);
    EXPECT_EQ(list.FindWithTag(ListEntry("/tmp/a.bmp"), 2), 1);
    EXPECT_EQ(list.FindWithTag(ListEntry("/tmp/a.bmp"), 3), -1);
    // The free slots past the last entry carry tag 0 and no entry: they are never looked at.
    EXPECT_EQ(list.FindWithTag(ListEntry("/tmp/none"), 0), -1);
    EXPECT_EQ(list.Find(ListEntry("/tmp/none")), -1);

    DirEntryList other(1);
    other.Add(ListEntry("/tmp/a.bmp"), 2);
    other.Add(ListEntry("/tmp/n.wav"), 2);
    // The entry a.bmp with tag 2 is already at index 1, so only n.wav joins, at index 2. The
    // result is not the number of additions: adding the list to itself adds nothing and still
    // answers 2, the last index.
    EXPECT_EQ(list.AddAll(other), 2);
    EXPECT_EQ(list.AddAll(list), 2);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"a.bmp", "a.bmp", "n.wav"}));

    DirEntryList copy(list);
    // Remove ignores the tag and takes out just the first match, the one tagged 1, so the entry
    // tagged 2 moves down to index 0.
    copy.Remove(ListEntry("/tmp/a.bmp"));
    EXPECT_EQ(copy.GetTag(0), 2);
    EXPECT_EQ(list.GetCount(), 3);
    copy = list;
    EXPECT_EQ(ListNames(copy), ListNames(list));
    copy.RemoveAt(5);
    copy.Clear();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.GetCapacity(), list.GetCapacity());
}

TEST_F(DirEntryListFiles, FolderFilesRemovalByExtensionAndDeletion) {
    DirEntryList list(1);
    list.AddFolderFiles(DirEntry(SString(folder.c_str())), 9);
    std::vector<std::string> names = ListNames(list);
    // The order in which a folder is listed is not fixed, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.TXT", "c.bmp"}));
    EXPECT_EQ(list.GetTag(2), 9);

    // Removal by extension changes the list and not the disk, which is why a.txt must still exist
    // at the end.
    list.RemoveByExtension("TXT");
    EXPECT_EQ(ListNames(list), std::vector<std::string>{"c.bmp"});

    std::filesystem::permissions(folder / "c.bmp", std::filesystem::perms::owner_read);
    list.ClearReadOnly();
    EXPECT_NE(std::filesystem::status(folder / "c.bmp").permissions() &
                  std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    // An entry whose file does not exist must not keep DeleteFiles from emptying the list.
    list.Add(In("gone.txt"), 0);
    list.DeleteFiles();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "c.bmp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "a.txt"));
}

TEST(DirEntryList, PathListEndsWithTwoZeros) {
    const auto empty = DirEntryList(3).ToPathList();
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(empty[1], 0);

    DirEntryList list(3);
    list.Add(ListEntry("/tmp/a.bmp"), 0);
    list.Add(ListEntry("/tmp/bb.wav"), 0);
    const auto paths = list.ToPathList();
    // The length is passed because the text holds zeros: 10 + 1 and 11 + 1 bytes for the two paths
    // and 1 for the closing zero make 24.
    const std::string expected("/tmp/a.bmp\0/tmp/bb.wav\0\0", 24);
    EXPECT_EQ(std::string(paths.get(), expected.size()), expected);
}

TEST(CopyWithShell, CopiesIntoAFolderItCreates) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("copywithshell_" + std::to_string(std::random_device()()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the copy reads it.
    std::ofstream(root / "src.bmp") << "picture";
    const std::filesystem::path target = root / "new" / "deeper" / "0.bmp";
    EXPECT_EQ(CopyWithShell(SString((root / "src.bmp").c_str()), SString(target.c_str())), 0);
    EXPECT_TRUE(std::filesystem::exists(target));
    // A missing source answers 7 even though the target already exists from the copy before.
    EXPECT_EQ(CopyWithShell(SString((root / "missing.bmp").c_str()), SString(target.c_str())), 7);
    std::filesystem::remove_all(root);
}

TEST(FreeDiskSpace, TempFolderHasSomeKilobytes) {
    EXPECT_GT(GetFreeSpaceKB(SString(std::filesystem::temp_directory_path().c_str())), 0u);
}

} // namespace
