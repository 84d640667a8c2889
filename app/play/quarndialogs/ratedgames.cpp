/*
 * Finds the text of a title number, derives an engine's Elo range from its stored strength, and
 * keeps each user's statistics and results under the short name. The speed bonus raises the
 * maximum but not the minimum. Reading an unknown user gives empty values.
 */
#include "app/play/quarndialogs/ratedgames.h"

#include "app/core/texts/messagecatalog.h"

#include <utility>

namespace {

// The titles' texts: the fifteen grades from none up to the club player, the club player
// and the three titles above it, and the text of an unknown title.
constexpr std::int32_t kFirstGradeMessage = 50721;
constexpr std::int32_t kLastGrade = 14;
constexpr std::int32_t kClubPlayerTitle = 15;
constexpr std::int32_t kClubPlayerMessage = 348;
constexpr std::int32_t kFirstHighTitleMessage = 50736;
constexpr std::int32_t kLastTitle = 18;
constexpr std::int32_t kUnknownTitleMessage = 50739;

// Maps the title number to its message: 0 to 14 give 50721 to 50735, 15 gives 348, and 16 to 18
// give 50736 to 50738. Negative numbers and those above 18 give 50739.
std::int32_t RatedTitleMessage(std::int32_t index) {
    if (index >= 0 && index <= kLastGrade)
        return kFirstGradeMessage + index;
    if (index == kClubPlayerTitle)
        return kClubPlayerMessage;
    if (index > kClubPlayerTitle && index <= kLastTitle)
        return kFirstHighTitleMessage + index - kClubPlayerTitle - 1;
    return kUnknownTitleMessage;
}

} // namespace

SString GetRatedTitleText(std::int32_t index) {
    return GetUiMessageText(RatedTitleMessage(index), true);
}

std::int32_t EngineStrength::GetFullElo(bool withSpeedBonus) const {
    return withSpeedBonus ? fullElo + speedBonus : fullElo;
}

std::int32_t EngineStrength::GetMinElo() const {
    return fullElo - spread / 2;
}

std::int32_t EngineStrength::GetMaxElo() const {
    return GetFullElo(true);
}

// Caps the choice at the maximum: with fullElo 1800 and a bonus of 50, a choice of 1900 gives
// 1850. Lower choices are returned unchanged.
std::int32_t EngineStrength::GetElo() const {
    return chosenElo > GetMaxElo() ? GetFullElo(true) : chosenElo;
}

RatedGameStats RatedGames::GetStats(const SString& shortName) const {
    const auto found = users.find(shortName.GetStr());
    return found == users.end() ? RatedGameStats{} : found->second.stats;
}

std::vector<RatedResult> RatedGames::GetResultList(const SString& shortName) const {
    const auto found = users.find(shortName.GetStr());
    return found == users.end() ? std::vector<RatedResult>{} : found->second.results;
}

void RatedGames::Set(const SString& shortName, const RatedGameStats& stats,
                     std::vector<RatedResult> results) {
    // Replaces the user's whole record, or adds one for a new name.
    users[shortName.GetStr()] = Record{stats, std::move(results)};
}
