// Property sheets and wizards: the sheet font and the controls that keep theirs, the last
// active page, the wizard buttons posted before a page's activation, the sheet noted as a
// dialog open over its frame, the help of the active page, and pictures of a sheet and of a
// wizard page.
#include "app/dialogs/rzpropertysheet.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/window/gdi.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace plat;

// The negative height asks for a character height of 13 pixels rather than a cell height. The
// caller owns the font and has to delete it.
HFONT SheetTestFont(const char* face, int weight) {
    LOGFONT description;
    description.lfHeight = -13;
    description.lfWeight = weight;
    std::strncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&description);
}

// A page that counts its entries and leaves, asks for the given wizard buttons and, on the
// general page, gives two controls a figurine and a bold font.
class CountingPage : public RZPropertyPage {
public:
    // The identifier picks the page: 520 is the general page with controls 101 to 104, 521 the one
    // with list 111. Pages of an ordinary sheet pass 0 for the buttons.
    CountingPage(unsigned templateId, DWORD buttons)
        : RZPropertyPage(templateId), buttons(buttons) {}
    // WM_SETFONT only lends a font to a control, so the page that made the fonts deletes them.
    ~CountingPage() override {
        DeleteObject(figurine);
        DeleteObject(bold);
    }
    BOOL OnInitDialog() override {
        const BOOL result = RZPropertyPage::OnInitDialog();
        // Each control is looked up before use, which lets one class serve both templates: on page
        // 521 the lookups of 101, 102 and 104 find nothing and only the list is filled.
        if (HWND moves = GetDlgItem(102))
            SendMessage(moves, WM_SETFONT, reinterpret_cast<WPARAM>(figurine), 0);
        if (HWND name = GetDlgItem(101))
            SetWindowText(name, "Magnus Carlsen");
        if (HWND heading = GetDlgItem(104))
            SendMessage(heading, WM_SETFONT, reinterpret_cast<WPARAM>(bold), 0);
        if (HWND list = GetDlgItem(111))
            for (const char* line : {"Short algebraic", "Long algebraic", "Figurines"})
                SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        return result;
    }
    void OnEnterPage() override { ++entered; }
    void OnLeavePage() override { ++left; }
    DWORD GetWizardButtons() override { return buttons; }

    DWORD buttons;
    int entered = 0;
    int left = 0;
    // Each page makes its own pair of fonts, so a test can tell by handle whether a control kept
    // the font it was given.
    HFONT figurine = SheetTestFont("Figurine Sans", 400);
    HFONT bold = SheetTestFont("DejaVu Sans", 700);
};

// Handles what is queued and returns when the queue is empty, without waiting. Posted messages,
// such as the wizard buttons, take effect only when a test calls this.
void PumpSheet() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// Sends the notification a real click would give, with the button's handle in lParam. The sheet
// has handled it by the time this returns, but what it posts meanwhile still needs PumpSheet.
void ClickSheetButton(const CPropertySheet& sheet, int id) {
    SendMessage(sheet.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(sheet.GetDlgItem(id)));
}

// Counts the different colours in the client area. A result of 1 means a plain surface on which
// nothing was drawn.
std::size_t SheetShotColours(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    std::set<COLORREF> colours;
    const HDC dc = GetDC(hwnd);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            colours.insert(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
    return colours.size();
}

// Every visible window under the window drew something of its own.
void ExpectSheetDrawn(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Hidden windows are skipped, for example the wizard's Finish button on a page that does
        // not offer it.
        if (!IsWindowVisible(child))
            continue;
        // A page is its controls over a plain background.
        if (GetClassName(child) == WC_DIALOG) {
            // The page itself may be a single colour, so its controls are checked in its place.
            ExpectSheetDrawn(child);
            continue;
        }
        EXPECT_GT(SheetShotColours(child), 1u)
            << GetClassName(child) << " " << GetWindowText(child);
    }
}

// Checks that the labels fit before saving; the name serves both as the label of that check and as
// the file name.
void SaveSheetShot(HWND window, const char* name) {
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    ExpectLabelsFit(window, name);
    EXPECT_TRUE(SaveWindowImage(window, (shots / name).string()));
}

// Lends each test a recording host, a message catalog and a frame window to own the sheet. The
// host outlives the frame, because members go after TearDown.
class RZPropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_TEST_DATA, 1);
        SetProgramMessageManager(&messages);
        frame = CreateWindowEx(0, "SheetTestFrame", "Frame", WS_OVERLAPPEDWINDOW, 40, 40, 640, 480,
                               nullptr, 0);
        frameObject.m_hWnd = frame;
    }
    void TearDown() override {
        DestroyWindow(frame);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    RecordingDialogHost host;
    ProgramMessageManager messages{0};
    HWND frame = nullptr;
    CWnd frameObject;
};

TEST_F(RZPropertySheetTest, SheetFontCatalogTextsAndTheLastActivePage) {
    // A copy, taken before the sheet exists, to compare with the host's list after the sheet has
    // gone.
    const std::vector<HWND> before = host.GetDialogParents();
    {
        // The pages are declared before the sheet and so are destroyed after it.
        CountingPage general(520, 0);
        CountingPage notation(521, 0);
        CountingPage third(521, 0);
        general.SetTitle("General");
        notation.SetTitle("Notation");
        third.SetTitle("Clocks");
        RZPropertySheet sheet(&frameObject);
        // The sheet is noted as soon as it is constructed, before it has a window.
        EXPECT_EQ(host.GetDialogParents().size(), before.size() + 1);
        sheet.m_psh.pszCaption = "Options";
        sheet.AddPage(&general);
        sheet.AddPage(&notation);
        sheet.AddPage(&third);
        ASSERT_TRUE(sheet.Create(&frameObject));
        PumpSheet();
        EXPECT_EQ(sheet.GetDlgItemText(IDOK), "OK");
        EXPECT_EQ(sheet.GetDlgItemText(IDCANCEL), "Cancel");
        EXPECT_EQ(sheet.GetDlgItemText(IDHELP), GetUiMessageText(0).GetStr());
        CTabCtrl tabs;
        tabs.m_hWnd = sheet.GetTabControl();
        EXPECT_EQ(tabs.GetItemCount(), 3);
        // Creating the sheet already enters its first page, without a call to SetActivePage.
        EXPECT_EQ(general.entered, 1);
        ASSERT_NE(sheet.GetSheetFont(), nullptr);
        const auto fontOf = [](const CDialog& page, int id) {
            return reinterpret_cast<HFONT>(SendMessage(page.GetDlgItem(id), WM_GETFONT, 0, 0));
        };
        // Controls 102 and 104 chose their fonts in OnInitDialog and must keep them; 101 and 103
        // made no choice and get the sheet's.
        EXPECT_EQ(fontOf(general, 102), general.figurine);
        EXPECT_EQ(fontOf(general, 104), general.bold);
        EXPECT_EQ(fontOf(general, 101), sheet.GetSheetFont());
        EXPECT_EQ(fontOf(general, 103), sheet.GetSheetFont());
        EXPECT_EQ(fontOf(notation, 111), sheet.GetSheetFont());

        ExpectSheetDrawn(sheet.m_hWnd);
        SaveSheetShot(sheet.m_hWnd, "propertysheet.png");

        // Switching tabs leaves the old page and enters the new one.
        EXPECT_TRUE(sheet.SetActivePage(2));
        EXPECT_EQ(general.left, 1);
        EXPECT_EQ(third.entered, 1);
        EXPECT_FALSE(IsWindowVisible(general.m_hWnd));
        EXPECT_TRUE(IsWindowVisible(third.m_hWnd));
        EXPECT_EQ(tabs.GetCurSel(), 2);
        ClickSheetButton(sheet, IDOK);
        // The index is read after OK has closed the window, so it must be kept in the object and
        // not asked of the tab control.
        EXPECT_EQ(sheet.lastActivePage, 2);
        EXPECT_EQ(sheet.m_hWnd, nullptr);
    }
    // The entry goes with the sheet object, and the list is as it was before.
    EXPECT_EQ(host.GetDialogParents(), before);
}

TEST_F(RZPropertySheetTest, WizardPostsItsButtonsBeforeActivation) {
    // Back is asked for even on the first page, to show that the page's own flags decide the
    // buttons and not its position.
    CountingPage first(520, PSWIZB_NEXT | PSWIZB_BACK);
    CountingPage last(521, PSWIZB_BACK | PSWIZB_FINISH);
    RZPropertySheet sheet(&frameObject);
    sheet.SetWizardMode();
    EXPECT_TRUE(sheet.IsWizard());
    sheet.m_psh.pszCaption = "New tournament";
    sheet.AddPage(&first);
    sheet.AddPage(&last);
    ASSERT_TRUE(sheet.Create(&frameObject));
    EXPECT_EQ(sheet.GetTabControl(), nullptr);
    MSG posted;
    // Looks at the message without removing it, so that PumpSheet can still deliver it. Finding it
    // in the queue shows that the flags are posted, not sent.
    ASSERT_TRUE(
        PeekMessage(&posted, sheet.m_hWnd, PSM_SETWIZBUTTONS, PSM_SETWIZBUTTONS, PM_NOREMOVE));
    // PSWIZB_BACK is 1 and PSWIZB_NEXT is 2, together 3.
    EXPECT_EQ(posted.lParam, 3);
    PumpSheet();
    EXPECT_EQ(sheet.GetWizardButtonFlags(), 3u);
    EXPECT_TRUE(IsWindowEnabled(sheet.GetDlgItem(ID_WIZBACK)));
    EXPECT_TRUE(IsWindowVisible(sheet.GetDlgItem(ID_WIZNEXT)));
    EXPECT_FALSE(IsWindowVisible(sheet.GetDlgItem(ID_WIZFINISH)));

    ClickSheetButton(sheet, ID_WIZNEXT);
    PumpSheet();
    EXPECT_EQ(first.left, 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // Back (1) and Finish (4) make 5; without the Next flag, Finish is shown and Next hidden.
    EXPECT_EQ(sheet.GetWizardButtonFlags(), 5u);
    EXPECT_FALSE(IsWindowVisible(sheet.GetDlgItem(ID_WIZNEXT)));
    EXPECT_TRUE(IsWindowVisible(sheet.GetDlgItem(ID_WIZFINISH)));
    ExpectSheetDrawn(sheet.m_hWnd);
    SaveSheetShot(sheet.m_hWnd, "wizardpage.png");

    // Goes back and forth once, so that Finish is pressed on a page entered for the second time.
    ClickSheetButton(sheet, ID_WIZBACK);
    PumpSheet();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    ClickSheetButton(sheet, ID_WIZNEXT);
    PumpSheet();
    ClickSheetButton(sheet, ID_WIZFINISH);
    // Finish closes the wizard as OK closes a sheet, and the index of the last page remains
    // readable.
    EXPECT_EQ(sheet.lastActivePage, 1);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST(GetMessageFontPoints, PositiveHeightAndPoints) {
    LogFont font;
    std::int16_t points = 0;
    ASSERT_TRUE(GetMessageFontPoints(font, points));
    EXPECT_GT(font.height, 0);
    // The screen's pixels per inch, 96 where no screen answers.
    const HDC screen = GetDC(nullptr);
    const int perInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    // A point is 1/72 inch, and MulDiv rounds to the nearest: at 96 pixels per inch a height of 16
    // gives 12 points, and 13 gives 9.75, rounded to 10.
    EXPECT_EQ(points, MulDiv(font.height, 72, perInch > 0 ? perInch : 96));
}

// The Help button asks for the help page at the active page's context.
TEST_F(RZPropertySheetTest, HelpOpensTheActivePagesContext) {
    CountingPage general(520, 0);
    CountingPage notation(521, 0);
    // The two contexts differ, so the recorded number tells which page was asked.
    general.SetHelpContext(42);
    notation.SetHelpContext(43);
    RZPropertySheet sheet(&frameObject);
    sheet.AddPage(&general);
    sheet.AddPage(&notation);
    ASSERT_TRUE(sheet.Create(&frameObject));
    PumpSheet();
    EXPECT_TRUE(sheet.SetActivePage(1));
    ClickSheetButton(sheet, IDHELP);
    sheet.DestroyWindow();
    // Exactly one entry: the first page's 42 was not asked for, though that page was active
    // before. The host keeps its record after the sheet's window has gone.
    EXPECT_EQ(host.helpContexts, std::vector<int>{43});
}

} // namespace

// Pages made after their sheet (or in a callee) go before it: the sheet forgets each page as it
// goes and never reaches it again when the sheet itself goes.
TEST_F(RZPropertySheetTest, APageThatGoesBeforeItsSheetLeavesIt) {
    // Declared before the pages on purpose: at the end of the block they are destroyed while the
    // sheet lives on.
    RZPropertySheet sheet(&frameObject);
    sheet.m_psh.pszCaption = "Options";
    {
        CountingPage general(520, 0);
        CountingPage notation(521, 0);
        sheet.AddPage(&general);
        sheet.AddPage(&notation);
        ASSERT_TRUE(sheet.Create(&frameObject));
        PumpSheet();
        EXPECT_EQ(sheet.GetPageCount(), 2);
    }
    // Both pages have taken themselves out, so the sheet holds no pointer to a destroyed page.
    EXPECT_EQ(sheet.GetPageCount(), 0);
    // A sheet emptied this way still accepts pages. This one, too, is declared after the sheet and
    // goes before it, this time at the end of the test.
    CountingPage later(521, 0);
    sheet.AddPage(&later);
    EXPECT_EQ(sheet.GetPageCount(), 1);
}
