// The playing mode command of the lobby.
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/localplayeritem.h"

bool QuarnLobbyManager::EditPlayingMode(PlayingModeHost& host) {
    host.setModeText = [this](const SString& text) {
        if (LocalPlayerItem* own = GetLocalPlayer())
            own->SetModeText(text);
        if (PlayerItem* listed = FindPlayer(GetOwnId()))
            listed->SetModeText(text);
    };
    return EditServerPlayingMode(host);
}
