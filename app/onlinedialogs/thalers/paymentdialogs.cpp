/*
 * Shows two modal payment dialogs: one edits a PaymentRequest belonging to the caller, the other
 * displays a Payment and asks for consent. The proposal fills its fields from the request and
 * writes them back only in OnOK, so cancelling leaves the request as it was. The confirmation
 * changes nothing and reports just the button chosen.
 */
#include "app/onlinedialogs/thalers/paymentdialogs.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kPayMsgProposalCaption = 2606;
constexpr int kPayMsgAmount = 2607;
constexpr int kPayMsgReason = 2608;
constexpr int kPayMsgThalers = 2609;
constexpr int kPaySpinMaximum = 100;

} // namespace

// The request is held by reference and must outlive the dialog, since OnOK writes into it; the
// name is copied.
CMoneyOfferPaymentDia::CMoneyOfferPaymentDia(plat::CWnd* parent, PaymentRequest& request,
                                             const SString& name)
    : RZDialog(kTemplate, parent), request_(request), name_(name) {
    SetHelpContext(kHelpTopic);
}

plat::BOOL CMoneyOfferPaymentDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd,
                        (GetPlainMessageText(kPayMsgProposalCaption) + " -> " + name_).GetStr());
    SetDlgItemText(kAmountLabel, GetUiMessageText(kPayMsgAmount).GetStr());
    SetDlgItemText(kReasonLabel, GetUiMessageText(kPayMsgReason).GetStr());
    SetDlgItemText(kUnit, GetUiMessageText(kPayMsgThalers).GetStr());
    plat::SendMessage(GetDlgItem(kReason), plat::EM_LIMITTEXT, PaymentRequest::kReasonLength, 0);
    // The range binds the spin arrows only. A larger amount can still be typed, and OnOK clamps
    // it.
    plat::SendMessage(GetDlgItem(kAmountSpin), plat::UDM_SETRANGE32, 0, kPaySpinMaximum);
    SetDlgItemText(kReason, request_.reason.GetStr());
    SetDlgItemText(kAmount, std::to_string(request_.amount));
    return 1;
}

void CMoneyOfferPaymentDia::OnOK() {
    const std::string typed = GetDlgItemText(kAmount);
    // strtoll reads the leading number: "12abc" gives 12, and an empty field or plain letters give
    // 0. A number too large for the type comes back as its maximum, which the clamp then brings
    // down to 1000.
    request_.amount = PaymentRequest::ClampAmount(std::strtoll(typed.c_str(), nullptr, 10));
    request_.reason = SString(GetDlgItemText(kReason).c_str());
    EndDialog(plat::IDOK);
}

CConfirmPaymentDia::CConfirmPaymentDia(plat::CWnd* parent, const Payment& payment,
                                       const SString& title, const SString& prompt)
    : RZDialog(kTemplate, parent), payment_(payment), title_(title), prompt_(prompt) {}

plat::BOOL CConfirmPaymentDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, title_.GetStr());
    SetDlgItemText(kPrompt, prompt_.GetStr());
    SetDlgItemText(kAmountLabel, (GetUiMessageText(kPayMsgAmount) + ":").GetStr());
    SetDlgItemText(kReasonLabel, (GetUiMessageText(kPayMsgReason) + ":").GetStr());
    SetDlgItemText(kAmount, std::to_string(payment_.amount));
    SetDlgItemText(kReason, payment_.reason.GetStr());
    return 1;
}

bool RunOfferPaymentDialog(PaymentRequest& request, const SString& name) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CMoneyOfferPaymentDia dialog(parent.Get(), request, name);
    // OK with an amount of 0 counts as no proposal, though the request has by then taken over the
    // amount and reason from the fields.
    return dialog.DoModal() == plat::IDOK && request.amount > 0;
}

bool RunConfirmPaymentDialog(const Payment& payment, const SString& title, const SString& prompt) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CConfirmPaymentDia dialog(parent.Get(), payment, title, prompt);
    return dialog.DoModal() == plat::IDOK;
}
