#include "app/onlinedialogs/ratings/ratingdialogsinstall.h"

#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/ratings/ratingdata.h"
#include "app/onlinedialogs/ratings/playerratingdistribution.h"
#include "app/onlinedialogs/ratings/ratingresultssheet.h"
#include "app/onlinewin/playerlist/playerlistcontrol.h"

int ShowRatingData(const SocketsMessage& message, const SString& name, const PlayerIdCache& names) {
    SocketsMessage copy = message;
    RatingData data;
    if (copy.HasPayload())
        data.Read(copy.GetReadStream());
    return ShowRatingResultsSheet(name, data.history, data.ranks, data.specials, &names);
}

void InstallRatingDialogs() {
    LobbyManager::SetRatingResultsRunner(
        [](const SocketsMessage& message, std::int32_t, const SString& name,
           const PlayerIdCache& names) { return ShowRatingData(message, name, names); });
    PlayerListControl::SetDistributionRunner([](const PlayerItemList& players) {
        CurrentFrameParent parent;
        ShowPlayerRatingDistribution(parent.Get(), players);
    });
}
