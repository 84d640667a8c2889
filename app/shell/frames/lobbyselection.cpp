#include "app/shell/frames/lobbyselection.h"

#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"

std::vector<SString> SelectedLobbyPlayerNames() {
    std::vector<SString> names;
    RZFrameWinMgr* frames = GetFrameWinMgr();
    auto* frame = frames ? frames->FindFrameOfClass<LobbyFrameWnd>() : nullptr;
    LobbyWin* lobby = frame ? frame->GetLobbyWin() : nullptr;
    auto* list =
        lobby ? dynamic_cast<CurrentPlayerListWin*>(lobby->GetPaneWindow(LobbyPaneKind::PlayerList))
              : nullptr;
    if (!list)
        return names;
    PlayerItemList selected;
    list->CopySelectedPlayers(selected);
    for (std::int32_t i = 0; i < selected.GetCount(); ++i)
        if (const PlayerItem* player = selected[i])
            names.push_back(player->GetNameRef());
    return names;
}
