// Choosing a folder over a scratch tree: the start folder is preselected and its path shown,
// a chosen folder is answered, cancelling answers nothing and keeps the folder.
#include "app/dialogs/browseforfolder.h"

#include "app/dialogs/tests/folderdialogdriver.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the folder dialog against a real scratch tree on disk. A test puts the start folder into a
// DirEntry, arms the driver with a callback and a closing button, and then calls BrowseForFolder;
// arming comes first because the callback acts on the open dialog. What it sees is kept in local
// strings and compared after the call, when the DirEntry holds the answer. The last test needs no
// tree and calls the message callback directly.
class BrowseForFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep parallel runs and different tests in separate
        // trees.
        top = fs::path(::testing::TempDir()) /
              ("browseforfolder_" + std::to_string(getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(top);
        fs::create_directories(top / "games" / "2024");
        fs::create_directories(top / "books");
    }
    void TearDown() override { fs::remove_all(top); }
    std::string Path(const fs::path& relative) const { return (top / relative).string(); }

    fs::path top;
    FolderDialogDriver driver;
};

TEST_F(BrowseForFolderTest, OpensOnTheFolderAndAnswersTheChosenOne) {
    DirEntry folder{SString(Path("books").c_str())};
    std::string startStatus;
    std::string chosenStatus;
    driver.Arm(
        [&](plat::HWND dialog) {
            startStatus = FolderDialogDriver::StatusText(dialog);
            EXPECT_EQ(plat::GetWindowText(plat::GetDlgItem(dialog, plat::IDC_FOLDER_TITLE)),
                      "Databases");
            EXPECT_EQ(FolderDialogDriver::Select(dialog, Path("games/2024")), 1);
            chosenStatus = FolderDialogDriver::StatusText(dialog);
        },
        plat::IDOK);
    EXPECT_TRUE(BrowseForFolder(SString("Databases"), folder));
    // startStatus was read before the selection and chosenStatus after it, so each must show its
    // own path.
    EXPECT_EQ(startStatus, Path("books"));
    EXPECT_EQ(chosenStatus, Path("games/2024"));
    EXPECT_EQ(std::string(folder.GetFull().GetStr()), Path("games/2024"));
}

TEST_F(BrowseForFolderTest, CancelKeepsTheFolder) {
    DirEntry folder{SString(Path("books").c_str())};
    // Another folder is selected first, so the check below fails if selecting alone already
    // changes the DirEntry.
    driver.Arm([&](plat::HWND dialog) { FolderDialogDriver::Select(dialog, Path("games")); },
               plat::IDCANCEL);
    EXPECT_FALSE(BrowseForFolder(SString("Databases"), folder));
    EXPECT_EQ(std::string(folder.GetFull().GetStr()), Path("books"));
}

TEST(BrowseFolderCallback, WithoutSettingsTheStartSelectsNothing) {
    // No dialog and no settings record: nothing is sent, the answer is 0.
    EXPECT_EQ(BrowseFolderCallback(nullptr, plat::BFFM_INITIALIZED, 0, 0), 0);
    EXPECT_EQ(BrowseFolderCallback(nullptr, plat::BFFM_SELCHANGED, 0, 0), 0);
}

} // namespace
