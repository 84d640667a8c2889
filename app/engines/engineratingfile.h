#pragma once
// EngineRatingFile: a list of players' ratings, looked up by last and first name. Engine
// tournaments give each configured engine the rating the list holds for its name. A list file is
// text, one player a line: the name ("Last, First" or only the last name) and then the rating as
// the line's last word.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class EngineRatingFile {
public:
    // Adds a player with the rating; a player already listed keeps the first rating.
    void Add(const SString& lastName, const SString& firstName, std::uint32_t rating);
    // The rating of the player with exactly these names, found true; 0 and found false when
    // the list has no such player.
    std::uint32_t FindRating(const SString& lastName, const SString& firstName, bool& found) const;
    int GetCount() const { return static_cast<int>(players.size()); }
    // The user chooses a list file, the chooser starting in the folder; the file's players
    // replace the list's. False when the user cancelled or the file held no player (the list
    // is then unchanged).
    bool LoadFromFile(const SString& startFolder);
    // Reads the players of the list file (see above) into a new list; lines without a name or
    // a rating from 1 to kHighestRating are skipped. False when it cannot be read or holds no
    // player (the list is then unchanged).
    bool ReadFile(const SString& path);
    // The highest rating a list file may give.
    static constexpr std::uint32_t kHighestRating = 4000;

private:
    struct Player {
        SString lastName;
        SString firstName;
        std::uint32_t rating = 0;
    };
    std::vector<Player> players;
};
