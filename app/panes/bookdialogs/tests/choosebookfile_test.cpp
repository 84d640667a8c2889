// Choosing a book's file: a new file with create becomes an empty book, a missing one without
// create is refused, Cancel keeps the path, the chosen book opens through the manager.
#include "app/books/rtgbook.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/bookmanager.h"
#include "app/panes/bookdialogs/choosebookfile.h"
#include "platform/dialogs/filedialog.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Gives each test its own empty folder under the temp directory and removes it afterwards, so a
// test can tell from the disk alone what the chooser created.
class ChooseBookFileTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        // The process number in the name keeps test processes that run at the same time out of
        // each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("ardenix_choosebookfile_test-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process number may have left, since the
        // tests count on missing files being missing.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        EntryDialogTest::TearDown();
    }
    // Must run before the chooser is called, because the modal dialog holds the call until it
    // closes. The path is captured by value, as the handler runs after this method has returned.
    void ChooseName(const std::string& path) {
        driver.Arm([path](plat::HWND dialog) {
            plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), path);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
    }
    std::filesystem::path folder_;
};

TEST_F(ChooseBookFileTest, ANewFileWithCreateBecomesAnEmptyBook) {
    const std::string path = (folder_ / "fresh.rtg-960").string();
    ChooseName(path);
    SString chosen, last(folder_.string().c_str());
    ASSERT_TRUE(ChooseBookFile(nullptr, chosen, last, 2, true));
    EXPECT_EQ(std::string(chosen.GetStr()), path);
    EXPECT_EQ(std::string(last.GetStr()), folder_.string());
    // One book is three files, and the variant's suffix goes on each of them, not just on the one
    // that was typed.
    for (const char* name : {"fresh.rtg-960", "fresh.rto-960", "fresh.rtb-960"})
        EXPECT_TRUE(std::filesystem::exists(folder_ / name)) << name;
}

TEST_F(ChooseBookFileTest, AMissingFileWithoutCreateIsRefused) {
    ChooseName((folder_ / "missing.rtg").string());
    SString chosen("kept"), last;
    EXPECT_FALSE(ChooseBookFile(nullptr, chosen, last, 0, false));
    EXPECT_EQ(std::string(chosen.GetStr()), "kept");
    // A refused choice must leave nothing behind on the disk.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.rtg"));
}

TEST_F(ChooseBookFileTest, CancelKeepsThePath) {
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    SString chosen("kept"), last;
    // Create is on here, so the test shows that Cancel wins even where a new book would be
    // allowed.
    EXPECT_FALSE(ChooseBookFile(nullptr, chosen, last, 0, true));
    EXPECT_EQ(std::string(chosen.GetStr()), "kept");
}

// The dialog starts on the given book when it exists, on the book pattern inside a given
// folder, and otherwise on the pattern in the folder last used; for a variant the pattern
// carries its suffix.
TEST_F(ChooseBookFileTest, TheDialogStartsOnTheBookTheFolderOrTheLastFolder) {
    const std::string book = (folder_ / "kept.rtg").string();
    // The single byte is no readable book; this test needs the file only to exist.
    std::ofstream(book) << "x";
    const std::string last = (folder_ / "last").string();
    std::filesystem::create_directories(last);
    struct Case {
        std::string path;
        int variant;
        std::string shown;
    };
    // The third case falls back to the last folder although the missing file's own folder exists,
    // so a path counts only if it exists itself. The fourth has no path and variant 2, which turns
    // the pattern into *.rtg-960.
    const Case cases[] = {
        {book, 0, folder_.string() + " kept.rtg"},
        {folder_.string(), 0, folder_.string() + " *.rtg"},
        {(folder_ / "missing.rtg").string(), 0, last + " *.rtg"},
        {"", 2, last + " *.rtg-960"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string shown;
        driver.Arm([&shown](plat::HWND dialog) {
            shown = plat::GetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_FOLDER)) + " " +
                    plat::GetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME));
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        // Fresh strings for every case keep one call's results from becoming the next call's
        // start.
        SString path(c.path.c_str()), lastFolder(last.c_str());
        EXPECT_FALSE(ChooseBookFile(nullptr, path, lastFolder, c.variant, false));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(ChooseBookFileTest, TheChosenBookOpensThroughTheManager) {
    InstallRtgBookOpener();
    ChooseName((folder_ / "opened.rtg").string());
    ChessEngine64::BookManager manager;
    SString chosen, last;
    ChessEngine64::OpeningsBook* book = OpenBookWithDialog(manager, nullptr, chosen, last, 0, true);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(manager.GetUserCount(book), 1);
    // The opener is static and would otherwise stay installed for tests that run later in the same
    // process.
    ChessEngine64::BookManager::SetBookOpener(nullptr);
}

} // namespace

namespace {

TEST_F(ChooseBookFileTest, TheMenusChooserAnswersTheFileAndRemembersItsFolder) {
    // This file is never created, so the test also shows that the menu's chooser accepts a name
    // that does not exist yet.
    const std::string path = (folder_ / "menu.rtg").string();
    ChooseName(path);
    SString chosen, lastOpen("/nowhere");
    ASSERT_TRUE(ChooseRtgBookFile(nullptr, chosen, lastOpen));
    EXPECT_EQ(std::string(chosen.GetStr()), path);
    EXPECT_EQ(std::string(lastOpen.GetStr()), folder_.string());
    // The second dialog needs a handler of its own; its Cancel must leave the folder remembered
    // from the first one.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(ChooseRtgBookFile(nullptr, chosen, lastOpen));
    EXPECT_EQ(std::string(lastOpen.GetStr()), folder_.string());
}

} // namespace
