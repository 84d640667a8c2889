#pragma once
// LobbyRematchAnswerer: the rematch dialog's way to the lobby manager that opened it. It lives
// as long as its dialog; when the manager goes first, the dialog answers nothing more and
// closes unanswered.
#include "app/online/lobby/lobbydialogs.h"
#include "app/onlinedialogs/servergame/crematchdia.h"

class LobbyRematchAnswerer : public RematchAnswerer, public LobbyRematchDialog {
public:
    // Opens the rematch dialog over the challenge for the manager; the open dialog's answerer,
    // none when the dialog could not open.
    static LobbyRematchAnswerer* Open(LobbyManager& lobby, const ChallengeItem& challenge,
                                      const SString& challenger);

    void AnswerChallenge(const ChallengeItem& challenge) override;
    void SendPrivateChat(std::int32_t userId, const SString& text) override;
    // The dialog is gone: the manager forgets it and the answerer goes with it.
    void ForgetRematchDialog() override;
    void OnLobbyGone() override;

    CRematchDia* GetDialog() const { return dialog_; }

private:
    explicit LobbyRematchAnswerer(LobbyManager& lobby) : lobby_(&lobby) {}

    LobbyManager* lobby_;
    CRematchDia* dialog_ = nullptr;
};
