#pragma once
// The material criterion of a game search: ranges for the numbers of queens, rooks, bishops,
// knights, pawns, minor pieces and pieces of each side, optionally as differences between the
// sides or as totals of both, with conditions on the pawn structure and on the bishops, that
// must hold for a number of plies of a replay buffer.
#include <cstdint>

class GameReplayBuffer;

// Material ranges of a search. Side A is White and side B Black; in difference mode the B
// ranges bound (B count - A count), in sum mode the A ranges bound the totals of both sides.
// The paired flags are three-state conditions: with the first set the condition must hold,
// with only the second set it must not hold, with neither it is not tested.
struct MaterialCriterion {
    // True when the material and pawn criteria hold at one ply of the buffer (sum mode unused).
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
    std::int16_t minPlies = 2;     // plies at which the material must hold
    std::uint8_t eitherColour = 1; // also test with the sides exchanged
    std::uint8_t differenceMode = 0;
    std::uint8_t sumMode = 0;
    std::uint8_t oppositeBishops = 0; // one bishop each, on squares of opposite colours
    std::uint8_t sameBishops = 0;     // one bishop each, on squares of the same colour
    std::uint8_t goodBishopA = 0; // A's single bishop is good (with badBishopA: one good, one bad)
    std::uint8_t badBishopA = 0;  // A's single bishop is bad
    std::uint8_t passedA = 0, noPassedA = 0;  // A has a passed pawn / has none
    std::uint8_t passedB = 0, noPassedB = 0;  // B has a passed pawn / has none
    std::uint8_t unitedA = 0, separatedA = 0; // A's pawns form one chain of one pawn per file / not
    std::uint8_t unitedB = 0, separatedB = 0; // the same for B
    std::uint8_t doubledA = 0, noDoubledA = 0;    // A has doubled pawns / has none
    std::uint8_t doubledB = 0, noDoubledB = 0;    // the same for B
    std::uint8_t ramsClosed = 0, ramsOpen = 0;    // blocked-pawn conditions
    std::uint8_t symmetric = 0, notSymmetric = 0; // every file holds as many A as B pawns / not
    std::uint8_t bothWings = 0, notBothWings = 0; // pawns on the queen side and the king side / not
};
