// The room's game list as the lobby's commands use it: its copy, the operator's watching of
// many games, the game of two players, the event boards and the tactics results.
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/rzgamestatuschange.h"

namespace {

// The session that watches the operator's selected games together.
constexpr std::int32_t kAllGamesSession = 1;
// A player's state bit: he plays.
constexpr std::uint32_t kPlayingState = 0x4;

} // namespace

void LobbyManager::CopyGameList(ClientGameItems& target) const {
    target = gamesHandler_.GetGames().items;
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
    for (const ClientGameItem& game : gamesHandler_.GetGames().items) {
        if (game.whiteId == whitePlayer->userId && game.blackId == blackPlayer->userId &&
            game.roundNumber == round && game.subNumber == subNumber) {
            sessions_->WatchGame(game);
            return;
        }
    }
}

// ---- Events and tactics ----

bool LobbyManager::OpenEventBoards(const EventBoardList& event) {
    if (event.players.empty()) {
        ShowInfoBox("No players");
        return false;
    }
    return winLink_->OpenEventBoards(event);
}
