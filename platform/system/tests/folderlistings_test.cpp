#include "platform/system/folderlistings.h"

#include "platform/system/filesystem.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the change in a child process and waits for it: the lookups must see what another
// program does to the folders as well as what this one does.
void InAnotherProcess(const std::function<bool()>& change) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(change() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

bool MakeFile(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd >= 0 && close(fd) == 0;
}

class FolderListingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.emplace("plat_listings_");
        ASSERT_FALSE(scratch->path.empty());
        root = scratch->path.string();
    }
    void TearDown() override { scratch.reset(); }

    std::string Path(const std::string& name) const { return root + "/" + name; }
    void Write(const std::string& name) const { std::ofstream(Path(name)) << "x"; }

    std::optional<ScratchFolder> scratch;
    std::string root;
    plat::FolderListings listings;
};

TEST_F(FolderListingsTest, AFolderIsReadOnceForManyLookups) {
    Write("Game.PGN");
    EXPECT_EQ(listings.FindIgnoringCase(root, "GAME.pgn"), "Game.PGN");
    EXPECT_EQ(listings.FindIgnoringCase(root, "App.ini"), "");
    EXPECT_EQ(listings.FindIgnoringCase(root + "/", "Settings.rzini"), "");
    EXPECT_EQ(listings.FindIgnoringCase(root + "/.", "game.pgn"), "Game.PGN");
    EXPECT_EQ(listings.FoldersRead(), 1u);
}

// Each change, made through the platform's own calls or by another process, is seen by the
// next lookup in the folder; the folder is read once more for it.
TEST_F(FolderListingsTest, EveryChangeInAKeptFolderIsSeen) {
    struct Case {
        const char* name;
        const char* before;      // the file there at the start; "" for none
        const char* lookedUp;    // the name looked up, before and after the change
        const char* foundBefore; // what the first lookup finds
        const char* foundAfter;  // what the lookup after the change finds
        std::function<bool(const std::string& folder)> change;
    };
    const Case cases[] = {
        {"MadeByAnotherProcess", "", "NEW.txt", "", "New.Txt",
         [](const std::string& f) { return MakeFile(f + "/New.Txt"); }},
        {"RemovedByAnotherProcess", "Old.txt", "OLD.TXT", "Old.txt", "",
         [](const std::string& f) { return unlink((f + "/Old.txt").c_str()) == 0; }},
        {"RenamedInByAnotherProcess", "Other.dat", "NEW.txt", "", "New.Txt",
         [](const std::string& f) {
             return rename((f + "/Other.dat").c_str(), (f + "/New.Txt").c_str()) == 0;
         }},
        {"RenamedAwayByAnotherProcess", "Old.txt", "old.txt", "Old.txt", "",
         [](const std::string& f) {
             return rename((f + "/Old.txt").c_str(), (f + "/Other.dat").c_str()) == 0;
         }},
        {"FolderMadeByAnotherProcess", "", "DATA", "", "Data",
         [](const std::string& f) { return mkdir((f + "/Data").c_str(), 0777) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Path(c.name);
        fs::create_directory(folder);
        if (*c.before)
            std::ofstream(folder + "/" + c.before) << "x";
        const std::size_t readBefore = listings.FoldersRead();
        EXPECT_EQ(listings.FindIgnoringCase(folder, c.lookedUp), c.foundBefore);
        InAnotherProcess([&] { return c.change(folder); });
        EXPECT_EQ(listings.FindIgnoringCase(folder, c.lookedUp), c.foundAfter);
        EXPECT_EQ(listings.FoldersRead(), readBefore + 2);
    }
}

// The platform's own calls change folders as another program would: the shared listings, which
// the path functions use, see them too.
TEST_F(FolderListingsTest, ThePlatformsOwnChangesAreSeenByThePathFunctions) {
    fs::create_directory(Path("Data"));
    EXPECT_EQ(plat::ToLinuxPath(root + "/data/NEW.txt"), Path("Data/NEW.txt"));
    EXPECT_EQ(plat::CreateNewFile(root + "/data/New.Txt"), plat::NewFile::Created);
    EXPECT_EQ(plat::ToLinuxPath(root + "/data/NEW.txt"), Path("Data/New.Txt"));
    EXPECT_TRUE(plat::MoveFile(root + "/data/new.txt", root + "/data/Moved.txt"));
    EXPECT_EQ(plat::ToLinuxPath(root + "/data/NEW.txt"), Path("Data/NEW.txt"));
    EXPECT_EQ(plat::ToLinuxPath(root + "/data/MOVED.txt"), Path("Data/Moved.txt"));
    EXPECT_TRUE(plat::DeleteFile(root + "/data/moved.TXT"));
    EXPECT_EQ(plat::ToLinuxPath(root + "/data/MOVED.txt"), Path("Data/MOVED.txt"));
    InAnotherProcess([&] { return MakeFile(Path("Data/Late.txt")); });
    EXPECT_EQ(plat::ToLinuxPath(root + "/DATA/late.TXT"), Path("Data/Late.txt"));
}

// A path that names another folder than before (the folder itself, or one above it, moved away
// and a new one made in its place) is answered from the new folder.
TEST_F(FolderListingsTest, AFolderReplacedAtItsPathIsReadAnew) {
    const struct {
        const char* name;
        const char* moved; // the folder moved away, relative to the case's folder
    } cases[] = {{"TheFolderItself", "Outer/Data"}, {"AFolderAboveIt", "Outer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = Path(c.name);
        const std::string folder = base + "/Outer/Data";
        fs::create_directories(folder);
        std::ofstream(folder + "/First.txt") << "x";
        EXPECT_EQ(listings.FindIgnoringCase(folder, "FIRST.txt"), "First.txt");
        InAnotherProcess([&] {
            return rename((base + "/" + c.moved).c_str(), (base + "/Gone").c_str()) == 0 &&
                   (std::string(c.moved) == "Outer/Data" ||
                    mkdir((base + "/Outer").c_str(), 0777) == 0) &&
                   mkdir(folder.c_str(), 0777) == 0 && MakeFile(folder + "/Second.txt");
        });
        EXPECT_EQ(listings.FindIgnoringCase(folder, "FIRST.txt"), "");
        EXPECT_EQ(listings.FindIgnoringCase(folder, "second.TXT"), "Second.txt");
    }
}

// Past the most folders kept (64), the kept ones are dropped and read again when next looked
// up; the answers stay the same.
TEST_F(FolderListingsTest, ManyFoldersStillAnswerAsTheyRead) {
    constexpr int kFolders = 70;
    for (int i = 0; i < kFolders; ++i) {
        fs::create_directory(Path(std::to_string(i)));
        Write(std::to_string(i) + "/F" + std::to_string(i) + ".txt");
    }
    for (int i = 0; i < kFolders; ++i)
        EXPECT_EQ(
            listings.FindIgnoringCase(Path(std::to_string(i)), "f" + std::to_string(i) + ".TXT"),
            "F" + std::to_string(i) + ".txt");
    EXPECT_EQ(listings.FoldersRead(), static_cast<std::size_t>(kFolders));
    // 64 folders are kept: the 65th read dropped them all, and the ones read since are kept.
    EXPECT_EQ(listings.FindIgnoringCase(Path("64"), "F64.TXT"), "F64.txt");
    EXPECT_EQ(listings.FindIgnoringCase(Path("69"), "F69.TXT"), "F69.txt");
    EXPECT_EQ(listings.FoldersRead(), static_cast<std::size_t>(kFolders));
    EXPECT_EQ(listings.FindIgnoringCase(Path("63"), "F63.TXT"), "F63.txt");
    EXPECT_EQ(listings.FoldersRead(), static_cast<std::size_t>(kFolders + 1));
    EXPECT_EQ(listings.FindIgnoringCase(Path("0"), "F0.TXT"), "F0.txt");
    EXPECT_EQ(listings.FoldersRead(), static_cast<std::size_t>(kFolders + 2));
}

// A folder on a file system whose changes the kernel is not told of (here the process's own
// open files under /proc) is read for every lookup: a kept listing would still name a closed
// file.
TEST_F(FolderListingsTest, AFolderOfAnUnwatchedFileSystemIsReadEachTime) {
    // A high number, which the lookup's own open cannot take once it is closed.
    const int opened = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(opened, 0);
    const int fd = fcntl(opened, F_DUPFD_CLOEXEC, 900);
    ASSERT_EQ(close(opened), 0);
    ASSERT_GE(fd, 900);
    const std::string name = std::to_string(fd);
    EXPECT_EQ(listings.FindIgnoringCase("/proc/self/fd", name), name);
    ASSERT_EQ(close(fd), 0);
    EXPECT_EQ(listings.FindIgnoringCase("/proc/self/fd", name), "");
    EXPECT_EQ(listings.FoldersRead(), 2u);
}

TEST_F(FolderListingsTest, AMissingOrUnreadableFolderFindsNothing) {
    Write("Plain");
    EXPECT_EQ(listings.FindIgnoringCase(Path("none"), "x"), "");
    EXPECT_EQ(listings.FindIgnoringCase(Path("Plain"), "x"), "");
    EXPECT_EQ(listings.FoldersRead(), 0u);
}

} // namespace
