#pragma once
// The iterative start list of a new Elo list (EloList::BuildStartList): every player of a game
// selection starts at the games' average rating, players with too few games against the
// well-connected core are dropped, the rest are split into groups joined by games, and within
// each group the ratings move towards the players' performances until they settle.
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Database;
class SortedLONGArr;
struct IterationItem;

// All games of a player against one opponent: the player's score in half points and the
// number of games.
struct OpponentItem {
    IterationItem* opponent = nullptr;
    std::int32_t score = 0;
    std::int32_t games = 0;
};

// One player during the computation.
struct IterationItem {
    std::vector<OpponentItem> opponents;
    double rating = 0;
    double newRating = 0;
    std::int32_t playerNumber = 0;
    std::int32_t group = 0; // 0: not yet grouped
    bool kept = true;
    SString lastName;
    SString firstName;

    // Adds games against the opponent with the score in half points.
    void AddResult(IterationItem& opponent, std::int32_t halfPoints, std::int32_t games);
    // The games against kept opponents.
    std::int32_t CountGames() const;
    // Kept when some kept opponent gave up at least half a point to him (the first decides).
    void UpdateKeep();
    // Drops the opponents who are not kept.
    void RemoveUnkeptOpponents();
};

using IterationList = std::vector<std::unique_ptr<IterationItem>>;

// More games against kept opponents first.
bool MoreGamesIteration(const IterationItem& a, const IterationItem& b);

// The polls of a long computation: progress with a cancel answer, and the main window's title.
struct StartListFeedback {
    // Answers true when the user cancels.
    std::function<bool(std::int32_t value, std::int32_t total)> progress;
    std::function<void(const SString&)> title;
    bool Cancelled(std::int32_t value, std::int32_t total) const {
        return progress && progress(value, total);
    }
    void Title(const SString& text) const {
        if (title)
            title(text);
    }
};

// The mean of the stored ratings of the decided games, when more than a quarter of the games
// carry one; 2350 otherwise.
double AverageGameRating(Database& database, const SortedLONGArr& games,
                         const StartListFeedback& feedback);
// The players of the decided games with their opponents, all at the start rating; false when
// cancelled.
bool CollectPairings(Database& database, const SortedLONGArr& games, IterationList& players,
                     double startRating, const StartListFeedback& feedback);
// The bound on the games a player needs: half the root of 2n + 0.25, at most 30 from 2000
// players up and 15 below, at most the games per player, at least 1.
std::int32_t PruneGameBound(std::int32_t players, std::int32_t gamesPerPlayer);
// Drops the players with too few games against the kept core; true when cancelled.
bool PruneIterationPlayers(IterationList& players, std::int32_t gameCount,
                           const StartListFeedback& feedback);
// Numbers the groups of players joined by games.
void AssignGroups(IterationList& players, std::int32_t& groupCount);
// The mean rating of the group's players; 0 for an empty group.
double GroupMeanRating(const IterationList& players, std::int32_t group);
// Moves the group's ratings towards the performances, the group mean held at the target, for
// at most 50 rounds; false when cancelled. The rounds run come out.
bool IterateGroup(IterationList& players, std::int32_t group, double target,
                  const StartListFeedback& feedback, std::int32_t* roundsRun = nullptr);
