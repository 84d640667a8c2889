#pragma once
// A whole game carried inside other data (a game annotation of a move, hyperlinks, tree and
// HTML game links), with its compact binary record: players, ratings, ECO, tournament, round,
// result, an optional set-up position and the main line.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/chess/annoentry.h"
#include "framework/base/sstring.h"

class GameHeader;
class RZGame;

// The holder of an embedded game.
class EmbeddedGame : public AnnoObject {
public:
    // Longest main line a record carries.
    static constexpr int kMaxMoves = 600;
    // Longest text field of the record.
    static constexpr unsigned kMaxStringLength = 255;

    // Both values 0, no game.
    EmbeddedGame();
    // A copy of the other's game and values.
    EmbeddedGame(const EmbeddedGame& other);
    EmbeddedGame& operator=(const EmbeddedGame&) = delete;
    // Deletes the game.
    ~EmbeddedGame() override;

    // A game with the given header, no moves, the classical start; ownerFlags 1.
    void SetFromHeader(const GameHeader& header);
    // Appends the record to out; answers its length, or 4 without a game.
    int Encode(std::vector<std::uint8_t>& out) const;
    // Reads a record from the bytes (never beyond them); answers the record's length, 0 when
    // it is short, too long, inconsistent or carries an invalid position or move.
    int Decode(std::span<const std::uint8_t> bytes);
    // A one-line label: players with ratings, tournament with round, result.
    SString HeaderText() const;

    // A copy of this embedded game.
    std::unique_ptr<AnnoObject> Clone() const override;
    // The record.
    std::vector<std::uint8_t> ToPayload() const override;
    // HeaderText.
    SString ToText() const override { return HeaderText(); }

    std::uint16_t ownerValue = 0; // kept for the holder, stored in the record
    std::uint16_t ownerFlags = 0; // kept for the holder; 1 after SetFromHeader
    std::unique_ptr<RZGame> game; // the game; may be null
};
