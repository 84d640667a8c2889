// The room's game list: the server's whole list, new and removed games, the game to open, and
// the status changes of games, which the sessions and the listed game take.
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/rzgamestatuschange.h"

namespace {

constexpr std::int32_t kGameStatusEvent = 4;
constexpr std::int32_t kGameAddedEvent = 5;
constexpr std::int32_t kGameRemovedEvent = 6;
constexpr std::int32_t kGameUpdatedEvent = 7;
constexpr std::int32_t kMsgFeatured = 2824;
constexpr std::int32_t kMsgNotFeatured = 2825;
// Game status codes.
constexpr std::int32_t kFirstSessionOnlyCode = 260;
constexpr std::int32_t kFinishedCode = 3;
constexpr std::int32_t kAdjournedCode = 406;
// The results of a game's status: Black won, a draw, White won.
constexpr std::int32_t kBlackWonCode = 0;
constexpr std::int32_t kWhiteWonCode = 2;
constexpr std::int32_t kFeaturedCode = 550;
constexpr std::int32_t kNotFeaturedCode = 551;
constexpr std::int32_t kSessionPlayerCode = 500;
constexpr std::int32_t kPlayerGoneCode = 501;
constexpr std::int32_t kAdjournedState = 4;
// The session that watches the operator's selected games together.
constexpr std::int32_t kAllGamesSession = 1;
// A player's state bit: he plays.
constexpr std::uint32_t kPlayingState = 0x4;

} // namespace

void LobbyManager::HandleGameList(SocketsMessage& message) {
    Pass("HandleGameList", message);
    games_->Clear();
    if (!games_->Read(message.GetReadStream()))
        ReportDamaged(message);
    LobbyEvent listed(kGameStatusEvent, games_.get(), GetOwnId());
    Broadcast(listed);
    // A hosted tournament takes the results of its games from the refreshed list.
    if (tournament_ && tournament_->HasAnyEvent())
        for (const ClientGameItem& game : games_->items)
            tournament_->OnGameResult(game, game.result);
    const ClientGameItem* pending = nullptr;
    if (pendingUserId_ != 0) {
        pending = games_->FindOfPlayer(pendingUserId_);
        pendingUserId_ = 0;
    } else if (pendingGameId_ != 0) {
        pending = games_->Find(pendingGameId_);
        pendingGameId_ = 0;
    }
    if (pending && MayOpenGame(*pending))
        sessions_->WatchGame(*pending);
    sessions_->OnGameListArrived(games_->items);
}

void LobbyManager::HandleNewGame(SocketsMessage& message) {
    Pass("HandleNewGame", message);
    ClientGameItem game;
    if (!game.Read(message.GetReadStream())) {
        ReportDamaged(message);
        return;
    }
    AddGame(game);
}

void LobbyManager::AddGame(const ClientGameItem& game) {
    games_->items.push_back(game);
    bool removed = false;
    for (const std::int32_t player : {game.whiteId, game.blackId}) {
        removed |= challenges_->RemoveByChallenger(player);
        removed |= challenges_->RemoveByTargetId(player);
    }
    if (removed) {
        LobbyEvent changed(LobbyEvent::kChallengesChanged, GetOwnId());
        Broadcast(changed);
    }
    LobbyEvent added(kGameAddedEvent, &games_->items.back(), GetOwnId());
    Broadcast(added);
}

void LobbyManager::HandleGameRemoved(SocketsMessage& message) {
    Pass("HandleGameRemoved", message);
    RemoveGame(message.GetReadStream().ReadInt());
}

void LobbyManager::RemoveGame(std::int32_t gameId) {
    if (!games_->Find(gameId))
        return;
    sessions_->CloseWatchSessionsOfGame(gameId);
    games_->Remove(gameId);
    LobbyEvent removed(kGameRemovedEvent, gameId);
    Broadcast(removed);
}

void LobbyManager::HandleOpenGame(SocketsMessage& message) {
    Pass("HandleOpenGame", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t count = payload.ReadInt();
    if (count <= 0)
        return;
    const std::int32_t gameId = payload.ReadInt();
    if (gameId <= 0)
        return;
    for (std::int32_t k = 1; k < count && payload.Available() >= 4; ++k)
        payload.ReadInt();
    ClientGameItem entry;
    if (entry.Read(payload)) {
        pendingGameId_ = 0;
        if (MayOpenGame(entry))
            sessions_->WatchGame(entry);
        return;
    }
    // The entry comes with the next game list.
    RequestRoomData(false);
    pendingGameId_ = gameId;
}

void LobbyManager::HandleGameStatus(SocketsMessage& message) {
    RZGameStatusChange change;
    if (!change.FromMessage(message))
        return;
    Pass("HandleGameStatus", message);
    ApplyGameStatus(change);
}

void LobbyManager::HandleGameStatusList(SocketsMessage& message) {
    Pass("HandleGameStatusList", message);
    RZGameStatusChangeList list;
    if (!list.FromMessage(message))
        ReportDamaged(message);
    for (const RZGameStatusChange& change : list.changes)
        ApplyGameStatus(change);
}

int LobbyManager::ApplyGameStatus(const RZGameStatusChange& change) {
    if (ApplySessionMembership(change))
        return 0;
    TellServersWordOnLostGame(change);
    for (const auto& session : sessions_->GetSessionList().GetSessions())
        session->OnGameStatus(change);
    // The own game decided, the room learns that the user is free again.
    if ((ownPlayer_->state & kPlayingState) != 0 && !HasRunningPlaySession())
        SendOwnStatus();
    if (change.code == kSessionPlayerCode)
        UpdateSessionPlayer(change.value, change.userId);
    else if (change.code == kPlayerGoneCode)
        MarkPlayerInWatchSessions(change.userId);
    ClientGameItem* game = games_->Find(change.value);
    if (!game)
        return 0;
    if (tournament_)
        tournament_->OnGameEvent(*game, change.code);
    if (change.code < kFirstSessionOnlyCode) {
        game->code = change.code;
        // A decided game's row shows its result (code 3 is the finish that follows it).
        if (change.code >= kBlackWonCode && change.code <= kWhiteWonCode)
            game->SetResult(change.code);
        LobbyEvent updated(kGameUpdatedEvent, game, GetOwnId());
        Broadcast(updated);
    }
    if (change.code == kFinishedCode || change.code == kAdjournedCode) {
        game->state =
            change.code == kFinishedCode ? ClientGameItem::kStateFinished : kAdjournedState;
        if (change.code == kAdjournedCode)
            game->code = -1;
        LobbyEvent status(kGameStatusEvent, game, GetOwnId());
        Broadcast(status);
    } else if (change.code == kFeaturedCode) {
        game->gameFlags |= ClientGameItem::kHighlighted;
        AddOutputLine(GetMessageText(kMsgFeatured), kColourSystem, kBold);
    } else if (change.code == kNotFeaturedCode) {
        game->gameFlags &= ~ClientGameItem::kHighlighted;
        AddOutputLine(GetMessageText(kMsgNotFeatured), kColourSystem, kBold);
    }
    return tournament_ && tournament_->HasAnyEvent() ? 1 : 0;
}

void LobbyManager::CopyGameList(ClientGameItems& target) const {
    target = games_->items;
}

// ---- The operator's watching of many games ----

WatchSession* LobbyManager::OpenAllGamesSession(const RZStartGameData& start) {
    if (!allGamesWatch_)
        OpenAllGamesWatch();
    if (!allGamesWatch_)
        return nullptr;
    return OpenWatchSessionAndAdd(start, true);
}

int LobbyManager::WatchSelectedGames(const std::vector<std::int32_t>& gameIds) {
    if (!IsSysop())
        return 0;
    std::string unwatched;
    for (const std::int32_t id : gameIds) {
        if (sessions_->HasSession(id))
            continue;
        unwatched += unwatched.empty() ? "" : ",";
        unwatched += std::to_string(id);
    }
    if (unwatched.empty())
        return 0;
    OpenAllGamesWatch();
    GameSession* session = sessions_->AddSession(std::make_unique<WatchSession>(kAllGamesSession));
    session->calls.push_back("WatchGames " + unwatched);
    return 0;
}

const PlayerItem* LobbyManager::FindPlayerForGame(const SString& name) const {
    const PlayerItem* found = nullptr;
    for (std::int32_t row = 0; row < players_->GetCount(); ++row) {
        const PlayerItem* player = players_->GetItem(row);
        if (player->GetName() != name)
            continue;
        if ((player->state & kPlayingState) != 0)
            return player;
        if (!found)
            found = player;
    }
    return found;
}

void LobbyManager::OpenGameOfPlayers(const SString& white, const SString& black, std::uint8_t round,
                                     std::uint8_t subNumber) {
    const PlayerItem* whitePlayer = FindPlayerForGame(white);
    const PlayerItem* blackPlayer = FindPlayerForGame(black);
    if (!whitePlayer || !blackPlayer)
        return;
    for (const ClientGameItem& game : games_->items) {
        if (game.whiteId == whitePlayer->userId && game.blackId == blackPlayer->userId &&
            game.roundNumber == round && game.subNumber == subNumber) {
            sessions_->WatchGame(game);
            pendingUserId_ = 0;
            return;
        }
    }
}

// ---- Events and tactics ----

void LobbyManager::OpenEventBoards(const EventBoardList& event) {
    if (event.players.empty()) {
        ShowInfoBox("No players");
        return;
    }
    winLink_->OpenEventBoards(event);
}

void LobbyManager::AddTacticsResult(const TacticsRecord& result) {
    tacticsRating_.AddResult(result);
}
