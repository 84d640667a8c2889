#include "app/play/quarndialogs/ratedgames.h"

#include <utility>

std::int32_t EngineStrength::GetFullElo(bool withSpeedBonus) const {
    return withSpeedBonus ? fullElo + speedBonus : fullElo;
}

std::int32_t EngineStrength::GetMinElo() const {
    return fullElo - spread / 2;
}

std::int32_t EngineStrength::GetMaxElo() const {
    return GetFullElo(true);
}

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
    users[shortName.GetStr()] = Record{stats, std::move(results)};
}
