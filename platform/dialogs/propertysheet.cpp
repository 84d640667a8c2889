/*
 * Runs a dialog that shows one child page at a time, either behind tabs or as a wizard. The sheet
 * keeps plain pointers to pages it does not own, and each page points back to its sheet, so both
 * destructors cut the link. Pages and header flags must be in place before DoModal or Create,
 * because the sheet's size, tabs and page windows are made from them at that moment. From then on
 * m_active says which page is shown, and tab changes, wizard buttons and messages all end in
 * Activate. Each button that closes the sheet goes through EndSheet.
 */
#include "platform/dialogs/propertysheet.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/tabcontrol.h"

#include <algorithm>

namespace plat {

namespace {

// The sheet's layout in dialog units: margins, the tab strip's header, the button row.
constexpr int SheetMargin = 4;
constexpr int SheetTabHeader = 16;
constexpr int SheetButtonWidth = 50;
constexpr int SheetButtonHeight = 14;
constexpr int SheetButtonGap = 4;

// Every button of the row has the same size and is a tab stop; the style only adds to that.
DialogItemTemplate SheetButton(int id, const char* text, int x, int y, DWORD style = 0) {
    return DialogItemTemplate{
        WC_BUTTON, id, text, x, y, SheetButtonWidth, SheetButtonHeight, WS_TABSTOP | style};
}

} // namespace

// --- page ---

CPropertyPage::CPropertyPage(UINT templateId) {
    // The number is kept because CreatePage tries the load again if this one fails.
    m_templateId = templateId;
    DialogTemplate description;
    if (LoadDialogTemplate(templateId, &description)) {
        description.style |= WS_CHILD;
        SetTemplate(description);
    }
}

// Without a sheet there is nothing to undo: the page was never added, or the sheet went first and
// cleared the pointer.
CPropertyPage::~CPropertyPage() {
    if (!m_sheet)
        return;
    std::vector<CPropertyPage*>& pages = m_sheet->m_pages;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

// A page that already has its window counts as made, so a second call changes nothing.
bool CPropertyPage::CreatePage(CPropertySheet* sheet) {
    if (m_hWnd)
        return true;
    DialogTemplate description = GetTemplate();
    // A width of 0 means that no description has been loaded so far.
    if (description.cx <= 0 && !LoadDialogTemplate(m_templateId, &description))
        return false;
    description.style |= WS_CHILD;
    // The page must not appear on creation; Activate shows it once it is placed and its turn
    // comes.
    description.style &= ~WS_VISIBLE;
    SetTemplate(description);
    // Set before the window is made, so that code running during creation can already use
    // GetSheet.
    m_sheet = sheet;
    return CreateIndirect(description, sheet) != 0;
}

BOOL CPropertyPage::OnSetActive() {
    return 1;
}

// When UpdateData fails, its false result keeps the user on this page.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(1);
}

LRESULT CPropertyPage::OnWizardBack() {
    return 0;
}

LRESULT CPropertyPage::OnWizardNext() {
    return 0;
}

BOOL CPropertyPage::OnWizardFinish() {
    return 1;
}

// --- sheet ---

CPropertySheet::CPropertySheet(const std::string& caption, CWnd* parent, UINT selectPage)
    : m_startPage(selectPage) {
    m_parent = parent;
    m_psh.pszCaption = caption;
}

CPropertySheet::~CPropertySheet() {
    for (CPropertyPage* page : m_pages) {
        // The page objects may outlive the sheet, so only their windows are destroyed here. The
        // plat:: is needed because the sheet's own DestroyWindow hides the free function.
        if (page->m_hWnd)
            plat::DestroyWindow(page->m_hWnd);
        page->m_sheet = nullptr;
    }
}

// The order of the calls gives the page indexes, and with them the tab order. Null is ignored, but
// a page added twice is listed twice.
void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page)
        return;
    page->m_sheet = this;
    m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

// Sizes the sheet for its largest page, in dialog units. With tabs and no page above 100 x 50, the
// button row of 4 * 54 - 4 = 212 widens the page area to 204, so cx is 204 + 8 + 8 = 220;
// buttonsTop is 4 + 50 + 16 + 8 + 4 = 82 and cy is 100.
DialogTemplate CPropertySheet::SheetTemplate() const {
    int width = 100;
    int height = 50;
    for (const CPropertyPage* page : m_pages) {
        width = std::max(width, page->GetTemplate().cx);
        height = std::max(height, page->GetTemplate().cy);
    }
    DialogTemplate description;
    description.caption = m_psh.pszCaption;
    const int header = IsWizard() ? 0 : SheetTabHeader;
    const int framed = IsWizard() ? 0 : 2 * SheetMargin;
    // Four buttons in a row, whatever the pages' width.
    const int buttonRow = 4 * (SheetButtonWidth + SheetButtonGap) - SheetButtonGap;
    width = std::max(width, buttonRow - framed);
    description.cx = width + framed + 2 * SheetMargin;
    const int buttonsTop = SheetMargin + height + header + framed + SheetMargin;
    description.cy = buttonsTop + SheetButtonHeight + SheetMargin;
    if (!IsWizard())
        description.items.push_back(DialogItemTemplate{WC_TABCONTROL, AFX_IDC_TAB_CONTROL, "",
                                                       SheetMargin, SheetMargin, width + framed,
                                                       height + header + framed, WS_TABSTOP});
    // The buttons stand at the right end of the row, the last one at the right margin.
    std::vector<std::pair<int, const char*>> buttons =
        IsWizard()
            ? std::vector<std::pair<int, const char*>>{{ID_WIZBACK, "< &Back"},
                                                       {ID_WIZNEXT, "&Next >"},
                                                       {IDCANCEL, "Cancel"},
                                                       {IDHELP, "Help"}}
            : std::vector<std::pair<int, const char*>>{
                  {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}, {IDHELP, "Help"}};
    // Apply must go before x is computed from the number of buttons. At a width of 220 four
    // buttons start at 4 and three at 58, and both rows end at 216.
    if (m_psh.dwFlags & PSH_NOAPPLYNOW)
        std::erase_if(buttons, [](const auto& button) { return button.first == ID_APPLY_NOW; });
    int x = description.cx - SheetMargin -
            static_cast<int>(buttons.size()) * (SheetButtonWidth + SheetButtonGap) + SheetButtonGap;
    for (const auto& [id, text] : buttons) {
        const DWORD style = (id == IDOK || id == ID_WIZNEXT) ? BS_DEFPUSHBUTTON : 0;
        description.items.push_back(SheetButton(id, text, x, buttonsTop, style));
        if (id == ID_WIZNEXT) // Finish takes Next's place when the page asks for it
            description.items.push_back(SheetButton(ID_WIZFINISH, "Finish", x, buttonsTop));
        x += SheetButtonWidth + SheetButtonGap;
    }
    return description;
}

LONG_PTR CPropertySheet::DoModal() {
    SetTemplate(SheetTemplate());
    return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* parent) {
    m_parent = parent;
    return CreateIndirect(SheetTemplate(), parent);
}

BOOL CPropertySheet::OnInitDialog() {
    CDialog::OnInitDialog();
    // GetDlgItem gives null for a button that this kind of sheet lacks, hence the tests here and
    // in SetWizardButtons.
    if (HWND apply = GetDlgItem(ID_APPLY_NOW))
        EnableWindow(apply, 0);
    if (HWND finish = GetDlgItem(ID_WIZFINISH))
        ShowWindow(finish, SW_HIDE);
    // Tabs are appended in page order, so a tab's index is also its page's index; OnNotify relies
    // on that. A page without a title of its own shows its description's caption.
    CTabCtrl tabs;
    tabs.m_hWnd = GetTabControl();
    for (CPropertyPage* page : m_pages)
        if (tabs.m_hWnd)
            tabs.InsertItem(tabs.GetItemCount(), page->m_psp.pszTitle.empty()
                                                     ? page->GetTemplate().caption
                                                     : page->m_psp.pszTitle);
    // The windows must exist first, since Activate refuses a page without one.
    PlacePages();
    // A start index past the end falls back to the first page: 5 with three pages gives 0.
    const int start = m_startPage < m_pages.size() ? static_cast<int>(m_startPage) : 0;
    Activate(start);
    return 1;
}

// Each page's window is made and placed in the area below the tabs (or the whole page area
// of a wizard); all stay hidden until activated.
void CPropertySheet::PlacePages() {
    RECT area{SheetMargin, SheetMargin, 0, 0};
    if (HWND tabs = GetTabControl()) {
        RECT strip;
        GetWindowRect(tabs, &strip);
        POINT corner{strip.left, strip.top};
        ScreenToClient(m_hWnd, &corner);
        // Measured from the strip's own corner: one margin in, and the tab header plus a margin
        // (16 + 4 = 20 units) down.
        RECT header{SheetMargin, SheetTabHeader + SheetMargin, 0, 0};
        MapDialogRect(&header);
        area = RECT{corner.x + header.left, corner.y + header.top, 0, 0};
    } else {
        MapDialogRect(&area);
    }
    m_pageArea = area;
    for (CPropertyPage* page : m_pages) {
        if (!page->CreatePage(this))
            continue;
        SetWindowPos(page->m_hWnd, nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(page->m_hWnd, SW_HIDE);
    }
}

// Switches without asking the old page, so a caller that needs its consent must get it first. On
// failure the shown page and m_active stay as they were.
bool CPropertySheet::Activate(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page || !page->m_hWnd)
        return false;
    if (CPropertyPage* old = GetActivePage(); old && old != page && old->m_hWnd)
        ShowWindow(old->m_hWnd, SW_HIDE);
    // Set before OnSetActive, so that the entered page already finds itself active there. It is
    // shown only afterwards, with whatever OnSetActive changed in place.
    m_active = index;
    if (HWND tabs = GetTabControl())
        SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    page->OnSetActive();
    ShowWindow(page->m_hWnd, SW_SHOW);
    BringWindowToTop(page->m_hWnd);
    return true;
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index))
        return 0;
    // Choosing the page already shown does not make it validate its fields.
    if (CPropertyPage* old = GetActivePage(); old && index != m_active && !old->OnKillActive())
        return 0;
    return Activate(index) ? 1 : 0;
}

void CPropertySheet::SetWizardButtons(DWORD flags) {
    m_wizardButtons = flags;
    if (HWND back = GetDlgItem(ID_WIZBACK))
        EnableWindow(back, (flags & PSWIZB_BACK) != 0);
    const HWND next = GetDlgItem(ID_WIZNEXT);
    const HWND finish = GetDlgItem(ID_WIZFINISH);
    if (next)
        EnableWindow(next, (flags & PSWIZB_NEXT) != 0);
    // Next and Finish share one place, so exactly one of them is shown. PSWIZB_BACK |
    // PSWIZB_FINISH (0x5) enables Back, disables and hides Next, and shows Finish.
    if (next && finish) {
        ShowWindow(next, (flags & PSWIZB_FINISH) ? SW_HIDE : SW_SHOW);
        ShowWindow(finish, (flags & PSWIZB_FINISH) ? SW_SHOW : SW_HIDE);
    }
}

// Called directly, without EndSheet, it ends with the result stored last, which is IDCANCEL at
// first.
BOOL CPropertySheet::DestroyWindow() {
    EndDialog(m_modalEndResult);
    return 1;
}

// The result is stored first because DestroyWindow takes no argument; being virtual, it lets a
// subclass act on every ending that comes through here.
void CPropertySheet::EndSheet(int result) {
    m_modalEndResult = result;
    DestroyWindow();
}

void CPropertySheet::OnOK() {
    // A refusal stops here, before any page has had its OnOK.
    if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnOK();
    EndSheet(IDOK);
}

// Unlike OnOK, no page can refuse.
void CPropertySheet::OnCancel() {
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnCancel();
    EndSheet(IDCANCEL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    // The high word of wParam is the notification code; only clicks are handled here.
    if (((wParam >> 16) & 0xFFFF) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    CPropertyPage* page = GetActivePage();
    switch (id) {
    case IDHELP:
    case ID_HELP:
        OnHelp();
        return 1;
    case ID_WIZBACK:
        // Back and Next ask only the wizard method, not OnKillActive. Any answer but -1 moves one
        // page, and at either end the click does nothing: with three pages, index 2 has no next.
        if (page && page->OnWizardBack() != -1 && m_active > 0)
            Activate(m_active - 1);
        return 1;
    case ID_WIZNEXT:
        if (page && page->OnWizardNext() != -1 && m_active + 1 < GetPageCount())
            Activate(m_active + 1);
        return 1;
    case ID_WIZFINISH:
        if (!page || page->OnWizardFinish())
            EndSheet(ID_WIZFINISH);
        return 1;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->hwndFrom != GetTabControl() || header->code != TCN_SELCHANGE)
        return 0;
    // The strip has already moved its selection, while m_active still names the page being left.
    const int chosen = static_cast<int>(SendMessage(GetTabControl(), TCM_GETCURSEL, 0, 0));
    // A page that will not be left keeps its tab selected.
    if (!SetActivePage(chosen))
        SendMessage(GetTabControl(), TCM_SETCURSEL, static_cast<WPARAM>(m_active), 0);
    if (result)
        *result = 0;
    return 1;
}

// Lets pages steer the sheet by message: the button flags come in lParam, the page index in
// wParam. PSM_SETCURSEL answers 0 when the active page refuses or the index has no page.
LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == PSM_SETWIZBUTTONS) {
        SetWizardButtons(static_cast<DWORD>(lParam));
        return 0;
    }
    if (message == PSM_SETCURSEL)
        return SetActivePage(static_cast<int>(wParam));
    return CDialog::WindowProc(message, wParam, lParam);
}

} // namespace plat
