/*
 * Connects the lobby to its dialogs by storing callbacks, so the lobby code needs no dependency on
 * the dialog classes. Install them before the lobby first wants to show a list; installing again
 * just replaces them.
 */
#include "app/onlinedialogs/members/memberdialogs.h"

#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/onlinedialogs/members/channelmembersdia.h"
#include "app/onlinedialogs/members/geoitemdia.h"
#include "app/onlinedialogs/members/opponentrecorddia.h"

void InstallMemberDialogs() {
    LobbyDialogs& dialogs = LobbyDialogs::Get();
    dialogs.memberList = [](LobbyManager& manager, const UserListsRecord& list, std::int32_t mode) {
        // The parent is looked up when the dialog opens, not when the callback is installed.
        CurrentFrameParent parent;
        RunChannelMembersDialog(parent.Get(), list, manager, mode);
    };
    dialogs.geoList = [](LobbyManager& manager, const std::vector<GeoItem>& items) {
        CurrentFrameParent parent;
        RunGeoItemDialog(parent.Get(), manager, SString("Geo"), items);
    };
    OpponentInfoDia::SetRunner([](OpponentInfoDia& opponent) {
        RunOpponentInfoDialog(opponent);
        return true;
    });
}
