#pragma once
// What a DGT board's replies mean to the program: the tracker keeps the pieces the board reports
// and turns each change into the driver's events and their texts.
//
// - Placement (every change): one character per square from a8 to h1, "KQRBNP" white and
//   "kqrbnp" black pieces, a run of empty squares as its decimal count, no separators.
// - Move of White or Black: when the pieces differ from the last settled arrangement by one
//   move (a step or capture, a promotion, en passant or castling), "Pe2Pe4": the moving piece's
//   letter, its square, the letter of the piece on the target afterwards, the target. A lifted
//   piece alone is no change worth a move. Castling is the king's step; the rook's step after
//   it is part of it; king and rook may also be lifted together and put down in either order.
// - New game: the pieces stand in the start position.
// - Start of set-up: the board was cleared.
// - Result: both kings put on the four centre squares, where they can never stand in a game:
//   on squares of one colour a draw ("1/2-1/2"); else the side whose king stands on a light
//   square wins ("1-0" or "0-1").
// - Clock times: "h:mm:ss" of the left (White's) and the right (Black's) clock, when changed.
#include "dgtdriver/protocol/dgtmessagereader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dgt {

enum class EventKind {
    Scan,
    WhiteClock,
    BlackClock,
    Result,
    NewGame,
    WhiteMoveInput,
    BlackMoveInput,
    StartSetup,
};

struct Event {
    EventKind kind = EventKind::Scan;
    std::string text;
    bool operator==(const Event&) const = default;
};

class BoardTracker {
public:
    // Squares in the board's order (a8 ... h1) with its piece codes.
    using Squares = std::uint8_t[64];

    BoardTracker();
    // Applies one reply and appends the events it causes, in the order the program wants them:
    // a move before the placement it leads to.
    void Apply(const Message& message, std::vector<Event>& out);
    // The pieces as last reported.
    const Squares& Current() const { return current; }

    // The placement text of the squares.
    static std::string PlacementText(const Squares& squares);
    // "h:mm:ss" of a time in seconds.
    static std::string ClockText(int seconds);
    // The squares of the start position.
    static void StartSquares(Squares& out);

private:
    void BoardChanged(std::vector<Event>& out);
    // The squares emptied and the squares with a new piece, from the settled arrangement to the
    // current one, in the board's order.
    void Differences(std::vector<int>& removed, std::vector<int>& placed) const;
    // Whether king and rook of one side were both lifted from their start squares and one of
    // them is down on its castling square, the other not yet.
    bool HalfCastled() const;
    // The move from the settled arrangement to the current one, or an empty text.
    std::string FindMove(bool& white) const;
    // The result text of kings on the centre squares, or an empty text.
    std::string KingsResult() const;
    // The rook's move that completes a castling king's step ("Ke1Kg1"), or an empty text.
    static std::string RookMoveOfCastling(const std::string& move);
    // The square of a pawn that a pawn's diagonal step (before the square was emptied) takes en
    // passant, or -1.
    int EnPassantVictim(const std::string& move) const;
    // Whether the current pieces differ from the settled ones on that square alone.
    bool OnlyDifferenceIs(int square) const;

    Squares current = {};
    Squares settled = {};
    std::string lastResult;
    // Castling is made king first; the rook's move that follows is no move of its own.
    std::string pendingRookMove;
    // A pawn taken en passant may be lifted after the capturing pawn's step.
    int pendingCapture = -1;
    int leftSeconds = -1;
    int rightSeconds = -1;
};

} // namespace dgt
