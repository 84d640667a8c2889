#pragma once
// What the tactical training asks the user to mark in a position, by mode: Attack, every
// square a colour can capture on; Check, every square from which a piece of a colour can give
// check; Defence, every piece (not a king) that no piece of its own colour defends. A
// detector counts the squares per colour; a position's score favours positions with targets of
// both colours.
#include <cstdint>

class Position;

// A set of squares: square n is bit n % 8 of byte n / 8.
class SquareSet {
public:
    // The set of a 64-bit word (bit n square n), and back.
    static SquareSet FromBits(std::uint64_t bits);
    std::uint64_t Bits() const;
    bool Test(int square) const { return (bytes[(square & 63) >> 3] >> (square & 7)) & 1; }
    void Set(int square) { bytes[(square & 63) >> 3] |= Bit(square); }
    void Toggle(int square) { bytes[(square & 63) >> 3] ^= Bit(square); }
    void Clear();
    // The squares of both sets.
    SquareSet Intersect(const SquareSet& other) const;
    // The number of squares.
    int Count() const;
    bool IsEmpty() const { return Count() == 0; }
    bool operator==(const SquareSet& other) const;

private:
    static std::uint8_t Bit(int square) { return static_cast<std::uint8_t>(1u << (square & 7)); }
    std::uint8_t bytes[8] = {};
};

// The best position found in one game so far.
struct TargetCandidate {
    std::int32_t score = 0;
    std::int32_t ply = -1;
    std::int32_t white = 0;
    std::int32_t black = 0;
    SquareSet squares;
};

// The detectors of the three modes.
class TacticalTargets {
public:
    static constexpr int kAttack = 1;
    static constexpr int kCheck = 2;
    static constexpr int kDefence = 3;

    // What a detector found: the squares and how many belong to each colour.
    struct Found {
        int white = 0;
        int black = 0;
        SquareSet squares;
    };

    // The detector of the mode on the position (the side to move does not matter; both
    // colours are looked at).
    static Found Detect(int mode, const Position& position);
    // The score of a position's counts before the random part: 4 x min + 2 x max when both
    // colours have targets, else 2 x (white + black); 0 when neither has.
    static int Score(int white, int black);
};
