#pragma once
// Move records: `Move`, in which moves travel between positions, move lists, engines and
// dialogs, and its four-byte form `CompactMove` (the move-list entry).
#include <cstdint>

#include "framework/base/sstring.h"

class Move;
class MoveNode;

// Special-flag bits of a move (the same bits as the castling rights for the castling kinds).
namespace MoveFlag {
constexpr std::uint8_t kWhiteLong = 0x01;
constexpr std::uint8_t kWhiteShort = 0x02;
constexpr std::uint8_t kBlackLong = 0x04;
constexpr std::uint8_t kBlackShort = 0x08;
constexpr std::uint8_t kCastlingMask = 0x0F;
constexpr std::uint8_t kEnPassant = 0x10;
constexpr std::uint8_t kDoubleStep = 0x20;
constexpr std::uint8_t kPromotion = 0x40;
constexpr std::uint8_t kCapture = 0x80;
// The whole special byte of a null move (the side to move passes; from = to = 0).
constexpr std::uint8_t kNullMove = 63;
} // namespace MoveFlag

// Four-byte move: from square, to square, special flags, promotion kind.
struct CompactMove {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t special = 0;
    std::uint8_t promotion = 0;

    // The null move (all bytes 0).
    CompactMove() = default;
    // A move of the four given bytes (inline: move generation makes one per entry).
    constexpr CompactMove(int from, int to, int special, int promotion)
        : from(static_cast<std::uint8_t>(from)), to(static_cast<std::uint8_t>(to)),
          special(static_cast<std::uint8_t>(special)),
          promotion(static_cast<std::uint8_t>(promotion)) {}
    // The four bytes of a move record.
    explicit CompactMove(const Move& move);
    // The four bytes of a move-tree node.
    explicit CompactMove(const MoveNode& node);

    // "--" for a null move, else e.g. "e2-e4" or "e7-e8Q".
    SString ToText() const;
    // True when all four bytes are equal.
    bool operator==(const CompactMove& other) const = default;
    // The same move: squares and flags equal, and for a promotion the promoted piece too.
    bool Equals(const CompactMove& other) const {
        return from == other.from && to == other.to && special == other.special &&
               ((special & MoveFlag::kPromotion) == 0 || promotion == other.promotion);
    }
};

// A move with a text that travels with it and the bytes derived from a position.
class Move {
public:
    SString text;               // a text travelling with the move (may be empty)
    std::uint8_t from = 0;      // origin square
    std::uint8_t to = 0;        // target square
    std::uint8_t piece = 0;     // moved piece code, 0 until completed
    std::uint8_t promotion = 0; // promotion kind when special has 0x40
    std::uint8_t captured = 0;  // captured piece code, 0 when none
    std::uint8_t special = 0;   // special-flag bits (MoveFlag)
    std::uint8_t marker = 0;    // bit 0 marks the move in its long text
    std::uint8_t completed = 0; // non-zero once completed against a position

    // The null move.
    Move() = default;
    // Empty text, the squares and the promotion kind; special 0x40 when the kind is not 0.
    Move(int from, int to, int promotion);
    // From, to, special and promotion of a compact move; other bytes 0.
    explicit Move(const CompactMove& move);
    // From, to, piece, promotion, captured and special of a node; text empty, not completed.
    explicit Move(const MoveNode& node);

    // Same squares and, when this move promotes, the same promotion kind.
    bool operator==(const Move& other) const;
    // Negation of ==.
    bool operator!=(const Move& other) const { return !(*this == other); }
    // Orders by from * 256 + to, then by promotion kind when both promote.
    bool operator<(const Move& other) const;
    // From and to differ and both lie below 64.
    bool IsValid() const;
    // From = to = 0.
    bool IsNull() const;
    // A null move, or one without capture, promotion or en passant.
    bool IsQuiet() const;
};
