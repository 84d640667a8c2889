// The user's own challenges and seeks: made, sent, withdrawn, accepted and purged, and the
// copies of the room's players and challenges that list windows show.
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"

namespace {

constexpr std::int32_t kMsgSelfChallenge = 1916;
constexpr std::int32_t kMsgSeekText = 1928;
constexpr std::int16_t kAcceptedState = 2;
constexpr std::int16_t kSeekState = 7;
constexpr std::uint32_t kChallengeEventRooms = 0x2000 | 0x8000 | 0x10000 | 0x20000;
constexpr std::uint32_t kQuickChallengeRoom = 0x1000;
// The own state word of an open seek.
constexpr std::uint32_t kSeekStateMask = 0xFEF07FC1;
constexpr std::uint32_t kOpenSeekState = 0x2000;
// Rating categories of an own challenge: engine games, the centaur mode's own, and those
// between people by the total minutes of the time control.
constexpr std::int32_t kCentaurCategory = 16;
constexpr std::int32_t kEngineCategory = 8;

std::int32_t CategoryForPeople(const ClockParams& clock) {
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

std::int32_t LobbyManager::CountPlayers() {
    PurgeLeftPlayers();
    return players_->GetCount();
}

std::int32_t LobbyManager::CopyPlayerList(PlayerItemList& target) const {
    target.Reset();
    for (std::int32_t row = 0; row < players_->GetCount(); ++row) {
        const PlayerItem* player = players_->GetItem(row);
        if ((player->state & PlayerItem::kLeft) == 0)
            target.Append(std::make_unique<PlayerItem>(*player));
    }
    return players_->GetCount();
}

void LobbyManager::CopyChallengeList(ChallengeItemList& target) const {
    target = *challenges_;
}

bool LobbyManager::OnIncomingChallenge(const ChallengeItem& challenge) {
    if (ownPlayer_->modeSettings.paused || challenges_->FindByChallenger(challenge.challengerId))
        return false;
    const ChallengeItem* seek =
        challenges_->FindByChallengerAndTarget(GetOwnId(), ChallengeItem::kServerId);
    if (seek && TakesUpSeek(challenge, *seek)) {
        // The seek is taken up at once: the challenge goes back accepted.
        ChallengeItem accepted = challenge;
        accepted.SetState(kAcceptedState);
        SendChallenge(accepted, challenge.challengerId);
        return true;
    }
    return OfferRematch(challenge);
}

bool LobbyManager::OfferRematch(const ChallengeItem& challenge) {
    // The opponent of an open played game offers the next one: the rematch dialog asks, one
    // at a time; without it the challenge goes the ordinary way.
    const auto& open = LobbyDialogs::Get().rematch;
    if (!open || rematchDialog_.IsOpen() || !GetSessionList().HasPlaySessionForChallenge(challenge))
        return false;
    SString challenger = GetUserName(challenge.challengerId);
    if (challenger.Len() == 0)
        challenger = challenge.GetName();
    LobbyRematchDialog* dialog = open(*this, challenge, challenger);
    if (!dialog)
        return false;
    rematchDialog_.Keep(dialog);
    return true;
}

void LobbyManager::AnswerChallenge(const ChallengeItem& challenge) {
    SendChallenge(challenge, challenge.challengerId);
}

void LobbyManager::AddOwnChallenge(const ChallengeItem& challenge) {
    ChallengeItem own = challenge;
    switch (ownPlayer_->modeSettings.mode) {
    case PlayingModeSettings::kCentaur:
        own.ratingFlags = kCentaurCategory;
        break;
    case PlayingModeSettings::kComputer:
        own.ratingFlags = GetRoomCategoryFlag() != 0
                              ? static_cast<std::int32_t>(GetRoomCategoryFlag())
                              : kEngineCategory;
        break;
    default:
        own.ratingFlags = GetRoomCategoryFlag() != 0
                              ? static_cast<std::int32_t>(GetRoomCategoryFlag())
                              : CategoryForPeople(own.clock);
        break;
    }
    own.SetOwnerId(GetOwnId());
    own.SetName(ownPlayer_->GetName());
    if (ChallengeItem* existing =
            challenges_->FindByChallengerAndTarget(own.challengerId, own.targetId))
        *existing = own;
    else
        challenges_->Append(own);
    SendChallenge(own, own.targetId);
}

void LobbyManager::AcceptChallenge(const ChallengeItem& challenge) {
    if (!sessionsAllowed_)
        return;
    if (accepting_ && accepting_->challengerId == challenge.challengerId &&
        accepting_->targetId == challenge.targetId) {
        accepting_.reset();
        return;
    }
    const PlayerItem* challenger = FindPlayer(challenge.challengerId);
    if (!challenger || (challenger->state & PlayerItem::kLeft) != 0) {
        // The challenger went to another room (or away from the server) meanwhile.
        AddOutputLine("Cant accept challenge, opponent left room.", kColourSystem, kBold);
        accepting_.reset();
        return;
    }
    if ((challenge.challengeFlags & ChallengeItem::kStakes) != 0) {
        const auto& confirm = LobbyDialogs::Get().confirmStakes;
        bool confirmed = false;
        {
            ModalGuard guard(*this);
            confirmed = confirm && confirm(challenge, challenger->GetName());
        }
        if (!confirmed) {
            accepting_.reset();
            return;
        }
    }
    ChallengeItem accepted = challenge;
    SetChallengeTarget(accepted, GetOwnId());
    if (ChallengeItem* stored = challenges_->FindByChallenger(challenge.challengerId))
        *stored = accepted;
    SendChallenge(accepted, challenge.challengerId);
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
    accepting_ = std::make_unique<ChallengeItem>(accepted);
}

void LobbyManager::CreateSeek() {
    if ((currentRoom_.flags & kQuickChallengeRoom) != 0)
        return;
    ChallengeItem seek;
    seek.clock = ownPlayer_->modeSettings.defaultClock;
    const auto& dialog = LobbyDialogs::Get().seek;
    bool confirmed = false;
    {
        ModalGuard guard(*this);
        confirmed = dialog && dialog(seek, ownPlayer_->GetMemberRank());
    }
    if (!confirmed)
        return;
    if (!friendsListSent_ && friendsFoes_->GetFriendCount() > 0) {
        SendFriendsList();
        friendsListSent_ = true;
    }
    ownPlayer_->modeSettings.defaultClock = seek.clock;
    if (!IsGuest())
        seek.formula = ownPlayer_->modeSettings.formula;
    seek.SetName(GetMessageText(kMsgSeekText));
    seek.SetState(kSeekState);
    seek.targetId = ChallengeItem::kServerId;
    AddOwnChallenge(seek);
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
    ownPlayer_->state = (ownPlayer_->state & kSeekStateMask) | kOpenSeekState;
    RefreshPlayer(GetLocalPlayerId());
}

void LobbyManager::PurgeUnacceptableChallenges() {
    std::vector<std::int32_t> challengers;
    for (std::int32_t row = 0; row < challenges_->GetCount(); ++row) {
        const ChallengeItem* challenge = challenges_->GetItem(row);
        if (challenge->GetState() != 1 && challenge->challengerId != GetOwnId() &&
            !IsChallengeAcceptable(*challenge))
            challengers.push_back(challenge->challengerId);
    }
    bool removed = false;
    for (const std::int32_t challenger : challengers)
        removed |= challenges_->RemoveByChallenger(challenger);
    if (removed) {
        LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
        Broadcast(event);
    }
}

void LobbyManager::WithdrawChallenge(const ChallengeItem& challenge) {
    if (challenge.challengerId != GetOwnId())
        return;
    const bool seek = challenge.IsOpenSeek();
    if (!seek && challenge.GetState() != ChallengeItem::kDeclinedState) {
        ChallengeItem withdrawn = challenge;
        withdrawn.SetState(ChallengeItem::kWithdrawnState);
        SendChallenge(withdrawn, challenge.targetId);
    }
    const bool removed = seek ? challenges_->RemoveOpenSeekOf(challenge.challengerId)
                              : challenges_->RemoveByTargetId(challenge.targetId);
    if (!removed)
        return;
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
    if (seek)
        SendOwnStatus();
}

void LobbyManager::PurgeOwnChallenges() {
    const ChallengeItemList copy = *challenges_;
    const std::int32_t ownId = GetOwnId();
    for (std::int32_t row = 0; row < copy.GetCount(); ++row) {
        const ChallengeItem& challenge = *copy.GetItem(row);
        if (ownId != 0 && challenge.challengerId == ownId)
            WithdrawChallenge(challenge);
        else if (ownId != 0 && challenge.targetId == ownId)
            DeclineChallenge(challenge);
        else if (challenge.IsOpenSeek())
            challenges_->RemoveOpenSeekOf(challenge.challengerId);
    }
}

int LobbyManager::ChallengePlayer(PlayerItem* player) {
    if (modalGuard_)
        return 0;
    if ((currentRoom_.flags & kChallengeEventRooms) != 0) {
        ToggleEventRegistration();
        return 0;
    }
    if (!CanChallengePlayer(player)) {
        if (player && (player == ownPlayer_.get() || player->userId == GetLocalPlayerId()))
            ShowInfoBox(GetMessageText(kMsgSelfChallenge));
        else if (player)
            ShowInfoBox(player->GetStateText());
        return 0;
    }
    if ((currentRoom_.flags & kQuickChallengeRoom) != 0) {
        roomHelper_.QuickChallenge(player);
    } else {
        ChallengeItem challenge;
        challenge.clock = ownPlayer_->modeSettings.defaultClock;
        const auto& dialog = LobbyDialogs::Get().challenge;
        bool confirmed = false;
        {
            ModalGuard guard(*this);
            confirmed = dialog && dialog(challenge, player->GetMemberRank());
        }
        if (confirmed) {
            challenge.targetId = player->userId;
            challenge.SetState(1);
            AddOwnChallenge(challenge);
            ownPlayer_->modeSettings.defaultClock = challenge.clock;
        }
    }
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
    return 1;
}

void LobbyManager::SendSeek(const ChallengeItem& seek) {
    ChallengeItem sent = seek;
    sent.senderId = GetOwnId();
    // The seek record is the challenge record under its own sub-type.
    SocketsMessage message = sent.ToMessage();
    message.subType = Wire(RoutedType::Seek);
    message.userId = GetOwnId();
    message.value = 1;
    Send(message);
    seekSent_ = true;
}
