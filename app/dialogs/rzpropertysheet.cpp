/*
 * Builds property sheets and pages that share one enlarged message font, the catalog's button
 * texts and the design's background. A sheet reports itself open on construction and closed on
 * destruction; in between, its initialisation calls a link, makes the font, hands it to the
 * controls and applies the tab options. Pages turn the platform's activation, leaving and wizard
 * events into OnEnterPage and OnLeavePage, which run before the platform's own handling. Help goes
 * from the sheet to the topic number stored in the active page.
 */
#include "app/dialogs/rzpropertysheet.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/dialogtexture.h"
#include "app/dialogs/rzdialog.h"
#include "framework/window/window.h"
#include "platform/controls/tabcontrol.h"
#include "platform/window/gdi.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The tab control styles the sheet's options change.
constexpr plat::DWORD SheetMultiLineTabs = 0x200;
constexpr plat::DWORD SheetFixedWidthTabs = 0x400;
// The sheet font is this many pixels taller than the message font.
constexpr int SheetFontGrowth = 2;
// Catalog messages of OK, Cancel and Help.
constexpr int SheetOkMessage = 3;
constexpr int SheetCancelMessage = 1;
constexpr int SheetHelpMessage = 0;
// The text colour of page controls over the design's background: black.
constexpr plat::COLORREF PageDesignTextColour = 0x000000;

void SheetReportOpen(plat::CWnd* parent, bool open) {
    GetDialogHost().DialogOpened(parent ? parent->m_hWnd : nullptr, open);
}

bool SheetLayoutSettingsExist() {
    return GetDialogHost().HasLayoutSettings();
}

} // namespace

// The height is made positive before it is converted, as a font description may carry it negative.
// At 96 pixels per inch a height of -12 becomes 12 and gives 12 x 72 / 96 = 9 points. Without a
// screen context, or with a resolution of 0, 96 is assumed. On failure points is left untouched.
bool GetMessageFontPoints(plat::LogFont& font, std::int16_t& points) {
    if (!GetMessageFont(font))
        return false;
    font.height = std::abs(font.height);
    const plat::HDC screen = plat::GetDC(nullptr);
    const int perInch = screen ? plat::GetDeviceCaps(screen, plat::LOGPIXELSY) : 96;
    if (screen)
        plat::ReleaseDC(nullptr, screen);
    points = static_cast<std::int16_t>(plat::MulDiv(font.height, 72, perInch > 0 ? perInch : 96));
    return true;
}

// --- page ---

RZPropertyPage::RZPropertyPage(unsigned templateId) : plat::CPropertyPage(templateId) {}

RZPropertyPage::~RZPropertyPage() = default;

void RZPropertyPage::SetTitle(const SString& text) {
    // The platform's page structure keeps a bare pointer, so the text has to live in the member
    // and the pointer must be taken again after each assignment.
    title = MakeCString(text);
    m_psp.pszTitle = title.GetString();
}

plat::BOOL RZPropertyPage::OnSetActive() {
    plat::CPropertySheet* sheet = GetSheet();
    // Posted rather than sent, so the sheet handles it after the current activation message
    // instead of in the middle of it.
    if (sheet && sheet->IsWizard() && sheet->m_hWnd)
        plat::PostMessage(sheet->m_hWnd, plat::PSM_SETWIZBUTTONS, 0,
                          static_cast<plat::LPARAM>(GetWizardButtons()));
    OnEnterPage();
    return plat::CPropertyPage::OnSetActive();
}

plat::BOOL RZPropertyPage::OnKillActive() {
    // The settings are stored first, whatever the platform's operation then answers.
    OnLeavePage();
    return plat::CPropertyPage::OnKillActive();
}

plat::LRESULT RZPropertyPage::OnWizardBack() {
    OnLeavePage();
    return plat::CPropertyPage::OnWizardBack();
}

plat::LRESULT RZPropertyPage::OnWizardNext() {
    OnLeavePage();
    return plat::CPropertyPage::OnWizardNext();
}

plat::BOOL RZPropertyPage::OnWizardFinish() {
    OnLeavePage();
    return plat::CPropertyPage::OnWizardFinish();
}

plat::LRESULT RZPropertyPage::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    switch (message) {
    case plat::WM_ERASEBKGND:
        if (SheetLayoutSettingsExist() &&
            EraseWithDialogTexture(m_hWnd, reinterpret_cast<plat::HDC>(wParam)))
            return 0;
        break;
    case plat::WM_CTLCOLORBTN:
    case plat::WM_CTLCOLORSTATIC:
    case plat::WM_CTLCOLORSCROLLBAR:
        // The control's text is drawn transparently so that its background colour does not cover
        // the design, and the returned brush fills the area behind it. Without a brush the message
        // goes on to the platform.
        if (DialogsPaintDesign() && GetDialogBrush()) {
            const auto dc = reinterpret_cast<plat::HDC>(wParam);
            plat::SetBkMode(dc, plat::TRANSPARENT);
            plat::SetTextColor(dc, PageDesignTextColour);
            if (const plat::HBRUSH brush = GetDialogBrush()->GetOrCreatePCBrush())
                return reinterpret_cast<plat::LRESULT>(brush);
        }
        break;
    default:
        break;
    }
    return plat::CPropertyPage::WindowProc(message, wParam, lParam);
}

void RZPropertyPage::CreateWindowWrap() {
    if (wrapWindow)
        return;
    wrapWindow = std::make_unique<Window>();
    wrapWindow->SetAsWrap(this);
}

// --- sheet ---

RZPropertySheet::RZPropertySheet(plat::CWnd* parent)
    : plat::CPropertySheet("RZPropSheet", parent, 0), parentWnd(parent) {
    // The destructor reads the parent's window again through this pointer, so the parent object
    // must outlive the sheet.
    SheetReportOpen(parentWnd, true);
}

RZPropertySheet::~RZPropertySheet() {
    SheetReportOpen(parentWnd, false);
}

void RZPropertySheet::SetWizardMode() {
    m_psh.dwFlags |= plat::PSH_WIZARD;
    wizard = true;
}

// A child keeps its own font when that font's weight differs from the message font's or its
// face is a figurine face; every other child gets the sheet font.
void RZPropertySheet::GiveFont(plat::HWND parent) {
    // This walks the direct children and does not descend, which is why OnInitDialog calls it for
    // the sheet and again for the page windows.
    for (plat::HWND child = plat::GetWindow(parent, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT)) {
        const auto own =
            reinterpret_cast<plat::HFONT>(plat::SendMessage(child, plat::WM_GETFONT, 0, 0));
        plat::LOGFONT description;
        // A child that reports no font, or whose font cannot be described, fails this test and
        // receives the sheet font.
        if (own && plat::GetObject(own, &description) &&
            (description.lfWeight != fontWeight ||
             std::strstr(description.lfFaceName, "Figurine") != nullptr))
            continue;
        plat::SendMessage(child, plat::WM_SETFONT,
                          reinterpret_cast<plat::WPARAM>(sheetFont.GetSafeHandle()), 1);
    }
}

plat::BOOL RZPropertySheet::OnInitDialog() {
    const plat::BOOL result = plat::CPropertySheet::OnInitDialog();
    // The link runs before the fonts and tab options are applied, so a handler can still set
    // singleLineTabs or fixedWidthTabs and have it take effect below.
    if (initialisedLink.IsSet())
        initialisedLink.Call(this);
    plat::LogFont message;
    std::int16_t points = 0;
    if (GetMessageFontPoints(message, points)) {
        // GiveFont compares against this weight, so it must be set before the first call. A
        // message font of height 12 yields a sheet font of height 14 with the same weight and
        // face.
        fontWeight = message.weight;
        plat::LOGFONT description;
        description.lfHeight = message.height + SheetFontGrowth;
        description.lfWeight = message.weight;
        std::strncpy(description.lfFaceName, message.faceName.c_str(), plat::LF_FACESIZE - 1);
        sheetFont.CreateFontIndirect(&description);
    }
    // Without a message font no sheet font exists, and the controls keep the fonts they have.
    if (sheetFont.GetSafeHandle()) {
        GiveFont(m_hWnd);
        for (int i = 0; i < GetPageCount(); ++i)
            if (GetPage(i)->m_hWnd)
                GiveFont(GetPage(i)->m_hWnd);
    }
    if (const plat::HWND tabs = GetTabControl()) {
        // The options can clear the multi-line bit and add the fixed-width bit, but not the
        // reverse: with both set, style 0x240 becomes 0x440. They are read here alone, so changing
        // them later does not alter the tabs.
        plat::DWORD style = plat::GetWindowStyle(tabs);
        if (singleLineTabs)
            style &= ~SheetMultiLineTabs;
        if (fixedWidthTabs)
            style |= SheetFixedWidthTabs;
        plat::SetWindowStyle(tabs, style);
    }
    const std::pair<int, int> texts[] = {{plat::IDOK, SheetOkMessage},
                                         {plat::IDCANCEL, SheetCancelMessage},
                                         {plat::IDHELP, SheetHelpMessage}};
    for (const auto& [control, messageId] : texts)
        if (GetDlgItem(control))
            SetDlgItemText(control, GetUiMessageText(messageId).GetStr());
    return result;
}

plat::BOOL RZPropertySheet::DestroyWindow() {
    // The index is taken while the window still exists, and before the link so that its handler
    // can read it.
    lastActivePage = GetActiveIndex();
    if (closingLink.IsSet())
        closingLink.Call(this);
    return plat::CPropertySheet::DestroyWindow();
}

void RZPropertySheet::OnHelp() {
    // The cast gives null when there is no active page or it is of another page class; Help then
    // does nothing.
    auto* page = dynamic_cast<RZPropertyPage*>(GetActivePage());
    if (!page)
        return;
    GetDialogHost().ShowHelpContext(page->GetHelpContext());
}
