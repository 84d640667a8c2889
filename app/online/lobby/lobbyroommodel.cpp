#include "app/online/lobby/lobbyroommodel.h"

#include <algorithm>
#include <cctype>
#include <cstring>

void CallRecord::Note(const std::string& call) {
    if (calls.size() >= kKept)
        calls.erase(calls.begin(), calls.begin() + kKept / 2);
    calls.push_back(call);
}

bool CallRecord::Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

PlayerItem* PlayerItemList::FindById(std::int32_t userId) const {
    for (const auto& player : players_)
        if (player->userId == userId)
            return player.get();
    return nullptr;
}

PlayerItem* PlayerItemList::FindByName(const SString& name) const {
    for (const auto& player : players_)
        if (std::strcmp(player->name.GetStr(), name.GetStr()) == 0)
            return player.get();
    return nullptr;
}

ChallengeItem* ChallengeItemList::FindById(std::int32_t id) {
    for (auto& item : items_)
        if (item.id == id)
            return &item;
    return nullptr;
}

namespace {

bool SameIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

template <typename Test> bool RemoveFirst(std::vector<ChallengeItem>& items, Test test) {
    const auto found = std::find_if(items.begin(), items.end(), test);
    if (found == items.end())
        return false;
    items.erase(found);
    return true;
}

} // namespace

bool ChallengeItemList::RemoveByChallenger(std::int32_t userId) {
    return RemoveFirst(items_, [&](const ChallengeItem& c) { return c.challengerId == userId; });
}

bool ChallengeItemList::RemoveOpenSeekOf(std::int32_t userId) {
    return RemoveFirst(items_, [&](const ChallengeItem& c) {
        return c.challengerId == userId && c.addresseeId == 1;
    });
}

bool ChallengeItemList::RemoveAddressedTo(std::int32_t userId) {
    return RemoveFirst(items_, [&](const ChallengeItem& c) { return c.addresseeId == userId; });
}

bool ChallengeItemList::Remove(const ChallengeItem* item) {
    return item && RemoveFirst(items_, [&](const ChallengeItem& c) { return &c == item; });
}

bool ChallengeItemList::HasOpenSeekFrom(std::int32_t userId) const {
    return std::any_of(items_.begin(), items_.end(), [&](const ChallengeItem& c) {
        return c.challengerId == userId && c.state == 1;
    });
}

bool LobbyRoomHelper::PreHandle(const SocketsMessage& message) {
    switch (message.type) {
    case 116:
    case 153:
    case 155:
    case 230:
        record.Note("PreHandle " + std::to_string(message.type));
        return true;
    default:
        return false;
    }
}

void LobbyRoomHelper::ResumeRecentGame(PlayerItem* player, std::uint32_t database) {
    record.Note("ResumeRecentGame " + std::to_string(player ? player->userId : 0) + " " +
                std::to_string(database));
}

std::int32_t UserNameCache::FindByName(const SString& name) const {
    for (std::size_t k = 0; k < names_.size(); ++k)
        if (SameIgnoringCase(names_[k].GetStr(), name.GetStr()))
            return static_cast<std::int32_t>(k);
    return -1;
}

void UserNameCache::Reset() {
    record.Note("Reset");
    names_.clear();
    marked.clear();
}
