#include "app/online/lobby/lobbychallengehandler.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/cues/onlinesounds.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"

namespace {

constexpr std::int32_t kMsgChallenge = 2096;
constexpr std::int32_t kMsgFrom = 1118;
// Challenge states of the routed record.
constexpr std::int16_t kNewChallenge = 1;
constexpr std::int16_t kAcceptedState = 2;
constexpr std::int16_t kUpdatedChallenge = 5;
constexpr std::int16_t kShownSeek = 6;
constexpr std::int16_t kSeek = 7;

// Whether the challenge takes up the user's open seek: the same clock and rated bit.
bool TakesUpSeek(const ChallengeItem& challenge, const ChallengeItem& seek) {
    return seek.clock.minutes == challenge.clock.minutes &&
           seek.clock.incrementSeconds == challenge.clock.incrementSeconds &&
           seek.IsRated() == challenge.IsRated();
}

} // namespace

LobbyChallengeHandler::LobbyChallengeHandler(LobbyChallengeHost& host) : host_(host) {}

LobbyChallengeHandler::~LobbyChallengeHandler() = default;

bool LobbyChallengeHandler::Handle(SocketsMessage& message) {
    if (message.Routed() != RoutedType::Challenge)
        return false;
    TakeRecord(message);
    return true;
}

void LobbyChallengeHandler::TakeRecord(SocketsMessage& message) {
    ChallengeItem challenge;
    if (!challenge.Read(message)) {
        host_.ReportDamagedChallenge(message);
        return;
    }
    host_.NoteChallengeHandled("HandleChallengeRecord", message);
    switch (challenge.GetState()) {
    case kNewChallenge:
        TakeChallenge(challenge);
        break;
    case ChallengeItem::kDeclinedState:
        MarkRefused(challenge.challengerId);
        break;
    case ChallengeItem::kWithdrawnState:
        RemoveChallengesOf(challenge);
        break;
    case kUpdatedChallenge:
        Replace(challenge);
        break;
    case kSeek:
        TakeSeek(challenge);
        break;
    default:
        break;
    }
}

void LobbyChallengeHandler::TakeChallenge(ChallengeItem& challenge) {
    if (OnIncoming(challenge))
        return;
    FillFromPlayer(challenge);
    const SString challenger = host_.GetChallengeUserName(challenge.challengerId);
    if (host_.IsChallengeFoe(challenger)) {
        // A foe's challenge is declined at once and never shown.
        SendDeclined(challenge);
        return;
    }
    ShowLine(challenge, challenger);
    if (!host_.PassesOwnFormula(challenge)) {
        // The challenger learns the conditions the user accepts, and the challenge goes back.
        const SString conditions = host_.GetChallengeModeSettings().formula.GetText();
        if (conditions.Len() > 0)
            host_.SendChallengeChat(challenge.challengerId, conditions);
        SendDeclined(challenge);
        return;
    }
    challenge.SetState(0);
    Store(challenge);
}

void LobbyChallengeHandler::TakeSeek(ChallengeItem& seek) {
    const SString seeker = host_.GetChallengeUserName(seek.challengerId);
    if (host_.IsChallengeFoe(seeker))
        return;
    if (!host_.PassesOwnFormula(seek)) {
        SendOwnSeekFormula();
        return;
    }
    FillFromPlayer(seek);
    seek.SetState(kShownSeek);
    ShowLine(seek, seeker);
    Store(seek);
    host_.RefreshChallengePlayer(seek.challengerId);
}

void LobbyChallengeHandler::SendOwnSeekFormula() {
    if (host_.IsChallengeGuest() || seekSent_)
        return;
    ChallengeItem own;
    own.formula = host_.GetChallengeModeSettings().formula;
    own.SetOwnerId(host_.GetChallengeUserId());
    own.targetId = ChallengeItem::kServerId;
    own.SetState(kSeek);
    SendSeek(own);
}

bool LobbyChallengeHandler::OnIncoming(const ChallengeItem& challenge) {
    ChallengeItemList& challenges = host_.GetChallenges();
    if (host_.GetChallengeModeSettings().paused ||
        challenges.FindByChallenger(challenge.challengerId))
        return false;
    const ChallengeItem* seek =
        challenges.FindByChallengerAndTarget(host_.GetChallengeUserId(), ChallengeItem::kServerId);
    if (seek && TakesUpSeek(challenge, *seek)) {
        // The seek is taken up at once: the challenge goes back accepted.
        ChallengeItem accepted = challenge;
        accepted.SetState(kAcceptedState);
        Send(accepted, challenge.challengerId);
        return true;
    }
    return host_.OfferChallengeRematch(challenge);
}

void LobbyChallengeHandler::FillFromPlayer(ChallengeItem& challenge) const {
    const PlayerItem* challenger = host_.FindChallengePlayer(challenge.challengerId);
    if (!challenger)
        return;
    if (challenge.GetName().Len() == 0)
        challenge.SetName(challenger->GetName());
    if (challenge.connectionWord == 0)
        challenge.connectionWord = challenger->connection;
}

void LobbyChallengeHandler::ShowLine(const ChallengeItem& challenge, const SString& challenger) {
    // The challenge list window shows challenges later; until then the output pane does.
    SString line = GetMessageText(kMsgChallenge);
    line += ": ";
    line += challenge.GetSummary();
    line += " ";
    line += GetMessageText(kMsgFrom);
    line += " ";
    line += challenger;
    host_.AddChallengeLine(line, kColourChallenge, kNormal, challenge.challengerId);
}

void LobbyChallengeHandler::Store(const ChallengeItem& challenge) {
    const PlayerItem* challenger = host_.FindChallengePlayer(challenge.challengerId);
    if (!challenger)
        return;
    ChallengeItem stored = challenge;
    stored.SetName(challenger->GetName());
    ChallengeItemList& challenges = host_.GetChallenges();
    if (ChallengeItem* existing = challenges.FindByChallenger(challenge.challengerId))
        *existing = stored;
    else
        challenges.Append(stored);
    host_.TellChallengesChanged();
    if (challenge.GetState() == 0)
        OnlineSounds::ChallengeReceived();
}

void LobbyChallengeHandler::MarkRefused(std::int32_t challengerId) {
    if (ChallengeItem* stored = host_.GetChallenges().FindByChallenger(challengerId))
        stored->SetState(ChallengeItem::kDeclinedState);
    host_.TellChallengesChanged();
    OnlineSounds::Beep();
}

void LobbyChallengeHandler::RemoveChallengesOf(const ChallengeItem& challenge) {
    if (host_.GetChallenges().RemoveByChallenger(challenge.challengerId))
        host_.TellChallengesChanged();
}

void LobbyChallengeHandler::Replace(const ChallengeItem& challenge) {
    accepting_.reset();
    ChallengeItem named = challenge;
    named.SetName(host_.GetChallengeUserName(challenge.challengerId));
    host_.GetChallenges().ReplaceSame(named);
    host_.TellChallengesChanged();
}

void LobbyChallengeHandler::Accept(const ChallengeItem& challenge) {
    if (!host_.MayStartChallengeGames())
        return;
    if (accepting_ && accepting_->challengerId == challenge.challengerId &&
        accepting_->targetId == challenge.targetId) {
        accepting_.reset();
        return;
    }
    const PlayerItem* challenger = host_.FindChallengePlayer(challenge.challengerId);
    if (!challenger || (challenger->state & PlayerItem::kLeft) != 0) {
        // The challenger went to another room (or away from the server) meanwhile.
        host_.AddChallengeLine("Cant accept challenge, opponent left room.", kColourSystem, kBold,
                               0);
        accepting_.reset();
        return;
    }
    if ((challenge.challengeFlags & ChallengeItem::kStakes) != 0 &&
        !host_.ConfirmChallengeStakes(challenge, challenger->GetName())) {
        accepting_.reset();
        return;
    }
    ChallengeItem accepted = challenge;
    accepted.SetState(kAcceptedState);
    accepted.targetId = host_.GetChallengeUserId();
    if (ChallengeItem* stored = host_.GetChallenges().FindByChallenger(challenge.challengerId))
        *stored = accepted;
    Send(accepted, challenge.challengerId);
    host_.TellChallengesChanged();
    accepting_ = std::make_unique<ChallengeItem>(accepted);
}

void LobbyChallengeHandler::Answer(const ChallengeItem& challenge) {
    Send(challenge, challenge.challengerId);
}

void LobbyChallengeHandler::Decline(const ChallengeItem& challenge) {
    ChallengeItemList& challenges = host_.GetChallenges();
    ChallengeItem* stored =
        challenges.FindByChallengerAndTarget(challenge.challengerId, challenge.targetId);
    if (!stored)
        return;
    stored->challengeFlags |= ChallengeItem::kDeclined;
    stored->SetState(ChallengeItem::kDeclinedState);
    const ChallengeItem declined = *stored;
    if (!declined.IsOpenSeek())
        Send(declined);
    if (challenges.RemoveSame(declined))
        host_.TellChallengesChanged();
}

void LobbyChallengeHandler::SendDeclined(ChallengeItem& challenge) {
    challenge.SetState(ChallengeItem::kDeclinedState);
    Send(challenge);
}

void LobbyChallengeHandler::Send(const ChallengeItem& challenge) {
    ChallengeItem sent = challenge;
    sent.senderId = host_.GetChallengeUserId();
    host_.SendChallengeMessage(sent.ToMessage());
}

void LobbyChallengeHandler::Send(const ChallengeItem& challenge, std::int32_t addressee) {
    ChallengeItem sent = challenge;
    sent.senderId = host_.GetChallengeUserId();
    SocketsMessage message = sent.ToMessage();
    message.value = addressee;
    host_.SendChallengeMessage(message);
}

void LobbyChallengeHandler::SendSeek(const ChallengeItem& seek) {
    ChallengeItem sent = seek;
    sent.senderId = host_.GetChallengeUserId();
    // The seek record is the challenge record under its own sub-type.
    SocketsMessage message = sent.ToMessage();
    message.subType = Wire(RoutedType::Seek);
    message.userId = host_.GetChallengeUserId();
    message.value = 1;
    host_.SendChallengeMessage(message);
    seekSent_ = true;
}
