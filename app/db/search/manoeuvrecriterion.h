#pragma once
// The manoeuvre criterion of a game search: a sequence of up to 16 moves, each described by
// side, piece, squares and conditions, that must be played within a window of plies.
#include <array>
#include <cstdint>
#include <memory>

class RZCombinationFinder;

class GameReplayBuffer;

// One move of a manoeuvre: side, piece and squares (255 for an open coordinate) with its
// capture, promotion, check and sacrifice conditions; a negated step must not be played.
struct ManoeuvreStep {
    std::uint8_t side = 0;  // 0 White, 1 Black, 2 either
    std::uint8_t piece = 0; // moving piece type 1 to 6, 0 any
    std::uint8_t fromFile = 255, fromRank = 255;
    std::uint8_t toFile = 255, toRank = 255;
    std::uint8_t promotionPiece = 0; // 0 none, 1 any, type + 1
    std::uint8_t captureTest = 0;
    std::uint8_t promotionTest = 0;
    std::uint8_t capturedPiece = 0; // 0 none, 1 any, type + 1
    std::uint16_t checkKind = 0;    // 0 none, 1 check, 2 mate, 3 double check, 4 stalemate
    std::uint8_t sacrifice = 0;
    std::int16_t sacrificeMin = 0; // least material given up, centipawns
    std::uint8_t negated = 0;
    std::uint8_t matched = 0; // run-time mark, not stored

    // The step with colours exchanged: sides 0 and 1 swapped, set ranks mirrored.
    ManoeuvreStep Swapped() const;
};

// A sequence of up to 16 moves that must be played within a window of plies, in order or in
// any order, inside a range of move numbers.
struct ManoeuvreCriterion {
    // Steps a manoeuvre holds at most.
    static constexpr std::int32_t kMaxSteps = 16;
    // Answer of the game match when the manoeuvre is not found.
    static constexpr std::int32_t kNoMatch = 0x1FFFFFFF;

    // The defaults (Reset), no finder.
    ManoeuvreCriterion();
    // Copies the fields as operator= does; the copy has no finder.
    ManoeuvreCriterion(const ManoeuvreCriterion& other);
    // Copies the counts, range, window, switches and the steps in use; never the finder.
    ManoeuvreCriterion& operator=(const ManoeuvreCriterion& other);
    // Frees the finder.
    ~ManoeuvreCriterion();

    // The defaults: no steps, moves 5 to 40, a window of 10 plies, in order, no colour swap.
    void Reset();
    // Clears the matched marks of all 16 steps, then Reset.
    void Clear();
    // Frees the sacrifice finder; the next sacrifice test makes a new one.
    void DeleteFinder();
    // Plies a game must be decoded to for this criterion.
    std::int32_t GetPliesNeeded() const;
    // True when the move that led to the ply satisfies the step (ply 0 holds no move).
    bool MatchStep(const GameReplayBuffer& buffer, std::int32_t ply, const ManoeuvreStep& step);
    // The ply at which the manoeuvre is found, or kNoMatch; 0 when no step is set.
    std::int32_t MatchGame(const GameReplayBuffer& buffer);
    // True when a sequence that satisfies the steps starts at this ply.
    bool MatchAt(const GameReplayBuffer& buffer, std::int32_t ply);

    std::int16_t stepCount = 0;
    std::int16_t firstMove = 5;
    std::int16_t window = 10;
    std::int16_t lastMove = 40;
    std::uint8_t colourSwap = 0; // also accept the sequence with colours exchanged
    std::uint8_t ordered = 1;    // 0: the steps may come in any order
    std::array<ManoeuvreStep, kMaxSteps> steps{};
    std::unique_ptr<RZCombinationFinder> finder; // made on the first sacrifice test

private:
    // Ply where the search begins and the ply it stops before.
    std::int32_t RangeStart() const;
    std::int32_t RangeEnd(const GameReplayBuffer& buffer) const;
    // The steps in order from ply `from`; anchored: a positive first step must match at `from`.
    // Answers the hit ply or kNoMatch; firstHit receives the ply of the first positive match.
    std::int32_t ScanOrdered(const GameReplayBuffer& buffer, std::int32_t from, bool anchored,
                             std::int32_t& firstHit);
    // The steps in any order from ply `from`; firstHit as above.
    std::int32_t ScanAnyOrder(const GameReplayBuffer& buffer, std::int32_t from,
                              std::int32_t& firstHit);
    // True when the move to the ply gives up at least the step's least material.
    bool IsSacrificeAt(const GameReplayBuffer& buffer, std::int32_t ply, const ManoeuvreStep& step);
};
