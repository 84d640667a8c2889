#pragma once
// CandidateMoveList: the tactical table of a position's legal moves that the weakened play
// levels consult. Each move carries three scores in centipawns from the mover's view:
//   first  the exchange the move starts on its target square (0 for a quiet move);
//   second the first score less what the opponent's best capture on the moved piece then wins;
//   third  the first score less what the opponent's best capture elsewhere then wins.
// A negative second or third score marks a move that leaves material to be taken.
#include "app/chess/move.h"

#include <array>
#include <cstdint>
#include <vector>

class ChessPosition;

class CandidateMoveList {
public:
    struct Entry {
        std::uint8_t from = 0;
        std::uint8_t to = 0;
        std::uint8_t promotion = 0;
        std::array<std::int32_t, 3> scores{};
    };

    // Scores every legal move of the position (the table is emptied first). The two flags ask
    // for the exchange on the target and for the captures elsewhere; without them those scores
    // stay equal to the first.
    void Analyse(const ChessPosition& position, bool onTarget, bool elsewhere);
    // The entry of the move (same squares and promotion kind); null when it is not in the table.
    const Entry* Find(const Move& move) const;
    int GetCount() const { return static_cast<int>(entries.size()); }

private:
    std::vector<Entry> entries;
};
