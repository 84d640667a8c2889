#include "app/onlinedialogs/ratings/ratingdialogsinstall.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbyadministrationhandler.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/ratings/ratingdata.h"
#include "app/online/records/toplistentry.h"
#include "app/onlinedialogs/ratings/playerratingdistribution.h"
#include "app/onlinedialogs/ratings/ratingresultssheet.h"
#include "app/onlinedialogs/ratings/toplistdia.h"
#include "app/onlinewin/playerlist/playerlistcontrol.h"

namespace {

// The title of the top rating lists.
constexpr std::int32_t kMsgTopRatingList = 2093;

} // namespace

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
    LobbyAdministrationHandler::SetTopRatingsRunner(
        [](const LobbyAdministrationHandler::PlayerQuery& query, const TopList& list) {
            CurrentFrameParent parent;
            ShowTopRatingList(parent.Get(), query, GetPlainMessageText(kMsgTopRatingList),
                              list.entries);
        });
    LobbyAdministrationHandler::SetTextListRunner(
        [](const LobbyAdministrationHandler::PlayerQuery& query, const SString& title,
           const SString& heading, const std::vector<NamedValueEntry>& entries) {
            CurrentFrameParent parent;
            ShowTopList(parent.Get(), query, title, heading, entries);
        });
    PlayerListControl::SetDistributionRunner([](const PlayerItemList& players) {
        CurrentFrameParent parent;
        ShowPlayerRatingDistribution(parent.Get(), players);
    });
}
