#pragma once
// EloList: a list of players' ratings, looked up by last and first name. Engine tournaments
// give each configured engine the rating the list holds for its name.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class EloList {
public:
    // Adds a player with the rating; a player already listed keeps the first rating.
    void Add(const SString& lastName, const SString& firstName, std::uint32_t rating);
    // The rating of the player with exactly these names, found true; 0 and found false when
    // the list has no such player.
    std::uint32_t FindRating(const SString& lastName, const SString& firstName, bool& found) const;
    int GetCount() const { return static_cast<int>(players.size()); }

private:
    struct Player {
        SString lastName;
        SString firstName;
        std::uint32_t rating = 0;
    };
    std::vector<Player> players;
};
