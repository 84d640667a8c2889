/*
 * Runs the file operations that rename, copy, move and delete against real files in a scratch
 * folder, then the drive-number and free-space helpers, checking returned codes and what is left
 * on disk. ShellFiles makes the folder and gives short access to files in it. ShellTree adds a
 * three-level tree, a private trash and a recording UI service, so that questions and error
 * messages can be scripted and compared. Its set-up changes process-wide state, the environment
 * and the installed UI service, and its tear-down puts the former values back.
 */
#include "app/core/files/renamewithshell.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/copywithshell.h"
#include "app/core/files/deletetree.h"
#include "app/core/files/drives.h"
#include "app/core/files/freediskspace.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/system/uiservice.h"

#include "app/core/feedback/maintenancedepth.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

class ShellFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: parallel test processes may place fixtures at equal addresses.
        std::string pattern = (fs::temp_directory_path() / "ardenix_shell_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs pattern's writable buffer, and
        // dir can be taken from pattern only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    SString Path(const char* name) const { return SString((dir / name).string().c_str()); }
    // The parent folder has to exist, because an ofstream creates no folders; nested names need
    // create_directories first.
    void Write(const char* name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A file that is missing or cannot be opened reads as an empty string, so a comparison with
    // non-empty text also proves that the file is there.
    std::string Read(const char* name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(ShellFiles, RenameReplacesTheTargetAndFailsForAMissingSource) {
    Write("a.rxh", "new");
    Write("a.rzh", "old");
    EXPECT_EQ(RenameWithShell(Path("a.rxh"), Path("a.rzh")), kShellOk);
    EXPECT_EQ(Read("a.rzh"), "new");
    EXPECT_FALSE(fs::exists(dir / "a.rxh"));
    // A missing source is a failure, not a success with nothing renamed.
    EXPECT_EQ(RenameWithShell(Path("gone.rxh"), Path("a.rzh")), kShellFailed);
    EXPECT_EQ(Read("a.rzh"), "new");
}

TEST_F(ShellFiles, RenameIntoAMissingFolderFailsAndKeepsTheSource) {
    Write("a.rxh", "new");
    // Rename does not create the target's folder, whereas CopyWithShell does so for an existing
    // source, as CopyAndRenameWorkOnTheTree shows.
    EXPECT_EQ(RenameWithShell(Path("a.rxh"), Path("missing/a.rzh")), kShellFailed);
    EXPECT_EQ(Read("a.rxh"), "new");
}

TEST_F(ShellFiles, DeleteRemovesTheFileAndIgnoresAMissingOne) {
    Write("a.rzb", "x");
    EXPECT_EQ(DeleteWithShell(Path("a.rzb")), 0);
    EXPECT_FALSE(fs::exists(dir / "a.rzb"));
    EXPECT_EQ(DeleteWithShell(Path("a.rzb")), 0);
    fs::create_directories(dir / "a.bmp" / "inner");
    Write("a.bmp/picture.bmp", "x");
    EXPECT_EQ(DeleteWithShell(Path("a.bmp")), 0);
    EXPECT_FALSE(fs::exists(dir / "a.bmp"));
}

TEST(MaintenanceDepth, IsSharedByEveryCaller) {
    // The counter belongs to the whole process, so it is compared with the value found here, not
    // with zero, and put back at the end. An increment through one call must show in the next.
    const std::int32_t before = MaintenanceDepth();
    ++MaintenanceDepth();
    EXPECT_EQ(MaintenanceDepth(), before + 1);
    --MaintenanceDepth();
    EXPECT_EQ(MaintenanceDepth(), before);
}

// The shell fixture with a private trash ($XDG_DATA_HOME inside the test folder) and a
// feedback manager whose questions a script answers.
class ShellTree : public ShellFiles {
protected:
    void SetUp() override {
        ShellFiles::SetUp();
        const char* old = std::getenv("XDG_DATA_HOME");
        // The old value is copied because setenv may invalidate the pointer from getenv. An empty
        // optional means the variable was not set, which differs from an empty value.
        previousDataHome = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        previousUi = plat::SetUiService(&ui);
        manager = std::make_unique<FeedBackManager>();
        fs::create_directories(dir / "tree" / "sub" / "deeper");
        Write("tree/a.rzh", "a");
        Write("tree/sub/b.rzh", "b");
        Write("tree/sub/deeper/c.rzh", "c");
    }
    void TearDown() override {
        // Undone in reverse order: the manager goes while the recording service is still
        // installed, then the former service returns, and the folder is removed last.
        manager.reset();
        plat::SetUiService(previousUi);
        if (previousDataHome)
            setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        ShellFiles::TearDown();
    }
    // What trash-list (the desktop's trash tool) reports of our private trash.
    std::string TrashList() const {
        const std::string command =
            "XDG_DATA_HOME=" + ShellQuoted((dir / "data").string()) + " trash-list 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
                out += buffer;
            pclose(pipe);
        }
        return out;
    }

    plat::RecordingUiService ui;
    std::unique_ptr<FeedBackManager> manager;

private:
    std::optional<std::string> previousDataHome;
    plat::UiService* previousUi = nullptr;
};

TEST_F(ShellTree, ToTheRecycleBinMovesIntoTheTrashWhereTrashListFindsIt) {
    ASSERT_EQ(std::system("command -v trash-list >/dev/null 2>&1"), 0)
        << "trash-list is missing: install the Debian package trash-cli (packages.txt)";
    // The blank in the name has to survive the trash's record of original paths, and two files
    // share the name to force a clash inside the trash.
    Write("my game.rzh", "g");
    fs::create_directories(dir / "other");
    Write("other/my game.rzh", "h");
    EXPECT_EQ(DeleteWithShell(Path("my game.rzh"), true), kShellOk);
    EXPECT_EQ(DeleteWithShell(Path("other/my game.rzh"), true), kShellOk);
    // The second argument sends the tree to the trash; the third switches the questions about
    // subfolders, off here.
    EXPECT_EQ(DeleteTree(Path("tree"), true, false), kShellOk);
    EXPECT_FALSE(fs::exists(dir / "my game.rzh"));
    EXPECT_FALSE(fs::exists(dir / "tree"));
    // The second file of the same name takes a name of its own.
    EXPECT_TRUE(fs::exists(dir / "data/Trash/files/my game.rzh"));
    EXPECT_TRUE(fs::exists(dir / "data/Trash/files/my game.rzh.2"));
    const std::string listed = TrashList();
    EXPECT_NE(listed.find((dir / "my game.rzh").string()), std::string::npos) << listed;
    EXPECT_NE(listed.find((dir / "other/my game.rzh").string()), std::string::npos) << listed;
    EXPECT_NE(listed.find((dir / "tree").string()), std::string::npos) << listed;
}

TEST_F(ShellTree, DeleteTreeAsksForEachSubfolderAndCancelStopsWithOne) {
    setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
    ProgramMessageManager messages(0);
    // The manager is a local object installed by pointer, so it has to be taken out again before
    // it goes out of scope.
    SetProgramMessageManager(&messages);
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_EQ(DeleteTree(Path("tree"), false, true), kShellAborted);
    SetProgramMessageManager(nullptr);
    unsetenv("ARDENIX_RESOURCES");
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The catalog's "~Delete" without its mnemonic marker, then the subfolder.
    EXPECT_EQ(ui.boxes[0].text, "Delete:\n" + (dir / "tree/sub").string());
    // The files went before the question, the subfolder stays.
    EXPECT_FALSE(fs::exists(dir / "tree/a.rzh"));
    EXPECT_EQ(Read("tree/sub/deeper/c.rzh"), "c");

    // The tree now holds no files of its own, just sub with deeper inside. One OK removes sub and
    // everything below it, so the total rises from one box to two.
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_EQ(DeleteTree(Path("tree"), false, true), kShellOk);
    EXPECT_EQ(ui.boxes.size(), 2u); // deeper folders are not asked for
    EXPECT_FALSE(fs::exists(dir / "tree"));
    EXPECT_EQ(DeleteTree(Path("tree"), false, true), kShellOk);
}

TEST_F(ShellTree, DeleteTreeRemovesALinkToAFolderOutsideButNotWhatItPointsTo) {
    fs::create_directories(dir / "outside");
    Write("outside/keep.rzh", "keep");
    // Following this link would delete keep.rzh, so a link has to be removed as an entry and not
    // entered.
    fs::create_directory_symlink(dir / "outside", dir / "tree" / "sub" / "link");
    fs::create_symlink(dir / "outside" / "keep.rzh", dir / "tree" / "file-link");
    EXPECT_EQ(DeleteTree(Path("tree"), false, false), kShellOk);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "tree")));
    EXPECT_EQ(Read("outside/keep.rzh"), "keep");
}

TEST_F(ShellTree, DeleteMatchingFilesTakesOnlyWhatTheFilterAccepts) {
    Write("tree/a.bmp", "p");
    const DeleteFileFilter pictures = [](const SString& path) {
        return std::string(path.GetStr()).ends_with(".bmp");
    };
    EXPECT_EQ(DeleteMatchingFiles(Path("tree"), pictures, false, false), kShellOk);
    EXPECT_FALSE(fs::exists(dir / "tree/a.bmp"));
    EXPECT_EQ(Read("tree/a.rzh"), "a");
    EXPECT_TRUE(fs::exists(dir / "tree/sub"));
    // With the last argument set the subfolders go as well, and the filter does not protect what
    // is in them: sub holds .rzh files alone, yet it is gone.
    EXPECT_EQ(DeleteMatchingFiles(Path("tree"), pictures, false, true), kShellOk);
    EXPECT_FALSE(fs::exists(dir / "tree/sub"));
    EXPECT_EQ(DeleteMatchingFiles(Path("nowhere"), pictures, false, true), kShellOk);
}

TEST_F(ShellTree, CopyAndRenameWorkOnTheTree) {
    EXPECT_EQ(CopyWithShell(Path("tree/a.rzh"), Path("copy/a.rzh")), kShellOk);
    EXPECT_EQ(Read("copy/a.rzh"), "a");
    // A source that is not there makes no folder for its copy.
    EXPECT_EQ(CopyWithShell(Path("tree/none.rzh"), Path("never/none.rzh")), kShellFailed);
    EXPECT_FALSE(fs::exists(dir / "never"));
    EXPECT_EQ(RenameWithShell(Path("tree/sub"), Path("tree/moved")), kShellOk);
    EXPECT_EQ(Read("tree/moved/deeper/c.rzh"), "c");
}

// A rename that fails tells the user why, in the system's words with the error's number; one
// whose source is missing names the source.
TEST_F(ShellTree, AFailedRenameShowsWhy) {
    // The source exists here and the target's folder does not, so the system's error 2 is shown.
    // In the next call the source is missing, and the message names it instead.
    EXPECT_EQ(RenameWithShell(Path("tree/a.rzh"), Path("missing/a.rzh")), kShellFailed);
    EXPECT_EQ(RenameWithShell(Path("tree/gone.rzh"), Path("tree/b.rzh")), kShellFailed);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "No such file or directory (errcode=2)");
    EXPECT_EQ(ui.boxes[1].text, (dir / "tree/gone.rzh").string() + " not found");
}

TEST_F(ShellTree, MakePathRelativeCutsTheBaseWithoutRegardToCase) {
    struct Case {
        const char* path;
        const char* base;
        std::string expected;
        bool error;
    };
    const std::string root = dir.string();
    // Case is ignored when comparing but kept in the result: Data/Games/a.rzh less data gives
    // Games/a.rzh. The base has to end at a separator, so database does not match data; the path
    // then stays as it was and one message appears.
    for (const Case& c : {Case{"Data/Games/a.rzh", "data", "Games/a.rzh", false},
                          Case{"data/a.rzh", "data/", "a.rzh", false},
                          Case{"database/a.rzh", "data", root + "/database/a.rzh", true},
                          Case{"other/a.rzh", "data", root + "/other/a.rzh", true}}) {
        ui.boxes.clear();
        SString path((dir / c.path).c_str());
        // The path is changed in place. The result is 0 for a base that does not match too; that
        // shows in the message box.
        EXPECT_EQ(MakePathRelative(path, SString((dir / c.base).c_str())), 0);
        EXPECT_EQ(std::string(path.GetStr()), c.expected) << c.path;
        EXPECT_EQ(ui.boxes.size(), c.error ? 1u : 0u) << c.path;
    }
}

TEST_F(ShellFiles, CopyListCopiesFilesAndFoldersAndKeepsLinksAsLinks) {
    Write("a.pgn", "games");
    fs::create_directories(dir / "tree/sub");
    Write("tree/sub/b.pgn", "more");
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, dir / "tree/link");
    EXPECT_EQ(CopyListWithShell({}, Path("copy")), kShellNothingToDo);
    EXPECT_FALSE(fs::exists(dir / "copy"));
    EXPECT_EQ(CopyListWithShell({Path("a.pgn"), Path("tree")}, Path("copy")), kShellOk);
    EXPECT_EQ(Read("copy/a.pgn"), "games");
    EXPECT_EQ(Read("copy/tree/sub/b.pgn"), "more");
    EXPECT_TRUE(fs::is_symlink(dir / "copy/tree/link"));
    // A missing source fails; the sources before it stay copied.
    EXPECT_EQ(CopyListWithShell({Path("a.pgn"), Path("gone.pgn")}, Path("again")), kShellFailed);
    EXPECT_EQ(Read("again/a.pgn"), "games");
}

TEST_F(ShellFiles, ShellOperationMovesRenamesAndDeletes) {
    Write("a.pgn", "games");
    Write("b.pgn", "more");
    // Move takes its target as a folder, so a.pgn becomes moved/a.pgn, while rename takes it as
    // the new name itself. Delete accepts files and folders in one list.
    EXPECT_EQ(ShellFileOperation(kShellMove, {Path("a.pgn")}, Path("moved")), kShellOk);
    EXPECT_FALSE(fs::exists(dir / "a.pgn"));
    EXPECT_EQ(Read("moved/a.pgn"), "games");
    EXPECT_EQ(ShellFileOperation(kShellRename, {Path("b.pgn")}, Path("c.pgn")), kShellOk);
    EXPECT_EQ(Read("c.pgn"), "more");
    EXPECT_EQ(ShellFileOperation(kShellDelete, {Path("c.pgn"), Path("moved")}, SString()),
              kShellOk);
    EXPECT_FALSE(fs::exists(dir / "c.pgn"));
    EXPECT_FALSE(fs::exists(dir / "moved"));
}

TEST(Drives, DriveIndexOfLettersNetworkAndLinuxPaths) {
    // A letter followed by a colon counts from zero in either case, so d: gives 3 and z: gives 25.
    // Network paths give 3, and paths without a drive give 2.
    const std::pair<const char*, int> cases[] = {
        {"d:\\x", 3},
        {"A:\\", 0},
        {"c:data", 2},
        {"\\\\server\\share\\a", 3},
        {"//server/share", 3},
        {"/home/user/a.pgn", 2},
        {"games/a.pgn", 2},
        // A letter and a colon alone name the drive; a letter alone is a file name.
        {"z:", 25},
        {"B:", 1},
        {"z", 2},
    };
    for (const auto& [path, index] : cases)
        EXPECT_EQ(GetDriveIndex(SString(path)), index) << path;
}

// The drives A to Z are asked by their roots, the numbers beside them not at all.
TEST(Drives, DriveNumbersNameTheRootsAToZ) {
    static std::string asked;
    SetDriveFreeSpaceProbe([](const SString& root) -> std::uint64_t {
        asked = root.GetStr();
        return 77;
    });
    struct Case {
        int drive;
        std::uint64_t free;
        const char* root;
    };
    for (const Case& c : {Case{-1, 0, ""}, Case{0, 77, "A:/"}, Case{2, 77, "C:/"},
                          Case{25, 77, "Z:/"}, Case{26, 0, ""}}) {
        // Cleared before each case, so that an empty string afterwards proves the probe was not
        // called, as expected for -1 and 26.
        asked.clear();
        EXPECT_EQ(GetDriveFreeSpaceKB(c.drive), c.free) << c.drive;
        EXPECT_EQ(asked, c.root) << c.drive;
    }
    // The probe outlives this test unless it is removed; it would then answer 77 in later tests
    // instead of the real free space.
    SetDriveFreeSpaceProbe(nullptr);
}

TEST(Drives, FreeSpaceOfDriveNumbersAndDevices) {
    EXPECT_GT(GetDriveFreeSpaceKB(2), 0u);
    EXPECT_EQ(GetDriveFreeSpaceKB(26), 0u);
    EXPECT_EQ(GetDriveFreeSpaceKB(-1), 0u);
    EXPECT_TRUE(DeviceExists(SString(fs::temp_directory_path().c_str())));
    // The question is about the device and not the file, so a path that does not exist still gives
    // true.
    EXPECT_TRUE(DeviceExists(SString("/no/such/folder/file.pgn")));
    EXPECT_FALSE(DeviceExists(SString()));
}

} // namespace
