/*
 * Reads the selection out of the lobby window's player list, as player copies or as names. The
 * names are built from the copies, so both follow the same choice of players.
 */
#include "app/shell/frames/lobbyselection.h"

#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"

// The target stays as it was when the player list pane is absent or of another class.
void CopySelectedLobbyPlayers(LobbyWin& lobby, PlayerItemList& target) {
    if (auto* list =
            dynamic_cast<CurrentPlayerListWin*>(lobby.GetPaneWindow(LobbyPaneKind::PlayerList)))
        list->CopySelectedPlayers(target);
}

std::vector<SString> SelectedLobbyPlayerNames() {
    std::vector<SString> names;
    RZFrameWinMgr* frames = GetFrameWinMgr();
    auto* frame = frames ? frames->FindFrameOfClass<LobbyFrameWnd>() : nullptr;
    LobbyWin* lobby = frame ? frame->GetLobbyWin() : nullptr;
    // No frame manager, lobby frame or lobby window ends here with an empty list.
    if (!lobby)
        return names;
    PlayerItemList selected;
    CopySelectedLobbyPlayers(*lobby, selected);
    for (std::int32_t i = 0; i < selected.GetCount(); ++i)
        if (const PlayerItem* player = selected[i])
            names.push_back(player->GetNameRef());
    return names;
}
