#pragma once
// Property sheets and their pages, the class library's CPropertySheet and CPropertyPage: a
// dialog holding pages (child dialogs made from their own descriptions) above a row of
// buttons. A plain sheet shows a tab per page and OK, Cancel, Apply and Help; a wizard shows
// one page at a time with Back, Next (or Finish), Cancel and Help, whose states the pages set
// with PSM_SETWIZBUTTONS.
//
// - Switching tabs asks the page being left (OnKillActive; false keeps it) and tells the page
//   being entered (OnSetActive).
// - OK asks the active page to give up (OnKillActive), then calls OnOK of every page made
//   and ends with IDOK; Cancel calls OnCancel of every page made and ends with IDCANCEL.
// - Back and Next ask OnWizardBack / OnWizardNext (0: the neighbouring page, -1: stay);
//   Finish asks OnWizardFinish and ends with ID_WIZFINISH.
// - Help (the button 9) sends the sheet the help command ID_HELP (OnHelp).
#include "platform/dialogs/dialog.h"

#include <vector>

namespace plat {

// Messages and flags of the sheet.
constexpr UINT PSM_SETCURSEL = WM_USER + 101;
constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112; // 0x470
constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
// The header flag of wizards.
constexpr DWORD PSH_WIZARD = 0x20;
// The header flag of a sheet without the Apply button.
constexpr DWORD PSH_NOAPPLYNOW = 0x80;
// Control identifiers of the sheet's own windows, and its help command.
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;
constexpr int ID_WIZFINISH = 0x3025;
constexpr int ID_HELP = 0xE146;

// The page record: its size (the version-3 record's 52 bytes) and its tab title.
struct PROPSHEETPAGE {
    DWORD dwSize = 52;
    std::string pszTitle;
};
// The sheet header: its flags (PSH_WIZARD) and caption.
struct PROPSHEETHEADER {
    DWORD dwFlags = 0;
    std::string pszCaption;
};

class CPropertySheet;

// One page of a sheet: a child dialog of the sheet made from the page's description.
class CPropertyPage : public CDialog {
public:
    // A page of the description "dialogs/<templateId>.dlg".
    explicit CPropertyPage(UINT templateId);
    // A page that goes before its sheet leaves the sheet's list, so the sheet never reaches it.
    ~CPropertyPage() override;

    // The page becomes active; true lets it.
    virtual BOOL OnSetActive();
    // The page is left; true lets it go. Saves the controls into the members (UpdateData).
    virtual BOOL OnKillActive();
    // Back / Next of a wizard: 0 goes to the neighbouring page, -1 stays.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // Finish of a wizard: true ends the sheet.
    virtual BOOL OnWizardFinish();
    // The sheet's OK and Cancel reach every page made; pages keep their windows until the
    // sheet goes.
    void OnOK() override {}
    void OnCancel() override {}
    // The sheet the page belongs to; null before it is added.
    CPropertySheet* GetSheet() const { return m_sheet; }
    // Makes the page's window inside the sheet; false when its description is missing.
    bool CreatePage(CPropertySheet* sheet);

    PROPSHEETPAGE m_psp;

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
};

class CPropertySheet : public CDialog {
public:
    // A sheet with the caption over the parent, starting on the page.
    CPropertySheet(const std::string& caption, CWnd* parent, UINT selectPage);
    ~CPropertySheet() override;

    // Appends a page (not owned).
    void AddPage(CPropertyPage* page);
    // Runs the sheet modally: IDOK, IDCANCEL or ID_WIZFINISH; -1 when it could not be made.
    LONG_PTR DoModal() override;
    // Makes the sheet modeless; false when it could not be made.
    BOOL Create(CWnd* parent);
    // Ends the sheet: the modal loop ends, a modeless sheet's window goes. Subclasses record
    // what they need before.
    virtual BOOL DestroyWindow();
    // The help command (Help button); nothing in the base.
    virtual void OnHelp() {}

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    // The active page and its index; null and -1 before the window exists.
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    // Activates the page (the active one is asked to give up first); false when it would not.
    BOOL SetActivePage(int index);
    // The tab strip; null for a wizard.
    HWND GetTabControl() const { return GetDlgItem(AFX_IDC_TAB_CONTROL); }
    // Whether the sheet runs as a wizard.
    bool IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    // The wizard buttons last set (PSWIZB_ flags).
    DWORD GetWizardButtonFlags() const { return m_wizardButtons; }
    // Sets the wizard buttons now.
    void SetWizardButtons(DWORD flags);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    PROPSHEETHEADER m_psh;

private:
    DialogTemplate SheetTemplate() const;
    void PlacePages();
    bool Activate(int index);
    void EndSheet(int result);

    friend class CPropertyPage;
    std::vector<CPropertyPage*> m_pages;
    UINT m_startPage = 0;
    int m_active = -1;
    DWORD m_wizardButtons = PSWIZB_NEXT;
    RECT m_pageArea{0, 0, 0, 0};
    int m_modalEndResult = IDCANCEL; // what DestroyWindow ends the sheet with
};

} // namespace plat
