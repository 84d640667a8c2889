#include "app/play/tacticaltargets.h"

#include "app/chess/attacktests.h"
#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

#include <algorithm>
#include <bit>
#include <memory>

SquareSet SquareSet::FromBits(std::uint64_t bits) {
    SquareSet set;
    for (int i = 0; i < 8; ++i)
        set.bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return set;
}

std::uint64_t SquareSet::Bits() const {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t{bytes[i]} << (8 * i);
    return bits;
}

void SquareSet::Clear() {
    std::fill(std::begin(bytes), std::end(bytes), 0);
}

SquareSet SquareSet::Intersect(const SquareSet& other) const {
    SquareSet both;
    for (int i = 0; i < 8; ++i)
        both.bytes[i] = bytes[i] & other.bytes[i];
    return both;
}

int SquareSet::Count() const {
    int count = 0;
    for (std::uint8_t byte : bytes)
        count += std::popcount(byte);
    return count;
}

bool SquareSet::operator==(const SquareSet& other) const {
    return std::equal(std::begin(bytes), std::end(bytes), std::begin(other.bytes));
}

namespace {

// The marks that rule a position out of the check mode: castling, en passant, promotion.
constexpr std::uint8_t kCheckExcluded = 0x5F;

// A copy of the position with the colour (0 white, 1 black) to move.
std::unique_ptr<Position> WithSideToMove(const Position& position, int colour) {
    std::unique_ptr<Position> copy(position.Clone());
    copy->SetSideToMove(colour);
    return copy;
}

// The moves of the colour, generated with that colour to move.
std::unique_ptr<MoveList> MovesOf(const Position& position) {
    return std::unique_ptr<MoveList>(position.NewMoveList(true, true));
}

void Count(TacticalTargets::Found& found, int colour) {
    ++(colour == 0 ? found.white : found.black);
}

TacticalTargets::Found DetectAttack(const Position& position) {
    TacticalTargets::Found found;
    for (int colour = 0; colour < 2; ++colour) {
        const std::unique_ptr<Position> mover = WithSideToMove(position, colour);
        const std::unique_ptr<MoveList> moves = MovesOf(*mover);
        for (int i = 0; i < moves->GetCount(); ++i) {
            const CompactMove& move = moves->At(i);
            if ((move.special & MoveFlag::kCapture) == 0 ||
                (move.special & MoveFlag::kEnPassant) != 0 || found.squares.Test(move.to))
                continue;
            found.squares.Set(move.to);
            Count(found, colour);
        }
    }
    return found;
}

TacticalTargets::Found DetectCheck(const Position& position) {
    TacticalTargets::Found found;
    std::unique_ptr<Position> movers[2] = {WithSideToMove(position, 0),
                                           WithSideToMove(position, 1)};
    std::unique_ptr<MoveList> moves[2] = {MovesOf(*movers[0]), MovesOf(*movers[1])};
    for (const auto& list : moves)
        for (int i = 0; i < list->GetCount(); ++i)
            if ((list->At(i).special & kCheckExcluded) != 0)
                return {};
    for (int colour = 0; colour < 2; ++colour)
        for (int i = 0; i < moves[colour]->GetCount(); ++i) {
            const CompactMove& move = moves[colour]->At(i);
            if (found.squares.Test(move.from))
                continue;
            std::unique_ptr<Position> after(movers[colour]->Clone());
            after->DoMove(move);
            const ChessPosition* chess = after->AsChessPosition();
            if (chess == nullptr || !chess->IsInCheck())
                continue;
            found.squares.Set(move.from);
            Count(found, colour);
        }
    return found;
}

TacticalTargets::Found DetectDefence(const Position& position) {
    TacticalTargets::Found found;
    const Board& board = position.GetBoard();
    for (int square = 0; square < 64; ++square) {
        const int piece = board[square];
        if (piece == Piece::kNone || Piece::KindOf(piece) == Piece::kKing)
            continue;
        const int colour = Piece::ColourOf(piece);
        if (IsSquareAttacked(board, square, colour == 1))
            continue;
        found.squares.Set(square);
        Count(found, colour);
    }
    return found;
}

} // namespace

TacticalTargets::Found TacticalTargets::Detect(int mode, const Position& position) {
    switch (mode) {
    case kAttack:
        return DetectAttack(position);
    case kCheck:
        return DetectCheck(position);
    case kDefence:
        return DetectDefence(position);
    default:
        return {};
    }
}

int TacticalTargets::Score(int white, int black) {
    if (white > 0 && black > 0)
        return 4 * std::min(white, black) + 2 * std::max(white, black);
    return 2 * (white + black);
}
