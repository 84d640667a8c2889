#pragma once
// The picks among the reference games found for an analysed game: the first one that branches
// off inside the game, the best rated, the most recent, and the most recent of the same
// players. The analysis merges the picks into the game as variations.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

// What a pick knows of one reference game.
struct ReferenceGameInfo {
    std::int32_t number = 0;     // the game's number in the reference database
    std::int32_t branchPly = -1; // the ply at which it leaves the analysed game
    int whiteElo = 0;            // 0 when missing
    int blackElo = 0;
    std::int32_t date = 0; // packed: the year is date / 512; 0 when unknown
    SString white;         // the players' names
    SString black;
};

// The rules of PickReferenceGame.
enum class ReferencePick { First = 0, BestRated = 1, MostRecent = 2, SamePlayer = 3 };

// The index of the game the rule picks among the first `limit` games, or -1. Only games that
// branch off before `lineLength` count; rules other than First skip game numbers below 1, the
// most recent ones also games without a year; SamePlayer takes games with one of the analysed
// game's players (`white`, `black`). Ties go to the first.
int PickReferenceGame(ReferencePick rule, const std::vector<ReferenceGameInfo>& games, int limit,
                      int lineLength, const SString& white = SString(),
                      const SString& black = SString());
