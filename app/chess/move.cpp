/*
 * Converts moves between the full record, the compact form and tree nodes, and defines how moves
 * compare. The conversions copy bytes without checking them against a board; fields the source
 * lacks keep their defaults. The tests rely on the special byte and on from = to = 0 for a null
 * move.
 */
#include "app/chess/move.h"

#include "app/chess/board.h"
#include "app/chess/movenode.h"

CompactMove::CompactMove(const Move& move)
    : from(move.from), to(move.to), special(move.special), promotion(move.promotion) {}

CompactMove::CompactMove(const MoveNode& node)
    : from(node.from), to(node.to), special(node.special), promotion(node.promotion) {}

SString CompactMove::ToText() const {
    if (from == 0 && to == 0)
        return SString("--");
    SString text = SquareToText(from);
    text += '-';
    text += SquareToText(to);
    // The letter is picked by kind: 2 gives 'Q', while 0 and 7 give a blank.
    if (special & MoveFlag::kPromotion)
        text += " KQNBRP "[promotion & 7];
    return text;
}

Move::Move(int from, int to, int promotion)
    : from(static_cast<std::uint8_t>(from)), to(static_cast<std::uint8_t>(to)),
      promotion(static_cast<std::uint8_t>(promotion)),
      special(promotion != 0 ? MoveFlag::kPromotion : 0) {}

Move::Move(const CompactMove& move)
    : from(move.from), to(move.to), promotion(move.promotion), special(move.special) {}

Move::Move(const MoveNode& node)
    : from(node.from), to(node.to), piece(node.piece), promotion(node.promotion),
      captured(node.captured), special(node.special) {}

bool Move::operator==(const Move& other) const {
    if (from != other.from || to != other.to)
        return false;
    return !(special & MoveFlag::kPromotion) || promotion == other.promotion;
}

// From 12 to 28 gives the key 3100. If just one of two moves with equal squares promotes, neither
// sorts before the other.
bool Move::operator<(const Move& other) const {
    const int key = from * 256 + to;
    const int otherKey = other.from * 256 + other.to;
    if (key != otherKey)
        return key < otherKey;
    if ((special & MoveFlag::kPromotion) && (other.special & MoveFlag::kPromotion))
        return promotion < other.promotion;
    return false;
}

bool Move::IsValid() const {
    return from != to && from < 64 && to < 64;
}

bool Move::IsNull() const {
    return from == 0 && to == 0;
}

// The null test must come first: the special byte 63 of a null move contains the en passant bit
// 0x10 and would otherwise make it count as not quiet.
bool Move::IsQuiet() const {
    return IsNull() ||
           !(special & (MoveFlag::kCapture | MoveFlag::kPromotion | MoveFlag::kEnPassant));
}
