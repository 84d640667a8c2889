/*
 * Keeps a list of page dialogs in step with the tabs of a tab control, so that a tab's index is
 * also its page's index. The control is attached first, since pages are created as its children,
 * and it holds a pointer to the dialog's own list. Showing a page hides the others and brings the
 * tab selection into line.
 */
#include "app/dialogs/rztabbeddialog.h"

#include "platform/window/window.h"

RZTabbedDialog::RZTabbedDialog(unsigned templateId, plat::CWnd* parent)
    : RZDialog(templateId, parent) {}

RZTabbedDialog::~RZTabbedDialog() {
    // The control points into this object's page list, so the link must be cut before the list is
    // destroyed.
    SetTabControl(nullptr);
}

void RZTabbedDialog::SetTabControl(RZTabDiaCtrl* control) {
    if (tabControl) {
        tabControl->SetDialog(nullptr);
        tabControl->pages = nullptr;
    }
    tabControl = control;
    if (tabControl) {
        tabControl->SetDialog(this);
        tabControl->pages = &pages;
    }
}

bool RZTabbedDialog::AddPage(unsigned templateId, plat::CDialog* page, const std::string& title) {
    if (!tabControl || !page)
        return false;
    // Tab and list entry are added together and stay even when the creation below fails; the other
    // methods skip a page without a window.
    tabControl->InsertItem(tabControl->GetItemCount(), title);
    pages.push_back(page);
    if (tabControl->GetItemCount() == 1)
        tabControl->SetCurSel(0);
    return page->Create(templateId, tabControl) != 0;
}

void RZTabbedDialog::CenterPages() {
    if (!tabControl || !tabControl->m_hWnd)
        return;
    plat::RECT tabs;
    plat::GetWindowRect(tabControl->m_hWnd, &tabs);
    plat::RECT item{0, 0, 0, 0};
    tabControl->GetItemRect(0, &item);
    const int t = item.top;
    const int b = item.bottom;
    for (plat::CDialog* page : pages) {
        if (!page || !page->m_hWnd)
            continue;
        plat::RECT own;
        plat::GetWindowRect(page->m_hWnd, &own);
        // Positions are relative to the tab control, the pages' parent. For a 400 x 300 control, a
        // 300 x 200 page and a tab from 2 to 22, x is 100 / 2 = 50 and y is 22 + (100 - 20) / 2 =
        // 62.
        const int x = ((tabs.right - tabs.left) - (own.right - own.left)) / 2;
        const int y = b + ((tabs.bottom - tabs.top) - (own.bottom - own.top) - (b - t)) / 2;
        plat::SetWindowPos(page->m_hWnd, plat::HWND_TOP, x, y, 0, 0,
                           plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    }
}

// A null page, or one that is not in the list, hides all pages and leaves the selection alone.
void RZTabbedDialog::ShowPage(plat::CDialog* page) {
    for (std::size_t index = 0; index < pages.size(); ++index) {
        plat::CDialog* each = pages[index];
        if (!each || !each->m_hWnd)
            continue;
        if (each != page) {
            plat::ShowWindow(each->m_hWnd, plat::SW_HIDE);
            continue;
        }
        if (tabControl && tabControl->GetCurSel() != static_cast<int>(index))
            tabControl->SetCurSel(static_cast<int>(index));
        plat::ShowWindow(each->m_hWnd, plat::SW_SHOW);
        plat::SetFocus(each->m_hWnd);
    }
}

void RZTabbedDialog::ShowSelectedPage() {
    if (tabControl)
        ShowPage(GetPage(tabControl->GetCurSel()));
}

plat::CDialog* RZTabbedDialog::GetPage(int index) const {
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return nullptr;
    return pages[static_cast<std::size_t>(index)];
}
