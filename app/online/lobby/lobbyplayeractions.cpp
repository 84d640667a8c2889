// What the player lists' commands ask of the lobby manager: the room's challenge test, the
// conduct votes (evaluation and applause), the foe limit, payments and the event director's
// tests.
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/eventdirector.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/records/conductvote.h"

#include <string>

namespace {

// Room bits under which no challenges are made.
constexpr std::uint32_t kNoChallengeRooms = 0x2000 | 0x8000 | 0x10000 | 0x20000;
constexpr std::int32_t kFoeLimit = 50;
constexpr std::int32_t kMsgFoes = 2085;
constexpr std::int32_t kMsgFoeMaximum = 933;

} // namespace

bool LobbyManager::MayChallenge() const {
    return (currentRoom_.flags & kNoChallengeRooms) == 0;
}

void LobbyManager::RepeatRecentGame(PlayerItem* player) {
    if (player)
        OfferGameFromRecord(player);
}

void LobbyManager::EvaluatePlayer(std::int32_t userId) {
    const PlayerItem* player = FindPlayer(userId);
    if (!player || userId == GetOwnId() || !MayEvaluate())
        return;
    CPlayerEvalDia dialog(player->GetName(), accountLimits_.Get(0));
    bool confirmed = false;
    {
        ModalGuard guard(*this);
        confirmed = dialog.DoModal();
    }
    if (confirmed)
        SendApplause(dialog.vote);
}

void LobbyManager::ApplaudPlayer(std::int32_t userId) {
    const PlayerItem* player = FindPlayer(userId);
    if (!player || !MayUseSessionFeatures())
        return;
    ConductVote vote(player->GetName());
    vote.marks[ConductVote::kApplauseMark] = 1;
    SendApplause(vote);
}

void LobbyManager::SendApplause(ConductVote vote) {
    vote.userId = GetOwnId();
    vote.value = 1;
    Send(vote.ToMessage());
    accountLimits_.Deduct(vote.CountSet({4, 5, 6}), vote.CountSet({0, 2}));
}

void LobbyManager::ReportFoeLimit() {
    const std::int32_t foes = friendsFoes_->GetFoeCount();
    if (foes <= kFoeLimit)
        return;
    SString text = GetMessageText(kMsgFoes);
    text += ": ";
    text += foes;
    text += "; ";
    text += GetMessageText(kMsgFoeMaximum);
    text += "=";
    text += kFoeLimit;
    AddOutputLine(text, kColourAlert, kBold);
}

void LobbyManager::PaySelectedPlayer(std::int32_t userId) {
    if (payments_)
        payments_->OfferPayment(userId);
}

namespace {

// The event room, and the staff's event room in which only a sysop directs players.
constexpr std::uint32_t kDirectedEventRoom = 0x2000;
constexpr std::uint32_t kStaffEventRoom = 0x8000;
constexpr std::int16_t kLowestDirectingRank = 3;
constexpr std::int16_t kLowestStaffRoomRank = 9;

bool MayDirectPlayers(bool connected, std::int16_t rank, std::uint32_t roomFlags) {
    if (!connected || rank < kLowestDirectingRank || (roomFlags & kDirectedEventRoom) == 0)
        return false;
    return (roomFlags & kStaffEventRoom) == 0 || rank >= kLowestStaffRoomRank;
}

} // namespace

// The director's own test beside the connection, the own rank and the room: players are
// directed in event rooms by members of rank 3 and more, in the staff's event rooms by sysops.
bool LobbyManager::CanAddEventPlayers() const {
    const EventDirector* director = tournament_ ? tournament_->GetEventDirector() : nullptr;
    return director && director->CanAddPlayers() &&
           MayDirectPlayers(HasConnection(), ownPlayer_ ? ownPlayer_->GetMemberRank() : 0,
                            currentRoom_.flags);
}

bool LobbyManager::CanRemoveEventPlayers() const {
    const EventDirector* director = tournament_ ? tournament_->GetEventDirector() : nullptr;
    return director && director->CanRemovePlayers() &&
           MayDirectPlayers(HasConnection(), ownPlayer_ ? ownPlayer_->GetMemberRank() : 0,
                            currentRoom_.flags);
}

bool LobbyManager::CanAssignEventPlayers() const {
    const EventDirector* director = tournament_ ? tournament_->GetEventDirector() : nullptr;
    return director && director->CanAssignPlayers() &&
           MayDirectPlayers(HasConnection(), ownPlayer_ ? ownPlayer_->GetMemberRank() : 0,
                            currentRoom_.flags);
}
