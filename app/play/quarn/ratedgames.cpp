#include "app/play/quarn/ratedgames.h"

#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <cmath>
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
// The ratings the titles begin at: the first grade, the club player and the three titles
// above it; the grades below the club player are 40 points apart.
constexpr std::int32_t kFirstGradeRating = 1000;
constexpr std::int32_t kGradeStep = 40;
constexpr std::int32_t kHighTitleRatings[] = {1600, 2000, 2200, 2400};
// The results a game counts.
constexpr int kRatedLoss = 0;
constexpr int kRatedWin = 2;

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

std::int32_t RatedTitleForRating(std::int32_t rating) {
    if (rating < kHighTitleRatings[0])
        return std::clamp((rating - kFirstGradeRating) / kGradeStep, 0, kLastGrade);
    std::int32_t title = kClubPlayerTitle;
    for (std::size_t i = 1; i < std::size(kHighTitleRatings) && rating >= kHighTitleRatings[i]; ++i)
        ++title;
    return title;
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

RatedGameStats RatedGames::AddResult(const SString& shortName, int result, bool otherColour,
                                     std::int32_t opponentRating) {
    Record& record = users[shortName.GetStr()];
    if (result < kRatedLoss || result > kRatedWin)
        return record.stats;
    RatedGameStats& stats = record.stats;
    const std::int32_t games = stats.wins + stats.draws + stats.losses;
    const std::int32_t before = games == 0 ? opponentRating : stats.rating;
    const double expected = 1.0 / (1.0 + std::pow(10.0, (opponentRating - before) / 400.0));
    const double score = result / 2.0;
    stats.rating =
        before + static_cast<std::int32_t>(std::lround(kRatingFactor * (score - expected)));
    stats.average = static_cast<std::int32_t>(
        std::lround((static_cast<double>(stats.average) * games + opponentRating) / (games + 1)));
    (result == kRatedWin ? stats.wins : result == kRatedLoss ? stats.losses : stats.draws) += 1;
    stats.title = RatedTitleForRating(stats.rating);
    record.results.push_back(RatedResult{otherColour, result, stats.rating});
    return stats;
}
