/*
 * Shows the two greeting texts in edits and writes them back on OK. The dialog works on a record
 * held by reference, and RunGreetingDialog gives it a copy.
 */
#include "app/onlinedialogs/admin/cadmingreetingdia.h"

#include "app/dialogs/entry/resourcehandleswitch.h"

CAdminGreetingDia::CAdminGreetingDia(plat::CWnd* parent, GreetingRecord& greeting)
    : RZDialog(kTemplate, parent), greeting_(greeting) {}

plat::BOOL CAdminGreetingDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetDlgItemText(kFirstLabel, "Default Language:");
    SetDlgItemText(kSecondLabel, "Second language:");
    // A null text is shown as an empty edit.
    SetDlgItemText(kFirst, greeting_.first.GetStr() ? greeting_.first.GetStr() : "");
    SetDlgItemText(kSecond, greeting_.second.GetStr() ? greeting_.second.GetStr() : "");
    plat::SetFocus(GetDlgItem(kFirst));
    // Zero keeps the focus set above.
    return 0;
}

void CAdminGreetingDia::OnOK() {
    greeting_.first = SString(plat::GetWindowText(GetDlgItem(kFirst)).c_str());
    greeting_.second = SString(plat::GetWindowText(GetDlgItem(kSecond)).c_str());
    EndDialog(plat::IDOK);
}

bool RunGreetingDialog(GreetingRecord& greeting) {
    CurrentFrameParent parent;
    // The dialog writes into this copy; the caller's record is replaced only after OK.
    GreetingRecord edited = greeting;
    CAdminGreetingDia dialog(parent.Get(), edited);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    greeting = edited;
    return true;
}
