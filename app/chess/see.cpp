/*
 * Plays out the captures on one square on a clone of the position, so the caller's position stays
 * as it was, and notes the running material balance in a SwapList. ExchangeMinimax then folds the
 * balances from the last to the first into one value. Attackers come either from move lists with a
 * legality test (ExchangeByLists) or from board scans (ExchangeByScan). The entry points must fill
 * entry 0 and set count to 1 and sign to -1 before a loop runs, because the loops only append
 * replies.
 */
#include "app/chess/see.h"

#include <algorithm>
#include <memory>

#include "app/chess/attacktests.h"
#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"

namespace {

// One past the last square, so OnBoard rejects it and the exchange loops end on it.
constexpr int kNoSquare = 64;
// Pieces worth this much or more (kings) never take part in an exchange.
constexpr int kExchangeValueLimit = 20000;

// Holds a balance at the 16-bit limits; a plain cast could wrap a large win into a loss.
std::int16_t Clamp16(int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// Appends the gain of one more capture to the list.
void AppendGain(SwapList& list, int gain) {
    // Needs at least one entry, since it builds on the previous balance, and room for another,
    // which the loops check. With entry 0 at 300 and sign -1, a recapture worth 100 appends 200
    // and turns the sign to 1.
    list.gains[list.count] = Clamp16(list.gains[list.count - 1] + list.sign * gain);
    ++list.count;
    list.sign = -list.sign;
}

// Plays the capture from -> to on the position (promoting to the variant's default kind).
void PlayCapture(ChessPosition& position, int from, int to) {
    const int promotion = position.IsPromotion(from, to) ? position.GetDefaultPromotionKind() : 0;
    position.MakeMove(from, to, promotion);
}

// Attackers of the side not to move on the target while `emptied` is empty.
int DefendersWithout(const ChessPosition& position, int emptied, int target) {
    // Works on a copy of the board; emptying the square can open a line for a piece standing
    // behind it.
    Board board = position.board;
    board[emptied] = 0;
    return CountAttackers(board, target, position.sideToMove == 0);
}

// The cheaper rook of two for a capture on the target (by the defenders left).
int CheaperRook(const ChessPosition& position, int from, int other, int target) {
    if (other == kNoSquare || other == from)
        return from;
    // On a tie the rook already chosen stays.
    return DefendersWithout(position, other, target) < DefendersWithout(position, from, target)
               ? other
               : from;
}

// The exchange on `target` by move lists, starting from the list given.
void ExchangeByLists(ChessPosition& position, SwapList& list, int from, int target) {
    const std::unique_ptr<MoveList> moves(position.NewMoveList(false, false));
    while (from < kNoSquare && list.count < SwapList::kCapacity) {
        // The capture comes first because it passes the turn: the search below is then for the
        // other side's reply.
        PlayCapture(position, from, target);
        int attacker;
        if (moves) {
            moves->Generate(position, false);
            attacker = LeastValuableAttacker(position, *moves, target);
        } else {
            attacker = LeastValuableAttackerOf(position, target);
        }
        if (attacker == kNoSquare)
            break;
        // The gain must be read before the loop plays this capture, while the piece to be won
        // still stands on the target.
        AppendGain(list, CaptureGain(position, attacker, target));
        from = moves ? ChooseRook(position, *moves, attacker, target) : attacker;
    }
}

// The exchange on `target` by board scans.
void ExchangeByScan(ChessPosition& position, SwapList& list, int from, int target) {
    while (from < kNoSquare && list.count < SwapList::kCapacity) {
        PlayCapture(position, from, target);
        // The scan gets only the board, the target and the colour; unlike the list path, IsLegal
        // is not asked here.
        const int attacker =
            LeastValuableAttackerSquare(position.board, target, position.sideToMove == 1);
        if (attacker == kNoSquare)
            break;
        AppendGain(list, CaptureGain(position, attacker, target));
        from = ChooseRookByScan(position, attacker, target);
    }
}

bool OnBoard(int from, int to) {
    return from >= 0 && from < 64 && to >= 0 && to < 64;
}

} // namespace

std::int16_t ExchangeMinimax(SwapList& list) {
    if (list.count <= 0)
        return 0;
    // Odd entries are captures by the second side, which wants the balance low, so they are folded
    // with min, even ones with max. For 300, 200, 700 the last step gives max(200, 700) = 700,
    // then min(300, 700) = 300: the second side does better not to recapture.
    int sign = ((list.count - 1) & 1) ? -1 : 1;
    for (int k = list.count - 1; k >= 1; --k) {
        list.gains[k - 1] = sign >= 0 ? std::max(list.gains[k - 1], list.gains[k])
                                      : std::min(list.gains[k - 1], list.gains[k]);
        sign = -sign;
    }
    return list.gains[0];
}

int LeastValuableAttacker(const ChessPosition& position, const MoveList& list, int target) {
    int best = kNoSquare;
    int bestValue = kExchangeValueLimit;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CompactMove& move = list.At(i);
        if (move.to != target)
            continue;
        const int value = position.GetPieceValue(Piece::KindOf(position.board[move.from]));
        // The strict comparison keeps the first of equally cheap attackers, and legality is tested
        // only for a move that would become the new best.
        if (value < bestValue && position.IsLegal(move)) {
            best = move.from;
            bestValue = value;
        }
    }
    return best;
}

int LeastValuableAttackerOf(const ChessPosition& position, int target) {
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, false));
    return moves ? LeastValuableAttacker(position, *moves, target) : kNoSquare;
}

int CaptureGain(const ChessPosition& position, int from, int to) {
    if (!OnBoard(from, to))
        return 0;
    int gain = position.GetPieceValue(Piece::KindOf(position.board[to]));
    // The pawn is given up for the new piece. With a pawn at 100 and the default kind at 900,
    // promoting while taking a piece worth 500 gives 500 + 800 = 1300. PlayCapture promotes to the
    // same kind, so a recapture wins that piece.
    if (position.IsPromotion(from, to))
        gain += position.GetPieceValue(position.GetDefaultPromotionKind()) -
                position.GetPieceValue(Piece::kPawn);
    return gain;
}

int ChooseRook(const ChessPosition& position, const MoveList& list, int from, int target) {
    if (!OnBoard(from, target) || Piece::KindOf(position.board[from]) != Piece::kRook)
        return from;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CompactMove& move = list.At(i);
        if (move.to == target && move.from != from &&
            Piece::KindOf(position.board[move.from]) == Piece::kRook && position.IsLegal(move)) {
            // Only the first other legal rook in the list is compared; a further one is not looked
            // at.
            return CheaperRook(position, from, move.from, target);
        }
    }
    return from;
}

int ChooseRookByScan(const ChessPosition& position, int from, int target) {
    if (!OnBoard(from, target) || Piece::KindOf(position.board[from]) != Piece::kRook)
        return from;
    Board board = position.board;
    // The square stays occupied, so the rook is hidden from the scan without opening the line
    // behind it.
    board[from] = 7; // a code no attack test recognises
    const int other = LeastValuableAttackerSquare(board, target, position.sideToMove == 1);
    // The codes must be equal, so the other piece has to be a rook of the same colour.
    if (other == kNoSquare || board[other] != position.board[from])
        return from;
    return CheaperRook(position, from, other, target);
}

std::int16_t Position::StaticExchange(const ChessPosition& position, int from, int to) {
    if (!OnBoard(from, to))
        return 0;
    const std::unique_ptr<ChessPosition> clone(position.CloneChess());
    if (!clone)
        return 0;
    SwapList list;
    // The first capture is taken as played: no entry stands for declining it, so the result can be
    // negative.
    list.gains[0] = Clamp16(CaptureGain(position, from, to));
    list.count = 1;
    list.sign = -1;
    ExchangeByLists(*clone, list, from, to);
    return ExchangeMinimax(list);
}

std::int32_t GetExchangeRank(const ChessPosition& position, const Move& move, std::int32_t& value) {
    value = -Position::StaticExchange(position, move.from, move.to);
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    if (!moves || moves->GetCount() == 0)
        return 0;
    // Starting from the move's own value keeps the rank from going below 0. If the legal moves
    // have the values -300, 0 and 100, the move with 0 gets rank 300 and the one with -300 gets
    // rank 0.
    std::int32_t smallest = value;
    for (int i = 0; i < moves->GetCount(); ++i) {
        const CompactMove& legal = moves->At(i);
        smallest = std::min<std::int32_t>(
            smallest, -Position::StaticExchange(position, legal.from, legal.to));
    }
    return value - smallest;
}

std::int16_t ExchangeValueOfSquare(const ChessPosition& position, int square) {
    if (square < 0 || square > 63)
        return 0;
    const std::unique_ptr<ChessPosition> clone(position.CloneChess());
    if (!clone)
        return 0;
    SwapList list;
    // Entry 0 keeps its 0, the balance when the side to move declines to capture at all.
    list.count = 1;
    list.sign = -1;
    const int first = LeastValuableAttackerOf(*clone, square);
    if (first != kNoSquare) {
        AppendGain(list, CaptureGain(*clone, first, square));
        const std::unique_ptr<MoveList> moves(clone->NewMoveList(true, false));
        // Swapping rooks after the gain is noted does no harm, as either rook wins the same piece.
        const int from = moves ? ChooseRook(*clone, *moves, first, square) : first;
        ExchangeByLists(*clone, list, from, square);
    }
    // The side to move's gains were entered as negative, so an undefended piece worth 300 gives
    // the list 0, -300 and the result 300. The clamp is needed because negating -32768 exceeds 16
    // bits.
    return Clamp16(-ExchangeMinimax(list));
}

std::int16_t ExchangeValueOfMoveByScan(const ChessPosition& position, int from, int to) {
    if (position.GetVariant() != Variant::kClassical || !OnBoard(from, to))
        return 0;
    const std::unique_ptr<ChessPosition> clone(position.CloneChess());
    if (!clone)
        return 0;
    SwapList list;
    list.gains[0] = Clamp16(CaptureGain(position, from, to));
    list.count = 1;
    list.sign = -1;
    ExchangeByScan(*clone, list, from, to);
    return ExchangeMinimax(list);
}

std::int16_t ExchangeValueOfSquareByScan(const ChessPosition& position, int square) {
    if (position.GetVariant() != Variant::kClassical || square < 0 || square > 63)
        return 0;
    const std::unique_ptr<ChessPosition> clone(position.CloneChess());
    if (!clone)
        return 0;
    SwapList list;
    // As in ExchangeValueOfSquare, the untouched entry 0 stands for declining; with no attacker it
    // is the only entry and the result is 0.
    list.count = 1;
    list.sign = -1;
    const int first = LeastValuableAttackerSquare(clone->board, square, clone->sideToMove == 1);
    if (first != kNoSquare) {
        AppendGain(list, CaptureGain(*clone, first, square));
        ExchangeByScan(*clone, list, ChooseRookByScan(*clone, first, square), square);
    }
    return Clamp16(-ExchangeMinimax(list));
}

std::int16_t ExchangeValueOfMoveNode(const ChessPosition& position, const MoveNode& node) {
    return Position::StaticExchange(position, node.from, node.to);
}

// The pointer must give two readable bytes; a value of 64 or more in either yields 0 through
// OnBoard.
std::int16_t ExchangeValueOfMoveBytes(const ChessPosition& position, const std::uint8_t* move) {
    return Position::StaticExchange(position, move[0], move[1]);
}

// Only the squares are passed on, so a promotion counts as the default kind whatever the record
// names.
std::int16_t ExchangeValueOfMoveRecordByScan(const ChessPosition& position, const Move& move) {
    return ExchangeValueOfMoveByScan(position, move.from, move.to);
}
