/*
 * Asks a broadcast's viewer for a rating or for consent to a payment, each in a modal dialog
 * started by a free function. The rating dialog writes through a reference to the caller's
 * variable, while the payment dialog keeps its tick in a member that is read after the dialog
 * closes. The automatic payment setting links one payment question to the next: once it is on, the
 * dialog is skipped.
 */
#include "app/onlinedialogs/streaming/broadcastdialogs.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/buttoncontrol.h"

#include <string>

CBroadcastEvalDia::CBroadcastEvalDia(plat::CWnd* parent, std::int32_t& rating)
    : RZDialog(kTemplate, parent), rating(rating) {}

plat::BOOL CBroadcastEvalDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgCaption).GetStr());
    SetDlgItemText(kQuestion, GetUiMessageText(kMsgQuestion).GetStr());
    for (int i = 0; i < kChoices; ++i)
        SetDlgItemText(kFirstChoice + i, GetUiMessageText(kMsgFirstChoice + i).GetStr());
    // The choices run from the highest rating down, so rating 3 is at 5413 + (5 - 3) = 5415, the
    // middle one. The caller's present rating plays no part.
    const int preset = kFirstChoice + (kChoices - kPreset);
    for (int i = 0; i < kChoices; ++i)
        plat::SendMessage(GetDlgItem(kFirstChoice + i), plat::BM_SETCHECK,
                          kFirstChoice + i == preset ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
    return 1;
}

// Choice 5413 gives 5 and 5417 gives 1. With no choice checked the rating keeps its value.
void CBroadcastEvalDia::OnOK() {
    for (int i = 0; i < kChoices; ++i)
        if (plat::SendMessage(GetDlgItem(kFirstChoice + i), plat::BM_GETCHECK, 0, 0) ==
            plat::BST_CHECKED)
            rating = kChoices - i;
    EndDialog(plat::IDOK);
}

ThalersLiveStreamingDia::ThalersLiveStreamingDia(plat::CWnd* parent, std::int32_t first,
                                                 std::int32_t second)
    : RZDialog(kTemplate, parent), first(first), second(second) {}

plat::BOOL ThalersLiveStreamingDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetDlgItemText(kUnitLabel, GetUiMessageText(kMsgUnit).GetStr());
    SetDlgItemText(kQuestion, GetUiMessageText(kMsgQuestion).GetStr());
    SetDlgItemText(kAutoPay, GetUiMessageText(kMsgAutoPay).GetStr());
    SetDlgItemText(kFirstNumber, std::to_string(first));
    SetDlgItemText(kSecondNumber, std::to_string(second));
    plat::SendMessage(GetDlgItem(kAutoPay), plat::BM_SETCHECK, plat::BST_UNCHECKED, 0);
    return 1;
}

void ThalersLiveStreamingDia::OnOK() {
    // Read before the dialog ends, while the check box still exists; the member then outlives the
    // window.
    autoPay = plat::SendMessage(GetDlgItem(kAutoPay), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
    EndDialog(plat::IDOK);
}

bool RunBroadcastEvalDialog(std::int32_t& rating) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CBroadcastEvalDia dialog(parent.Get(), rating);
    return dialog.DoModal() == plat::IDOK;
}

bool AskLiveStreamPayment(std::int32_t first, std::int32_t second) {
    // Without settings the question is still asked, and the answer then holds for this payment
    // alone.
    ChessParams* chess = GetChessSettings();
    if (chess && chess->AutoPayLiveStream)
        return true;
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    ThalersLiveStreamingDia dialog(parent.Get(), first, second);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // Reached after OK, so a tick on a cancelled payment is dropped.
    if (chess)
        chess->AutoPayLiveStream = dialog.IsAutoPayChosen();
    return true;
}
