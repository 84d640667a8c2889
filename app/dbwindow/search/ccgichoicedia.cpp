/*
 * Asks a question with a check box and packs both answers into one integer.
 * RunSearchBoosterQuestion runs the dialog modally and combines its result with the box's state.
 * The controls are gone once DoModal returns, so WindowProc copies the state into a member
 * beforehand.
 */
#include "app/dbwindow/search/ccgichoicedia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/db/search/asksearchboosterupdate.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "platform/controls/buttoncontrol.h"

namespace {

// "Building the search booster": the question's text before " (RZB) ?".
constexpr int kBoosterText = 651;
// The question's help topic.
constexpr int kBoosterHelp = 77;

} // namespace

CCgiChoiceDia::CCgiChoiceDia(plat::CWnd* parent, bool initiallyChecked, const SString& title)
    : RZDialog(kTemplate, parent), title(title), checked(initiallyChecked) {
    SetHelpContext(kBoosterHelp);
}

plat::BOOL CCgiChoiceDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    if (title.Len() != 0)
        plat::SetWindowText(m_hWnd, title.GetStr());
    std::string text = GetPlainMessageText(kBoosterText).GetStr();
    // Without a catalog text the control keeps the text it has from the template.
    if (!text.empty())
        SetDlgItemText(kText, text + " (RZB) ?");
    searchpage::SetChecked(*this, kCheck, checked);
    return 1;
}

plat::BOOL CCgiChoiceDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    // This button has an id of its own, so it is ended here; the result 0 differs from IDOK and
    // counts as not confirmed.
    if (code == plat::BN_CLICKED && id == kNo) {
        EndDialog(0);
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

plat::LRESULT CCgiChoiceDia::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                        plat::LPARAM lParam) {
    // At WM_DESTROY the child controls still exist, so this is the last moment to read the box,
    // and it covers every way of closing.
    if (message == plat::WM_DESTROY)
        checked = searchpage::IsChecked(*this, kCheck);
    return RZDialog::WindowProc(message, wParam, lParam);
}

int RunSearchBoosterQuestion(bool initiallyChecked, const SString& title) {
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    CCgiChoiceDia dialog(frame.m_hWnd ? &frame : nullptr, initiallyChecked, title);
    const bool confirmed = dialog.DoModal() == plat::IDOK;
    // The tick is reported even without OK: OK with the box ticked gives 3, No with it ticked
    // gives 2.
    return (confirmed ? kBoosterUpdateChosen : 0) |
           (dialog.IsChecked() ? kBoosterUpdateChecked : 0);
}
