// The engine management dialog over engine folders of its own: moving engines between the
// active and inactive lists, and what OK and Cancel leave on disk (the user's UCI folder, its
// "Inactive Engines" folder and the inactive-list file); with its picture
// (screenshots/engine_management.png).
#include "app/panes/enginedialogs/enginemanagementdialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/inactiveenginelist.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/panes/enginedialogs/installedenginefolders.h"
#include "platform/controls/listboxcontrol.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace enginemanagementtest {
namespace {

namespace fs = std::filesystem;

// Two UCI engines described in the user's folder ("Alpha", "Beta") and one in the folder
// for all users ("Shared"), which is recorded in the list file when switched off.
class EngineManagementTest : public EntryDialogTest {
protected:
    // The process number and the test name make the folder unique, so tests running at the same
    // time don't touch each other's engines. The folder is emptied first in case an earlier run
    // with the same number left something behind.
    void SetUp() override {
        EntryDialogTest::SetUp();
        root = fs::temp_directory_path() /
               ("ardenix-enginemanagement-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        folders.userEngine = (root / "user").c_str();
        // The descriptions lie one level below the user's engine folder, and the inactive-list
        // file is looked up from the upper level. Listed and Inactive rely on this layout.
        folders.userUci = (root / "user" / "uci").c_str();
        folders.commonUci = (root / "common" / "uci").c_str();
        // The tests address engines by their line in the active list: 0 is Alpha, 1 is Beta and 2
        // is Shared. A further engine here would shift these lines and the expected count of 3.
        Describe(root / "user" / "uci", "Alpha");
        Describe(root / "user" / "uci", "Beta");
        Describe(root / "common" / "uci", "Shared");
    }
    void TearDown() override {
        fs::remove_all(root);
        EntryDialogTest::TearDown();
    }
    // The engine "<folder>/<name>.uci" of a program that is never started.
    static void Describe(const fs::path& folder, const std::string& name) {
        // The nested folders don't exist yet after SetUp has cleared the root, so they are created
        // before the description is written.
        fs::create_directories(folder);
        enginetest::WriteUciDescriptor(folder, name, "prog", "", "Author=Someone\n");
    }
    // Asks the list box itself, so the tests see what the dialog shows at that moment and not what
    // is on disk.
    static int Count(plat::HWND dialog, int list) {
        return static_cast<int>(
            plat::SendMessage(plat::GetDlgItem(dialog, list), plat::LB_GETCOUNT, 0, 0));
    }
    // Lines count from zero. Setting the selection by message sends no LBN_SELCHANGE to the
    // dialog; a test that needs the notification has to send it itself.
    static void Select(plat::HWND dialog, int list, int line) {
        plat::SendMessage(plat::GetDlgItem(dialog, list), plat::LB_SETCURSEL, line, 0);
    }
    // Runs the dialog, doing the steps, then pressing the button; answers whether it ended
    // with OK.
    bool Run(const std::function<void(plat::HWND)>& steps, int button = plat::IDOK) {
        // Each call builds a new dialog from the folders, so a second Run in a test shows what the
        // first one left on disk. The steps must leave the window open, because the button is
        // pressed after them.
        CEngineManagementDia dialog(nullptr, folders);
        driver.Arm([&](plat::HWND window) {
            steps(window);
            ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }
    // Read from disk at each call, so it gives the state after the last dialog closed.
    std::vector<SString> Listed() const {
        return InactiveEngineList::Read(InactiveEngineList::FilePath(folders.userEngine));
    }
    // Where the description of a user engine lies while it is switched off: for "Beta.uci" that is
    // the kFolderName folder inside user/uci.
    fs::path Inactive(const char* file) const {
        return root / "user" / "uci" / InactiveEngineList::kFolderName / file;
    }

    fs::path root;
    EngineList::Folders folders;
};

TEST_F(EngineManagementTest, DeactivatingAUserEngineMovesItsDescriptionOnOkOnly) {
    ASSERT_TRUE(Run([&](plat::HWND window) {
        // Both folders feed the one active list: two engines of the user and one for all users.
        EXPECT_EQ(Count(window, CEngineManagementDia::kActive), 3);
        EXPECT_EQ(Count(window, CEngineManagementDia::kInactive), 0);
        Select(window, CEngineManagementDia::kActive, 0);
        ModalDialogDriver::Click(window, CEngineManagementDia::kDeactivate);
        EXPECT_EQ(Count(window, CEngineManagementDia::kActive), 2);
        EXPECT_EQ(Count(window, CEngineManagementDia::kInactive), 1);
        EXPECT_TRUE(fs::exists(root / "user" / "uci" / "Alpha.uci")) << "nothing moves before OK";
        ScreenshotInside(window, CEngineManagementDia::kInactive, "engine_management");
    }));
    EXPECT_FALSE(fs::exists(root / "user" / "uci" / "Alpha.uci"));
    EXPECT_TRUE(fs::exists(Inactive("Alpha.uci")));
    EXPECT_TRUE(Listed().empty()) << "a moved description is not listed";

    // The second dialog has to find Alpha in the inactive folder by itself, which shows that the
    // move survives closing the dialog.
    ASSERT_TRUE(Run([&](plat::HWND window) {
        // A failing ASSERT leaves only this lambda. Run still presses the button afterwards, so
        // the dialog closes and the test doesn't hang.
        ASSERT_EQ(Count(window, CEngineManagementDia::kInactive), 1);
        Select(window, CEngineManagementDia::kInactive, 0);
        ModalDialogDriver::Click(window, CEngineManagementDia::kActivate);
    }));
    EXPECT_TRUE(fs::exists(root / "user" / "uci" / "Alpha.uci"));
    EXPECT_FALSE(fs::exists(Inactive("Alpha.uci")));
}

// A double click on a line moves its engine to the other list, as the buttons do; a mere
// change of the selection moves nothing.
TEST_F(EngineManagementTest, ADoubleClickMovesTheEngineToTheOtherList) {
    // Sends the dialog what a list box sends its parent: the control's number in the low word, the
    // notification code in the high word and the list's handle as the last parameter.
    const auto notify = [](plat::HWND window, int list, unsigned code) {
        plat::SendMessage(window, plat::WM_COMMAND,
                          plat::MAKEWPARAM(static_cast<unsigned>(list), code),
                          reinterpret_cast<plat::LPARAM>(plat::GetDlgItem(window, list)));
    };
    ASSERT_FALSE(Run(
        [&](plat::HWND window) {
            // The counts go from 3 and 0 to 2 and 1 with the first double click and back with the
            // second. After each LBN_SELCHANGE they must be as before, which separates selecting
            // from moving.
            Select(window, CEngineManagementDia::kActive, 0);
            notify(window, CEngineManagementDia::kActive, plat::LBN_SELCHANGE);
            EXPECT_EQ(Count(window, CEngineManagementDia::kActive), 3);
            notify(window, CEngineManagementDia::kActive, plat::LBN_DBLCLK);
            EXPECT_EQ(Count(window, CEngineManagementDia::kActive), 2);
            EXPECT_EQ(Count(window, CEngineManagementDia::kInactive), 1);
            Select(window, CEngineManagementDia::kInactive, 0);
            notify(window, CEngineManagementDia::kInactive, plat::LBN_SELCHANGE);
            EXPECT_EQ(Count(window, CEngineManagementDia::kInactive), 1);
            notify(window, CEngineManagementDia::kInactive, plat::LBN_DBLCLK);
            EXPECT_EQ(Count(window, CEngineManagementDia::kActive), 3);
            EXPECT_EQ(Count(window, CEngineManagementDia::kInactive), 0);
        },
        plat::IDCANCEL));
}

// The dialogs list the engine manager's folders, and the default folders without a manager.
TEST_F(EngineManagementTest, TheInstalledFoldersAreTheManagersOrTheDefaults) {
    // The fixture creates no manager, so up to the construction below the defaults must come back.
    const LoadedEngineManager::Folders defaults = LoadedEngineManager::DefaultFolders();
    EXPECT_EQ(InstalledEngineFolders().userUci, defaults.userUci);
    EXPECT_EQ(InstalledEngineFolders().userEngine, defaults.userEngine);
    // The manager has a folder type of its own, so the fixture's folders are carried over field by
    // field.
    LoadedEngineManager::Folders own;
    own.userEngine = folders.userEngine;
    own.userUci = folders.userUci;
    own.commonUci = folders.commonUci;
    // Nothing calls this object directly. It only has to exist while InstalledEngineFolders is
    // asked, so it must not be removed as unused.
    LoadedEngineManager manager(own);
    const EngineList::Folders installed = InstalledEngineFolders();
    EXPECT_EQ(installed.userUci, folders.userUci);
    EXPECT_EQ(installed.userEngine, folders.userEngine);
    EXPECT_EQ(installed.commonUci, folders.commonUci);
}

TEST_F(EngineManagementTest, AnEngineOutsideTheUserFolderIsRecordedInLowerCaseUntilActivated) {
    ASSERT_TRUE(Run([&](plat::HWND window) {
        Select(window, CEngineManagementDia::kActive, 2);
        ModalDialogDriver::Click(window, CEngineManagementDia::kDeactivate);
    }));
    const std::vector<SString> listed = Listed();
    ASSERT_EQ(listed.size(), 1u);
    // The whole path is lowered and not just the file name, because the temporary folder or the
    // test name in it may hold capitals too.
    std::string expected = (root / "common" / "uci" / "Shared.uci").string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can have for bytes above 127.
    for (char& c : expected)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(std::string(listed[0].GetStr()), expected);
    // The description stays where it is. For an engine of all users only the entry in the list
    // file makes it inactive.
    EXPECT_TRUE(fs::exists(root / "common" / "uci" / "Shared.uci"));

    // The entry is in lower case while the file is called "Shared.uci", so finding the engine in
    // the inactive list also shows that the two are matched in spite of the case.
    ASSERT_TRUE(Run([&](plat::HWND window) {
        ASSERT_EQ(Count(window, CEngineManagementDia::kInactive), 1);
        Select(window, CEngineManagementDia::kInactive, 0);
        ModalDialogDriver::Click(window, CEngineManagementDia::kActivate);
    }));
    EXPECT_TRUE(Listed().empty()) << "the list file is written from the inactive list";
}

TEST_F(EngineManagementTest, MovingThereAndBackOrCancellingChangesNothingOnDisk) {
    ASSERT_TRUE(Run([&](plat::HWND window) {
        Select(window, CEngineManagementDia::kActive, 1);
        ModalDialogDriver::Click(window, CEngineManagementDia::kDeactivate);
        Select(window, CEngineManagementDia::kInactive, 0);
        ModalDialogDriver::Click(window, CEngineManagementDia::kActivate);
        EXPECT_EQ(Count(window, CEngineManagementDia::kActive), 3);
    }));
    EXPECT_TRUE(fs::exists(root / "user" / "uci" / "Beta.uci"));
    // The same deactivation without the way back, now ended with Cancel: the description must stay
    // and neither the inactive folder nor the list file may mention Beta.
    EXPECT_FALSE(Run(
        [&](plat::HWND window) {
            Select(window, CEngineManagementDia::kActive, 1);
            ModalDialogDriver::Click(window, CEngineManagementDia::kDeactivate);
        },
        plat::IDCANCEL));
    EXPECT_TRUE(fs::exists(root / "user" / "uci" / "Beta.uci"));
    EXPECT_FALSE(fs::exists(Inactive("Beta.uci")));
    EXPECT_TRUE(Listed().empty());
}

TEST_F(EngineManagementTest, DoubleClickMovesTheSelectedLineWithoutAButton) {
    ASSERT_TRUE(Run([&](plat::HWND window) {
        Select(window, CEngineManagementDia::kActive, 1);
        const plat::HWND list = plat::GetDlgItem(window, CEngineManagementDia::kActive);
        // Packs the code and the control's number by hand in the layout that MAKEWPARAM gives.
        // Unlike the double click test above, this one ends with OK and so follows the move to the
        // disk.
        plat::SendMessage(window, plat::WM_COMMAND,
                          (plat::LBN_DBLCLK << 16) | CEngineManagementDia::kActive,
                          reinterpret_cast<plat::LPARAM>(list));
        EXPECT_EQ(Count(window, CEngineManagementDia::kInactive), 1);
    }));
    EXPECT_TRUE(fs::exists(Inactive("Beta.uci")));
}

} // namespace
} // namespace enginemanagementtest
