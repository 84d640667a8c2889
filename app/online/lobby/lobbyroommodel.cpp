#include "app/online/lobby/lobbyroommodel.h"

#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"

#include <algorithm>

void CallRecord::Note(const std::string& call) {
    if (calls.size() >= kKept)
        calls.erase(calls.begin(), calls.begin() + kKept / 2);
    calls.push_back(call);
}

bool CallRecord::Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

LobbyRoomHelper::LobbyRoomHelper(LobbyManager* manager) : manager_(manager) {}

LobbyRoomHelper::~LobbyRoomHelper() = default;

bool GameItemList::Read(DataBuffer& payload) {
    const std::int32_t count = payload.ReadInt();
    if (count < 0 || count > kMaxGames)
        return false;
    for (std::int32_t k = 0; k < count; ++k) {
        ClientGameItem entry;
        if (!entry.Read(payload))
            return false;
        items.push_back(entry);
    }
    return true;
}

ClientGameItem* GameItemList::Find(std::int32_t gameId) {
    const auto found =
        std::find_if(items.begin(), items.end(),
                     [gameId](const ClientGameItem& item) { return item.gameId == gameId; });
    return found == items.end() ? nullptr : &*found;
}

const ClientGameItem* GameItemList::FindOfPlayer(std::int32_t userId) const {
    const auto found =
        std::find_if(items.begin(), items.end(), [userId](const ClientGameItem& item) {
            return item.whiteId == userId || item.blackId == userId;
        });
    return found == items.end() ? nullptr : &*found;
}

bool GameItemList::Remove(std::int32_t gameId) {
    return std::erase_if(
               items, [gameId](const ClientGameItem& item) { return item.gameId == gameId; }) > 0;
}
