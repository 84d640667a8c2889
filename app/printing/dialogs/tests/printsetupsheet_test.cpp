// The print setup sheet driven as a user would: each page's controls store their settings on
// OK, the enabling rules, the sheet reopening on its last page (also after Cancel), and
// pictures of the eight pages.
#include "app/printing/dialogs/printsetupsheet.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/printing/dialogs/printsetuppages.h"
#include "app/settings/printparams.h"
#include "app/settings/textfileparams.h"
#include "platform/controls/tabcontrol.h"
#include "platform/dialogs/propertysheet.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace plat;

// The control with the id on the page the sheet shows, else among the sheet's own buttons.
HWND FindControl(HWND sheet, int id) {
    // The pages are child dialogs of the sheet, so the search goes one level down into a dialog
    // child and compares any other child's own id.
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetClassName(child) == WC_DIALOG) {
            // A hidden page is passed over, so a control is found only while its page is shown;
            // call ShowPage before asking for it.
            if (IsWindowVisible(child))
                if (HWND inner = GetDlgItem(child, id))
                    return inner;
        } else if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    // Null also serves as an answer: the pictures test uses it to show that there is no Apply
    // button.
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so print and text start from their defaults every
// time. A test changes them, passes a script to Run and then looks at what the sheet stored.
class PrintSetupSheetTest : public EntryDialogTest {
protected:
    // The script has to be armed before the sheet runs, because it is the script that closes it.
    // The result tells how: true after OK, false after Cancel.
    bool Run(const std::function<void(HWND)>& script) {
        driver.Arm([&](HWND sheet) { script(sheet); });
        return RunPrintSetupSheet(nullptr, print, text);
    }
    // TCM_SETCURFOCUS makes the tab control tell its parent of the change, which is what swaps the
    // page; TCM_SETCURSEL would move the tab without that notice.
    static void ShowPage(HWND sheet, int index) {
        SendMessage(GetDlgItem(sheet, AFX_IDC_TAB_CONTROL), TCM_SETCURFOCUS,
                    static_cast<WPARAM>(index), 0);
    }
    static bool On(HWND sheet, int id) {
        return SendMessage(FindControl(sheet, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Works for page controls as well as for IDOK and IDCANCEL, since FindControl falls back on
    // the sheet's own buttons.
    static void Click(HWND sheet, int id) { SendMessage(FindControl(sheet, id), BM_CLICK, 0, 0); }
    static bool Enabled(HWND sheet, int id) { return IsWindowEnabled(FindControl(sheet, id)); }
    // Replaces the whole text of the field in one step, without going through single key presses.
    static void Type(HWND sheet, int id, const std::string& value) {
        SetWindowText(FindControl(sheet, id), value);
    }
    ChessPrintParams print;
    TextFileParams text;
};

// A page's controls clicked from given settings and what OK stores.
struct PageCase {
    const char* name;
    int page;
    // Runs before the sheet is opened, as the pages take their state from the settings.
    std::function<void(ChessPrintParams&)> before;
    // Clicked in this order, which matters where one control enables the next: kFooter has to come
    // before kFooterCentre, and kAbove before kNames. An empty list tests what OK alone does.
    std::vector<int> clicks;
    // Receives both parameter sets, because OK writes some of the values into the text export
    // settings too.
    std::function<void(const ChessPrintParams&, const TextFileParams&)> expect;
};

std::ostream& operator<<(std::ostream& out, const PageCase& c) {
    return out << c.name;
}

class PrintSetupPages : public PrintSetupSheetTest,
                        public ::testing::WithParamInterface<PageCase> {};

TEST_P(PrintSetupPages, ControlsStoreTheirBits) {
    const PageCase& c = GetParam();
    c.before(print);
    EXPECT_TRUE(Run([&](HWND sheet) {
        ShowPage(sheet, c.page);
        for (int id : c.clicks)
            Click(sheet, id);
        // OK closes the sheet, so it has to be the last click, and the settings are checked only
        // after Run has returned.
        Click(sheet, IDOK);
    }));
    c.expect(print, text);
}

using P = ChessPrintParams;
using T = TextFileParams;

// Most rows start from a known status word and compare the whole word afterwards, so a bit changed
// by mistake fails as well. Switching the page numbers off turns 0x190 into 0x180: 0x10 goes and
// 0x80 stays, so the alignment is there when they are switched on again. In the whole games row
// 0x2020 becomes 0x0420, and the later click on the move limit adds nothing because that box is
// disabled by then.
INSTANTIATE_TEST_SUITE_P(
    Pages, PrintSetupPages,
    ::testing::Values(PageCase{"LayoutRulesOff",
                               0,
                               [](P& p) { p.PageStatus = 0x7; },
                               {CPrintSetupLayout::kRules},
                               [](const P& p, const T&) {
                                   // Clicking the rules box takes bit 0x1 out of 0x7.
                                   EXPECT_EQ(p.PageStatus, 0x6);
                                   // Neither this nor the border is touched by the case; both must
                                   // come through the page's edit fields with their default
                                   // values.
                                   EXPECT_EQ(p.NumberOfColumns, 2);
                                   EXPECT_EQ(p.LeftBorder, 36);
                               }},
                      PageCase{"NumbersBottomCentre",
                               1,
                               [](P& p) { p.LayoutStatus = 0x190; },
                               {CPrintSetupNumbers::kBottom, CPrintSetupNumbers::kCentre},
                               [](const P& p, const T&) { EXPECT_EQ(p.LayoutStatus, 0x1E0); }},
                      PageCase{"NumbersOffKeepsTheAlignment",
                               1,
                               [](P& p) { p.LayoutStatus = 0x190; },
                               {CPrintSetupNumbers::kOn},
                               [](const P& p, const T&) { EXPECT_EQ(p.LayoutStatus, 0x180); }},
                      PageCase{"HeaderRightFooterCentre",
                               2,
                               [](P& p) { p.LayoutStatus = 0x190; },
                               {CPrintSetupTitle::kHeaderRight, CPrintSetupTitle::kFooter,
                                CPrintSetupTitle::kFooterCentre},
                               [](const P& p, const T&) { EXPECT_EQ(p.LayoutStatus, 0xE90); }},
                      PageCase{"WholeGamesNeverStoresTheMoveLimit",
                               3,
                               [](P& p) { p.NotationStatus = 0x2000 | 0x0020; },
                               {CPrintSetupGames::kWholeGames, CPrintSetupGames::kMoveLimit},
                               [](const P& p, const T&) { EXPECT_EQ(p.NotationStatus, 0x0420); }},
                      PageCase{"MoveLimitWithoutWholeGames",
                               3,
                               [](P& p) { p.NotationStatus = 0; },
                               {CPrintSetupGames::kMoveLimit, CPrintSetupGames::kDiagrams,
                                CPrintSetupGames::kSmallVariations},
                               [](const P& p, const T&) {
                                   // Starting from 0, this word holds what the clicks added and
                                   // nothing else.
                                   EXPECT_EQ(p.NotationStatus, 0x0802);
                                   // One of the settings on this page is kept in DiagramStatus.
                                   // That word starts from its default here and not from 0, so a
                                   // single bit is masked out of it.
                                   EXPECT_EQ(p.DiagramStatus & 0x20000, 0x20000);
                               }},
                      PageCase{"CoordinatesThreeStoresFifteen",
                               4,
                               [](P& p) { p.DiagramStatus = (p.DiagramStatus & ~0xF) | 3; },
                               {},
                               [](const P& p, const T& t) {
                                   // No control is clicked: opening the sheet and pressing OK is
                                   // enough to turn the low four bits from 3 into 15.
                                   EXPECT_EQ(p.DiagramStatus & 0xF, 15);
                                   // The mask takes in 0x100 besides the low four bits, so the
                                   // check also demands that 0x100 is clear.
                                   EXPECT_EQ(t.RTFStatus & 0x10F, 15);
                               }},
                      PageCase{"CoordinatesRightAndTop",
                               4,
                               [](P& p) { p.DiagramStatus &= ~0xF; },
                               {CPrintSetupCoordinates::kOn, CPrintSetupCoordinates::kRightTop},
                               [](const P& p, const T& t) {
                                   // The low four bits start at 0, and 6 is 0x2 together with 0x4.
                                   // The text export must get the same value.
                                   EXPECT_EQ(p.DiagramStatus & 0xF, 6);
                                   EXPECT_EQ(t.RTFStatus & 0x10F, 6);
                               }},
                      PageCase{"DiagramsFontKindAndBoxes",
                               5,
                               [](P& p) { p.DiagramStatus = 0x10000; },
                               {CPrintSetupDiagrams::kFlipped, CPrintSetupDiagrams::kNumbered,
                                CPrintSetupDiagrams::kFontDiagrams},
                               [](const P& p, const T&) { EXPECT_EQ(p.DiagramStatus, 0x8240); }},
                      PageCase{"CaptionsNamesAboveCommentBelow",
                               6,
                               [](P& p) { p.DiagramStatus = 0; },
                               {CPrintSetupDiaTitle::kAbove, CPrintSetupDiaTitle::kNames,
                                CPrintSetupDiaTitle::kBelow, CPrintSetupDiaTitle::kComment},
                               [](const P& p, const T&) { EXPECT_EQ(p.DiagramStatus, 0x1500); }},
                      PageCase{"FontsCopyIntoTheTextExport",
                               7,
                               [](P& p) {
                                   // The values are set in the settings and nothing is clicked, so
                                   // the copy into the text export is the work of OK alone.
                                   p.NotaFont = "Liberation Sans";
                                   p.NotaFontHeight = 11;
                                   // Stands for a type the list does not offer.
                                   p.DiaFontType = 99;
                               },
                               {},
                               [](const P& p, const T& t) {
                                   // Wrapped in std::string so that the characters are compared
                                   // and not two pointers.
                                   EXPECT_EQ(std::string(t.NotaFont.GetStr()), "Liberation Sans");
                                   EXPECT_EQ(t.NotaFontHeight, 11);
                                   EXPECT_EQ(p.DiaFontType, 0) << "an unknown type reads as 0";
                                   // The text export gets the corrected type, not the 99 the
                                   // settings came with.
                                   EXPECT_EQ(t.DiaFontType, 0);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A box and a control it governs: clicking the box switches the control on and off with it
// (the other way round when inverted).
struct GovernCase {
    const char* name;
    int page;
    int box;
    int governed;
    // True for a box that switches its control off when checked, as the diagram size taken from
    // the column does; the control is then enabled while the box is clear.
    bool inverted;
};

std::ostream& operator<<(std::ostream& out, const GovernCase& c) {
    return out << c.name;
}

class PrintSetupBoxes : public PrintSetupSheetTest,
                        public ::testing::WithParamInterface<GovernCase> {};

TEST_P(PrintSetupBoxes, AClickEnablesWhatTheBoxGoverns) {
    const GovernCase& c = GetParam();
    // Gives the header and the page numbers a known state, whatever the defaults are.
    print.LayoutStatus = 0x190;
    // With whole games set, the move limit box would be disabled and its row could not click it.
    print.NotationStatus = 0;
    EXPECT_FALSE(Run([&](HWND sheet) {
        ShowPage(sheet, c.page);
        // Two clicks take the box through both of its states and back, so the test need not know
        // which one it opens in.
        for (int click = 0; click < 2; ++click) {
            const bool checked = On(sheet, c.box);
            // An inverted box that is checked gives true != true, so the governed control must be
            // disabled.
            EXPECT_EQ(Enabled(sheet, c.governed), checked != c.inverted) << "click " << click;
            Click(sheet, c.box);
            EXPECT_NE(On(sheet, c.box), checked) << "click " << click;
            // The click has flipped the box, so the expectation is the opposite of the one above;
            // it is worked out from the state read before the click.
            EXPECT_EQ(Enabled(sheet, c.governed), checked == c.inverted) << "click " << click;
        }
        // Cancel makes Run return false, which the enclosing check expects.
        Click(sheet, IDCANCEL);
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PrintSetupBoxes,
    ::testing::Values(
        GovernCase{"PageNumbers", 1, CPrintSetupNumbers::kOn, CPrintSetupNumbers::kFirst, false},
        GovernCase{"Header", 2, CPrintSetupTitle::kHeader, CPrintSetupTitle::kHeaderText, false},
        GovernCase{"Footer", 2, CPrintSetupTitle::kFooter, CPrintSetupTitle::kFooterText, false},
        GovernCase{"Diagrams", 3, CPrintSetupGames::kDiagrams, CPrintSetupGames::kEndColumn, false},
        GovernCase{"MoveLimit", 3, CPrintSetupGames::kMoveLimit, CPrintSetupGames::kLimit, false},
        GovernCase{"Coordinates", 4, CPrintSetupCoordinates::kOn, CPrintSetupCoordinates::kRightTop,
                   false},
        GovernCase{"DiagramSizeFromTheColumn", 5, CPrintSetupDiagrams::kFromColumn,
                   CPrintSetupDiagrams::kSize, true},
        GovernCase{"CaptionAbove", 6, CPrintSetupDiaTitle::kAbove, CPrintSetupDiaTitle::kNames,
                   false},
        GovernCase{"CaptionBelow", 6, CPrintSetupDiaTitle::kBelow, CPrintSetupDiaTitle::kComment,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintSetupSheetTest, PagesOpenFromTheSettingsWithPictures) {
    // The same word the page cases start from; here it must open as numbers at the top right, a
    // header and no footer.
    print.LayoutStatus = 0x190;
    // Whole games together with the move limit: a contradiction that the games page has to settle
    // while loading.
    print.NotationStatus = 0x0400 | 0x0800;
    print.DiagramStatus = 0x8000 | 0x40000 | 15;
    EXPECT_FALSE(Run([&](HWND sheet) {
        EXPECT_EQ(GetWindowText(sheet), "Page Setup");
        EXPECT_EQ(FindControl(sheet, ID_APPLY_NOW), nullptr) << "the sheet has no Apply button";
        ShowPage(sheet, 0);
        // The column count's field, showing the default of 2; the spin field test below types into
        // the same id.
        EXPECT_EQ(GetWindowText(FindControl(sheet, 2415)), "2");
        Screenshot(sheet, "printsetup_layout");
        ShowPage(sheet, 1);
        EXPECT_TRUE(On(sheet, CPrintSetupNumbers::kTop));
        EXPECT_TRUE(On(sheet, CPrintSetupNumbers::kRight));
        Screenshot(sheet, "printsetup_numbers");
        ShowPage(sheet, 2);
        EXPECT_TRUE(On(sheet, CPrintSetupTitle::kHeader));
        // The footer is off in 0x190, so its text field must open disabled without a click having
        // happened.
        EXPECT_FALSE(Enabled(sheet, CPrintSetupTitle::kFooterText));
        Screenshot(sheet, "printsetup_title");
        ShowPage(sheet, 3);
        // Whole games clears and disables the move limit.
        EXPECT_FALSE(On(sheet, CPrintSetupGames::kMoveLimit));
        EXPECT_FALSE(Enabled(sheet, CPrintSetupGames::kMoveLimit));
        Screenshot(sheet, "printsetup_games");
        ShowPage(sheet, 4);
        // 15 in the low four bits of DiagramStatus opens as coordinates on all sides.
        EXPECT_TRUE(On(sheet, CPrintSetupCoordinates::kAllSides));
        Screenshot(sheet, "printsetup_coordinates");
        ShowPage(sheet, 5);
        // Font diagrams disable the coloured squares; bitmap diagrams give the box back.
        EXPECT_FALSE(Enabled(sheet, CPrintSetupDiagrams::kColoured));
        // Disabling the box must not clear it, otherwise switching to bitmap diagrams and back
        // would lose the choice.
        EXPECT_TRUE(On(sheet, CPrintSetupDiagrams::kColoured));
        Click(sheet, CPrintSetupDiagrams::kBitmapDiagrams);
        EXPECT_TRUE(Enabled(sheet, CPrintSetupDiagrams::kColoured));
        EXPECT_TRUE(On(sheet, CPrintSetupDiagrams::kColoured));
        Screenshot(sheet, "printsetup_diagrams");
        ShowPage(sheet, 6);
        Screenshot(sheet, "printsetup_captions");
        ShowPage(sheet, 7);
        EXPECT_FALSE(IsWindowVisible(FindControl(sheet, CPrintSetupFonts::kAddressButton)));
        Screenshot(sheet, "printsetup_fonts");
        Click(sheet, IDCANCEL);
    }));
    // The script did change the kind of diagram on its page, so this shows that page changes reach
    // the settings through OK and not at the click.
    EXPECT_EQ(print.DiagramStatus, 0x8000 | 0x40000 | 15) << "a cancelled sheet changes nothing";
}

TEST_F(PrintSetupSheetTest, SpinFieldsAreHeldInTheirRanges) {
    EXPECT_TRUE(Run([&](HWND sheet) {
        ShowPage(sheet, 0);
        // Above the range, so it is pulled back to the limit: 9 columns are stored as 4. The 30
        // typed below lies within its range and is stored unchanged.
        Type(sheet, 2415, "9");
        Type(sheet, 2418, "30");
        Click(sheet, IDOK);
    }));
    EXPECT_EQ(print.NumberOfColumns, 4);
    EXPECT_EQ(print.GapWidth, 30);
}

TEST_F(PrintSetupSheetTest, HeaderTextsAreStoredAsTyped) {
    // Long enough to show up a fixed buffer or a text limit in the edit field that cuts the line
    // short.
    const std::string longText(500, 'x');
    EXPECT_TRUE(Run([&](HWND sheet) {
        ShowPage(sheet, 2);
        // The placeholders and the lone @ at the end must be stored as they stand; the sheet does
        // not expand or check them.
        Type(sheet, CPrintSetupTitle::kHeaderText, "@N, @D @");
        Type(sheet, CPrintSetupTitle::kFooterText, longText);
        Click(sheet, IDOK);
    }));
    EXPECT_EQ(std::string(print.PageTopLine.GetStr()), "@N, @D @");
    EXPECT_EQ(std::string(print.PageBottomLine.GetStr()), longText);
}

// The start page is kept apart from print and text, so it outlasts one Run and the second sheet
// can pick it up.
TEST_F(PrintSetupSheetTest, SheetReopensOnItsLastPageAlsoAfterCancel) {
    EXPECT_FALSE(Run([&](HWND sheet) {
        ShowPage(sheet, 7);
        Click(sheet, IDCANCEL);
    }));
    EXPECT_EQ(GetPrintSetupStartPage(), 7);
    EXPECT_FALSE(Run([&](HWND sheet) {
        // No ShowPage comes before this: FindControl sees the visible page alone, so finding the
        // type list means that the sheet opened on page 7 by itself.
        EXPECT_TRUE(IsWindowVisible(GetParent(FindControl(sheet, CPrintSetupFonts::kTypeList))));
        ShowPage(sheet, 0);
        Click(sheet, IDCANCEL);
    }));
    // Shows that the page is recorded anew each time, also when it goes back to the first one.
    EXPECT_EQ(GetPrintSetupStartPage(), 0);
}

} // namespace
