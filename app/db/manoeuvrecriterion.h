#pragma once
#include <array>
#include <cstdint>

class GameReplayBuffer;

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
    // Plies a game must be decoded to for this criterion.
    std::int32_t GetPliesNeeded() const;
    // True when a sequence that satisfies the steps starts at this ply.
    bool MatchAt(const GameReplayBuffer& buffer, std::int32_t ply);
    // The ply at which the manoeuvre is found, or 0x1FFFFFFF.
    std::int32_t MatchGame(const GameReplayBuffer& buffer);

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
