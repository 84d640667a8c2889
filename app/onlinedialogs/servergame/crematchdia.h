#pragma once
// CRematchDia: the answer to a rematch offer, a challenge from the opponent of one of the
// user's played games: accept, accept with a short reply, or decline. The dialog answers on its
// own copy of the challenge; closed without a button it sends nothing.
#include "app/dialogs/rzdialog.h"
#include "app/online/models/challengeitem.h"
#include "framework/base/sstring.h"

#include <cstdint>

// What the rematch dialog needs of the lobby.
class RematchAnswerer {
public:
    virtual ~RematchAnswerer() = default;
    // Sends the challenge back to its challenger with its status.
    virtual void AnswerChallenge(const ChallengeItem& challenge) = 0;
    virtual void SendPrivateChat(std::int32_t userId, const SString& text) = 0;
    // The dialog is gone.
    virtual void ForgetRematchDialog() = 0;
};

class CRematchDia : public RZModelessDialog {
public:
    static constexpr unsigned kTemplate = 25076;
    static constexpr int kAccept = 5276;
    static constexpr int kAcceptWithReply = 5277;
    static constexpr int kDecline = 5278;
    static constexpr int kText = 5279;
    // The challenge's status of the answers.
    static constexpr std::int16_t kAccepted = 2;
    static constexpr std::int16_t kDeclined = 3;
    // Catalog texts.
    static constexpr std::int32_t kMsgAccept = 653;
    static constexpr std::int32_t kMsgAcceptWithReply = 2816;
    static constexpr std::int32_t kMsgDecline = 2817;
    static constexpr std::int32_t kMsgOffer = 2197;
    static constexpr std::int32_t kMsgTitle = 3461;
    // The chat texts of the reply and of the refusal.
    static constexpr const char* kReplyText = "OK, one more game.";
    static constexpr const char* kDeclineText = "No, sorry, but thanks for the game.";

    // The lobby (may be none: the buttons then only close) is not owned.
    CRematchDia(plat::CWnd* parent, const SString& name, const ChallengeItem& challenge,
                RematchAnswerer* lobby);
    ~CRematchDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    void Accept();
    void AcceptWithReply();
    void Decline();
    const SString& GetChallengerName() const { return name_; }

private:
    void CloseLater();

    SString name_;
    ChallengeItem challenge_;
    RematchAnswerer* lobby_;
};

// Creates the dialog over the parent, shows it and answers it (freed when its window goes).
CRematchDia* OpenRematchDialog(plat::CWnd* parent, const SString& name,
                               const ChallengeItem& challenge, RematchAnswerer* lobby);
