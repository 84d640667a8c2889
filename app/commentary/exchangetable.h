#pragma once
// ExchangeTable: the static exchange values of a position that the position evaluator reads:
// of every legal move by its index in a move list, and per square the number of pieces of the
// side to move attacking it and the exchange on it: for a square of the side to move, minus
// what the opponent would win by capturing there; for an enemy piece, what the side to move
// wins by capturing it.
#include <array>
#include <cstdint>

class ChessPosition;
class MoveList;

class ExchangeTable {
public:
    static constexpr int kMaxMoves = 256;

    void Clear();
    void Fill(const ChessPosition& position, const MoveList& moves);
    std::int16_t MoveValue(int index) const;
    int Attackers(int square) const { return attackers[static_cast<std::size_t>(square)]; }
    std::int16_t SquareValue(int square) const {
        return squareValues[static_cast<std::size_t>(square)];
    }

private:
    std::array<std::int16_t, kMaxMoves> moveValues{};
    std::array<std::uint8_t, 64> attackers{};
    std::array<std::int16_t, 64> squareValues{};
};
