/*
 * Edits a lock through copies of its two open fields: OnInitDialog loads days_ and remarks_ from
 * the record, DoDataExchange moves and checks them, and OnOK writes them back only when that
 * exchange succeeds. Leaving the dialog any other way keeps the record unchanged.
 */
#include "app/onlinedialogs/admin/cadminlockguiddia.h"

#include "app/onlinedialogs/admin/adminvalidation.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

CAdminLockGuidDia::CAdminLockGuidDia(plat::CWnd* parent, TimeLockedItem& lock,
                                     const SString& caption)
    : RZDialog(kTemplate, parent), lock_(lock), caption_(caption) {}

plat::BOOL CAdminLockGuidDia::OnInitDialog() {
    // The copies are filled before the base OnInitDialog, which in the MFC manner sends the
    // members to the controls; filled later, the controls would start with 0 days and no remarks.
    days_ = lock_.days;
    remarks_ = lock_.remarks.GetStr();
    RZDialog::OnInitDialog();
    plat::SendMessage(GetDlgItem(kDaysSpin), plat::UDM_SETRANGE32, kLeastDays, kMostDays);
    plat::SendMessage(GetDlgItem(kRemarks), plat::EM_LIMITTEXT, kMaxRemarks, 0);
    SetDlgItemText(kCaption, caption_.GetStr());
    SetDlgItemText(kUserName, lock_.userName.GetStr());
    SetDlgItemText(kDaysLabel, "Days (-1 = unlock):");
    SetDlgItemText(kRemarksLabel, "Remarks:");
    return 1;
}

void CAdminLockGuidDia::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kRemarks, remarks_);
    adminvalidation::MaxChars(exchange, remarks_, kMaxRemarks);
    plat::DDX_Text(exchange, kDays, days_);
    plat::DDV_MinMaxInt(exchange, days_, kLeastDays, kMostDays);
}

void CAdminLockGuidDia::OnOK() {
    if (!UpdateData(1))
        return;
    lock_.days = days_;
    lock_.remarks = SString(remarks_.c_str());
    EndDialog(plat::IDOK);
}

bool RunLockDialog(plat::CWnd* parent, TimeLockedItem& lock, const SString& caption) {
    CAdminLockGuidDia dialog(parent, lock, caption);
    return dialog.DoModal() == plat::IDOK;
}
