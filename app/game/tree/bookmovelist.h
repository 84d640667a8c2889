#pragma once
// The moves a position tree keeps for one position, at most 40, each with the symbol the book
// shows and a second code the book combines with it.
#include "app/chess/movenode.h"

#include <array>
#include <cstdint>

class BookMoveList {
public:
    // Most moves of one position.
    static constexpr int kMaxMoves = 40;
    // The special byte of a move not yet completed against a position.
    static constexpr std::uint8_t kIncomplete = 63;

    // An empty list whose nodes are all incomplete empty moves.
    BookMoveList();
    // A deep copy (Assign).
    BookMoveList(const BookMoveList& other);
    BookMoveList& operator=(const BookMoveList& other);

    // Appends the move's bytes (not its annotations or variations) with its two symbols;
    // nothing when the list is full.
    void Add(const MoveNode& move, std::uint8_t moveSymbol, std::uint8_t secondSymbol);
    // Copies the count, every symbol and deep copies of all 40 nodes.
    void Assign(const BookMoveList& other);

    // Makes a node an incomplete empty move without annotations or variations.
    static void ResetNode(MoveNode& node);

    std::uint16_t count = 0;
    std::array<std::uint8_t, kMaxMoves> moveSymbols{};
    std::array<std::uint8_t, kMaxMoves> secondSymbols{};
    std::array<MoveNode, kMaxMoves> moves;
};
