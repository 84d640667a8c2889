/*
 * Keeps players in the order added and finds them by a linear scan over both names.
 */
#include "app/engines/elolist.h"

void EloList::Add(const SString& lastName, const SString& firstName, std::uint32_t rating) {
    bool found = false;
    // Only the flag decides, since a listed player may have a rating of 0.
    FindRating(lastName, firstName, found);
    if (!found)
        players.push_back(Player{lastName, firstName, rating});
}

std::uint32_t EloList::FindRating(const SString& lastName, const SString& firstName,
                                  bool& found) const {
    for (const Player& player : players)
        if (player.lastName == lastName && player.firstName == firstName) {
            found = true;
            return player.rating;
        }
    found = false;
    return 0;
}
