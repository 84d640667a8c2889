/*
 * Turns challenge records into list entries and the user's decisions into outgoing records. A
 * record is read into a ChallengeItem and dispatched by its state; new challenges and seeks must
 * get past the foe and formula checks before Store lists them. Answers leave through
 * SendChallenge, which stamps the own id as sender on a copy. The challenge list is the shared
 * state, and its readers learn of changes through TellChallengesChanged. Three members steer later
 * calls: accepting_ holds the last accepted challenge, while seekSent_ and friendsListSent_ are
 * set once and stay set.
 */
#include "app/online/lobby/lobbychallengehandler.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/cues/onlinesounds.h"
#include "app/online/lobby/lobbysessiongate.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/playerstatusrecord.h"

#include <vector>

namespace {

constexpr std::int32_t kMsgChallenge = 2096;
constexpr std::int32_t kMsgFrom = 1118;
// Challenge states of the routed record.
constexpr std::int16_t kNewChallenge = 1;
// Only set on challenges this class sends or keeps; an incoming record with this state falls to
// the default case and changes nothing.
constexpr std::int16_t kAcceptedState = 2;
constexpr std::int16_t kUpdatedChallenge = 5;
// The state a listed seek of another player gets, which tells it from a new challenge kept with
// state 0.
constexpr std::int16_t kShownSeek = 6;
constexpr std::int16_t kSeek = 7;
// Rating categories of an own challenge: engine games, the centaur mode's own, and those
// between people by the total minutes of the time control.
constexpr std::int32_t kCentaurCategory = 16;
constexpr std::int32_t kEngineCategory = 8;
// The state bits of a player's status record: an open seek, away from the room.
constexpr std::uint32_t kSeekingState = 0x2000;
constexpr std::uint32_t kGoneState = 0x4;

std::int32_t CategoryForPeople(const ClockParams& clock) {
    // The increment counts for 40 moves, in whole minutes rounded down: 3 minutes with 2 seconds
    // give 3 + 80/60 = 4, so category 2; 1 minute with 2 seconds gives 2, so category 1; 15
    // minutes with 10 seconds give 21, so category 4.
    const std::int32_t minutes = clock.minutes + clock.incrementSeconds * 40 / 60;
    if (minutes < 3)
        return 1;
    return minutes < 15 ? 2 : 4;
}

// Whether the challenge takes up the user's open seek: the same clock and rated bit.
bool TakesUpSeek(const ChallengeItem& challenge, const ChallengeItem& seek) {
    return seek.clock.minutes == challenge.clock.minutes &&
           seek.clock.incrementSeconds == challenge.clock.incrementSeconds &&
           seek.IsRated() == challenge.IsRated();
}

} // namespace

LobbyChallengeHandler::LobbyChallengeHandler(LobbyChallengeHost& host,
                                             const LobbySessionGate& sessions)
    : host_(host), sessions_(sessions), challenges_(std::make_unique<ChallengeItemList>()) {}

// Defined here because the header only declares ChallengeItemList and ChallengeItem, and
// unique_ptr needs the full types to delete them.
LobbyChallengeHandler::~LobbyChallengeHandler() = default;

bool LobbyChallengeHandler::Handle(SocketsMessage& message) {
    if (message.Routed() != RoutedType::Challenge)
        return false;
    HandleChallengeRecord(message);
    return true;
}

void LobbyChallengeHandler::HandleChallengeRecord(SocketsMessage& message) {
    ChallengeItem challenge;
    // A record that does not read ends here, before it is noted as handled; Handle still answers
    // true, so the message counts as taken.
    if (!challenge.Read(message)) {
        host_.ReportDamagedChallenge(message);
        return;
    }
    host_.NoteChallengeHandled("HandleChallengeRecord", message);
    switch (challenge.GetState()) {
    case kNewChallenge:
        HandleIncomingChallenge(challenge);
        break;
    case ChallengeItem::kDeclinedState:
        MarkRefused(challenge.challengerId);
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

// The checks run in order and the first that applies ends the handling: taken up by seek or
// rematch, foe, formula. Only a challenge that passes them all is stored.
void LobbyChallengeHandler::HandleIncomingChallenge(ChallengeItem& challenge) {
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
        // An empty formula text sends no chat, only the refusal.
        if (conditions.Len() > 0)
            host_.SendChallengeChat(challenge.challengerId, conditions);
        SendDeclined(challenge);
        return;
    }
    // State 0 makes Store play the challenge sound, and it opens the entry to
    // PurgeUnacceptableChallenges, which skips state 1.
    challenge.SetState(0);
    Store(challenge);
}

// Unlike a challenge, a seek is not addressed to the user, so a foe's seek is dropped without an
// answer, and one that fails the formula brings at most the user's own seek formula in return.
void LobbyChallengeHandler::HandleIncomingSeek(ChallengeItem& seek) {
    const SString seeker = host_.GetChallengeUserName(seek.challengerId);
    if (host_.IsChallengeFoe(seeker))
        return;
    if (!host_.PassesOwnFormula(seek)) {
        SendOwnSeekFormula();
        return;
    }
    FillFromPlayer(seek);
    // Set before Store, so that the seek is listed without the challenge sound, which needs state
    // 0.
    seek.SetState(kShownSeek);
    ShowLine(seek, seeker);
    Store(seek);
    host_.RefreshChallengePlayer(seek.challengerId);
}

void LobbyChallengeHandler::SendOwnSeekFormula() {
    // SendSeek sets seekSent_, so after any seek record has gone out, further unsuitable seeks
    // trigger nothing more.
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
    ChallengeItemList& challenges = *challenges_;
    // False sends the challenge on through the ordinary checks, where Store overwrites the entry
    // already held for this challenger.
    if (host_.GetChallengeModeSettings().paused ||
        challenges.FindByChallenger(challenge.challengerId))
        return false;
    // An own open seek is the entry with the user as challenger and the server as target.
    const ChallengeItem* seek =
        challenges.FindByChallengerAndTarget(host_.GetChallengeUserId(), ChallengeItem::kServerId);
    if (seek && TakesUpSeek(challenge, *seek)) {
        // The seek is taken up at once: the challenge goes back accepted.
        ChallengeItem accepted = challenge;
        accepted.SetState(kAcceptedState);
        SendChallenge(accepted, challenge.challengerId);
        return true;
    }
    return OfferRematch(challenge);
}

bool LobbyChallengeHandler::OfferRematch(const ChallengeItem& challenge) {
    if (rematchDialog_.IsOpen())
        return false;
    // Null means the challenge is no rematch, and the caller goes on with it as an ordinary one.
    LobbyRematchDialog* dialog = host_.OpenChallengeRematch(challenge);
    if (!dialog)
        return false;
    rematchDialog_.Keep(dialog);
    return true;
}

// Fills gaps only: a name or connection word that came with the record is kept, and a challenger
// who is not listed leaves the challenge as it is.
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
    // The challenger's id goes along as the reply target, so a reply to this line reaches him.
    host_.AddChallengeLine(line, kColourChallenge, kNormal, challenge.challengerId);
}

void LobbyChallengeHandler::Store(const ChallengeItem& challenge) {
    const PlayerItem* challenger = host_.FindChallengePlayer(challenge.challengerId);
    // Without a listed player nothing is kept, no event is told and no sound plays.
    if (!challenger)
        return;
    ChallengeItem stored = challenge;
    stored.SetName(challenger->GetName());
    ChallengeItemList& challenges = *challenges_;
    // The list holds one entry per other challenger: a second challenge from player 7 overwrites
    // his first in place instead of adding a row.
    if (ChallengeItem* existing = challenges.FindByChallenger(challenge.challengerId))
        *existing = stored;
    else
        challenges.Append(stored);
    host_.TellChallengesChanged();
    if (challenge.GetState() == 0)
        OnlineSounds::ChallengeReceived();
}

void LobbyChallengeHandler::MarkRefused(std::int32_t challengerId) {
    if (ChallengeItem* stored = challenges_->FindByChallenger(challengerId))
        stored->SetState(ChallengeItem::kDeclinedState);
    host_.TellChallengesChanged();
    OnlineSounds::Beep();
}

void LobbyChallengeHandler::RemoveChallengesOf(const ChallengeItem& challenge) {
    if (challenges_->RemoveByChallenger(challenge.challengerId))
        host_.TellChallengesChanged();
}

void LobbyChallengeHandler::ReplaceChallenge(const ChallengeItem& challenge) {
    // The terms may have changed, so an earlier acceptance no longer counts. Without this the next
    // Accept could be taken for a repeat and only clear accepting_, sending nothing.
    accepting_.reset();
    ChallengeItem named = challenge;
    named.SetName(host_.GetChallengeUserName(challenge.challengerId));
    challenges_->ReplaceSame(named);
    host_.TellChallengesChanged();
}

void LobbyChallengeHandler::Accept(const ChallengeItem& challenge) {
    if (!sessions_.AreSessionsAllowed())
        return;
    // The kept copy has the own id as target. With own id 3, accepting player 7's challenge keeps
    // the pair 7/3; a second call with 7/3 matches, clears the copy and sends nothing.
    if (accepting_ && accepting_->challengerId == challenge.challengerId &&
        accepting_->targetId == challenge.targetId) {
        accepting_.reset();
        return;
    }
    const PlayerItem* challenger = host_.FindChallengePlayer(challenge.challengerId);
    // A player can still be listed with the left bit set, so finding him is not enough.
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
    // The parameter may refer to the list's own entry, which is overwritten below. The copy is
    // made first, and afterwards only the challenger id is read from the parameter, which the
    // acceptance does not change.
    ChallengeItem accepted = challenge;
    SetChallengeTarget(accepted, host_.GetChallengeUserId());
    if (ChallengeItem* stored = challenges_->FindByChallenger(challenge.challengerId))
        *stored = accepted;
    SendChallenge(accepted, challenge.challengerId);
    host_.TellChallengesChanged();
    accepting_ = std::make_unique<ChallengeItem>(accepted);
}

void LobbyChallengeHandler::SetChallengeTarget(ChallengeItem& challenge, std::int32_t userId) {
    challenge.SetState(kAcceptedState);
    challenge.targetId = userId;
}

// The state is sent exactly as the caller set it, and the list is left alone.
void LobbyChallengeHandler::Answer(const ChallengeItem& challenge) {
    SendChallenge(challenge, challenge.challengerId);
}

void LobbyChallengeHandler::Decline(const ChallengeItem& challenge) {
    ChallengeItemList& challenges = *challenges_;
    // Works on the list's entry and not on the caller's copy; a challenge that is no longer listed
    // is ignored, so declining twice sends one answer.
    ChallengeItem* stored =
        challenges.FindByChallengerAndTarget(challenge.challengerId, challenge.targetId);
    if (!stored)
        return;
    stored->challengeFlags |= ChallengeItem::kDeclined;
    stored->SetState(ChallengeItem::kDeclinedState);
    // Copied after the flag and state are set, because RemoveSame below deletes the entry that
    // stored points to.
    const ChallengeItem declined = *stored;
    if (!declined.IsOpenSeek())
        SendChallenge(declined);
    if (challenges.RemoveSame(declined))
        host_.TellChallengesChanged();
}

void LobbyChallengeHandler::AddOwn(const ChallengeItem& challenge) {
    ChallengeItem own = challenge;
    const std::uint32_t roomCategory = host_.GetChallengeRoomCategory();
    // The centaur mode ignores the room's category. In the other modes a nonzero room category
    // wins: a computer player in a room of category 4 gets 4, and 8 only where the room sets none.
    switch (host_.GetChallengeModeSettings().mode) {
    case PlayingModeSettings::kCentaur:
        own.ratingFlags = kCentaurCategory;
        break;
    case PlayingModeSettings::kComputer:
        own.ratingFlags =
            roomCategory != 0 ? static_cast<std::int32_t>(roomCategory) : kEngineCategory;
        break;
    default:
        own.ratingFlags = roomCategory != 0 ? static_cast<std::int32_t>(roomCategory)
                                            : CategoryForPeople(own.clock);
        break;
    }
    own.SetOwnerId(host_.GetChallengeUserId());
    own.SetName(host_.GetOwnChallengeName());
    ChallengeItemList& challenges = *challenges_;
    // Matched by both ids, so the user can have an open seek and challenges to several players at
    // the same time, but only one for each target.
    if (ChallengeItem* existing =
            challenges.FindByChallengerAndTarget(own.challengerId, own.targetId))
        *existing = own;
    else
        challenges.Append(own);
    SendChallenge(own, own.targetId);
}

void LobbyChallengeHandler::Withdraw(const ChallengeItem& challenge) {
    if (challenge.challengerId != host_.GetChallengeUserId())
        return;
    // Read before the removal, since the parameter may refer to the entry that is about to go.
    const bool seek = challenge.IsOpenSeek();
    // A seek has no single opponent to tell, and a player who declined has already given his
    // answer, so neither gets a withdrawal.
    if (!seek && challenge.GetState() != ChallengeItem::kDeclinedState) {
        ChallengeItem withdrawn = challenge;
        withdrawn.SetState(ChallengeItem::kWithdrawnState);
        SendChallenge(withdrawn, challenge.targetId);
    }
    ChallengeItemList& challenges = *challenges_;
    const bool removed = seek ? challenges.RemoveOpenSeekOf(challenge.challengerId)
                              : challenges.RemoveByTargetId(challenge.targetId);
    if (!removed)
        return;
    host_.TellChallengesChanged();
    if (seek)
        host_.SendChallengeOwnStatus();
}

void LobbyChallengeHandler::PurgeOwn() {
    // Withdraw and Decline remove rows from the live list; walking a copy keeps the row numbers
    // and the references passed to them valid.
    const ChallengeItemList copy = *challenges_;
    const std::int32_t ownId = host_.GetChallengeUserId();
    for (std::int32_t row = 0; row < copy.GetCount(); ++row) {
        const ChallengeItem& challenge = *copy.GetItem(row);
        // With own id 0 nothing can be matched to the user, and only open seeks are dropped. The
        // user's own seeks take this first branch, so they go through Withdraw, which also renews
        // the own status.
        if (ownId != 0 && challenge.challengerId == ownId)
            Withdraw(challenge);
        else if (ownId != 0 && challenge.targetId == ownId)
            Decline(challenge);
        else if (challenge.IsOpenSeek())
            challenges_->RemoveOpenSeekOf(challenge.challengerId);
    }
}

void LobbyChallengeHandler::PurgeUnacceptableChallenges() {
    ChallengeItemList& challenges = *challenges_;
    // The ids are gathered first, because removing during the walk would shift the rows and skip
    // entries.
    std::vector<std::int32_t> challengers;
    for (std::int32_t row = 0; row < challenges.GetCount(); ++row) {
        const ChallengeItem* challenge = challenges.GetItem(row);
        if (challenge->GetState() != kNewChallenge &&
            challenge->challengerId != host_.GetChallengeUserId() &&
            !host_.PassesOwnFormula(*challenge))
            challengers.push_back(challenge->challengerId);
    }
    bool removed = false;
    for (const std::int32_t challenger : challengers)
        removed |= challenges.RemoveByChallenger(challenger);
    if (removed)
        host_.TellChallengesChanged();
}

bool LobbyChallengeHandler::OnPlayerLeft(const PlayerStatusRecord& record) {
    // Without this mask bit the record brings no state word, and a cleared seek bit would say
    // nothing about the seek.
    if ((record.mask & PlayerStatusRecord::kHasState) == 0)
        return false;
    ChallengeItemList& challenges = *challenges_;
    const std::int32_t userId = record.userId;
    bool changed = false;
    // State 0x2000 drops nothing, 0 drops only the player's open seek, and 0x4 drops his seek, his
    // challenge and the one addressed to him.
    if ((record.stateBits & kSeekingState) == 0)
        changed |= challenges.RemoveOpenSeekOf(userId);
    if ((record.stateBits & kGoneState) != 0) {
        // The compound assignment evaluates its right side even when changed is already true; a
        // short-circuiting or would skip the remaining removals.
        changed |= challenges.RemoveByChallenger(userId);
        changed |= challenges.RemoveByTargetId(userId);
    }
    if (changed)
        host_.TellChallengesChanged();
    return changed;
}

// Changes the caller's challenge as well: its state is declined afterwards.
void LobbyChallengeHandler::SendDeclined(ChallengeItem& challenge) {
    challenge.SetState(ChallengeItem::kDeclinedState);
    SendChallenge(challenge);
}

void LobbyChallengeHandler::SendChallenge(const ChallengeItem& challenge) {
    // The sender is stamped on a copy, so a kept challenge is not altered. The challenger id stays
    // as it was, which lets an answer carry the user as sender and the other player as challenger.
    ChallengeItem sent = challenge;
    sent.senderId = host_.GetChallengeUserId();
    host_.SendChallengeMessage(sent.ToMessage());
}

void LobbyChallengeHandler::SendChallenge(const ChallengeItem& challenge, std::int32_t addressee) {
    ChallengeItem sent = challenge;
    sent.senderId = host_.GetChallengeUserId();
    SocketsMessage message = sent.ToMessage();
    // The addressee goes into the message's value: the challenger for an acceptance, the target
    // for an own challenge or its withdrawal.
    message.value = addressee;
    host_.SendChallengeMessage(message);
}

void LobbyChallengeHandler::SendSeek(const ChallengeItem& seek) {
    ChallengeItem sent = seek;
    sent.senderId = host_.GetChallengeUserId();
    // The seek record is the challenge record under its own sub-type.
    SocketsMessage message = sent.ToMessage();
    // Replaces the sub-type that ToMessage gave, so this must follow that call.
    message.subType = Wire(RoutedType::Seek);
    message.userId = host_.GetChallengeUserId();
    message.value = 1;
    host_.SendChallengeMessage(message);
    seekSent_ = true;
}

void LobbyChallengeHandler::SendFriendsBeforeSeek() {
    // The flag is set only after a list was sent. A user without friends leaves it unset, and a
    // later seek tries again.
    if (friendsListSent_ || !host_.HasChallengeFriends())
        return;
    host_.SendChallengeFriends();
    friendsListSent_ = true;
}
