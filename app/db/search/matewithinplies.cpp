#include "app/db/search/matewithinplies.h"

#include "app/chess/linefilters.h"
#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

namespace {

// The special bits of a move that is not a plain one of a piece from its square to another:
// castling, en passant and promotion change more squares than the two.
constexpr std::uint8_t kNotPlain =
    MoveFlag::kCastlingMask | MoveFlag::kEnPassant | MoveFlag::kPromotion;

// True when the move may check the other king of the position: always for a move that is not
// plain; a plain one only where its piece reaches the king from its target or its origin lies
// on a line to the king (a line it may open). Asked only of positions of standard chess whose
// other king stands unattacked, where a move that gives no check this way gives none at all.
bool MayCheck(const ChessPosition& position, const CompactMove& move) {
    if ((move.special & kNotPlain) != 0)
        return true;
    const int king = position.sideToMove == 0 ? position.blackKingSquare : position.whiteKingSquare;
    return MayGiveCheck(position.board[move.from], king, move.from, move.to);
}

} // namespace

MateWithinPlies::MateWithinPlies(int plies) : plies(plies) {}

MateWithinPlies::~MateWithinPlies() {
    for (MoveList* list : lists)
        delete list;
}

bool MateWithinPlies::Holds(const ChessPosition& position) {
    if (position.IsMate())
        return true;
    // Both tests walk the position's own moves: they are made once.
    const MoveList& moves = LegalMoves(position, 0);
    return MatesWith(moves, position, plies, 0) || IsMatedWith(moves, position, plies, 0);
}

// The side to move mates within the plies: one of its moves mates at once, or (with three
// plies or more left) leaves the other side mated within the rest whatever it answers.
bool MateWithinPlies::Mates(const ChessPosition& position, int left, int level) {
    return left >= 1 && MatesWith(LegalMoves(position, level), position, left, level);
}

bool MateWithinPlies::MatesWith(const MoveList& moves, const ChessPosition& position, int left,
                                int level) {
    if (left < 1)
        return false;
    // Only a move that gives check can mate at once: with no later plies to look at, the moves
    // the board shows to give none are not played (in standard chess, the other king
    // unattacked before).
    const int variant = position.GetVariant();
    const bool checksOnly = left < 3 &&
                            (variant == Variant::kClassical || variant == Variant::kChess960) &&
                            !position.IsOpponentInCheck();
    for (int i = 0; i < moves.GetCount(); ++i) {
        const CompactMove& move = moves.At(i);
        if (move.special == MoveFlag::kNullMove || (checksOnly && !MayCheck(position, move)))
            continue;
        ChessPosition& after = Slot(level, position);
        after.DoMove(move);
        if (after.IsInCheck() && !after.HasLegalMove())
            return true;
        if (left >= 3 && IsMated(after, left - 1, level + 1))
            return true;
    }
    return false;
}

// The side to move is mated within the plies: it is mate now, or it has moves and after each
// of them the other side mates within the rest.
bool MateWithinPlies::IsMated(const ChessPosition& position, int left, int level) {
    return left >= 2 && IsMatedWith(LegalMoves(position, level), position, left, level);
}

bool MateWithinPlies::IsMatedWith(const MoveList& moves, const ChessPosition& position, int left,
                                  int level) {
    if (left < 2)
        return false;
    bool any = false;
    for (int i = 0; i < moves.GetCount(); ++i) {
        const CompactMove& move = moves.At(i);
        if (move.special == MoveFlag::kNullMove)
            continue;
        ChessPosition& after = Slot(level, position);
        after.DoMove(move);
        if (!Mates(after, left - 1, level + 1))
            return false;
        any = true;
    }
    return any;
}

const MoveList& MateWithinPlies::LegalMoves(const ChessPosition& position, int level) {
    if (lists.size() <= static_cast<std::size_t>(level))
        lists.resize(static_cast<std::size_t>(level) + 1, nullptr);
    return *position.GetMoveList(lists[static_cast<std::size_t>(level)], true, true);
}

// The level's position made a copy of the source, in place when it is of the same variant.
ChessPosition& MateWithinPlies::Slot(int level, const ChessPosition& source) {
    if (slots.size() <= static_cast<std::size_t>(level))
        slots.resize(static_cast<std::size_t>(level) + 1);
    std::unique_ptr<ChessPosition>& slot = slots[static_cast<std::size_t>(level)];
    ChessPosition* held = slot.release();
    slot.reset(AssignPosition(held, source));
    return *slot;
}
