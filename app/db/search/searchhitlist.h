#pragma once
// The hit list of a running database search: the numbers of the games found and, when the
// caller asks for them, copies of the first hit games with their match plies.
#include "app/chess/rzgame.h"
#include "app/db/files/sortedlongarr.h"

#include <cstdint>
#include <vector>

class SearchHitList : public SortedLONGArr {
public:
    // A copy of a hit game and the ply at which it matched.
    struct KeptGame {
        RZGame game;
        std::int32_t ply = 0;
    };

    // A list without a keeper.
    SearchHitList() = default;

    // Keeps copies of at most capacity hit games from now on (0 drops the keeper).
    void SetKeeper(std::int32_t capacity);
    // True when the list keeps copies of hit games.
    bool HasKeeper() const { return keeperCapacity > 0; }
    // Appends the game number; with a keeper that has room, keeps a copy of the game with its
    // match ply and answers true. False when the keeper is full or there is none.
    bool AddHit(const RZGame& game, std::int32_t n, std::int32_t ply);
    // The kept games in hit order.
    const std::vector<KeptGame>& GetKeptGames() const { return kept; }

private:
    std::int32_t keeperCapacity = 0;
    std::vector<KeptGame> kept;
};
