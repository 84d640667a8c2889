#pragma once
// The program's property sheets and pages on the platform's. The sheet tells the frame-window
// manager it is open, gives every control of its pages one font made from the system's
// message font (figurine and bold controls keep theirs), carries the catalog texts of OK,
// Cancel and Help, remembers its active page when it closes and opens the active page's help
// topic. Pages state their wizard buttons, fill their controls when entered and store them
// when left, and paint the design's background like dialogs.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "platform/dialogs/propertysheet.h"
#include "platform/system/sysinfo.h"
#include "platform/window/font.h"
#include "platform/window/gdiobject.h"

#include <memory>

class Window;

// The system's message font with a positive height, and its size in points (height x 72 /
// the screen's pixels per inch, rounded); false when the font cannot be obtained.
bool GetMessageFontPoints(plat::LogFont& font, std::int16_t& points);

class RZPropertyPage : public plat::CPropertyPage {
public:
    // The page of the description "dialogs/<templateId>.dlg".
    explicit RZPropertyPage(unsigned templateId);
    ~RZPropertyPage() override;

    // Stores the page's controls into its settings; nothing in the base.
    virtual void OnLeavePage() {}
    // Fills the page's controls from its settings; nothing in the base.
    virtual void OnEnterPage() {}
    // The wizard buttons the page wants (PSWIZB_ flags); none in the base.
    virtual plat::DWORD GetWizardButtons() { return 0; }
    // The page's tab title.
    virtual void SetTitle(const SString& text);

    // In a wizard, posts the page's wizard buttons to the sheet first; then OnEnterPage and
    // the platform's activation.
    plat::BOOL OnSetActive() override;
    // OnLeavePage, then the platform's operation.
    plat::BOOL OnKillActive() override;
    plat::LRESULT OnWizardBack() override;
    plat::LRESULT OnWizardNext() override;
    plat::BOOL OnWizardFinish() override;
    // The design's background and control colours, then the platform's handling.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Makes the framework window that wraps the page (once).
    void CreateWindowWrap();
    Window* GetWindowWrap() const { return wrapWindow.get(); }
    // The help topic of the page; 0 when none.
    int GetHelpContext() const { return helpContext; }
    void SetHelpContext(int topic) { helpContext = topic; }
    const plat::CString& GetTitle() const { return title; }

private:
    int helpContext = 0;
    std::unique_ptr<Window> wrapWindow;
    plat::CString title;
};

class RZPropertySheet : public plat::CPropertySheet {
public:
    // A sheet over the parent with a placeholder caption; the manager hears it open.
    explicit RZPropertySheet(plat::CWnd* parent);
    // The manager hears it close; the font is freed.
    ~RZPropertySheet() override;

    // Makes the sheet a wizard.
    void SetWizardMode();
    // The platform's initialisation, the initialised link, the sheet font on every page's
    // controls, the tab options, the help context and the catalog texts of the buttons.
    plat::BOOL OnInitDialog() override;
    // Records the active page and calls the closing link, then the sheet ends.
    plat::BOOL DestroyWindow() override;
    // Shows the help topic of the active page.
    void OnHelp() override;

    Link initialisedLink;   // called with the sheet after its initialisation
    Link closingLink;       // called with the sheet before it ends
    int helpContext = 0;    // context help number of the sheet window
    int lastActivePage = 0; // the active page's index when the sheet ended
    bool fixedWidthTabs = false;
    bool singleLineTabs = false;
    bool wizard = false;
    int fontWeight = 0;
    // The sheet's font; null before the initialisation.
    plat::HFONT GetSheetFont() const { return sheetFont.GetSafeHandle(); }

private:
    void GiveFont(plat::HWND parent);

    plat::CWnd* parentWnd = nullptr;
    plat::CFont sheetFont;
};
