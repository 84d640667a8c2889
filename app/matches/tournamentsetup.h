#pragma once
// What an engine tournament tells its scheduler: the field, its ratings, the records every game
// receives and how the rounds are numbered and dated.
#include "app/chess/rzplayer.h"
#include "app/chess/rzsource.h"
#include "app/chess/rztournament.h"

#include <vector>

// The setup of one engine tournament; a participant is known by its position.
struct TournamentSetup {
    std::vector<RZPlayer> participants; // the field
    std::vector<int> ratings;           // one rating per participant, same positions
    RZTournament tournament;            // every game's tournament; its date is the games' date
    RZSource source;                    // every game's source
    int cycles = 1;                     // games per pairing (round robin, knockout); rounds (Swiss)
    bool numberByCycle = false;         // round robin: rounds numbered per cycle
    bool swapColours = false;           // round robin: which cycles exchange colours
    bool oneRoundADay = false;          // round robin: the date advances one day per round

    // The number of participants.
    int Count() const { return static_cast<int>(participants.size()); }
    // Forgets the field and its ratings.
    void DestroyParticipants() {
        participants.clear();
        ratings.clear();
    }
    // The rating of a participant, 0 when the ratings are short.
    int RatingOf(int position) const {
        return position < static_cast<int>(ratings.size()) ? ratings[position] : 0;
    }
};
