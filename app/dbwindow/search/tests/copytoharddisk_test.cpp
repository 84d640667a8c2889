// Copy a database to the hard disk: the choice it opens on, the append choice only for an
// existing database, targets that cannot be written refused, and Cancel keeping both paths.
#include "app/dbwindow/search/ccopytoharddiskdia.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/opticalmedium.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/tests/folderdialogdriver.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace plat;

// Drives the copy-to-hard-disk dialog by clicking its controls and checks the index it answers,
// the two paths it leaves with the caller and the targets it refuses. The fixture gives each test
// a scratch tree and a recording UI service, whose message boxes the tests count. A test arms the
// driver first and then calls AskCopyToHardDisk; the armed callback runs while the dialog is open,
// so its checks come before those on the answer. The folder cases call the writability check
// directly, with no dialog.
class CopyToHardDiskTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        // Keeps the service that was installed so that TearDown can put it back.
        previous = SetUiService(&ui);
        // Made only after the recording service is in place, and destroyed before the old one
        // returns, so the manager's whole life falls under the recording service.
        feedback = std::make_unique<FeedBackManager>();
        std::filesystem::create_directories(folder);
    }
    // Undoes SetUp in reverse order. The old service has to be back before the fixture dies, since
    // ui is a member and a pointer to it would dangle.
    void TearDown() override {
        feedback.reset();
        SetUiService(previous);
        std::filesystem::remove_all(root);
        EntryDialogTest::TearDown();
    }
    static bool Enabled(HWND window, int id) { return IsWindowEnabled(GetDlgItem(window, id)); }

    // The process id keeps test runs that go on at the same time out of each other's files. Must
    // stay declared before folder, whose initializer reads it.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("ardenix-copy-to-disk-" + std::to_string(::getpid()));
    const std::filesystem::path folder = root / "Databases";
    RecordingUiService ui;
    UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
};

TEST_F(CopyToHardDiskTest, OpensOnTheFolderChoiceWithoutAppendForAMissingDatabase) {
    DirEntry target(SString(folder.string().c_str()));
    // SetUp makes only the folder, so this file does not exist, and that is what keeps the append
    // choice disabled.
    DirEntry database(SString((folder / "Missing.rzh").string().c_str()));
    driver.Arm([&](HWND window) {
        EXPECT_TRUE(Checked(window, CCopyToHardDiskDia::kIntoFolder));
        EXPECT_FALSE(Enabled(window, CCopyToHardDiskDia::kChooseDatabase));
        EXPECT_TRUE(Enabled(window, CCopyToHardDiskDia::kChooseFolder));
        EXPECT_FALSE(Enabled(window, CCopyToHardDiskDia::kAppend));
        Screenshot(window, "copy-to-hard-disk");
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(
        AskCopyToHardDisk(DirEntry(SString("/media/disc/Fischer games.rzh")), target, database),
        CCopyToHardDiskDia::kFolderIndex);
}

TEST_F(CopyToHardDiskTest, AnExistingDatabaseCanBeAppendedTo) {
    // The stream is a temporary, closed at the end of the statement, so the file is on the disk
    // before the dialog opens. One byte is enough here: the append choice needs no real database.
    std::ofstream(folder / "Mine.rzh") << "x";
    DirEntry target(SString(folder.string().c_str()));
    DirEntry database(SString((folder / "Mine.rzh").string().c_str()));
    driver.Arm([](HWND window) {
        EXPECT_TRUE(Enabled(window, CCopyToHardDiskDia::kAppend));
        ClickCheck(window, CCopyToHardDiskDia::kAppend);
        EXPECT_TRUE(Enabled(window, CCopyToHardDiskDia::kChooseDatabase));
        EXPECT_FALSE(Enabled(window, CCopyToHardDiskDia::kChooseFolder));
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(
        AskCopyToHardDisk(DirEntry(SString("/media/disc/Fischer games.rzh")), target, database),
        CCopyToHardDiskDia::kAppendIndex);
}

TEST_F(CopyToHardDiskTest, ATargetThatCannotBeWrittenIsRefusedWithItsMessage) {
    DirEntry target(SString(folder.string().c_str()));
    const std::string mine = (folder / "Mine.rzh").string();
    std::ofstream(mine) << "x";
    DirEntry database(SString(mine.c_str()));
    driver.Arm([&](HWND window) {
        ClickCheck(window, CCopyToHardDiskDia::kAppend);
        // Two different ways to fail: /proc exists but takes no new files, while the second path
        // has no parent folder at all.
        for (const char* chosen : {"/proc/Games.rzh", "/nonexistent/disk/Games.rzh"}) {
            ui.ScriptChoice(chosen);
            // Counted anew in each round, so each refused path must bring exactly one more message
            // box.
            const std::size_t shown = ui.boxes.size();
            ModalDialogDriver::Click(window, CCopyToHardDiskDia::kChooseDatabase);
            // An assertion rather than an expectation, because back() on an empty list would be
            // undefined.
            ASSERT_EQ(ui.boxes.size(), shown + 1) << chosen;
            EXPECT_EQ(ui.boxes.back().text, GetPlainMessageText(1847).GetStr()) << chosen;
            EXPECT_EQ(Text(window, CCopyToHardDiskDia::kDatabase), mine) << chosen;
        }
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(AskCopyToHardDisk(DirEntry(SString("/media/disc/games.rzh")), target, database),
              CCopyToHardDiskDia::kAppendIndex);
    // The dialog writes its choice into the caller's object, so this shows that neither refused
    // path got through after OK.
    EXPECT_EQ(std::string(database.GetFull().GetStr()), mine);
    EXPECT_FALSE(std::filesystem::exists("/proc/Games.rzh"));
}

// A folder and a database that can be written are taken from the browsers and shown, and a
// folder that cannot be written after them is refused and leaves the chosen one.
TEST_F(CopyToHardDiskTest, AWritableChoiceIsTakenAndShown) {
    std::filesystem::create_directories(root / "Other");
    const std::string other = (root / "Other").string();
    const std::string mine = (folder / "Mine.rzh").string();
    // This file is not created: a new name in a writable folder must be accepted just like an
    // existing database.
    const std::string added = (root / "Other" / "Added.rzh").string();
    std::ofstream(mine) << "x";
    DirEntry target(SString(folder.string().c_str()));
    DirEntry database(SString(mine.c_str()));
    driver.Arm([&](HWND window) {
        // A second driver for the folder browser, which opens on top of the dialog. It is armed
        // before each click on the button, as the click opens the browser.
        FolderDialogDriver browser;
        for (const std::string& chosen : {other, std::string("/proc")}) {
            browser.Arm([&](HWND dialog) { FolderDialogDriver::Select(dialog, chosen); }, IDOK);
            ModalDialogDriver::Click(window, CCopyToHardDiskDia::kChooseFolder);
            // The same text is expected in both rounds: the first shows that the field changed,
            // the second that refusing /proc did not change it back to the starting folder.
            EXPECT_EQ(Text(window, CCopyToHardDiskDia::kFolder), other) << chosen;
        }
        // One box after two choices: none for the writable folder, one for /proc.
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes.back().text, GetPlainMessageText(1847).GetStr());
        EXPECT_EQ(Text(window, CCopyToHardDiskDia::kFolder), other);
        ClickCheck(window, CCopyToHardDiskDia::kAppend);
        ui.ScriptChoice(added);
        ModalDialogDriver::Click(window, CCopyToHardDiskDia::kChooseDatabase);
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(Text(window, CCopyToHardDiskDia::kDatabase), added);
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(AskCopyToHardDisk(DirEntry(SString("/media/disc/games.rzh")), target, database),
              CCopyToHardDiskDia::kAppendIndex);
    // Both paths come back, the folder too, although the answer is the append choice.
    EXPECT_EQ(std::string(target.GetFull().GetStr()), other);
    EXPECT_EQ(std::string(database.GetFull().GetStr()), added);
}

// A folder the user may choose and whether a copy can go there.
struct FolderCase {
    const char* name;
    const char* chosen; // relative to the test's folder unless absolute or empty
    bool writable;
    bool onDisc = false; // the mount table lists the folder as an optical disc
};

// Found by GoogleTest through the argument's type, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const FolderCase& folder, std::ostream* out) {
    *out << folder.name;
}

class ChosenFolderTest : public CopyToHardDiskTest,
                         public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ChosenFolderTest, IsAcceptedOnlyWhenItCanBeWritten) {
    const FolderCase& chosen = GetParam();
    std::filesystem::create_directories(root / "Other");
    // "Other" becomes a folder under root and "/proc" stays as it is. The empty string needs its
    // own test, since joining it to root would name root itself, a folder that exists.
    const std::filesystem::path path = chosen.chosen[0] == '/' || chosen.chosen[0] == '\0'
                                           ? std::filesystem::path(chosen.chosen)
                                           : root / chosen.chosen;
    // Lists the very folder that the "Writable" case accepts, so the mount table alone makes the
    // difference between the two answers.
    if (chosen.onDisc) {
        std::ofstream(root / "mounts") << "/dev/sda1 / ext4 rw 0 0\n"
                                       << "/dev/sr0 " << path.string() << " udf rw 0 0\n";
        SetMountTableFile((root / "mounts").string());
    }
    EXPECT_EQ(CCopyToHardDiskDia::IsWritableFolder(DirEntry(SString(path.string().c_str()))),
              chosen.writable);
    SetMountTableFile("");
    // The check must leave no file of this name behind, whether it accepts or refuses. With the
    // empty path this looks in the working directory.
    EXPECT_FALSE(std::filesystem::exists(path / ".ardenix-write-test"));
}

// In DotDotOutside the first ".." leaves Other, the second root and the third the temporary
// directory, so with /tmp the path ends at /nonexistent. Other must exist for the system to follow
// it. The names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Folders, ChosenFolderTest,
    ::testing::Values(FolderCase{"Writable", "Other", true},
                      FolderCase{"NotMounted", "/nonexistent/disk", false},
                      FolderCase{"ReadOnly", "/proc", false},
                      FolderCase{"DotDotOutside", "Other/../../../nonexistent", false},
                      FolderCase{"NoFolder", "", false},
                      FolderCase{"WritableOnADisc", "Other", false, true}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST_F(CopyToHardDiskTest, CancelAnswersMinusOneAndKeepsBothPaths) {
    DirEntry target(SString(folder.string().c_str()));
    DirEntry database(SString((folder / "Mine.rzh").string().c_str()));
    std::filesystem::create_directories(root / "Other");
    driver.Arm([&](HWND window) {
        ClickCheck(window, CCopyToHardDiskDia::kAppend);
        ModalDialogDriver::Click(window, IDCANCEL);
    });
    // Cancel gives -1 in place of an index, and the next two lines read the caller's own objects
    // to see that they are untouched.
    EXPECT_EQ(AskCopyToHardDisk(DirEntry(SString("/media/disc/games.rzh")), target, database), -1);
    EXPECT_EQ(std::string(target.GetFull().GetStr()), folder.string());
    EXPECT_EQ(std::string(database.GetFull().GetStr()), (folder / "Mine.rzh").string());
}

} // namespace
