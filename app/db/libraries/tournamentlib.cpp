/*
 * Answers tournament titles by index and finds tournaments by a typed title prefix, which is
 * matched against the records by a compare function of its own instead of a key range.
 */
#include "app/db/libraries/tournamentlib.h"

#include <string>

namespace {
// Catalog text of the tournament list's title.
constexpr std::int32_t kTournamentListTitle = 558;

// 0 when the zero-terminated probe text is a prefix of the record's title.
int MatchTitlePrefix(const std::uint8_t* probe, const std::uint8_t* key, std::uint16_t length) {
    // Reading the probe as text relies on its terminating zero, which ChooseFromList guarantees.
    const SString text(reinterpret_cast<const char*>(probe));
    return RZTournament::IsTitlePrefix(text, std::span<const std::uint8_t>(key, length)) ? 0 : 1;
}
} // namespace

SString TournamentLib::GetItemName(std::int32_t index) {
    RZTournament tournament;
    return ReadItem(tournament, index) == 0 ? tournament.GetDisplayNameWithYear() : SString("?");
}

SString TournamentLib::GetListName(const HeaderLibItem& item) {
    const auto* tournament = dynamic_cast<const RZTournament*>(&item);
    return tournament ? tournament->GetTitle() : SString("");
}

std::int32_t TournamentLib::ChooseFromList(const SString& text, void* parent) {
    CritSecGuard guard(lock);
    if (Status != 0)
        return -1;
    const std::string full = text.GetStr();
    std::vector<std::int32_t> ids;
    // The last round uses an empty probe, so a text of 7 characters gets at most 8 rounds; the
    // loop ends as soon as a round has filled ids.
    for (std::size_t cut = 0; cut <= full.size() && ids.empty(); ++cut) {
        // The probe is a zero-terminated text within one record length.
        std::vector<std::uint8_t> probe(kLength, 0);
        // The cap of one byte less than the record length keeps a zero behind the longest text.
        const std::string s = full.substr(0, std::min(full.size() - cut, probe.size() - 1));
        std::copy(s.begin(), s.end(), probe.begin());
        CollectTitlePrefix(ByteKey(probe.data(), kLength, &CompareKeys), &MatchTitlePrefix, ids);
    }
    std::vector<SString> rows;
    for (std::int32_t id : ids)
        rows.push_back(GetItemName(id));
    const std::int32_t row = ChooseRow(kTournamentListTitle, rows, parent);
    return row < 0 ? -1 : ids[std::size_t(row)];
}
