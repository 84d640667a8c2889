/*
 * Checks what FileStat reports about a DirEntry or a plain path: error, kind, size, dates and
 * attributes. Some answers come from the form of the path alone, so the kind can be set even when
 * the lookup failed, and callers must read it together with the error. The first tests need no
 * prepared files; those on the alias FileStatFiles create files through TestFolder and set their
 * dates with SetModified, so that expected values do not depend on the clock.
 */
#include "framework/base/filestat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "framework/base/direntry.h"
#include "framework/base/tests/dir_testfolder.h"

namespace fs = std::filesystem;

namespace {

// Sets the last write time of a file to a UTC calendar time.
void SetModified(const fs::path& file, std::chrono::sys_days day,
                 std::chrono::milliseconds sinceMidnight) {
    const auto stamp = std::chrono::sys_time<std::chrono::milliseconds>(day) + sinceMidnight;
    // The file clock may count from another epoch than the system clock, so the time has to be
    // converted instead of being copied.
    fs::last_write_time(file, std::chrono::file_clock::from_sys(stamp));
}

} // namespace

TEST(FileStatEntry, DefaultIsAllZero) {
    const FileStat stat;
    EXPECT_EQ(stat.GetError(), FSysErrorNone);
    EXPECT_EQ(stat.GetKind(), 0);
    EXPECT_EQ(stat.GetSize64(), 0u);
    EXPECT_EQ(stat.GetWinFileAttributes(), 0u);
    EXPECT_EQ(stat.DateModified().GetDate(), 0u);
    EXPECT_EQ(stat.TimeModified().GetTime(), 0);
    EXPECT_EQ(stat.GetType(), SString(""));
    EXPECT_EQ(stat.GetCreator(), SString(""));
}

// Update returns false and the kind stays 0, which is why IsKind(0) holds.
TEST(FileStatEntry, InvalidEntryIsABadEntry) {
    FileStat stat;
    EXPECT_FALSE(stat.Update(DirEntry()));
    EXPECT_EQ(stat.GetError(), FSysErrorBadEntry);
    EXPECT_EQ(stat.GetKind(), 0);
    EXPECT_TRUE(stat.IsKind(0));
}

// The characters * and ? settle the kind before the disk is asked, so even a pattern in a missing
// folder gives no error.
TEST(FileStatEntry, WildcardNamesAreNotLookedUp) {
    for (const char* text : {"*.txt", "C:/dir/a?c", "C:/missing/*"}) {
        // The braces matter: with parentheses this line would declare a function named stat.
        const FileStat stat{DirEntry(SString(text))};
        EXPECT_EQ(stat.GetKind(), KindWild) << text;
        EXPECT_EQ(stat.GetError(), FSysErrorNone) << text;
    }
}

// "C:/" is a folder, but the device "C:" on its own is reported as a kind of drive. Drive Q must
// not exist on the machine running the test.
TEST(FileStatEntry, RootAndDevices) {
    const FileStat root{DirEntry(SString("C:/"))};
    EXPECT_EQ(root.GetError(), FSysErrorNone);
    EXPECT_EQ(root.GetKind(), KindDir);

    const FileStat fixed{DirEntry(SString("C:/dir/x.txt")).GetDevice()};
    EXPECT_EQ(fixed.GetError(), FSysErrorNone);
    EXPECT_EQ(fixed.GetKind(), KindFixed);
    EXPECT_EQ(fixed.GetStyle(), PathStyleOther); // Linux file systems have other names
    EXPECT_TRUE(FileStat().Update(DirEntry(SString("C:/dir/x.txt")).GetDevice()));

    FileStat missing;
    EXPECT_FALSE(missing.Update(DirEntry(SString("Q:/x")).GetDevice()));
    EXPECT_EQ(missing.GetError(), FSysErrorNotExists);
}

// The folder in front of ".." does not exist, yet no error is reported: the name alone makes this
// a folder.
TEST(FileStatEntry, DotDotIsAFolder) {
    const FileStat stat{DirEntry(SString("C:/no_such_folder_x/.."))};
    EXPECT_EQ(stat.GetError(), FSysErrorNone);
    EXPECT_EQ(stat.GetKind(), KindDir);
}

using FileStatFiles = TestFolder;

// A path without a slash at the end is assumed to be a file, and that guess stays in GetKind after
// the failed lookup. IsKind takes the error into account, so it is the test to use for "is there
// such a file".
TEST_F(FileStatFiles, MissingFileIsAFileWithAnError) {
    FileStat stat;
    EXPECT_FALSE(stat.Update(DirEntry(Win("missing.txt"))));
    EXPECT_EQ(stat.GetError(), FSysErrorNotExists);
    EXPECT_EQ(stat.GetKind(), KindFile);
    EXPECT_FALSE(stat.IsKind(KindFile)); // an error makes every non-zero test false
    EXPECT_TRUE(stat.IsKind(0));
}

// The slash at the end turns the guess into a folder.
TEST_F(FileStatFiles, MissingFolderPathIsAFolderWithAnError) {
    const FileStat stat{DirEntry(Win("missing") + "/")};
    EXPECT_EQ(stat.GetError(), FSysErrorNotExists);
    EXPECT_EQ(stat.GetKind(), KindDir);
    EXPECT_FALSE(stat.IsKind(KindDir));
}

TEST_F(FileStatFiles, FileSizeKindAndTime) {
    Touch("a.txt", "hello");
    // Written as UTC and expected back unchanged, so reading must not shift it into the local time
    // zone. The 750 milliseconds become 75 hundredths.
    SetModified(Native("a.txt"), std::chrono::sys_days(std::chrono::year(2024) / 3 / 5),
                std::chrono::hours(12) + std::chrono::minutes(30) + std::chrono::seconds(15) +
                    std::chrono::milliseconds(750));
    const FileStat stat{DirEntry(Win("a.txt"))};
    EXPECT_EQ(stat.GetError(), FSysErrorNone);
    EXPECT_EQ(stat.GetKind(), KindFile);
    EXPECT_TRUE(stat.IsKind(KindFile));
    // A combined question needs both kinds present; sharing one of them is not enough.
    EXPECT_FALSE(stat.IsKind(KindFile | KindDir));
    EXPECT_FALSE(stat.IsKind(0));
    EXPECT_EQ(stat.GetSize64(), 5u);
    EXPECT_EQ(stat.DateModified().GetDate(), 20240305u);
    EXPECT_EQ(stat.TimeModified().GetTime(), 12301575); // 12:30:15.75
    EXPECT_EQ(stat.GetStyle(), PathStyleOther);
}

TEST_F(FileStatFiles, FolderAndFolderPath) {
    Folder("sub");
    const FileStat named{DirEntry(Win("sub"))};
    EXPECT_EQ(named.GetKind(), KindDir);
    // 0x10 is the directory attribute of Windows.
    EXPECT_EQ(named.GetWinFileAttributes(), 0x10u);
    const FileStat path{DirEntry(Win("sub") + "/")};
    EXPECT_EQ(path.GetError(), FSysErrorNone);
    EXPECT_EQ(path.GetKind(), KindDir);
}

// Unlike the update by entry, this one adds to the kind already held: after the file, the folder
// gives both flags. The order of the calls therefore matters, and a fresh object is needed for an
// answer about one path. A failed call resets the kind to 0.
TEST_F(FileStatFiles, UpdateByPathAddsTheKind) {
    Touch("a.txt");
    Folder("sub");
    FileStat stat;
    EXPECT_TRUE(stat.Update(SString(Native("a.txt").c_str())));
    EXPECT_EQ(stat.GetKind(), KindFile);
    EXPECT_TRUE(stat.Update(SString(Native("sub").c_str())));
    EXPECT_EQ(stat.GetKind(), KindFile | KindDir);
    EXPECT_FALSE(stat.Update(SString(Native("missing").c_str())));
    EXPECT_EQ(stat.GetKind(), 0);
    EXPECT_EQ(stat.GetError(), FSysErrorNotExists);
}

// A leading dot makes a file hidden, and taking all three write permissions away makes it
// read-only. Neither implies the other.
TEST_F(FileStatFiles, Attributes) {
    Touch(".hidden");
    Touch("ro.txt");
    fs::permissions(Native("ro.txt"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const FileStat hidden{DirEntry(Win(".hidden"))};
    EXPECT_TRUE(hidden.IsHidden());
    EXPECT_FALSE(hidden.IsReadOnly());
    const FileStat readOnly{DirEntry(Win("ro.txt"))};
    EXPECT_TRUE(readOnly.IsReadOnly());
    EXPECT_FALSE(readOnly.IsHidden());
    EXPECT_FALSE(readOnly.IsSystem());
}

// "old" has the later clock time, 23:00 against 01:00, but the earlier day, so comparing times
// before dates would give the wrong answer. "later" shares its day with "new" and is decided by
// the hour. The test is strict: an entry is not younger than itself.
TEST_F(FileStatFiles, YoungerByDateThenTime) {
    using namespace std::chrono;
    Touch("old");
    Touch("new");
    Touch("later");
    SetModified(Native("old"), sys_days(year(2023) / 12 / 31), hours(23));
    SetModified(Native("new"), sys_days(year(2024) / 1 / 1), hours(1));
    SetModified(Native("later"), sys_days(year(2024) / 1 / 1), hours(2));
    const FileStat oldStat{DirEntry(Win("old"))};
    const FileStat newStat{DirEntry(Win("new"))};
    const FileStat laterStat{DirEntry(Win("later"))};
    EXPECT_TRUE(newStat.IsYounger(oldStat));
    EXPECT_FALSE(oldStat.IsYounger(newStat));
    EXPECT_TRUE(laterStat.IsYounger(newStat));
    EXPECT_FALSE(newStat.IsYounger(newStat));
}

// Copy constructor and assignment have to carry over size, kind and date without a new lookup.
TEST_F(FileStatFiles, CopiesKeepEverything) {
    Touch("a.txt", "abc");
    const FileStat stat{DirEntry(Win("a.txt"))};
    FileStat copy(stat);
    EXPECT_EQ(copy.GetSize64(), 3u);
    FileStat assigned;
    assigned = stat;
    EXPECT_EQ(assigned.GetKind(), KindFile);
    EXPECT_EQ(assigned.DateModified().GetDate(), stat.DateModified().GetDate());
}
