/*
 * Links the rematch dialog to the lobby manager and survives the manager if that goes first. Open
 * creates both objects, the dialog calls back here with its answers, and its last call,
 * ForgetRematchDialog, deletes the answerer.
 */
#include "app/onlinedialogs/servergame/lobbyrematchanswerer.h"

#include "app/online/chat/chatassistant.h"
#include "app/online/lobby/lobbymanager.h"

LobbyRematchAnswerer* LobbyRematchAnswerer::Open(LobbyManager& lobby,
                                                 const ChallengeItem& challenge,
                                                 const SString& challenger) {
    auto* answerer = new LobbyRematchAnswerer(lobby);
    // Until this assignment dialog_ is null, which tells ForgetRematchDialog that the dialog is
    // still being opened.
    answerer->dialog_ = OpenRematchDialog(nullptr, challenger, challenge, answerer);
    if (!answerer->dialog_) {
        // The dialog that failed to open is deleted already.
        delete answerer;
        return nullptr;
    }
    return answerer;
}

void LobbyRematchAnswerer::AnswerChallenge(const ChallengeItem& challenge) {
    if (lobby_)
        lobby_->AnswerChallenge(challenge);
}

void LobbyRematchAnswerer::SendPrivateChat(std::int32_t userId, const SString& text) {
    if (lobby_ && lobby_->GetChatAssistant())
        lobby_->GetChatAssistant()->SendPrivateChat(userId, text, 1, 0);
}

void LobbyRematchAnswerer::ForgetRematchDialog() {
    if (lobby_)
        lobby_->ForgetRematchDialog();
    // A dialog that fails to open goes inside Open, which then deletes the answerer.
    if (dialog_)
        delete this;
}

void LobbyRematchAnswerer::OnLobbyGone() {
    // Cleared before the close is posted: the dialog still calls back until it is destroyed, and
    // must not reach the old manager.
    lobby_ = nullptr;
    if (dialog_ && dialog_->m_hWnd)
        plat::PostMessage(dialog_->m_hWnd, plat::WM_CLOSE, 0, 0);
}
