#pragma once
#include <cstdint>

class GameReplayBuffer;

// Material ranges of a search. Side A is White and side B Black; in difference mode the B
// ranges bound (B count - A count), in sum mode the A ranges bound the totals of both sides.
struct MaterialCriterion {
    // True when the material and pawn criteria hold at one ply of the buffer.
    bool MatchPly(const GameReplayBuffer& buffer, std::int32_t ply);
    // The first ply at which the criterion holds for its ply count, or 0x1FFFFFFF.
    std::int32_t MatchGame(const GameReplayBuffer& buffer);

    // The default ranges; minPlies and the flags keep their values.
    void ResetRanges();

    std::int16_t queensMinA = 0, queensMinB = 0, queensMaxA = 0, queensMaxB = 0;
    std::int16_t knightsMinA = 0, knightsMinB = 0, knightsMaxA = 0, knightsMaxB = 0;
    std::int16_t bishopsMinA = 0, bishopsMinB = 0, bishopsMaxA = 0, bishopsMaxB = 0;
    std::int16_t rooksMinA = 0, rooksMinB = 0, rooksMaxA = 0, rooksMaxB = 0;
    std::int16_t pawnsMinA = 0, pawnsMinB = 0, pawnsMaxA = 8, pawnsMaxB = 8;
    std::int16_t minorsMinA = 0, minorsMinB = 0, minorsMaxA = 4, minorsMaxB = 4;
    // Pieces count kings, queens, rooks, bishops and knights; in sum mode all men.
    std::int16_t piecesMinA = 1, piecesMinB = 1, piecesMaxA = 8, piecesMaxB = 8;
    std::int16_t minPlies = 2;      // plies at which the material must hold
    std::uint8_t eitherColour = 1;  // also test with the sides exchanged
    std::uint8_t differenceMode = 0;
    std::uint8_t sumMode = 0;
};
