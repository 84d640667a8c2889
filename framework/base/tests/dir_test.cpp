/*
 * Checks directory listings against real files created through the TestFolder fixture: which
 * entries a pattern and a set of kinds select, how they are sorted, and when the folder is read
 * again. A Dir reads its folder on construction and then holds a snapshot, so files made later
 * appear only after Update or a sort that needs file status. Names reduces a listing to its names
 * in order, which most tests compare. Even unsorted listings are expected in a fixed order.
 */
#include "framework/base/dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/tests/dir_testfolder.h"

namespace fs = std::filesystem;

namespace {

// Kinds are bits, so a listing can ask for several at once, as in Files | Folders.
constexpr int Files = 1;
constexpr int Folders = 2;
constexpr int Drives = 8;

std::vector<std::string> Names(Dir& dir) {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < dir.Count(); ++i)
        names.emplace_back(dir[i].GetName().GetStr());
    return names;
}

using Listing = std::vector<std::string>;

} // namespace

TEST(DirEmpty, DefaultListsNothing) {
    Dir dir;
    EXPECT_EQ(dir.Count(), 0u);
}

using DirListing = TestFolder;

// The pattern ignores case, so *.TXT finds b.txt too. The folder d.txt also fits it and is left
// out because only files are asked for.
TEST_F(DirListing, PatternFromTheFolderNameMatchesLowerCaseNames) {
    Touch("Read.TXT");
    Touch("b.txt");
    Touch("c.doc");
    Folder("d.txt");
    Dir dir(DirEntry(Win("*.TXT")), Files);
    EXPECT_EQ(Names(dir), (Listing{"Read.TXT", "b.txt"}));
    EXPECT_EQ(dir[0].GetFull(), Win("Read.TXT"));
}

TEST_F(DirListing, FoldersIncludeDotAndDotDot) {
    Touch("a.txt");
    Folder("sub");
    Dir dir(DirEntry(Win()), Folders);
    // "." parses to an entry without name: it stands for the folder itself.
    EXPECT_EQ(Names(dir), (Listing{"", "..", "sub"}));
    EXPECT_EQ(dir[0].GetFull(), Win() + "/");
    EXPECT_EQ(dir[2].GetFull(), Win("sub"));
}

// The path could also mean an entry called sub in its parent; as the folder exists, its contents
// are listed instead.
TEST_F(DirListing, AFolderNamedWithoutSeparatorIsListed) {
    Folder("sub");
    Touch("sub/in.txt");
    Dir dir(DirEntry(Win("sub")), Files);
    EXPECT_EQ(Names(dir), (Listing{"in.txt"}));
    EXPECT_EQ(dir[0].GetFull(), Win("sub/in.txt"));
}

TEST_F(DirListing, MissingFolderGivesAnEmptyListing) {
    Dir dir(DirEntry(Win("missing") + "/"), Files | Folders);
    EXPECT_EQ(dir.Count(), 0u);
    // Update reports by its result that the folder could not be read.
    EXPECT_FALSE(dir.Update());
    Dir named(DirEntry(Win("missing")), Files | Folders);
    EXPECT_EQ(named.Count(), 0u);
}

// For drives only the name part of the path is used, as a pattern for the drive letter: * fits c,
// x* does not.
TEST_F(DirListing, DriveLettersListOnlyDriveC) {
    Dir drives(DirEntry(Win("*")), Drives);
    EXPECT_EQ(drives.Count(), 1u);
    EXPECT_EQ(drives[0].GetFull(), SString("c:"));
    Dir none(DirEntry(Win("x*")), Drives);
    EXPECT_EQ(none.Count(), 0u);
}

// Capitals come before small letters in byte order, so B precedes a.
TEST_F(DirListing, SortedByNameInByteOrder) {
    Touch("a.txt");
    Touch("B.txt");
    Touch("c.txt");
    Dir ascending(DirEntry(Win("*.txt")), Files, SortName);
    EXPECT_EQ(Names(ascending), (Listing{"B.txt", "a.txt", "c.txt"}));
    Dir descending(DirEntry(Win("*.txt")), Files, SortName | SortDescending);
    EXPECT_EQ(Names(descending), (Listing{"c.txt", "a.txt", "B.txt"}));
}

// The names run against the extensions, so sorting by name would give x.b, y.c, z.a and fail.
TEST_F(DirListing, SortedByExtension) {
    Touch("z.a");
    Touch("y.c");
    Touch("x.b");
    Dir dir(DirEntry(Win("*.?")), Files, SortExtension | SortAscending);
    EXPECT_EQ(Names(dir), (Listing{"z.a", "x.b", "y.c"}));
}

TEST_F(DirListing, SortedBySizeWithEqualsInReverseListingOrder) {
    Touch("a", "xx");
    Touch("b", "x");
    Touch("c", "xx");
    Touch("d", "xxx");
    Dir dir(DirEntry(Win()), Files, SortSize);
    // A new entry goes before its equals: c is listed after a, so it comes first.
    EXPECT_EQ(Names(dir), (Listing{"b", "c", "a", "d"}));
    // Sorting starts from the present order b, c, a, d and again puts each entry before its
    // equals. a therefore lands in front of c, giving d, a, c, b.
    ASSERT_EQ(dir.SetSort(SortSize | SortDescending), FSysErrorNone);
    EXPECT_EQ(Names(dir), (Listing{"d", "a", "c", "b"}));
}

TEST_F(DirListing, SortedByModificationTime) {
    Touch("new");
    Touch("old");
    Touch("mid");
    // Files made one after another can have nearly equal times, so each gets its own day.
    // last_write_time works with the file clock, hence the conversion from calendar time.
    const auto at = [](unsigned day) {
        const std::chrono::year_month_day date(std::chrono::year(2024), std::chrono::January,
                                               std::chrono::day(day));
        return std::chrono::file_clock::from_sys(
            std::chrono::sys_seconds(std::chrono::sys_days(date)));
    };
    fs::last_write_time(Native("new"), at(3));
    fs::last_write_time(Native("old"), at(1));
    fs::last_write_time(Native("mid"), at(2));
    Dir dir(DirEntry(Win()), Files, SortModified);
    EXPECT_EQ(Names(dir), (Listing{"old", "mid", "new"}));
}

TEST_F(DirListing, SortedByKindPutsFilesFirst) {
    Folder("a");
    Touch("b");
    Dir dir(DirEntry(Win("?")), Files | Folders, SortKind);
    // "." matches "?" too; listed before "a", it ends up behind its equal.
    EXPECT_EQ(Names(dir), (Listing{"b", "a", ""}));
}

TEST_F(DirListing, BadSortKeysChangeNothing) {
    Touch("b");
    Touch("a");
    Dir dir(DirEntry(Win()), Files, SortName | SortDescending);
    // The rejected keys include 0 and -1; the descending order set by the constructor must survive
    // all of them.
    for (int key : {0, 48, 3, 65, SortName | 0x800, -1})
        EXPECT_EQ(dir.SetSort(key), FSysErrorBadSort) << key;
    EXPECT_EQ(Names(dir), (Listing{"b", "a"}));
    EXPECT_EQ(dir.SetSort(SortName | 0x400), FSysErrorNone); // the marker bit is ignored
    EXPECT_EQ(Names(dir), (Listing{"a", "b"}));
}

TEST_F(DirListing, SetSortResortsWithoutReadingUnlessStatusIsNeeded) {
    Touch("b");
    Touch("a", "xx");
    Dir dir(DirEntry(Win()), Files);
    EXPECT_EQ(Names(dir), (Listing{"a", "b"}));
    Touch("c", "x");
    EXPECT_EQ(dir.SetSort(SortName | SortDescending), FSysErrorNone);
    // c is still missing, which shows that sorting by name only rearranged the entries already
    // held.
    EXPECT_EQ(Names(dir), (Listing{"b", "a"}));
    EXPECT_EQ(dir.SetSort(SortSize), FSysErrorNone); // needs status: the folder is read anew
    EXPECT_EQ(Names(dir), (Listing{"b", "c", "a"}));
}

TEST_F(DirListing, UpdateReadsTheFolderAgain) {
    Touch("a");
    Dir dir(DirEntry(Win()), Files, SortName);
    EXPECT_EQ(dir.Count(), 1u);
    Touch("0");
    // The sort key outlasts the new read, so 0 is placed before a.
    EXPECT_TRUE(dir.Update());
    EXPECT_EQ(Names(dir), (Listing{"0", "a"}));
}

TEST_F(DirListing, AddingListingsKeepsTheSortOrder) {
    Folder("x");
    Folder("y");
    Touch("x/b", "xxx");
    Touch("x/d", "x");
    Touch("y/a", "xx");
    Touch("y/c", "xxxx");
    Dir byName(DirEntry(Win("x/")), Files, SortName);
    // The added listing is unsorted, yet its entries are placed by the sort key of the left one.
    // Each keeps the path of its own folder.
    byName += Dir(DirEntry(Win("y/")), Files);
    EXPECT_EQ(Names(byName), (Listing{"a", "b", "c", "d"}));
    EXPECT_EQ(byName[0].GetFull(), Win("y/a"));

    // An unsorted listing has no statuses: they are read anew for a listing sorted by size.
    Dir bySize(DirEntry(Win("x/")), Files, SortSize);
    bySize += Dir(DirEntry(Win("y/")), Files);
    EXPECT_EQ(Names(bySize), (Listing{"d", "a", "b", "c"}));
}

TEST_F(DirListing, CopiesAreIndependent) {
    Touch("a");
    Dir dir(DirEntry(Win()), Files, SortName);
    const Dir copy(dir);
    Dir assigned;
    assigned = dir;
    Touch("b");
    // Only dir reads the folder again; the copies keep the single entry they took over.
    dir.Update();
    EXPECT_EQ(dir.Count(), 2u);
    EXPECT_EQ(copy.Count(), 1u);
    EXPECT_EQ(assigned.Count(), 1u);
}

// Two entries doubled 16 times make 131072. Each doubling appends an even number of entries, so a
// stays at even and b at odd positions. The indexes checked lie around and beyond the 16-bit
// limit.
TEST_F(DirListing, UnsortedListingsGrowPast65535Entries) {
    Touch("a");
    Touch("b");
    Dir dir(DirEntry(Win()), Files);
    for (int i = 0; i < 16; ++i)
        dir += dir; // doubles the listing: a, b, a, b, ...
    ASSERT_EQ(dir.Count(), 131072u);
    for (std::uint32_t index : {65534u, 65535u, 65536u, 70001u, 131071u})
        EXPECT_EQ(dir[index].GetName(), SString(index % 2 ? "b" : "a")) << index;
}
