#pragma once
// Tabbed dialogs: a dialog with a tab control whose tabs show one page each. The pages are
// child dialogs of the tab control made from their own descriptions; the dialog neither
// owns them nor its tab control.
#include "app/dialogs/rzdialog.h"
#include "app/dialogs/rztabdiactrl.h"

#include <vector>

class RZTabbedDialog : public RZDialog {
public:
    RZTabbedDialog(unsigned templateId, plat::CWnd* parent);
    // The tab control loses its back-reference; the pages stay.
    ~RZTabbedDialog() override;

    // Uses the tab control (its window must exist); the previous one forgets this dialog.
    void SetTabControl(RZTabDiaCtrl* control);
    RZTabDiaCtrl* GetTabControl() const { return tabControl; }
    // Appends a tab with the title and its page, selects it when it is the only tab and
    // creates the page as a child dialog of the tab control from its description; whether
    // the page was made.
    bool AddPage(unsigned templateId, plat::CDialog* page, const std::string& title);
    // Centres every page in the tab control's area below the tabs.
    void CenterPages();
    // Selects the page's tab (when not selected yet), shows it with the focus and hides the
    // other pages.
    void ShowPage(plat::CDialog* page);
    // ShowPage of the page of the selected tab.
    void ShowSelectedPage();
    // The page at the index; null when there is none.
    plat::CDialog* GetPage(int index) const;
    // The number of pages.
    int GetPageCount() const { return static_cast<int>(pages.size()); }

private:
    RZTabDiaCtrl* tabControl = nullptr;
    std::vector<plat::CDialog*> pages;
};
