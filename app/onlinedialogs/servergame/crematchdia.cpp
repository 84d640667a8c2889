/*
 * Answers a rematch offer in a modeless dialog that owns itself once its window is open. A button
 * sets the status on the dialog's copy of the challenge, sends it through the lobby and posts the
 * close; the destructor then tells the lobby that the dialog is gone.
 */
#include "app/onlinedialogs/servergame/crematchdia.h"

#include "app/core/texts/messagecatalog.h"

CRematchDia::CRematchDia(plat::CWnd* parent, const SString& name, const ChallengeItem& challenge,
                         RematchAnswerer* lobby)
    : RZModelessDialog(kTemplate, parent), name_(name), challenge_(challenge), lobby_(lobby) {}

// This also runs when Create fails, so the lobby may hear of the end before OpenRematchDialog has
// returned.
CRematchDia::~CRematchDia() {
    if (lobby_)
        lobby_->ForgetRematchDialog();
}

plat::BOOL CRematchDia::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgTitle).GetStr());
    SetDlgItemText(kAccept, GetMessageText(kMsgAccept).GetStr());
    SetDlgItemText(kAcceptWithReply, GetMessageText(kMsgAcceptWithReply).GetStr());
    SetDlgItemText(kDecline, GetMessageText(kMsgDecline).GetStr());
    SetDlgItemText(kText, (name_ + SString(": ") + GetMessageText(kMsgOffer)).GetStr());
    plat::SetFocus(GetDlgItem(kAccept));
    // Zero keeps the focus just set on the accept button; otherwise the dialog manager would
    // choose the control.
    return 0;
}

plat::BOOL CRematchDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (static_cast<int>(wParam & 0xFFFF)) {
    case kAccept:
        Accept();
        return 1;
    case kAcceptWithReply:
        AcceptWithReply();
        return 1;
    case kDecline:
        Decline();
        return 1;
    default:
        return RZModelessDialog::OnCommand(wParam, lParam);
    }
}

void CRematchDia::Accept() {
    if (lobby_) {
        challenge_.SetState(kAccepted);
        lobby_->AnswerChallenge(challenge_);
    }
    CloseLater();
}

// The chat line goes out before the status, while Decline sends its status first.
void CRematchDia::AcceptWithReply() {
    if (lobby_)
        lobby_->SendPrivateChat(challenge_.challengerId, kReplyText);
    Accept();
}

void CRematchDia::Decline() {
    if (lobby_) {
        challenge_.SetState(kDeclined);
        lobby_->AnswerChallenge(challenge_);
        lobby_->SendPrivateChat(challenge_.challengerId, kDeclineText);
    }
    CloseLater();
}

// Posted rather than sent, so the button's handler finishes before the close can free the dialog.
void CRematchDia::CloseLater() {
    if (m_hWnd)
        plat::PostMessage(m_hWnd, plat::WM_CLOSE, 0, 0);
}

CRematchDia* OpenRematchDialog(plat::CWnd* parent, const SString& name,
                               const ChallengeItem& challenge, RematchAnswerer* lobby) {
    auto* dialog = new CRematchDia(parent, name, challenge, lobby);
    if (!dialog->Create(CRematchDia::kTemplate, parent)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}
