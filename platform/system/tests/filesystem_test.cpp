/*
 * Tests the path, lookup, listing, file and drive functions of plat on a real folder tree. Stored
 * Windows paths go through FromWindowsPath and then ToLinuxPath, which also swaps names for
 * existing ones that differ only in case; FindFile reaches files by the same matching. The fixture
 * gives each test a new scratch folder, and many results are checked with std::filesystem, so that
 * the functions are not judged by each other alone. One test changes the current folder of the
 * whole process and has to put it back.
 */
#include "platform/system/filesystem.h"

#include "platform/system/file.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, removed with everything in it at the end.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.emplace("plat_fs_");
        // Without a scratch folder, Path would point at names directly below the root; the fatal
        // failure stops the test before that.
        ASSERT_FALSE(scratch->path.empty());
        root = scratch->path.string();
    }
    void TearDown() override { scratch.reset(); }

    // Joined as plain text, so that separators in the name arrive as written, e.g. "sub//".
    std::string Path(const std::string& name) const { return root + "/" + name; }
    void Write(const std::string& name, const std::string& text) const {
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // the next call looks at it.
        std::ofstream(Path(name)) << text;
    }

    std::optional<ScratchFolder> scratch;
    std::string root;
};

// Keeps the order of the entries, which the listing test compares along with the names.
std::vector<std::string> Names(const std::vector<plat::FindData>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    return names;
}

// Paths the Windows program stored: their backslashes separate folders once converted.
TEST(FileSystemPaths, StoredWindowsPathsBecomeLinuxPaths) {
    struct Case {
        const char* windows;
        const char* linux;
    };
    // The names are meant to match nothing on the machine, so that the result shows the conversion
    // alone. Drive letters C, c and D are dropped alike. Without a separator after the colon the
    // path stays relative, so "C:" is "." while "C:\" is "/". A server path keeps its two leading
    // separators.
    const Case cases[] = {
        {"C:\\no_such_dir_x\\f.txt", "/no_such_dir_x/f.txt"},
        {"c:/no_such_dir_x/", "/no_such_dir_x/"},
        {"D:\\no_such_dir_x", "/no_such_dir_x"},
        {"C:no_such_rel.txt", "no_such_rel.txt"},
        {"C:", "."},
        {"C:\\", "/"},
        {"no_such_dir_x\\sub\\f", "no_such_dir_x/sub/f"},
        {"\\\\no_such_server\\share\\f", "//no_such_server/share/f"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::ToLinuxPath(plat::FromWindowsPath(c.windows)), c.linux) << c.windows;
}

// A name the user gives is a Linux name: a backslash in it is an ordinary character.
TEST_F(FileSystemTest, ABackslashIsPartOfTheName) {
    EXPECT_EQ(plat::ToLinuxPath(root + "/back\\slash.rzh"), Path("back\\slash.rzh"));
    plat::File file;
    ASSERT_TRUE(file.Open(root + "/back\\slash.rzh", true, plat::FileShare::None,
                          plat::FileCreation::CreateAlways));
    file.Close();
    EXPECT_TRUE(fs::is_regular_file(Path("back\\slash.rzh")));
    EXPECT_FALSE(fs::exists(Path("back")));
}

TEST_F(FileSystemTest, NamesDifferingOnlyInCaseFindTheExistingOne) {
    fs::create_directory(Path("Data"));
    Write("Data/Game.PGN", "x");
    EXPECT_EQ(plat::ToLinuxPath(root + "/DATA/game.pgn"), Path("Data/Game.PGN"));
    // The folder is matched, but the missing last name stays as written, so a file created by this
    // path gets the case the caller chose.
    EXPECT_EQ(plat::ToLinuxPath(root + "/data/new.txt"), Path("Data/new.txt"));
    EXPECT_EQ(plat::ToLinuxPath(root + "/Data/Game.PGN"), Path("Data/Game.PGN"));
    EXPECT_EQ(plat::ToLinuxPath(root + "/none/x"), Path("none/x"));
}

// Names looked up from the deepest existing folder on: missing names at every depth, folders
// that exist in another case above them, dots, doubled and trailing separators.
TEST_F(FileSystemTest, MissingNamesKeepTheFoldersMatchedAboveThem) {
    fs::create_directories(Path("Data/Sub"));
    Write("Data/Sub/Game.PGN", "x");
    Write("Data/Plain", "x");
    struct Case {
        const char* written;
        const char* matched;
    };
    // Dots stay in the result but are followed while matching: "data/sub/../SUB/game.pgn" goes
    // down to Data/Sub, back to Data and matches SUB there. Plain is a file, so no path leads
    // through "Plain/..", and the "sub" after it stays as written although Data/Sub exists.
    const Case cases[] = {
        {"Data/Sub/new.txt", "Data/Sub/new.txt"},
        {"data/SUB/new.txt", "Data/Sub/new.txt"},
        {"data/sub/GAME.pgn", "Data/Sub/Game.PGN"},
        {"Data/none/deeper/x", "Data/none/deeper/x"},
        {"DATA/none/Sub", "Data/none/Sub"},
        {"data/sub/../SUB/game.pgn", "Data/Sub/../Sub/Game.PGN"},
        {"data/none/../Sub", "Data/none/../Sub"},
        {"data//sub//game.pgn", "Data//Sub//Game.PGN"},
        {"data/sub/", "Data/Sub/"},
        {"Data/Plain/../sub", "Data/Plain/../sub"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::ToLinuxPath(root + "/" + c.written), Path(c.matched)) << c.written;
    plat::FindData data;
    EXPECT_TRUE(plat::FindFile(root + "/DATA/sub/game.pgn", data));
    // The name reported is the one on disk, not the one asked for.
    EXPECT_EQ(data.name, "Game.PGN");
    // ToLinuxPath gives a path even for a missing file; FindFile has to say that it is missing.
    EXPECT_FALSE(plat::FindFile(root + "/data/sub/new.txt", data));
    EXPECT_FALSE(plat::FindFile(root + "/data/none/x", data));
}

TEST_F(FileSystemTest, FindFileReportsSizeAttributesAndUtcTimes) {
    Write("a.txt", "hello");
    const std::time_t stamp = 1700000000; // 2023-11-14 22:13:20 UTC
    // utimensat takes the access time first, then the write time. The 750000000 nanoseconds must
    // come back as 750 milliseconds; reading the access time by mistake would give 0.
    const timespec times[2] = {{stamp, 0}, {stamp, 750000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path("a.txt").c_str(), times, 0), 0);

    plat::FindData data;
    ASSERT_TRUE(plat::FindFile(Path("a.txt"), data));
    EXPECT_EQ(data.name, "a.txt");
    EXPECT_EQ(data.size, 5u);
    EXPECT_EQ(data.attributes & plat::FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(data.modified.year, 2023);
    EXPECT_EQ(data.modified.month, 11);
    EXPECT_EQ(data.modified.day, 14);
    EXPECT_EQ(data.modified.hour, 22);
    EXPECT_EQ(data.modified.minute, 13);
    EXPECT_EQ(data.modified.second, 20);
    EXPECT_EQ(data.modified.milliseconds, 750);

    ASSERT_TRUE(plat::FindFile(root + "/", data));
    EXPECT_NE(data.attributes & plat::FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_FALSE(plat::FindFile(Path("missing"), data));
    // An empty path finds nothing; it does not stand for the current folder.
    EXPECT_FALSE(plat::FindFile("", data));
}

TEST_F(FileSystemTest, HiddenAndReadOnlyAttributes) {
    Write(".profile", "");
    Write("ro.txt", "");
    chmod(Path("ro.txt").c_str(), 0444);
    plat::FindData data;
    ASSERT_TRUE(plat::FindFile(Path(".profile"), data));
    // Compared as a whole, not bit by bit: a writable dot file is hidden and nothing else.
    EXPECT_EQ(data.attributes, plat::FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(plat::FindFile(Path("ro.txt"), data));
    EXPECT_EQ(data.attributes, plat::FILE_ATTRIBUTE_READONLY);
}

TEST_F(FileSystemTest, ListFolderGivesDotsFirstThenByteOrder) {
    Write("b.txt", "");
    Write("B.txt", "");
    Write("-x", "");
    fs::create_directory(Path("sub"));
    std::vector<plat::FindData> entries;
    ASSERT_TRUE(plat::ListFolder(root, entries));
    // Byte values decide: '-' (0x2D), 'B' (0x42), 'b' (0x62), 's' (0x73). By bytes alone "-x"
    // would come before "." (0x2E), so the two dot entries need a place of their own in front. A
    // locale's collation could order the rest differently.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{".", "..", "-x", "B.txt", "b.txt", "sub"}));
    EXPECT_NE(entries[5].attributes & plat::FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(FileSystemTest, ListFolderOfMissingOrRootFolder) {
    std::vector<plat::FindData> entries;
    EXPECT_FALSE(plat::ListFolder(Path("missing"), entries));
    EXPECT_TRUE(entries.empty());
    ASSERT_TRUE(plat::ListFolder("C:/", entries));
    // The root has no folder above it, and its listing leaves out both dot entries, unlike that of
    // the scratch folder.
    for (const auto& e : entries)
        EXPECT_TRUE(e.name != "." && e.name != "..");
}

TEST_F(FileSystemTest, CreateNewFileIsExclusive) {
    EXPECT_EQ(plat::CreateNewFile(Path("t.tmp")), plat::NewFile::Created);
    EXPECT_TRUE(fs::exists(Path("t.tmp")));
    EXPECT_EQ(plat::CreateNewFile(Path("t.tmp")), plat::NewFile::Exists);
    fs::create_directory(Path("d"));
    // A folder takes up the name just as a file does.
    EXPECT_EQ(plat::CreateNewFile(Path("d")), plat::NewFile::Exists);
    // Failed is kept apart from Exists: after Exists another name may work, but in a missing
    // folder none will.
    EXPECT_EQ(plat::CreateNewFile(Path("missing/t.tmp")), plat::NewFile::Failed);
}

TEST_F(FileSystemTest, TempFileNameCreatesANewFile) {
    const std::string a = plat::GetTempFileName(root, "RZ", "bak");
    // The same folder with a separator after it: the path must still be well formed and the name a
    // new one.
    const std::string b = plat::GetTempFileName(root + "/", "RZ", "bak");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    // The file is really created, not just named, which keeps the name taken for the next call.
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(fs::path(a).parent_path(), fs::path(root));
    EXPECT_EQ(fs::path(a).filename().string().substr(0, 2), "RZ");
    EXPECT_EQ(fs::path(a).extension(), ".bak");
    EXPECT_EQ(plat::GetTempFileName(Path("missing"), "RZ", "tmp"), "");
    EXPECT_EQ(plat::GetTempPath().back(), '/');
}

TEST_F(FileSystemTest, CopyMoveAndDelete) {
    Write("a.txt", "abc");
    Write("b.txt", "x");
    // The last argument forbids overwriting: with true the copy fails because b.txt exists, with
    // false its one byte gives way to three.
    EXPECT_FALSE(plat::CopyFile(Path("a.txt"), Path("b.txt"), true));
    EXPECT_TRUE(plat::CopyFile(Path("a.txt"), Path("b.txt"), false));
    EXPECT_EQ(fs::file_size(Path("b.txt")), 3u);

    // A plain POSIX rename would silently replace b.txt, so MoveFile has to rule that out itself.
    EXPECT_FALSE(plat::MoveFile(Path("a.txt"), Path("b.txt"))); // the target exists
    EXPECT_TRUE(plat::MoveFile(Path("a.txt"), Path("c.txt")));
    EXPECT_FALSE(fs::exists(Path("a.txt")));
    EXPECT_TRUE(fs::exists(Path("c.txt")));

    fs::create_directory(Path("d"));
    // Only files are deleted: a folder is refused even when it is empty.
    EXPECT_FALSE(plat::DeleteFile(Path("d")));
    EXPECT_TRUE(plat::DeleteFile(Path("c.txt")));
    EXPECT_FALSE(plat::DeleteFile(Path("c.txt")));
}

// The root is named "/", and a folder written with separators after it by its own last name.
TEST_F(FileSystemTest, FindFileNamesTheRootAndAFolderByItsLastName) {
    fs::create_directory(Path("sub"));
    plat::FindData data;
    ASSERT_TRUE(plat::FindFile("/", data));
    EXPECT_EQ(data.name, "/");
    EXPECT_NE(data.attributes & plat::FILE_ATTRIBUTE_DIRECTORY, 0u);
    ASSERT_TRUE(plat::FindFile(Path("sub//"), data));
    EXPECT_EQ(data.name, "sub");
}

// A rename cannot cross file systems: a move there copies the file and removes it here, and a
// file already at the target is kept, as is the one to be moved. The other file system is the
// shared memory's, where the machine has one apart from the temporary folder's.
TEST_F(FileSystemTest, AMoveToAnotherFileSystemLeavesTheFileOnlyThere) {
    ScratchFolder other("/dev/shm", "plat_fs_other_");
    struct stat here {
    }, there{};
    // Equal st_dev values mean one file system, where a rename would succeed and the copying would
    // go untested.
    if (other.path.empty() || stat(root.c_str(), &here) != 0 ||
        stat(other.path.c_str(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const std::string target = (other.path / "moved.txt").string();
    Write("a.txt", "abc");
    ASSERT_TRUE(plat::MoveFile(Path("a.txt"), target));
    EXPECT_FALSE(fs::exists(Path("a.txt")));
    std::ifstream moved(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), "abc");

    Write("b.txt", "x");
    EXPECT_FALSE(plat::MoveFile(Path("b.txt"), target)); // the target exists
    EXPECT_TRUE(fs::exists(Path("b.txt")));
    // Still the three bytes of "abc", not the one byte of b.txt.
    EXPECT_EQ(fs::file_size(target), 3u);
}

TEST_F(FileSystemTest, CreateDirectoryNeedsItsParent) {
    // Only the last folder of a path is made, so "x/y" fails until "x" is there.
    EXPECT_FALSE(plat::CreateDirectory(Path("x/y")));
    EXPECT_TRUE(plat::CreateDirectory(Path("x")));
    EXPECT_TRUE(plat::CreateDirectory(Path("x/y")));
    // An existing folder counts as a failure, not as work already done.
    EXPECT_FALSE(plat::CreateDirectory(Path("x")));
    EXPECT_TRUE(fs::is_directory(Path("x/y")));
}

TEST_F(FileSystemTest, CurrentAndFullPaths) {
    // The current folder belongs to the whole process. It is restored at the end because TearDown
    // removes the scratch folder, and later tests would otherwise run in a folder that is gone.
    const std::string before = plat::GetCurrentDirectory();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(plat::SetCurrentDirectory(root));
    // The system reports the current folder with symbolic links resolved, while root may still
    // contain some.
    EXPECT_EQ(fs::path(plat::GetCurrentDirectory()), fs::canonical(root));
    // No folder "a" exists here: "a/.." cancels out without being looked up.
    EXPECT_EQ(plat::GetFullPathName("a/../b.txt"), plat::GetCurrentDirectory() + "/b.txt");
    // The drive and the "." go, while the trailing separator stays.
    EXPECT_EQ(plat::GetFullPathName("C:/x/./y/"), "/x/y/");
    EXPECT_EQ(plat::GetFullPathName(""), "");
    EXPECT_FALSE(plat::SetCurrentDirectory(Path("missing")));
    ASSERT_TRUE(plat::SetCurrentDirectory(before));
}

TEST(FileSystemDrives, OnlyDriveCAndTheRootAreDrives) {
    EXPECT_EQ(plat::GetDriveType("C:/"), plat::DRIVE_FIXED);
    EXPECT_EQ(plat::GetDriveType("C:\\"), plat::DRIVE_FIXED); // as the program writes roots
    EXPECT_EQ(plat::GetDriveType("c:"), plat::DRIVE_FIXED);
    EXPECT_EQ(plat::GetDriveType("/"), plat::DRIVE_FIXED);
    EXPECT_EQ(plat::GetDriveType("D:/"), plat::DRIVE_NO_ROOT_DIR);
    // Only the root itself is a drive; a folder on C is not.
    EXPECT_EQ(plat::GetDriveType("C:/dir/"), plat::DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(plat::GetDriveType("//server/share/"), plat::DRIVE_NO_ROOT_DIR);

    std::string label, fileSystem;
    ASSERT_TRUE(plat::GetVolumeInformation("C:/", label, fileSystem));
    // The label is left unchecked, since a volume may have none.
    EXPECT_FALSE(fileSystem.empty());
    EXPECT_FALSE(plat::GetVolumeInformation("Q:/", label, fileSystem));
}

} // namespace
