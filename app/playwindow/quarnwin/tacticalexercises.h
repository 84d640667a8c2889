#pragma once
// TacticalExercises: the exercises of the tactical training, taken in turn from a fixed set of
// positions, each with the squares the user has to mark for the kind of training: the squares
// of the pieces the side to move can capture (captures), the squares from which a piece gives
// check (checks), or the squares of the mover's pieces the opponent attacks (defence). A
// position with no such square for the kind is passed over.
#include <cstdint>
#include <memory>

class Position;

// The bit of a square in a set of squares (bit i square i).
inline std::uint64_t SquareBit(int square) {
    return std::uint64_t{1} << (square & 63);
}

class TacticalExercises {
public:
    // The kinds of training (as TacticalTraining numbers them).
    static constexpr int kCaptures = 1;
    static constexpr int kChecks = 2;
    static constexpr int kDefence = 3;

    // The next exercise of the kind: its position and targets (bit i square i); false once the
    // set is used up (Restart begins it again).
    bool Next(int kind, std::unique_ptr<Position>& position, std::uint64_t& targets);
    void Restart() { next = 0; }

    // The targets of the kind in the position (see the header).
    static std::uint64_t Targets(const Position& position, int kind);
    // The number of positions of the set.
    static int Count();

private:
    int next = 0;
};
