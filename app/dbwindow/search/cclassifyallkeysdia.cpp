/*
 * Lets the user narrow a bit mask of key kinds by check boxes paired with the kinds by position.
 * The low word serves both ways: it holds the offered kinds until OK and the ticked ones
 * afterwards.
 */
#include "app/dbwindow/search/cclassifyallkeysdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/db/search/keykindname.h"
#include "app/dbwindow/search/searchpagecontrols.h"

namespace {

// "Classifying games": the dialog's title.
constexpr int kClassifyTitle = 1111;

} // namespace

CClassifyAllKeysDia::CClassifyAllKeysDia(plat::CWnd* parent, std::uint32_t low, std::uint32_t high)
    : RZDialog(kTemplate, parent), low(low), high(high) {}

plat::BOOL CClassifyAllKeysDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    for (std::size_t index = 0; index < kBoxes.size(); ++index) {
        const bool offered = (low & kKinds[index]) != 0;
        const std::string caption = GetKeyKindName(kKinds[index], true).GetStr();
        if (!caption.empty())
            SetDlgItemText(kBoxes[index], caption);
        searchpage::SetChecked(*this, kBoxes[index], offered);
        // A kind that is not offered is both unticked and disabled, so OnOK cannot add it to the
        // mask.
        plat::EnableWindow(GetDlgItem(kBoxes[index]), offered);
    }
    const std::string title = GetPlainMessageText(kClassifyTitle).GetStr();
    if (!title.empty())
        plat::SetWindowText(m_hWnd, title);
    return 1;
}

void CClassifyAllKeysDia::OnOK() {
    // The mask is rebuilt from the boxes alone, so bits without a box are dropped: 0x200008 with
    // its one offered box ticked becomes 0x200000.
    low = 0;
    high = 0;
    for (std::size_t index = 0; index < kBoxes.size(); ++index)
        if (searchpage::IsChecked(*this, kBoxes[index]))
            low |= kKinds[index];
    RZDialog::OnOK();
}

std::uint32_t AskKeyKindsToClassify(std::uint32_t low, std::uint32_t high) {
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    CClassifyAllKeysDia dialog(frame.m_hWnd ? &frame : nullptr, low, high);
    // A result of 0 stands for cancelling as well as for OK with nothing ticked; callers cannot
    // tell the two apart.
    return dialog.DoModal() == plat::IDOK ? dialog.GetLow() : 0;
}
