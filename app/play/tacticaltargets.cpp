#include "app/play/tacticaltargets.h"

#include "app/chess/attacktests.h"
#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

#include <algorithm>
#include <array>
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

// Whether a piece on one square could reach the other by some piece's geometry: along a file,
// a rank or a diagonal, or a knight's jump away.
constexpr bool InSight(int one, int other) {
    const int files = one / 8 > other / 8 ? one / 8 - other / 8 : other / 8 - one / 8;
    const int ranks = one % 8 > other % 8 ? one % 8 - other % 8 : other % 8 - one % 8;
    return files == 0 || ranks == 0 || files == ranks || files * ranks == 2;
}

// For each square, the squares in sight of it.
constexpr std::array<Bitboard, 64> MakeSight() {
    std::array<Bitboard, 64> sight{};
    for (int square = 0; square < 64; ++square)
        for (int other = 0; other < 64; ++other)
            if (InSight(square, other))
                sight[static_cast<std::size_t>(square)] |= Bitboard{1} << other;
    return sight;
}
constexpr std::array<Bitboard, 64> kSight = MakeSight();

// The squares of each colour's pieces (0 white, 1 black), and of its king.
struct ColourSquares {
    Bitboard pieces[2] = {};
    Bitboard kings[2] = {};

    explicit ColourSquares(const Board& board) {
        const BoardSquareSets sets = SquareSetsOf(board.squares);
        const Bitboard kingCodes = sets.bits[0] & ~sets.bits[1] & ~sets.bits[2];
        for (int colour = 0; colour < 2; ++colour) {
            pieces[colour] = sets.OfColour(colour);
            kings[colour] = pieces[colour] & kingCodes;
        }
    }
};

// The found squares of one colour added to the result.
void Add(TacticalTargets::Found& found, int colour, Bitboard squares) {
    found.squares = SquareSet::FromBits(found.squares.Bits() | squares);
    (colour == 0 ? found.white : found.black) += std::popcount(squares);
}

// The squares the colour's moves capture on, read from its legal moves.
Bitboard CapturesFromMoveList(const Position& mover) {
    Bitboard captured = 0;
    const std::unique_ptr<MoveList> moves = MovesOf(mover);
    for (int i = 0; i < moves->GetCount(); ++i) {
        const CompactMove& move = moves->At(i);
        if ((move.special & MoveFlag::kCapture) != 0 && (move.special & MoveFlag::kEnPassant) == 0)
            captured |= Bitboard{1} << move.to;
    }
    return captured;
}

// The pieces of the colour pinned to its king on `king`: each stands alone between the king and
// a bishop, rook or queen of the other colour that would attack the king along that line.
Bitboard PinnedPieces(const Board& board, int colour, int king) {
    static constexpr int kSteps[8][2] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                                         {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    Bitboard pinned = 0;
    for (int d = 0; d < 8; ++d) {
        const int slider = d < 4 ? Piece::kRook : Piece::kBishop;
        int file = king / 8 + kSteps[d][0];
        int rank = king % 8 + kSteps[d][1];
        int own = -1;
        for (; file >= 0 && file < 8 && rank >= 0 && rank < 8;
             file += kSteps[d][0], rank += kSteps[d][1]) {
            const int code = board[file * 8 + rank];
            if (code == 0)
                continue;
            if (Piece::ColourOf(code) == colour) {
                if (own >= 0)
                    break;
                own = file * 8 + rank;
                continue;
            }
            const int kind = Piece::KindOf(code);
            if (own >= 0 && (kind == slider || kind == Piece::kQueen))
                pinned |= Bitboard{1} << own;
            break;
        }
    }
    return pinned;
}

// The squares of the targets on which the colour can capture, its king standing on `king`.
// With the king not attacked, a target that a piece other than the king and the pinned ones
// attacks is taken at once: those pieces are swapped for pieces of the other colour on a copy
// of the board, which keeps every line as it is. Each attacker of the other targets is tried
// until one takes without leaving its king attacked. That spares the copy of the position with
// the colour to move and its move list.
Bitboard CapturesOfAttackers(const Board& board, int colour, int king, Bitboard targets) {
    Bitboard captured = 0;
    if (!IsSquareAttacked(board, king, colour == 0)) {
        Board free(board);
        const auto stranger =
            static_cast<std::uint8_t>((1 - colour) * Piece::kBlack + Piece::kPawn);
        for (Bitboard held = PinnedPieces(board, colour, king) | Bitboard{1} << king; held != 0;
             held &= held - 1)
            free.squares[std::countr_zero(held)] = stranger;
        captured = AttackedSquaresAmong(free, targets, colour == 1);
        targets &= ~captured;
    }
    const Bitboard occupied = OccupiedSquares(board);
    for (; targets != 0; targets &= targets - 1) {
        const int target = std::countr_zero(targets);
        Bitboard attackers = 0;
        FindAttackers(attackers, board, target, colour == 1);
        for (; attackers != 0; attackers &= attackers - 1) {
            const int from = std::countr_zero(attackers);
            const int guarded = from == king ? target : king;
            if (!IsSquareAttackedAfterOwnMove(board, occupied, guarded, colour == 0, from,
                                              target)) {
                captured |= Bitboard{1} << target;
                break;
            }
        }
    }
    return captured;
}

TacticalTargets::Found DetectAttack(const Position& position) {
    TacticalTargets::Found found;
    const Board& board = position.GetBoard();
    const ColourSquares squares(board);
    const ChessPosition* chess = position.AsChessPosition();
    const bool classical = chess != nullptr && chess->GetVariant() == Variant::kClassical;
    for (int colour = 0; colour < 2; ++colour) {
        // Every capture lands on an attacked piece of the other colour.
        const Bitboard targets =
            AttackedSquaresAmong(board, squares.pieces[1 - colour], colour == 1);
        if (targets == 0)
            continue;
        // Classical chess with one king of the colour and the other king unattacked: the
        // attackers decide. Otherwise (a variant, or kings that the move list's rules may treat
        // otherwise) the moves do.
        const Bitboard king = squares.kings[colour];
        if (classical && std::popcount(king) == 1 && (targets & squares.kings[1 - colour]) == 0)
            Add(found, colour, CapturesOfAttackers(board, colour, std::countr_zero(king), targets));
        else
            Add(found, colour, CapturesFromMoveList(*WithSideToMove(position, colour)));
    }
    return found;
}

// Whether the move from -> to (no castling, en passant or promotion) of a piece attacks the
// king square, the king not being attacked before it: the scratch board (the position's board)
// takes the move for the test and gives it back.
bool GivesCheck(Board& scratch, Bitboard occupied, int king, int from, int to) {
    const std::uint8_t piece = scratch.squares[from];
    const std::uint8_t taken = scratch.squares[to];
    scratch.squares[to] = piece;
    scratch.squares[from] = 0;
    const Bitboard after = (occupied & ~(Bitboard{1} << from)) | (Bitboard{1} << to);
    const bool check = IsCheckByMove(scratch, after, king, from, to);
    scratch.squares[from] = piece;
    scratch.squares[to] = taken;
    return check;
}

TacticalTargets::Found DetectCheck(const Position& position) {
    TacticalTargets::Found found;
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr)
        return found;
    // One copy serves both colours: the move lists keep their moves once generated. Classical
    // chess fills lists on the stack.
    const std::unique_ptr<Position> mover(position.Clone());
    const bool classical = chess->GetVariant() == Variant::kClassical;
    ClassicalMoveList classicalMoves[2];
    std::unique_ptr<MoveList> variantMoves[2];
    const MoveList* moves[2] = {};
    for (int colour = 0; colour < 2; ++colour) {
        mover->SetSideToMove(colour);
        if (classical) {
            classicalMoves[colour].Generate(*mover, true);
            moves[colour] = &classicalMoves[colour];
        } else {
            variantMoves[colour] = MovesOf(*mover);
            moves[colour] = variantMoves[colour].get();
        }
    }
    // Without castling, en passant and promotions (a move of either colour with one of them
    // rules the position out), a move checks when the opponent's king is attacked on the board
    // as the move leaves it. Unless the king is attacked already, that takes the moved piece
    // arriving in sight of the king or leaving a line to it.
    const Board& board = position.GetBoard();
    const Bitboard occupied = OccupiedSquares(board);
    Board scratch(board);
    Bitboard checking[2] = {};
    for (int colour = 0; colour < 2; ++colour) {
        const int king = colour == 0 ? chess->blackKingSquare : chess->whiteKingSquare;
        const bool attacked = IsSquareAttacked(board, king, colour == 1);
        const Bitboard sight = kSight[static_cast<std::size_t>(king)];
        for (int i = 0; i < moves[colour]->GetCount(); ++i) {
            const CompactMove& move = moves[colour]->At(i);
            if ((move.special & kCheckExcluded) != 0)
                return {};
            if ((checking[colour] >> move.from) & 1)
                continue;
            if (!attacked && (((sight >> move.from) | (sight >> move.to)) & 1) == 0)
                continue;
            const bool check = attacked ? IsSquareAttackedAfterMove(board, king, colour == 1,
                                                                    move.from, move.to, -1)
                                        : GivesCheck(scratch, occupied, king, move.from, move.to);
            if (check)
                checking[colour] |= Bitboard{1} << move.from;
        }
    }
    for (int colour = 0; colour < 2; ++colour)
        Add(found, colour, checking[colour]);
    return found;
}

TacticalTargets::Found DetectDefence(const Position& position) {
    TacticalTargets::Found found;
    const Board& board = position.GetBoard();
    const ColourSquares squares(board);
    for (int colour = 0; colour < 2; ++colour) {
        const Bitboard pieces = squares.pieces[colour] & ~squares.kings[colour];
        Add(found, colour, pieces & ~AttackedSquaresAmong(board, pieces, colour == 1));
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
