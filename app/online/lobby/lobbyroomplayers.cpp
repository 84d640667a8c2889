// The room's players and the challenges that reach the user: the players who left leave the
// list (the rooms handler keeps the list), whether a challenge may reach the user (the
// challenge handler takes the challenge records) and the friends and foes sent to the server.
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"

std::int32_t LobbyManager::PurgeLeftPlayers() {
    return rooms_.PurgeLeftPlayers();
}

// ---- Challenges ----

bool LobbyManager::IsChallengeAcceptable(const ChallengeItem& challenge) const {
    return AcceptsChallenge(challenge);
}

// ---- Friends, foes and names ----

void LobbyManager::SendFriendsList() {
    if (friendsFoes_->GetFriendCount() > 0)
        Send(friendsFoes_->FriendsToMessage(GetOwnId()));
    if (friendsFoes_->GetFoeCount() > 0)
        Send(friendsFoes_->FoesToMessage());
}
