/*
 * Offers the ten rank names in a list and writes the index picked there straight into the caller's
 * variable, which the dialog holds by reference, so that variable must outlive it. List position
 * and rank index are treated as the same number, so the list has to keep the order in which the
 * names are added.
 */
#include "app/onlinedialogs/csetminrankdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/memberrank.h"
#include "platform/controls/comboboxcontrol.h"

namespace {

constexpr std::int32_t kMinRankTitle = 2533;

} // namespace

CSetMinRankDia::CSetMinRankDia(plat::CWnd* parent, std::int32_t& rank, const SString& text)
    : RZChessDialog(kTemplate, parent), rank(rank), text(text) {}

plat::BOOL CSetMinRankDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMinRankTitle).GetStr());
    SetDlgItemText(kText, text.GetStr());
    const plat::HWND list = GetDlgItem(kRankList);
    for (const SString& name : GetRankNameList(0, kRankCount - 1))
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
    plat::SendMessage(list, plat::CB_SETCURSEL, rank, 0);
    return 1;
}

void CSetMinRankDia::OnOK() {
    const auto selected = plat::SendMessage(GetDlgItem(kRankList), plat::CB_GETCURSEL, 0, 0);
    EndDialog(plat::IDOK);
    // With nothing selected the answer is negative, and the rank keeps its old value although the
    // dialog still ends with IDOK.
    if (selected >= 0)
        rank = static_cast<std::int32_t>(selected);
}

bool RunSetMinRankDialog(std::int32_t& rank, const SString& text) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CSetMinRankDia dialog(parent.Get(), rank, text);
    return dialog.DoModal() == plat::IDOK;
}
