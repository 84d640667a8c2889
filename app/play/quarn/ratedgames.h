#pragma once
// The records a rated game against the engine starts from: the engine's strength (EngineStrength:
// the full strength, the range the user may choose from and the chosen Elo) and the user's
// record in rated games (RatedGames: the statistics and the list of results of each user).
#include "framework/base/sstring.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The engine's playing strength: six 32-bit words.
struct EngineStrength {
    // The chosen Elo that means the engine plays at full strength.
    static constexpr std::int32_t kUnlimited = 0x7FFF;
    std::int32_t fullElo = 2400;   // the engine's strength at full speed
    std::int32_t speedBonus = 0;   // what the computer's speed adds to it
    std::int32_t spread = 1200;    // the width of the range below full strength
    std::int32_t chosenElo = 1800; // the strength to play at; kUnlimited: full strength
    std::int32_t fixedMin = 0;     // a fixed range replacing the computed one when
    std::int32_t fixedMax = 0;     // fixedMax > fixedMin

    // The full strength, with the speed bonus when asked.
    std::int32_t GetFullElo(bool withSpeedBonus) const;
    // Full strength less half the spread.
    std::int32_t GetMinElo() const;
    // The highest Elo the user may choose: the full strength with the speed bonus.
    std::int32_t GetMaxElo() const;
    // The chosen Elo; the full strength when the chosen value lies above the maximum.
    std::int32_t GetElo() const;
    void SetElo(std::int32_t elo) { chosenElo = elo; }
    bool HasFixedRange() const { return fixedMax > fixedMin; }
    bool operator==(const EngineStrength&) const = default;
};

// What the statistics of a user's rated games say.
struct RatedGameStats {
    std::int32_t rating = 0;
    std::int32_t average = 0;
    std::int32_t wins = 0;
    std::int32_t draws = 0;
    std::int32_t losses = 0;
    std::int32_t title = 0; // 0 none, then the titles in rising order (GetRatedTitleText)
    std::int32_t capital = 0;
};

// The text of a rated title: the grades below the club player for 0 to 14, the club player
// for 15, expert, master and grandmaster for 16 to 18, and an unknown title for any other.
SString GetRatedTitleText(std::int32_t index);
// The title a rating earns: a grade for every 40 points from 1000 up to the club player at
// 1600, expert from 2000, master from 2200, grandmaster from 2400.
std::int32_t RatedTitleForRating(std::int32_t rating);

// One rated game of a user: whether the user played the other colour, the result (2 win,
// 1 draw, 0 loss) and the rating after it.
struct RatedResult {
    bool otherColour = false;
    int result = 0;
    std::int32_t rating = 0;
};

// The user's records in rated games, by the user's short name.
class RatedGames {
public:
    // How far one game moves the rating.
    static constexpr std::int32_t kRatingFactor = 20;

    virtual ~RatedGames() = default;
    // The statistics of the user; all 0 for a user without games.
    virtual RatedGameStats GetStats(const SString& shortName) const;
    // The user's results, oldest first; empty for a user without games.
    virtual std::vector<RatedResult> GetResultList(const SString& shortName) const;
    // Records the statistics and results of a user.
    void Set(const SString& shortName, const RatedGameStats& stats,
             std::vector<RatedResult> results);
    // Counts one game of the user against an opponent of the rating: the result (2 win, 1 draw,
    // 0 loss; anything else counts nothing), the colour, the rating moved by the score against
    // the expected score (a first game starts from the opponent's rating), the average of the
    // opponents and the title of the new rating. Answers the new statistics.
    RatedGameStats AddResult(const SString& shortName, int result, bool otherColour,
                             std::int32_t opponentRating);

private:
    struct Record {
        RatedGameStats stats;
        std::vector<RatedResult> results;
    };
    std::map<std::string, Record> users;
};
