// The lobby's member lists: the member list messages (147, 151, 155), the members of a
// geographic query (routed 602) and the rank information (153) open their dialogs; the names
// of listed users and of rating opponents the name cache lacks are asked for first.
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playeridcache.h"
#include "app/online/models/rankrequirements.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/online/userlistsrecord.h"

#include <unordered_set>
#include <vector>

namespace {

constexpr std::int32_t kNoMembersText = 1043;

// The ids of the list the name cache does not know, each once (the cache is looked through
// once, so that long lists stay quick).
std::vector<std::int32_t> UnknownIds(const std::vector<std::int32_t>& ids,
                                     const PlayerIdCache& cache) {
    std::unordered_set<std::int32_t> seen;
    for (const DatabaseIdItem& item : cache.GetItems())
        if (item.name.Len() != 0)
            seen.insert(item.userId);
    std::vector<std::int32_t> unknown;
    for (const std::int32_t id : ids)
        if (id > 0 && seen.insert(id).second)
            unknown.push_back(id);
    return unknown;
}

} // namespace

void LobbyManager::RequestOpponentNames(const RatingHistory& history) {
    std::vector<std::int32_t> opponents;
    GameResultItem item;
    for (std::int32_t position = 0; history.GetItem(position, item); ++position)
        opponents.push_back(item.opponentId);
    const std::vector<std::int32_t> unknown = UnknownIds(opponents, *playerIds_);
    if (!unknown.empty())
        RequestUserNames(unknown);
}

void LobbyManager::ShowMemberList(const UserListsRecord& record, std::int32_t mode) {
    if (record.listA.GetCount() == 0) {
        ShowInfoBox(GetMessageText(kNoMembersText));
        return;
    }
    std::vector<std::int32_t> ids;
    for (std::int32_t k = 0; k < record.listA.GetCount(); ++k)
        ids.push_back(*record.listA.At(k));
    const std::vector<std::int32_t> unknown = UnknownIds(ids, *playerIds_);
    if (!unknown.empty())
        RequestUserNames(unknown);
    const auto& dialog = LobbyDialogs::Get().memberList;
    if (!dialog)
        return;
    ModalGuard guard(*this);
    dialog(*this, record, mode);
}

bool LobbyManager::OpenRankInformation(const RankRequirements& requirements) {
    const auto& dialog = LobbyDialogs::Get().rankInfo;
    if (!dialog)
        return false;
    ModalGuard guard(*this);
    dialog(requirements);
    return true;
}
