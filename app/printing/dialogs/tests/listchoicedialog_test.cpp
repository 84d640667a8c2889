// The list dialog as a user drives it: the entries in the order of adding with the first one
// selected, OK and Cancel with and without a result pointer, and a picture.
#include "app/printing/dialogs/listchoicedialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/controls/listboxcontrol.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace plat;

struct ListCase {
    const char* name;
    std::vector<const char*> entries;
    int pick;     // the row clicked before the button; -1 leaves the list as it opened
    int button;   // IDOK or IDCANCEL
    bool pointer; // a result pointer is given
    // The value expected in the test's own variable, which starts at -1; after Cancel, or with no
    // pointer given, -1 shows that it was left alone.
    std::int32_t result;
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ListCase& c) {
    return out << c.name;
}

class ListChoiceDialogTest : public EntryDialogTest,
                             public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListChoiceDialogTest, ResultThroughThePointer) {
    const ListCase& c = GetParam();
    std::int32_t result = -1;
    CListChoiceDialog dialog(nullptr, SString("Players"), 16, c.pointer ? &result : nullptr);
    for (const char* entry : c.entries)
        dialog.AddEntry(SString(entry));
    // Armed before DoModal, which blocks until the dialog closes; the callback then works on the
    // open window. Capturing by reference is fine because the case outlives the modal run.
    driver.Arm([&](HWND window) {
        if (c.pick >= 0)
            SendMessage(GetDlgItem(window, CListChoiceDialog::kList), LB_SETCURSEL,
                        static_cast<WPARAM>(c.pick), 0);
        ModalDialogDriver::Click(window, c.button);
    });
    EXPECT_EQ(dialog.DoModal(), c.button);
    EXPECT_EQ(result, c.result);
}

// The entries are deliberately out of alphabetical order: with Zeta, Alpha, Mu, row 1 is Alpha
// only if nothing sorts them. The Cancel case picks row 1 first, so a result written on Cancel
// would show as 1 instead of -1. The names become test name suffixes, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListChoiceDialogTest,
    ::testing::Values(ListCase{"EmptyListOkGivesMinusOne", {}, -1, IDOK, true, -1},
                      ListCase{"FirstEntryPreselected", {"Zeta", "Alpha"}, -1, IDOK, true, 0},
                      ListCase{"ChosenRowInAddingOrder", {"Zeta", "Alpha", "Mu"}, 1, IDOK, true, 1},
                      ListCase{"CancelLeavesTheResult", {"Zeta", "Alpha"}, 1, IDCANCEL, true, -1},
                      ListCase{"NullResultPointer", {"Zeta"}, -1, IDOK, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the RunListChoice shortcut, which returns the chosen row itself, where the cases above go
// through the dialog class.
TEST_F(EntryDialogTest, ListChoiceIsNotSortedWithPicture) {
    std::vector<std::string> shown;
    driver.Arm([&](HWND window) {
        EXPECT_EQ(GetWindowText(window), "Players named Smith");
        EXPECT_EQ(Text(window, IDOK), "OK");
        const HWND list = GetDlgItem(window, CListChoiceDialog::kList);
        const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer size, so an entry here must fit in 63 characters plus
            // the terminator.
            char text[64] = {};
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            shown.emplace_back(text);
        }
        // Taken before the selection moves, so the picture shows the list as it opened.
        Screenshot(window, "list_dialog");
        SendMessage(list, LB_SETCURSEL, 2, 0);
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(RunListChoice(SString("Players named Smith"),
                            {SString("Smith, Zoe"), SString("Smith, Adam"), SString("Smith, Mia")}),
              2);
    // Checked after the run, on the texts the callback collected; sorted, Adam would come first
    // and Zoe would be row 2 instead of Mia.
    EXPECT_EQ(shown, (std::vector<std::string>{"Smith, Zoe", "Smith, Adam", "Smith, Mia"}));
}

} // namespace
