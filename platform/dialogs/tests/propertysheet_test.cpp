// The property sheet: its tabs and pages, the way between them (a page may refuse to be left),
// OK and Cancel over every made page, and the wizard's Back, Next and Finish.
#include "platform/dialogs/propertysheet.h"

#include "platform/controls/tabcontrol.h"
#include "platform/dialogs/tests/dialogtesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace plat;

// What the pages heard, oldest first: "set 1", "kill 0", "ok 2", "cancel 1", "next 0".
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// A page of the test dialog's description that tells what it hears; it may refuse to be left
// or to go on.
class RecordingPage : public CPropertyPage {
public:
    RecordingPage(int number, const std::string& title) : CPropertyPage(100), number(number) {
        SetTemplate(TestDialogTemplate(100));
        m_psp.pszTitle = title;
    }
    BOOL OnSetActive() override {
        Heard().push_back("set " + std::to_string(number));
        return 1;
    }
    BOOL OnKillActive() override {
        Heard().push_back("kill " + std::to_string(number));
        return staysOn ? 0 : 1;
    }
    LRESULT OnWizardNext() override {
        Heard().push_back("next " + std::to_string(number));
        return holdsNext ? -1 : 0;
    }
    void OnOK() override { Heard().push_back("ok " + std::to_string(number)); }
    void OnCancel() override { Heard().push_back("cancel " + std::to_string(number)); }

    int number;
    bool staysOn = false;
    bool holdsNext = false;
};

// A sheet whose initialisation runs a script, inside its modal loop.
class ScriptedSheet : public CPropertySheet {
public:
    ScriptedSheet(std::function<void(ScriptedSheet&)> script, UINT start = 0, DWORD flags = 0)
        : CPropertySheet("Options", nullptr, start), script(std::move(script)) {
        m_psh.dwFlags = flags;
    }
    BOOL OnInitDialog() override {
        const BOOL answer = CPropertySheet::OnInitDialog();
        script(*this);
        return answer;
    }
    void Click(int id) {
        SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(id)));
    }
    // Clicks the tab as the user does.
    void ClickTab(int index) {
        RECT tab;
        SendMessage(GetTabControl(), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&tab));
        SendMessage(GetTabControl(), WM_LBUTTONDOWN, MK_LBUTTON,
                    MakePointParam((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    }
    // Whether the window is to show (the sheet itself shows once its initialisation is over).
    static bool Shown(HWND hwnd) { return (GetWindowStyle(hwnd) & WS_VISIBLE) != 0; }

    std::function<void(ScriptedSheet&)> script;
};

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override { Heard().clear(); }
    RecordingPage first{0, "General"};
    RecordingPage second{1, ""};
    RecordingPage third{2, "Clocks"};
};

// The tabs carry the pages' titles, the description's caption for a page without one; the
// sheet starts on the page asked for, on the first for a page past the last.
TEST_F(PropertySheetTest, TabsNameThePagesAndTheSheetStartsWhereAsked) {
    for (const UINT start : {2U, 3U}) {
        std::vector<std::string> titles;
        int active = -1;
        ScriptedSheet sheet(
            [&](ScriptedSheet& shown) {
                const HWND tabs = shown.GetTabControl();
                for (int i = 0; i < 3; ++i) {
                    char text[32] = {};
                    TCITEM item;
                    item.mask = TCIF_TEXT;
                    item.pszText = text;
                    item.cchTextMax = sizeof text;
                    SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(&item));
                    titles.push_back(text);
                }
                active = shown.GetActiveIndex();
                EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), active);
                shown.Click(IDCANCEL);
            },
            start);
        for (RecordingPage* page : {&first, &second, &third})
            sheet.AddPage(page);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(titles, (std::vector<std::string>{"General", "Player", "Clocks"}));
        EXPECT_EQ(active, start == 2 ? 2 : 0) << "start " << start;
    }
}

// A click on a tab leaves the active page (which may refuse) and shows the chosen one alone.
TEST_F(PropertySheetTest, ATabShowsItsPageUnlessTheActiveOneStays) {
    std::vector<bool> shown;
    ScriptedSheet sheet([&](ScriptedSheet& s) {
        s.ClickTab(2);
        shown = {s.Shown(first.m_hWnd), s.Shown(second.m_hWnd), s.Shown(third.m_hWnd)};
        third.staysOn = true;
        s.ClickTab(0);
        EXPECT_EQ(s.GetActiveIndex(), 2);
        EXPECT_EQ(SendMessage(s.GetTabControl(), TCM_GETCURSEL, 0, 0), 2)
            << "the tab of the page that stays";
        third.staysOn = false;
        EXPECT_EQ(SendMessage(s.m_hWnd, PSM_SETCURSEL, 1, 0), 1);
        EXPECT_TRUE(s.Shown(second.m_hWnd));
        EXPECT_FALSE(s.Shown(third.m_hWnd));
        s.Click(IDCANCEL);
    });
    for (RecordingPage* page : {&first, &second, &third})
        sheet.AddPage(page);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"set 0", "kill 0", "set 2", "kill 2", "kill 2",
                                                 "set 1", "cancel 0", "cancel 1", "cancel 2"}));
}

// OK asks the active page first and then tells every page; Apply starts greyed and goes with
// its flag; OK is the default button.
TEST_F(PropertySheetTest, OkAsksTheActivePageThenTellsEveryPage) {
    for (const DWORD flags : {DWORD{0}, PSH_NOAPPLYNOW}) {
        Heard().clear();
        ScriptedSheet sheet(
            [&](ScriptedSheet& s) {
                const HWND apply = s.GetDlgItem(ID_APPLY_NOW);
                EXPECT_EQ(apply != nullptr, flags == 0) << flags;
                if (apply)
                    EXPECT_FALSE(IsWindowEnabled(apply));
                EXPECT_NE(GetWindowStyle(s.GetDlgItem(IDOK)) & 0xF, 0U) << "the default";
                EXPECT_EQ(GetWindowStyle(s.GetDlgItem(IDCANCEL)) & 0xF, 0U);
                s.Click(IDOK);
            },
            1, flags);
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"set 1", "kill 1", "ok 0", "ok 1"}));
    }
}

TEST_F(PropertySheetTest, PagesAreFoundWithinTheCount) {
    CPropertySheet sheet("Options", nullptr, 0);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    EXPECT_EQ(sheet.GetPage(0), &first);
    EXPECT_EQ(sheet.GetPage(1), &second);
    EXPECT_EQ(sheet.GetPage(2), nullptr);
    EXPECT_EQ(sheet.GetPage(-1), nullptr);
}

// A wizard has no tabs; Next goes on unless the page holds it, not past the last page, Back
// not before the first; Finish stands in Next's place when asked for and ends the wizard.
TEST_F(PropertySheetTest, AWizardGoesOnAndBackAndFinishes) {
    std::vector<int> steps;
    ScriptedSheet sheet(
        [&](ScriptedSheet& s) {
            EXPECT_EQ(s.GetTabControl(), nullptr);
            const HWND finish = s.GetDlgItem(ID_WIZFINISH);
            EXPECT_FALSE(s.Shown(finish));
            s.Click(ID_WIZBACK);
            steps.push_back(s.GetActiveIndex());
            s.Click(ID_WIZNEXT);
            steps.push_back(s.GetActiveIndex());
            second.holdsNext = true;
            s.Click(ID_WIZNEXT);
            steps.push_back(s.GetActiveIndex());
            second.holdsNext = false;
            s.Click(ID_WIZNEXT);
            s.Click(ID_WIZNEXT);
            steps.push_back(s.GetActiveIndex());
            s.Click(ID_WIZBACK);
            steps.push_back(s.GetActiveIndex());
            SendMessage(s.m_hWnd, PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
            EXPECT_TRUE(s.Shown(finish));
            EXPECT_FALSE(s.Shown(s.GetDlgItem(ID_WIZNEXT)));
            EXPECT_TRUE(IsWindowEnabled(s.GetDlgItem(ID_WIZBACK)));
            s.SetWizardButtons(PSWIZB_NEXT);
            EXPECT_FALSE(IsWindowEnabled(s.GetDlgItem(ID_WIZBACK)));
            EXPECT_TRUE(s.Shown(s.GetDlgItem(ID_WIZNEXT)));
            s.Click(ID_WIZFINISH);
        },
        0, PSH_WIZARD);
    for (RecordingPage* page : {&first, &second, &third})
        sheet.AddPage(page);
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 2, 1}));
}

} // namespace
