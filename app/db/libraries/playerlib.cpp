/*
 * Gives player records their display texts and turns a typed name into a record index by range
 * searches over the sorted keys, offering the hits in a list when there are several.
 */
#include "app/db/libraries/playerlib.h"

#include <string>

namespace {
// Catalog text of the player list's title.
constexpr std::int32_t kPlayerListTitle = 67;
} // namespace

SString PlayerLib::GetItemName(std::int32_t index) {
    RZPlayer player;
    return ReadItem(player, index) == 0 ? player.GetShortName() : SString("?");
}

SString PlayerLib::GetListName(const HeaderLibItem& item) {
    const auto* player = dynamic_cast<const RZPlayer*>(&item);
    if (!player)
        return SString("");
    SString name = player->GetFirstName();
    name += "|";
    name += player->GetLastName();
    return name;
}

std::int32_t PlayerLib::ChooseFromList(const SString& text, void* parent) {
    CritSecGuard guard(lock);
    if (Status != 0)
        return -1;
    const std::string full = text.GetStr();
    std::vector<std::int32_t> ids;
    // Shorten the text one character at a time until some players lie in its range.
    for (std::size_t cut = 0; cut < std::max<std::size_t>(full.size(), 1); ++cut) {
        // For "Kas" the rounds try "Kas", "Ka" and "K"; an empty text still gets one round, with
        // an empty prefix.
        const std::string s = full.substr(0, full.size() - cut);
        const ByteKey low = KeyOf(RZPlayer(SString(s.c_str())));
        const ByteKey high = KeyOf(RZPlayer(SString((s + "\xFF\xFF\xFF").c_str())));
        if (CountRange(low, high) != 0) {
            CollectRange(ids, low, high);
            break;
        }
    }
    if (ids.empty())
        return -1;
    if (ids.size() == 1)
        return ids.front();
    std::vector<SString> rows;
    // GetItemName takes the lock again through ReadItem, so the lock must be reentrant. The rows
    // keep the order of ids, because the chosen row number is used as an index into ids.
    for (std::int32_t id : ids)
        rows.push_back(GetItemName(id));
    const std::int32_t row = ChooseRow(kPlayerListTitle, rows, parent);
    return row < 0 ? -1 : ids[std::size_t(row)];
}
