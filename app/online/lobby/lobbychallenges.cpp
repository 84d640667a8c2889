// The user's own challenges and seeks as his commands make them (the challenge handler keeps,
// sends, answers, withdraws and purges them) and the copies of the room's players and challenges
// that list windows show.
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
constexpr std::int16_t kSeekState = 7;
// One of these four bits in the room's flags is enough: ChallengePlayer then toggles the event
// registration instead of challenging.
constexpr std::uint32_t kChallengeEventRooms = 0x2000 | 0x8000 | 0x10000 | 0x20000;
constexpr std::uint32_t kQuickChallengeRoom = 0x1000;
// The own state word of an open seek.
constexpr std::uint32_t kSeekStateMask = 0xFEF07FC1;
constexpr std::uint32_t kOpenSeekState = 0x2000;

} // namespace

std::int32_t LobbyManager::CountPlayers() {
    // Players marked as left are purged before counting, so this call can shorten the list; rows
    // found earlier may no longer match.
    PurgeLeftPlayers();
    return players_->GetCount();
}

std::int32_t LobbyManager::CopyPlayerList(PlayerItemList& target) const {
    target.Reset();
    for (std::int32_t row = 0; row < players_->GetCount(); ++row) {
        const PlayerItem* player = players_->GetItem(row);
        // The list itself stays as it is in this const method, so players marked as left are
        // skipped here rather than purged. The target gets its own PlayerItem copies and doesn't
        // depend on the manager's rows afterwards.
        if ((player->state & PlayerItem::kLeft) == 0)
            target.Append(std::make_unique<PlayerItem>(*player));
    }
    return players_->GetCount();
}

void LobbyManager::CopyChallengeList(ChallengeItemList& target) const {
    target = challengeHandler_.GetChallenges();
}

bool LobbyManager::OnIncomingChallenge(const ChallengeItem& challenge) {
    return challengeHandler_.OnIncoming(challenge);
}

void LobbyManager::AnswerChallenge(const ChallengeItem& challenge) {
    challengeHandler_.Answer(challenge);
}

void LobbyManager::AddOwnChallenge(const ChallengeItem& challenge) {
    challengeHandler_.AddOwn(challenge);
}

void LobbyManager::AcceptChallenge(const ChallengeItem& challenge) {
    challengeHandler_.Accept(challenge);
}

void LobbyManager::DeclineChallenge(const ChallengeItem& challenge) {
    challengeHandler_.Decline(challenge);
}

void LobbyManager::StoreIncomingChallenge(const ChallengeItem& challenge) {
    challengeHandler_.Store(challenge);
}

void LobbyManager::MarkChallengeRefused(std::int32_t challengerId) {
    challengeHandler_.MarkRefused(challengerId);
}

// Fills a seek from the own settings, lets the user edit it in the dialog, and only after the
// confirmation changes the settings, keeps and sends the seek, and tells the windows. A cancelled
// or absent dialog leaves everything as it was.
void LobbyManager::CreateSeek() {
    if ((currentRoom_.flags & kQuickChallengeRoom) != 0)
        return;
    ChallengeItem seek;
    seek.clock = ownPlayer_->modeSettings.defaultClock;
    const auto& dialog = LobbyDialogs::Get().seek;
    bool confirmed = false;
    {
        // The inner block ends the guard with the dialog, before the seek is sent and its event
        // broadcast.
        ModalGuard guard(*this);
        confirmed = dialog && dialog(seek, ownPlayer_->GetMemberRank());
    }
    if (!confirmed)
        return;
    challengeHandler_.SendFriendsBeforeSeek();
    // The clock chosen in the dialog becomes the default with which the next seek or challenge
    // opens.
    ownPlayer_->modeSettings.defaultClock = seek.clock;
    // A guest's seek goes out without the formula from the own settings.
    if (!IsGuest())
        seek.formula = ownPlayer_->modeSettings.formula;
    seek.SetName(GetMessageText(kMsgSeekText));
    seek.SetState(kSeekState);
    seek.targetId = ChallengeItem::kServerId;
    AddOwnChallenge(seek);
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
    // The mask clears the state bits an open seek replaces and keeps the others, then the seek bit
    // is set: 0x803F & 0xFEF07FC1 gives 0x0001, and with 0x2000 the state is 0x2001.
    ownPlayer_->state = (ownPlayer_->state & kSeekStateMask) | kOpenSeekState;
    RefreshPlayer(GetLocalPlayerId());
}

void LobbyManager::WithdrawChallenge(const ChallengeItem& challenge) {
    challengeHandler_.Withdraw(challenge);
}

void LobbyManager::PurgeOwnChallenges() {
    challengeHandler_.PurgeOwn();
}

// Returns 0 when a guard is active, the room takes event registrations or the player can't be
// challenged. A 1 means only that the quick challenge or the dialog was reached: a cancelled
// dialog also ends in the broadcast and 1.
int LobbyManager::ChallengePlayer(PlayerItem* player) {
    if (modalGuard_)
        return 0;
    if ((currentRoom_.flags & kChallengeEventRooms) != 0) {
        ToggleEventRegistration();
        return 0;
    }
    // CanChallengePlayer has to refuse a null player, since the code after this block dereferences
    // it. Null is refused without a message; the own player and others each get their own text.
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
            // Only a confirmed challenge changes the default clock; a cancelled dialog drops its
            // edits with the local item.
            ownPlayer_->modeSettings.defaultClock = challenge.clock;
        }
    }
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
    return 1;
}
