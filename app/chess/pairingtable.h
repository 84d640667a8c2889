#pragma once
// Who plays whom: the rounds of a round robin by the circle method (colours reversed in every
// second cycle) and the first-round bracket of a knockout in which the top seeds meet as late
// as possible. Players are numbered from 0.
#include <cstdint>

// One game of a round: in a round robin the first player has White.
struct Pairing {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
};

// The pairing tables of one field of players.
class PairingTable {
public:
    // Places for a round robin: players, plus 1 when odd (the extra place is the bye).
    void InitRoundRobin(int players);
    // Places for a knockout: players rounded up to a power of two.
    void InitKnockout(int players);
    // The opponent of player in a round-robin round (rounds count from 0).
    int Opponent(int round, int player) const;
    // Fills out[0 .. places/2 - 1] with the pairings of a round-robin round; colours are
    // exchanged in odd cycles, or in even cycles when swapColours.
    void RoundPairings(int round, Pairing* out, bool swapColours) const;
    // Fills out[0 .. places/2 - 1] with the first-round knockout bracket (places a power of two).
    void KnockoutBracket(Pairing* out) const;
    // The number of places.
    int GetPlaces() const { return places; }

private:
    std::uint16_t places = 0;
};
