// The chooser of foreign opening books: the types it offers and the file the user picks in the
// file dialog.
#include "app/dialogs/chooseforeignbookfile.h"

#include "app/dialogs/tests/modaldialogdriver.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/dialogs/filedialog.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

// Drives the chooser from inside: a test arms a callback, calls ChooseForeignBookFile, and the
// callback reads or fills the open dialog and ends it with a click. The offered types are read
// back from the combo box by messages, in list order, so that positions can be checked. The answer
// and the caller's string are compared after the call returns.
std::vector<std::string> OfferedTypes(HWND dialog) {
    const HWND types = GetDlgItem(dialog, IDC_FILE_TYPES);
    std::vector<std::string> offered;
    for (LRESULT i = 0; i < SendMessage(types, CB_GETCOUNT, 0, 0); ++i) {
        char text[256] = {};
        // CB_GETLBTEXT is given no buffer size, so the buffer has to hold the longest entry and
        // its terminating zero.
        SendMessage(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        offered.push_back(text);
    }
    return offered;
}

TEST(ChooseForeignBookFile, OffersAllPatternsFirstAndAnswersTheChoice) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    driver.Arm([](HWND dialog) {
        const std::vector<std::string> offered = OfferedTypes(dialog);
        ASSERT_EQ(offered.size(), 6u);
        EXPECT_EQ(offered[0], "All");
        EXPECT_EQ(offered[1], "Polyglot book");
        SetWindowText(GetDlgItem(dialog, IDC_FILE_NAME), "/tmp/main.bin");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    SString chosen;
    ASSERT_TRUE(ChooseForeignBookFile(nullptr, chosen));
    EXPECT_EQ(std::string(chosen.GetStr()), "/tmp/main.bin");
}

TEST(ChooseForeignBookFile, CancelAnswersFalseAndKeepsTheResult) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    driver.Arm([](HWND dialog) { ModalDialogDriver::Click(dialog, IDCANCEL); });
    // A start value that is not empty shows up both an overwritten and a cleared result.
    SString chosen("unchanged");
    EXPECT_FALSE(ChooseForeignBookFile(nullptr, chosen));
    EXPECT_EQ(std::string(chosen.GetStr()), "unchanged");
}

} // namespace
