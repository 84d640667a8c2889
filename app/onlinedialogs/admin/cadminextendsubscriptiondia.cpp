/*
 * Edits the days and reason in the dialog's own fields and copies them to the caller's variables
 * once the exchange has passed its checks. The caller's variables are held by reference and must
 * outlive the dialog.
 */
#include "app/onlinedialogs/admin/cadminextendsubscriptiondia.h"

#include "app/onlinedialogs/admin/adminvalidation.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

CAdminExtendSubscriptionDia::CAdminExtendSubscriptionDia(plat::CWnd* parent,
                                                         const SString& userName,
                                                         std::int32_t& days, SString& reason)
    : RZDialog(kTemplate, parent), userName_(userName), days_(days), reason_(reason) {}

plat::BOOL CAdminExtendSubscriptionDia::OnInitDialog() {
    // Filled before the base call, whose first exchange copies the fields into the controls.
    daysField_ = days_;
    reasonField_ = reason_.GetStr();
    RZDialog::OnInitDialog();
    // The spin range binds only the arrows; a typed 156 is caught by the range check in
    // DoDataExchange.
    plat::SendMessage(GetDlgItem(kDaysSpin), plat::UDM_SETRANGE32, kLeastDays, kMostDays);
    plat::SendMessage(GetDlgItem(kReason), plat::EM_LIMITTEXT, kMaxReason, 0);
    SetDlgItemText(kUserName, userName_.GetStr());
    SetDlgItemText(kDaysLabel, "Days:");
    SetDlgItemText(kReasonLabel, "Reason:");
    plat::SetFocus(GetDlgItem(kReason));
    // Zero keeps the focus just set on the reason.
    return 0;
}

void CAdminExtendSubscriptionDia::DoDataExchange(plat::CDataExchange* exchange) {
    // Each check directly follows the transfer of its own control, so a failure belongs to that
    // edit.
    plat::DDX_Text(exchange, kReason, reasonField_);
    adminvalidation::MaxChars(exchange, reasonField_, kMaxReason);
    plat::DDX_Text(exchange, kDays, daysField_);
    plat::DDV_MinMaxInt(exchange, daysField_, kLeastDays, kMostDays);
}

void CAdminExtendSubscriptionDia::OnOK() {
    // A failed check leaves the dialog open and the caller's values untouched.
    if (!UpdateData(1))
        return;
    days_ = daysField_;
    reason_ = SString(reasonField_.c_str());
    EndDialog(plat::IDOK);
}

bool RunExtendSubscriptionDialog(plat::CWnd* parent, std::int32_t& days, const SString& userName,
                                 SString& reason) {
    CAdminExtendSubscriptionDia dialog(parent, userName, days, reason);
    return dialog.DoModal() == plat::IDOK;
}
