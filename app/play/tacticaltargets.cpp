#include "app/play/tacticaltargets.h"

#include "app/chess/attacktests.h"
#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <initializer_list>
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

// For each square, the squares a piece of the kind (knight, bishop, rook, queen or king) attacks
// from it on an empty board; by symmetry also the squares from which it attacks the square.
constexpr Bitboard ReachOf(int kind, int square) {
    Bitboard reach = 0;
    for (int other = 0; other < 64; ++other) {
        const int files = square / 8 > other / 8 ? square / 8 - other / 8 : other / 8 - square / 8;
        const int ranks = square % 8 > other % 8 ? square % 8 - other % 8 : other % 8 - square % 8;
        if (other == square)
            continue;
        const bool straight = files == 0 || ranks == 0;
        const bool diagonal = files == ranks;
        const bool reached = kind == Piece::kKnight   ? files * ranks == 2
                             : kind == Piece::kBishop ? diagonal
                             : kind == Piece::kRook   ? straight
                             : kind == Piece::kQueen  ? straight || diagonal
                                                      : files <= 1 && ranks <= 1;
        if (reached)
            reach |= Bitboard{1} << other;
    }
    return reach;
}
constexpr std::array<std::array<Bitboard, 64>, 7> MakeReach() {
    std::array<std::array<Bitboard, 64>, 7> reach{};
    for (int kind : {Piece::kKing, Piece::kQueen, Piece::kKnight, Piece::kBishop, Piece::kRook})
        for (int square = 0; square < 64; ++square)
            reach[static_cast<std::size_t>(kind)][static_cast<std::size_t>(square)] =
                ReachOf(kind, square);
    return reach;
}
constexpr std::array<std::array<Bitboard, 64>, 7> kReach = MakeReach();

// The squares of each colour's pieces (0 white, 1 black), of its king and of its bishops,
// rooks and queens.
struct ColourSquares {
    Bitboard pieces[2] = {};
    Bitboard kings[2] = {};
    Bitboard sliders[2] = {};

    explicit ColourSquares(const Board& board) {
        const BoardSquareSets sets = SquareSetsOf(board.squares);
        // The kind's bits: king 001, queen 010, bishop 100, rook 101.
        const Bitboard kingCodes = sets.bits[0] & ~sets.bits[1] & ~sets.bits[2];
        const Bitboard sliderCodes =
            (sets.bits[1] & ~sets.bits[0] & ~sets.bits[2]) | (sets.bits[2] & ~sets.bits[1]);
        for (int colour = 0; colour < 2; ++colour) {
            pieces[colour] = sets.OfColour(colour);
            kings[colour] = pieces[colour] & kingCodes;
            sliders[colour] = pieces[colour] & sliderCodes;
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

// The pieces of the blockers' colour that each stand alone on a line from the king square to a
// bishop, rook or queen of the sliders' colour that moves along that line.
Bitboard LoneBlockers(const Board& board, int king, int blockers, int sliders) {
    static constexpr int kSteps[8][2] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                                         {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    Bitboard found = 0;
    for (int d = 0; d < 8; ++d) {
        const int slider = d < 4 ? Piece::kRook : Piece::kBishop;
        int file = king / 8 + kSteps[d][0];
        int rank = king % 8 + kSteps[d][1];
        int first = -1;
        for (; file >= 0 && file < 8 && rank >= 0 && rank < 8;
             file += kSteps[d][0], rank += kSteps[d][1]) {
            const int code = board[file * 8 + rank];
            if (code == 0)
                continue;
            if (first < 0) {
                if (Piece::ColourOf(code) != blockers)
                    break;
                first = file * 8 + rank;
                continue;
            }
            const int kind = Piece::KindOf(code);
            if (Piece::ColourOf(code) == sliders && (kind == slider || kind == Piece::kQueen))
                found |= Bitboard{1} << first;
            break;
        }
    }
    return found;
}

// The pieces of the colour pinned to its king on `king`.
Bitboard PinnedPieces(const Board& board, int colour, int king) {
    return LoneBlockers(board, king, colour, 1 - colour);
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

// The castlings of standard chess: the right, the king's and the rook's squares, the squares
// between them, which must be free, and the squares the king passes, which must not be attacked.
struct CastlingPath {
    std::uint8_t right;
    int king;
    int rook;
    Bitboard between;
    Bitboard passage;
};
constexpr Bitboard Squares(std::initializer_list<int> squares) {
    Bitboard set = 0;
    for (int square : squares)
        set |= Bitboard{1} << square;
    return set;
}
constexpr CastlingPath kCastlingPaths[] = {
    {Castling::kWhiteShort, 32, 56, Squares({40, 48}), Squares({40, 48})},
    {Castling::kWhiteLong, 32, 0, Squares({8, 16, 24}), Squares({16, 24})},
    {Castling::kBlackShort, 39, 63, Squares({47, 55}), Squares({47, 55})},
    {Castling::kBlackLong, 39, 7, Squares({15, 23, 31}), Squares({23, 31})},
};

// What the move lists of both colours would say about castling, en passant and promotion.
enum class SpecialMoves { None, Some, Undecided };

// Without making the lists: a castling is there when its right, its king and rook in place, the
// squares between them free and the king's passage not attacked (neither king being attacked,
// which the caller has made sure of) allow it. An en-passant file with a pawn beside it that
// might take, or a pawn one step from its last rank, leaves it to the lists.
SpecialMoves FindSpecialMoves(const ChessPosition& chess, Bitboard occupied) {
    const Board& board = chess.GetBoard();
    for (int file = 0; file < 8; ++file)
        if (board[MakeSquare(file, 6)] == Piece::kPawn ||
            board[MakeSquare(file, 1)] == Piece::kPawn + Piece::kBlack)
            return SpecialMoves::Undecided;
    if (chess.enPassantFile != 0) {
        const int file = chess.enPassantFile - 1;
        for (int side : {file - 1, file + 1})
            if (side >= 0 && side < 8 &&
                (board[MakeSquare(side, 4)] == Piece::kPawn ||
                 board[MakeSquare(side, 3)] == Piece::kPawn + Piece::kBlack))
                return SpecialMoves::Undecided;
    }
    for (const CastlingPath& path : kCastlingPaths) {
        const int colour = path.king == 32 ? 0 : 1;
        const auto king = static_cast<std::uint8_t>(Piece::kKing + colour * Piece::kBlack);
        const auto rook = static_cast<std::uint8_t>(Piece::kRook + colour * Piece::kBlack);
        if ((chess.castlingRights & path.right) != 0 && board[path.king] == king &&
            board[path.rook] == rook && (occupied & path.between) == 0 &&
            !IsAnySquareAttacked(board, path.passage, colour == 0))
            return SpecialMoves::Some;
    }
    return SpecialMoves::None;
}

// Hands each square the piece on `from` can move to (no castling, en passant or promotion: the
// caller has ruled them out) to `take`, until it answers true; answers whether it did.
template <typename Take> bool AnyDestination(const Board& board, int from, Take take) {
    static constexpr int kKnightSteps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                               {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    static constexpr int kLineSteps[8][2] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                                             {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const int code = board[from];
    const int colour = Piece::ColourOf(code);
    const int kind = Piece::KindOf(code);
    const int file = FileOfSquare(from);
    const int rank = RankOfSquare(from);
    const auto free = [&](int to) { return board[to] == 0; };
    const auto enemy = [&](int to) {
        return board[to] != 0 && Piece::ColourOf(board[to]) != colour;
    };
    if (kind == Piece::kPawn) {
        const int forward = colour == 0 ? 1 : -1;
        const int next = rank + forward;
        if (next < 0 || next > 7)
            return false;
        for (int side : {-1, 1})
            if (file + side >= 0 && file + side < 8 && enemy(MakeSquare(file + side, next)) &&
                take(MakeSquare(file + side, next)))
                return true;
        if (!free(MakeSquare(file, next)))
            return false;
        if (take(MakeSquare(file, next)))
            return true;
        const int start = colour == 0 ? 1 : 6;
        return rank == start && free(MakeSquare(file, next + forward)) &&
               take(MakeSquare(file, next + forward));
    }
    if (kind == Piece::kKnight || kind == Piece::kKing) {
        const auto& steps = kind == Piece::kKnight ? kKnightSteps : kLineSteps;
        for (const auto& step : steps) {
            const int f = file + step[0];
            const int r = rank + step[1];
            if (f >= 0 && f < 8 && r >= 0 && r < 8 &&
                (free(MakeSquare(f, r)) || enemy(MakeSquare(f, r))) && take(MakeSquare(f, r)))
                return true;
        }
        return false;
    }
    const int first = kind == Piece::kBishop ? 4 : 0;
    const int last = kind == Piece::kRook ? 4 : 8;
    for (int d = first; d < last; ++d)
        for (int f = file + kLineSteps[d][0], r = rank + kLineSteps[d][1];
             f >= 0 && f < 8 && r >= 0 && r < 8; f += kLineSteps[d][0], r += kLineSteps[d][1]) {
            const int to = MakeSquare(f, r);
            if (!free(to) && !enemy(to))
                break;
            if (take(to))
                return true;
            if (!free(to))
                break;
        }
    return false;
}

// The squares of the colour's pieces that have a legal move checking the other king, for
// classical chess without castling, en passant and promotion and with neither king attacked. A
// piece that alone stands between the king and a slider of its own colour checks by leaving
// the line: each of its moves is tried. Any other piece checks only directly, from a square
// it reaches and from which it attacks the king (a king never does): only those are tried.
// A checking move counts when it leaves its own king safe; no move list is made.
Bitboard CheckingSquares(const Board& board, Bitboard occupied, Bitboard pieces, Bitboard sliders,
                         int ownKing, int king, int colour) {
    Board scratch(board);
    const Bitboard sight = kSight[static_cast<std::size_t>(king)];
    // Without a slider of the colour on the king's lines nothing can be uncovered.
    const Bitboard lines = kReach[Piece::kQueen][static_cast<std::size_t>(king)];
    const Bitboard discoverers =
        (sliders & lines) != 0 ? LoneBlockers(board, king, colour, colour) : 0;
    const int kingFile = FileOfSquare(king);
    const int kingRank = RankOfSquare(king);
    // A pawn checks directly from one rank before the king (White) or after it (Black), on a
    // neighbouring file: it reaches that in one or two steps forward, one file aside at most.
    const int forward = colour == 0 ? 1 : -1;
    Bitboard checking = 0;
    for (; pieces != 0; pieces &= pieces - 1) {
        const int from = std::countr_zero(pieces);
        const auto checksLegally = [&](int to) {
            if (!GivesCheck(scratch, occupied, king, from, to))
                return false;
            const int guarded = from == ownKing ? to : ownKing;
            return !IsSquareAttackedAfterOwnMove(board, occupied, guarded, colour == 0, from, to);
        };
        const int kind = Piece::KindOf(board[from]);
        bool checks = false;
        if (((discoverers >> from) & 1) != 0) {
            checks = AnyDestination(board, from, checksLegally);
        } else if (kind == Piece::kPawn) {
            const int before = (kingRank - RankOfSquare(from)) * forward;
            if (before < 2 || before > 3 || std::abs(FileOfSquare(from) - kingFile) > 2)
                continue;
            checks = AnyDestination(
                board, from, [&](int to) { return ((sight >> to) & 1) != 0 && checksLegally(to); });
        } else if (kind != Piece::kKing) {
            const auto& reach = kReach[static_cast<std::size_t>(kind)];
            Bitboard targets =
                reach[static_cast<std::size_t>(from)] & reach[static_cast<std::size_t>(king)];
            for (; targets != 0 && !checks; targets &= targets - 1) {
                const int to = std::countr_zero(targets);
                checks = (board[to] == 0 || Piece::ColourOf(board[to]) != colour) &&
                         PieceReachesSquare(board, occupied, from, to) && checksLegally(to);
            }
        }
        if (checks)
            checking |= Bitboard{1} << from;
    }
    return checking;
}

// The check mode from both colours' legal move lists: any castling, en passant or promotion
// rules the position out; otherwise each move that checks marks its square.
TacticalTargets::Found CheckFromMoveLists(const Position& position, const ChessPosition& chess) {
    TacticalTargets::Found found;
    // One copy serves both colours: the move lists keep their moves once generated. Classical
    // chess fills lists on the stack.
    const std::unique_ptr<Position> mover(position.Clone());
    const bool classical = chess.GetVariant() == Variant::kClassical;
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
    // A move checks when the opponent's king is attacked on the board as the move leaves it.
    // Unless the king is attacked already, that takes the moved piece arriving in sight of the
    // king or leaving a line to it.
    const Board& board = position.GetBoard();
    const Bitboard occupied = OccupiedSquares(board);
    Board scratch(board);
    Bitboard checking[2] = {};
    for (int colour = 0; colour < 2; ++colour) {
        const int king = colour == 0 ? chess.blackKingSquare : chess.whiteKingSquare;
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

TacticalTargets::Found DetectCheck(const Position& position) {
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr)
        return {};
    // Classical chess with one king a colour, neither attacked: a castling rules the position
    // out; without castling, en passant and promotion the checking moves are found without the
    // move lists. Anything else goes through them.
    const Board& board = position.GetBoard();
    const Bitboard occupied = OccupiedSquares(board);
    const ColourSquares squares(board);
    const int kings[2] = {chess->whiteKingSquare, chess->blackKingSquare};
    const bool plain =
        chess->GetVariant() == Variant::kClassical && squares.kings[0] == Bitboard{1} << kings[0] &&
        squares.kings[1] == Bitboard{1} << kings[1] && !IsSquareAttacked(board, kings[0], true) &&
        !IsSquareAttacked(board, kings[1], false);
    const SpecialMoves specials =
        plain ? FindSpecialMoves(*chess, occupied) : SpecialMoves::Undecided;
    if (specials == SpecialMoves::Some)
        return {};
    if (specials == SpecialMoves::Undecided)
        return CheckFromMoveLists(position, *chess);
    TacticalTargets::Found found;
    for (int colour = 0; colour < 2; ++colour)
        Add(found, colour,
            CheckingSquares(board, occupied, squares.pieces[colour], squares.sliders[colour],
                            kings[colour], kings[1 - colour], colour));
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
