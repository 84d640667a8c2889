// Player photos: the manager hands the photo question of a listed player to the media handler,
// which owns the photo cache, asks the server and takes its answer.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playeritemlist.h"

void LobbyManager::RequestPhoto(std::int32_t userId) {
    if (const PlayerItem* player = FindPlayer(userId))
        media_.AskForPhoto(player->GetName(), player->GetMemberRank() != 0);
}
