#pragma once
// The game search mask: every criterion of a game search. This holds the game-body parts that
// the position search booster turns into its query: the material ranges, the position pattern
// and the manoeuvre steps, with the switches that put each part on.
#include <array>
#include <cstdint>

// Material ranges of a search. Side A is White and side B Black; in difference mode the B
// ranges bound (B count - A count), in sum mode the A ranges bound the totals of both sides.
struct MaterialCriterion {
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

// A position pattern. A bitboard holds one byte per file (byte k file a + k) with bit r for
// rank r + 1, read as a little-endian 64-bit value (bit file x 8 + rank). A set holds one
// bitboard per piece type 0 to 7 (7 any piece); a group holds six sets.
struct PositionPattern {
    // The six sets of a group, in their stored order.
    enum SetIndex : int { WhiteLookFor = 0, BlackLookFor, WhiteNot, BlackNot, WhiteOr, BlackOr };
    using PieceSet = std::array<std::uint64_t, 8>;
    using Group = std::array<PieceSet, 6>;

    // Group 0 is the pattern as entered; groups 1 to 3 are its colour-swapped, mirrored and
    // doubly transformed forms.
    std::array<Group, 4> groups{};
    std::uint8_t coloursSwapped = 0; // also test the pattern with colours exchanged
    std::uint8_t filesMirrored = 0;  // also test the pattern mirrored left to right
    std::int16_t firstMove = 1;
    std::int16_t length = 1;
    std::int16_t lastMove = 40;
    std::uint8_t sacrificeOnly = 0;
    std::uint8_t sideToMove = 2; // 0 White, 1 Black, 2 either
};

// One move of a manoeuvre: side, piece and squares (255 for an open coordinate) with its
// capture, promotion, check and sacrifice conditions; a negated step must not be played.
struct ManoeuvreStep {
    std::uint8_t side = 0;           // 0 White, 1 Black, 2 either
    std::uint8_t piece = 0;          // moving piece type 1 to 6, 0 any
    std::uint8_t fromFile = 255, fromRank = 255;
    std::uint8_t toFile = 255, toRank = 255;
    std::uint8_t promotionPiece = 0; // 0 none, 1 any, type + 1
    std::uint8_t captureTest = 0;
    std::uint8_t promotionTest = 0;
    std::uint8_t capturedPiece = 0;  // 0 none, 1 any, type + 1
    std::uint16_t checkKind = 0;
    std::uint8_t sacrifice = 0;
    std::int16_t sacrificeMin = 0;
    std::uint8_t negated = 0;
    std::uint8_t matched = 0;        // run-time mark, not stored
};

// A sequence of up to 16 moves that must be played within a window of plies.
struct ManoeuvreCriterion {
    // Steps a manoeuvre holds at most.
    static constexpr std::int32_t kMaxSteps = 16;

    // The defaults: no steps, moves 5 to 40, a window of 10 plies, in order.
    void Reset();

    std::int16_t stepCount = 0;
    std::int16_t firstMove = 5;
    std::int16_t window = 10;
    std::int16_t lastMove = 40;
    std::uint8_t colourSwap = 0; // also accept the sequence with colours exchanged
    std::uint8_t ordered = 1;
    std::array<ManoeuvreStep, kMaxSteps> steps{};
};

class GameSearchMask {
public:
    // Derives combined: at least two of the material, position and manoeuvre parts are on.
    void UpdateCombined();

    MaterialCriterion material;
    PositionPattern position;
    ManoeuvreCriterion manoeuvre;
    std::uint8_t materialOn = 0;
    std::uint8_t positionOn = 0;
    std::uint8_t manoeuvreOn = 0;
    std::uint8_t combined = 0;
};
