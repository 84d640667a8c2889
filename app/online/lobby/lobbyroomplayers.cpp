// The room's players and the challenges that reach the user: the players who left leave the
// list (the rooms handler keeps the list), the challenge records of routed sub-type 1 and the
// friends and foes sent to the server.
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"

namespace {

constexpr std::int32_t kMsgChallenge = 2096;
constexpr std::int32_t kMsgFrom = 1118;
constexpr std::int16_t kColourChallenge = 15;
// Challenge states of the routed record.
constexpr std::int16_t kNewChallenge = 1;
constexpr std::int16_t kUpdatedChallenge = 5;
constexpr std::int16_t kShownSeek = 6;
constexpr std::int16_t kSeek = 7;

} // namespace

std::int32_t LobbyManager::PurgeLeftPlayers() {
    return rooms_.PurgeLeftPlayers();
}

// ---- Challenges ----

void LobbyManager::HandleChallengeRecord(SocketsMessage& message) {
    ChallengeItem challenge;
    if (!challenge.Read(message)) {
        ReportDamaged(message);
        return;
    }
    Pass("HandleChallengeRecord", message);
    switch (challenge.GetState()) {
    case kNewChallenge:
        HandleIncomingChallenge(challenge);
        break;
    case ChallengeItem::kDeclinedState:
        MarkChallengeRefused(challenge.challengerId);
        break;
    case ChallengeItem::kWithdrawnState:
        RemoveChallengesOf(challenge);
        break;
    case kUpdatedChallenge:
        ReplaceChallenge(challenge);
        break;
    case kSeek:
        HandleIncomingSeek(challenge);
        break;
    default:
        break;
    }
}

bool LobbyManager::IsChallengeAcceptable(const ChallengeItem& challenge) const {
    return AcceptsChallenge(challenge);
}

void LobbyManager::FillChallengeFromPlayer(ChallengeItem& challenge) const {
    const PlayerItem* challenger = FindPlayer(challenge.challengerId);
    if (!challenger)
        return;
    if (challenge.GetName().Len() == 0)
        challenge.SetName(challenger->GetName());
    if (challenge.connectionWord == 0)
        challenge.connectionWord = challenger->connection;
}

void LobbyManager::HandleIncomingChallenge(ChallengeItem& challenge) {
    if (OnIncomingChallenge(challenge))
        return;
    FillChallengeFromPlayer(challenge);
    const SString challenger = GetUserName(challenge.challengerId);
    if (friendsFoes_->IsFoe(challenger)) {
        // A foe's challenge is declined at once and never shown.
        challenge.SetState(ChallengeItem::kDeclinedState);
        SendChallenge(challenge);
        return;
    }
    ShowChallengeLine(challenge, challenger);
    if (!IsChallengeAcceptable(challenge)) {
        // The challenger learns the conditions the user accepts, and the challenge goes back.
        const SString conditions = ownPlayer_->modeSettings.formula.GetText();
        if (conditions.Len() > 0)
            chat_->SendPrivateChat(challenge.challengerId, conditions, 1, 0);
        challenge.SetState(ChallengeItem::kDeclinedState);
        SendChallenge(challenge);
        return;
    }
    challenge.SetState(0);
    StoreIncomingChallenge(challenge);
}

void LobbyManager::HandleIncomingSeek(ChallengeItem& seek) {
    const SString seeker = GetUserName(seek.challengerId);
    if (friendsFoes_->IsFoe(seeker))
        return;
    if (!IsChallengeAcceptable(seek)) {
        // The server learns once which seeks the user accepts.
        if (!IsGuest() && !seekSent_) {
            ChallengeItem own;
            own.formula = ownPlayer_->modeSettings.formula;
            own.SetOwnerId(GetOwnId());
            own.targetId = ChallengeItem::kServerId;
            own.SetState(kSeek);
            SendSeek(own);
        }
        return;
    }
    FillChallengeFromPlayer(seek);
    seek.SetState(kShownSeek);
    ShowChallengeLine(seek, seeker);
    StoreIncomingChallenge(seek);
    RefreshPlayer(seek.challengerId);
}

void LobbyManager::ShowChallengeLine(const ChallengeItem& challenge, const SString& challenger) {
    // The challenge list window shows challenges later; until then the output pane does.
    SString line = GetMessageText(kMsgChallenge);
    line += ": ";
    line += challenge.GetSummary();
    line += " ";
    line += GetMessageText(kMsgFrom);
    line += " ";
    line += challenger;
    AddOutputLine(line, kColourChallenge, kNormal, challenge.challengerId);
}

void LobbyManager::StoreIncomingChallenge(const ChallengeItem& challenge) {
    const PlayerItem* challenger = FindPlayer(challenge.challengerId);
    if (!challenger)
        return;
    ChallengeItem stored = challenge;
    stored.SetName(challenger->GetName());
    if (ChallengeItem* existing = challenges_->FindByChallenger(challenge.challengerId))
        *existing = stored;
    else
        challenges_->Append(stored);
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
    if (challenge.GetState() == 0)
        OnlineSounds::ChallengeReceived();
}

// ---- Friends, foes and names ----

void LobbyManager::SendFriendsList() {
    if (friendsFoes_->GetFriendCount() > 0)
        Send(friendsFoes_->FriendsToMessage(GetOwnId()));
    if (friendsFoes_->GetFoeCount() > 0)
        Send(friendsFoes_->FoesToMessage());
}
