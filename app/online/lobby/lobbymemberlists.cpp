// The lobby's member lists: the member list messages (147, 151, 155), the members of a
// geographic query (routed 602) and the rank information (153) open their dialogs; the names
// of listed users and of rating opponents the name cache lacks are asked for first.
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/cues/geoitem.h"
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
// The bytes of a geographic item's block length, the least an item takes.
constexpr std::int32_t kGeoItemLeast = 4;
constexpr std::int32_t kGeoListMark = 1;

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

// The geographic list: the two corners of the query, the mark 1, the count and the items.
// False when the mark differs or the list is cut short.
bool ReadGeoItems(DataBuffer& payload, std::vector<GeoItem>& items) {
    GeoPosition cornerA;
    GeoPosition cornerB;
    cornerA.Read(payload);
    cornerB.Read(payload);
    if (payload.Available() < 8 || payload.ReadInt() != kGeoListMark)
        return false;
    const std::int32_t count = payload.ReadInt();
    if (count < 0 || count > payload.Available() / kGeoItemLeast)
        return false;
    items.resize(static_cast<std::size_t>(count));
    for (GeoItem& item : items) {
        if (payload.Available() < kGeoItemLeast)
            return false;
        item.Read(payload);
    }
    return true;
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

void LobbyManager::ShowGeoList(SocketsMessage& message) {
    std::vector<GeoItem> items;
    if (!message.HasPayload() || !ReadGeoItems(message.GetReadStream(), items)) {
        ReportDamaged(message);
        return;
    }
    const auto& dialog = LobbyDialogs::Get().geoList;
    if (!dialog)
        return;
    ModalGuard guard(*this);
    dialog(*this, items);
}

void LobbyManager::NoteRankInformationRequest(const SocketsMessage& message) {
    if (message.type == RankRequirements::kType)
        rankInfoRequested_ = true;
}

void LobbyManager::OpenRankInformation(const RankRequirements& requirements) {
    const auto& dialog = LobbyDialogs::Get().rankInfo;
    if (!rankInfoRequested_ || !dialog)
        return;
    rankInfoRequested_ = false;
    ModalGuard guard(*this);
    dialog(requirements);
}
