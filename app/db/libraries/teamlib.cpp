/*
 * Answers team names by index and lets the user pick a team from those whose keys lie in the range
 * of a typed prefix.
 */
#include "app/db/libraries/teamlib.h"

#include <string>

namespace {
// Catalog text of the team list's title.
constexpr std::int32_t kTeamListTitle = 1089;
} // namespace

SString TeamLib::GetItemName(std::int32_t index) {
    RZTeam team;
    return ReadItem(team, index) == 0 ? team.GetName() : SString("?");
}

SString TeamLib::GetListName(const HeaderLibItem& item) {
    return item.GetName();
}

std::int32_t TeamLib::ChooseFromList(const SString& text, void* parent) {
    CritSecGuard guard(lock);
    if (Status != 0)
        return -1;
    const std::string full = text.GetStr();
    std::vector<std::int32_t> ids;
    for (std::size_t cut = 0; cut < std::max<std::size_t>(full.size(), 1); ++cut) {
        const std::string s = full.substr(0, full.size() - cut);
        const ByteKey low = KeyOf(RZTeam(SString(s.c_str())));
        // For "Ajax" the range runs from "Ajax" to "Ajaxzzzz"; without a hit the next round takes
        // "Aja".
        const ByteKey high = KeyOf(RZTeam(SString((s + "zzzz").c_str())));
        if (CountRange(low, high) != 0) {
            CollectRange(ids, low, high);
            break;
        }
    }
    std::vector<SString> rows;
    for (std::int32_t id : ids) {
        RZTeam team;
        ReadItem(team, id);
        rows.push_back(team.GetDisplayName());
    }
    // Row i stands for ids[i], since the loop above adds one row per id in the same order; a
    // negative row means that nothing was chosen.
    const std::int32_t row = ChooseRow(kTeamListTitle, rows, parent);
    return row < 0 ? -1 : ids[std::size_t(row)];
}
