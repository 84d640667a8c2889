// The playing mode command of the lobby.
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/settings/gameserverparams.h"

bool QuarnLobbyManager::EditPlayingMode(PlayingModeHost& host) {
    LocalPlayerItem* own = GetLocalPlayer();
    // The robot's limits as the online settings keep them.
    if (own && serverParams_)
        own->modeSettings.playerFilter.Load(serverParams_->GetRobotStore());
    host.setModeText = [this](const SString& text) {
        if (LocalPlayerItem* player = GetLocalPlayer())
            player->SetModeText(text);
        if (PlayerItem* listed = FindPlayer(GetOwnId()))
            listed->SetModeText(text);
    };
    if (!EditServerPlayingMode(host))
        return false;
    if (own && serverParams_)
        own->modeSettings.playerFilter.Save(serverParams_->GetRobotStore());
    return true;
}
