/*
 * Offers a player profile read from a message to the open play sessions and tells the caller
 * whether that used the message up.
 */
#include "app/online/accounts/playerprofile.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessionlist.h"

bool LobbyManager::RoutePlayerInfoToSessions(SocketsMessage& m) {
    SocketsMessage copy = m;
    PlayerProfile profile;
    if (!profile.Read(copy.GetReadStream()))
        return false;
    bool taken = false;
    // The call stands before the ||, so later sessions still get the profile after one took it.
    for (const auto& session : GetSessionList().GetSessions())
        if (auto* play = dynamic_cast<PlayGameSession*>(session.get()))
            taken = play->OnPlayerInfo(profile) || taken;
    // While personal info is requested, the message is never reported as used up.
    return taken && !rooms_.IsPersonalInfoRequested();
}
