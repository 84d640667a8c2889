#include "app/chess/twoplycounter.h"

#include <algorithm>
#include <bit>

#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/sliderattacks.h"
#include "app/chess/squarerays.h"

namespace {

using SquareRays::SquareBit;
using CastlingWay = TwoPlyCounter::CastlingWay;
using Walk = TwoPlyCounter::Walk;

// The variant rules the counts follow.
enum class Rules { kStandard, kChess960, kGiveaway };

// The square sets of one position: both colours, and five kinds of both colours together (a
// queen stands in the diagonal and in the orthogonal set). No initialisers: the walk keeps a
// whole array of them on the stack for every position it counts below.
struct Sets {
    Bitboard colour[2]; // white, black
    Bitboard pawns;
    Bitboard knights;
    Bitboard diagonal;   // bishops and queens
    Bitboard orthogonal; // rooks and queens
    Bitboard kings;
    std::uint8_t enPassant; // where a pawn taking en passant goes; 64 when none may
    std::uint8_t rights;    // Castling bits
};

// Set sizes by the processor's population-count instruction (only where it has one).
struct PopcountInstruction {
    [[gnu::always_inline]] static int Count(Bitboard set) { return __builtin_popcountll(set); }
};

// Set sizes by sums of bit fields, on any processor.
struct BitFieldSums {
    [[gnu::always_inline]] static int Count(Bitboard set) { return CountBits64(set); }
};

// The most moves a position's move list holds; the counts stop there as the lists do.
constexpr int kMaxMoves = ChessMoveList::kMaxEntries;

// square = file × 8 + rank: a rank forward is one bit up for white and one down for black, a
// file to the right eight bits up.
template <bool White> constexpr Bitboard Forward(Bitboard set) {
    return White ? set << 1 : set >> 1;
}
template <bool White>
constexpr Bitboard kLastRank = White ? 0x8080808080808080ull : 0x0101010101010101ull;
template <bool White>
constexpr Bitboard kThirdRank = White ? 0x0404040404040404ull : 0x2020202020202020ull;
// The bit distance of a pawn's step forward.
template <bool White> constexpr int kStep = White ? 1 : -1;

// Whether a piece of the side not to move (black when White) attacks the square on the
// occupancy.
template <bool White>
[[gnu::always_inline]] inline bool IsAttacked(const Sets& sets, const SliderAttacks& sliders,
                                              int square, Bitboard occupancy) {
    const Bitboard theirs = sets.colour[White ? 1 : 0];
    if (((SquareRays::kKnightLeaps[square] & sets.knights) |
         (SquareRays::kPawnSources[White ? 1 : 0][square] & sets.pawns) |
         (SquareRays::kKingLeaps[square] & sets.kings)) &
        theirs)
        return true;
    // The slides are looked up only for lines that hold a slider of the other side.
    const Bitboard diagonal = SquareRays::kDiagonalLines[square] & sets.diagonal & theirs;
    if (diagonal != 0 && (sliders.Bishop(square, occupancy) & diagonal) != 0)
        return true;
    const Bitboard orthogonal = SquareRays::kOrthogonalLines[square] & sets.orthogonal & theirs;
    return orthogonal != 0 && (sliders.Rook(square, occupancy) & orthogonal) != 0;
}

// The checks and pins on the king of the side to move (white when White): the pieces that
// give check, the own pieces that shield the king from a slider with the line each may move on,
// and where the other pieces may go (not onto an own piece or a king, and in check only onto
// the checker or between it and the king).
template <bool White> struct KingScan {
    [[gnu::always_inline]] KingScan(const Sets& sets) {
        own = sets.colour[White ? 0 : 1];
        theirs = sets.colour[White ? 1 : 0];
        occupied = own | theirs;
        king = std::countr_zero(sets.kings & own);
        checkers = ((SquareRays::kKnightLeaps[king] & sets.knights) |
                    (SquareRays::kPawnSources[White ? 1 : 0][king] & sets.pawns)) &
                   theirs;
        const Bitboard snipers = ((SquareRays::kOrthogonalLines[king] & sets.orthogonal) |
                                  (SquareRays::kDiagonalLines[king] & sets.diagonal)) &
                                 theirs;
        for (Bitboard rest = snipers; rest != 0; rest &= rest - 1) {
            const int sniper = std::countr_zero(rest);
            const Bitboard between = SquareRays::kBetween[king][sniper] & occupied;
            if (between == 0) {
                checkers |= SquareBit(sniper);
            } else if ((between & (between - 1)) == 0 && (between & own) != 0) {
                pinned |= between;
                pinSquares[pins] = static_cast<std::uint8_t>(std::countr_zero(between));
                pinLines[pins] = SquareRays::kBetween[king][sniper] | SquareBit(sniper);
                ++pins;
            }
        }
        allowed = ~own & ~(sets.kings & theirs);
        if (checkers != 0)
            allowed &= SquareRays::kBetween[king][std::countr_zero(checkers)] | checkers;
    }
    bool InDoubleCheck() const { return (checkers & (checkers - 1)) != 0; }

    Bitboard own;
    Bitboard theirs;
    Bitboard occupied;
    int king;
    Bitboard checkers;
    Bitboard pinned = 0;
    Bitboard allowed;
    int pins = 0;
    std::uint8_t pinSquares[8];
    Bitboard pinLines[8];
};

// Whether the castling with the right of bit number `index` is legal for the king of the side
// to move (not in check): the right, the rook on its start, the squares between free, none the
// king passes attacked and, in Chess960, the king safe once the rook has moved (a rook may have
// shielded it along the rank).
template <bool White, Rules kRules>
[[gnu::always_inline]] inline bool IsCastlingLegal(const Sets& sets, const Walk& walk,
                                                   const SliderAttacks& sliders,
                                                   const KingScan<White>& scan, int index) {
    // A right lasts only while its king stands on its start square, for which the way is made.
    const CastlingWay& way = walk.ways[index];
    const Bitboard rook = SquareBit(way.rook);
    if (!way.onOneRank || way.king != scan.king || (scan.occupied & way.mustBeEmpty) != 0 ||
        (sets.orthogonal & ~sets.diagonal & scan.own & rook) == 0)
        return false;
    for (Bitboard rest = way.kingPasses; rest != 0; rest &= rest - 1) {
        if (IsAttacked<White>(sets, sliders, std::countr_zero(rest), scan.occupied))
            return false;
    }
    if (kRules != Rules::kChess960)
        return true;
    constexpr Bitboard kFirstRank = 0x0101010101010101ull;
    if ((sets.orthogonal & scan.theirs & (kFirstRank << (way.kingTarget & 7))) == 0)
        return true;
    const Bitboard after = (scan.occupied & ~SquareBit(scan.king) & ~rook) |
                           SquareBit(way.kingTarget) | SquareBit(way.rookTarget);
    return !IsAttacked<White>(sets, sliders, way.kingTarget, after);
}

// The rights of the side to move (white when White) whose castlings are legal, as Castling
// bits.
template <bool White, Rules kRules>
[[gnu::always_inline]] inline int LegalCastlings(const Sets& sets, const Walk& walk,
                                                 const SliderAttacks& sliders,
                                                 const KingScan<White>& scan) {
    constexpr int kFirst = White ? 0 : 2;
    int legal = 0;
    if (scan.checkers != 0 || (sets.rights & (3 << kFirst)) == 0)
        return 0;
    for (int index = kFirst; index < kFirst + 2; ++index) {
        if ((sets.rights & (1 << index)) != 0 &&
            IsCastlingLegal<White, kRules>(sets, walk, sliders, scan, index))
            legal |= 1 << index;
    }
    return legal;
}

// The squares of the pawns that may take en passant: the capture takes two pieces off the
// board at once, so the king's lines are looked at with both gone and the capturing pawn on
// its target (a check by a knight or by another pawn than the one taken stays).
template <bool White>
[[gnu::always_inline]] inline Bitboard
EnPassantTakers(const Sets& sets, const SliderAttacks& sliders, const KingScan<White>& scan) {
    if (sets.enPassant >= 64)
        return 0;
    const int to = sets.enPassant;
    const Bitboard victim = SquareBit(to - kStep<White>);
    if ((scan.checkers & (sets.knights | sets.pawns) & ~victim) != 0)
        return 0;
    const Bitboard theirDiagonal = sets.diagonal & scan.theirs;
    const Bitboard theirOrthogonal = sets.orthogonal & scan.theirs;
    Bitboard takers = 0;
    for (Bitboard rest = SquareRays::kPawnSources[White ? 0 : 1][to] & sets.pawns & scan.own;
         rest != 0; rest &= rest - 1) {
        const Bitboard from = SquareBit(std::countr_zero(rest));
        const Bitboard after = (scan.occupied ^ from ^ victim) | SquareBit(to);
        if ((sliders.Bishop(scan.king, after) & theirDiagonal) == 0 &&
            (sliders.Rook(scan.king, after) & theirOrthogonal) == 0)
            takers |= from;
    }
    return takers;
}

// The pawn moves of the side (white when White) from the pawns to targets inside `within`, en
// passant left out; a promotion counts once per kind. Pawns on the last rank do not move.
template <bool White, class Bits, int kPromotionKinds>
[[gnu::always_inline]] inline int CountPawnMoves(Bitboard pawns, Bitboard within, Bitboard empty,
                                                 Bitboard theirs) {
    const auto entries = [](Bitboard targets) {
        return Bits::Count(targets & ~kLastRank<White>) +
               kPromotionKinds * Bits::Count(targets & kLastRank<White>);
    };
    const Bitboard ahead = Forward<White>(pawns & ~kLastRank<White>);
    const Bitboard steps = ahead & empty;
    const Bitboard doubleSteps = Forward<White>(steps & kThirdRank<White>) & empty & within;
    const Bitboard captures = theirs & within;
    return entries(steps & within) + Bits::Count(doubleSteps) + entries((ahead >> 8) & captures) +
           entries((ahead << 8) & captures);
}

// The number of legal moves of the side to move (white when White) in standard chess or
// Chess960.
template <bool White, Rules kRules, class Bits>
[[gnu::always_inline]] inline int CountMoves(const Sets& sets, const Walk& walk,
                                             const SliderAttacks& sliders) {
    const KingScan<White> scan(sets);
    const Bitboard own = scan.own;
    const Bitboard occupied = scan.occupied;
    int moves = 0;
    const Bitboard withoutKing = occupied & ~SquareBit(scan.king);
    for (Bitboard rest = SquareRays::kKingLeaps[scan.king] & ~own & ~(sets.kings & scan.theirs);
         rest != 0; rest &= rest - 1)
        moves += IsAttacked<White>(sets, sliders, std::countr_zero(rest), withoutKing) ? 0 : 1;
    if (scan.InDoubleCheck())
        return moves;
    const Bitboard allowed = scan.allowed;
    const Bitboard free = ~scan.pinned;
    for (Bitboard rest = sets.knights & own & free; rest != 0; rest &= rest - 1)
        moves += Bits::Count(SquareRays::kKnightLeaps[std::countr_zero(rest)] & allowed);
    for (Bitboard rest = sets.diagonal & own & free; rest != 0; rest &= rest - 1)
        moves += Bits::Count(sliders.Bishop(std::countr_zero(rest), occupied) & allowed);
    for (Bitboard rest = sets.orthogonal & own & free; rest != 0; rest &= rest - 1)
        moves += Bits::Count(sliders.Rook(std::countr_zero(rest), occupied) & allowed);
    const Bitboard pawns = sets.pawns & own;
    moves += CountPawnMoves<White, Bits, 4>(pawns & free, allowed, ~occupied, scan.theirs);
    // A pinned piece moves along its pin's line only (a pinned knight not at all).
    for (int i = 0; i < scan.pins; ++i) {
        const int from = scan.pinSquares[i];
        const Bitboard square = SquareBit(from);
        const Bitboard line = scan.pinLines[i] & allowed;
        if ((pawns & square) != 0) {
            moves += CountPawnMoves<White, Bits, 4>(square, line, ~occupied, scan.theirs);
            continue;
        }
        const Bitboard attacks =
            ((sets.diagonal & square) != 0 ? sliders.Bishop(from, occupied) : 0) |
            ((sets.orthogonal & square) != 0 ? sliders.Rook(from, occupied) : 0);
        moves += Bits::Count(attacks & line);
    }
    moves += Bits::Count(EnPassantTakers<White>(sets, sliders, scan));
    moves += Bits::Count(
        static_cast<Bitboard>(LegalCastlings<White, kRules>(sets, walk, sliders, scan)));
    return std::min(moves, kMaxMoves);
}

// The number of legal moves of the side to move (white when White) in giveaway: the captures
// when there are any (promotions five each, to a king too), else every move and the castlings
// whose squares are free.
template <bool White, class Bits>
[[gnu::always_inline]] inline int CountGiveawayMoves(const Sets& sets,
                                                     const SliderAttacks& sliders) {
    const Bitboard own = sets.colour[White ? 0 : 1];
    const Bitboard theirs = sets.colour[White ? 1 : 0];
    const Bitboard occupied = own | theirs;
    const Bitboard empty = ~occupied;
    int captures = 0;
    int quiet = 0;
    const auto add = [&](Bitboard targets) {
        captures += Bits::Count(targets & theirs);
        quiet += Bits::Count(targets & empty);
    };
    for (Bitboard rest = sets.knights & own; rest != 0; rest &= rest - 1)
        add(SquareRays::kKnightLeaps[std::countr_zero(rest)]);
    for (Bitboard rest = sets.kings & own; rest != 0; rest &= rest - 1)
        add(SquareRays::kKingLeaps[std::countr_zero(rest)]);
    for (Bitboard rest = sets.diagonal & own; rest != 0; rest &= rest - 1)
        add(sliders.Bishop(std::countr_zero(rest), occupied));
    for (Bitboard rest = sets.orthogonal & own; rest != 0; rest &= rest - 1)
        add(sliders.Rook(std::countr_zero(rest), occupied));
    const Bitboard pawns = sets.pawns & own & ~kLastRank<White>;
    const Bitboard ahead = Forward<White>(pawns);
    const auto entries = [](Bitboard targets) {
        return Bits::Count(targets & ~kLastRank<White>) +
               5 * Bits::Count(targets & kLastRank<White>);
    };
    captures += entries((ahead >> 8) & theirs) + entries((ahead << 8) & theirs);
    if (sets.enPassant < 64)
        captures += Bits::Count(SquareRays::kPawnSources[White ? 0 : 1][sets.enPassant] & pawns);
    if (captures != 0)
        return std::min(captures, kMaxMoves);
    const Bitboard steps = ahead & empty;
    quiet += entries(steps) + Bits::Count(Forward<White>(steps & kThirdRank<White>) & empty);
    // Castling asks for the king and the rook on their squares and the squares between free.
    constexpr int kKing = White ? 32 : 39;
    if ((sets.rights & (White ? 3 : 12)) != 0 && (sets.kings & own & SquareBit(kKing)) != 0) {
        const Bitboard rooks = sets.orthogonal & ~sets.diagonal & own;
        constexpr int kLongRook = White ? 0 : 7;
        constexpr int kShortRook = White ? 56 : 63;
        if ((sets.rights & (White ? 1 : 4)) != 0 && (rooks & SquareBit(kLongRook)) != 0 &&
            (occupied & SquareRays::kBetween[kKing][kLongRook]) == 0)
            ++quiet;
        if ((sets.rights & (White ? 2 : 8)) != 0 && (rooks & SquareBit(kShortRook)) != 0 &&
            (occupied & SquareRays::kBetween[kKing][kShortRook]) == 0)
            ++quiet;
    }
    return std::min(quiet, kMaxMoves);
}

// The positions after the legal moves of one position, written into an array as they are made.
template <bool White> class Children {
public:
    Children(const Sets& parent, const Walk& walk, Sets* out)
        : parent(parent), walk(walk), out(out) {}

    int Count() const { return count; }

    // A piece's move from `from` to `to`, the piece taken there off the board; answers the new
    // position, whose set of the moved kind the caller moves too.
    [[gnu::always_inline]] Sets& Played(int from, int to) {
        Sets& child = out[count < kMaxMoves ? count++ : count];
        child = parent;
        const Bitboard target = SquareBit(to);
        child.colour[White ? 1 : 0] &= ~target;
        child.pawns &= ~target;
        child.knights &= ~target;
        child.diagonal &= ~target;
        child.orthogonal &= ~target;
        child.kings &= ~target;
        child.colour[White ? 0 : 1] ^= SquareBit(from) | target;
        child.enPassant = 64;
        child.rights &= walk.rightsKept[from] & walk.rightsKept[to];
        return child;
    }
    // A pawn's move onto the last rank with the pawn gone; the caller puts the new piece on.
    [[gnu::always_inline]] Sets& Promote(int from, int to) {
        Sets& child = Played(from, to);
        child.pawns &= ~SquareBit(from);
        return child;
    }
    // The moves of a knight, bishop, rook or queen (by its sets) to the targets.
    [[gnu::always_inline]] void AddPiece(int from, Bitboard targets) {
        const Bitboard square = SquareBit(from);
        const bool knight = (parent.knights & square) != 0;
        const bool diagonal = (parent.diagonal & square) != 0;
        const bool orthogonal = (parent.orthogonal & square) != 0;
        for (; targets != 0; targets &= targets - 1) {
            const int to = std::countr_zero(targets);
            Sets& child = Played(from, to);
            const Bitboard move = square | SquareBit(to);
            if (knight)
                child.knights ^= move;
            if (diagonal)
                child.diagonal ^= move;
            if (orthogonal)
                child.orthogonal ^= move;
        }
    }
    // The king's steps to the targets.
    [[gnu::always_inline]] void AddKing(int from, Bitboard targets) {
        for (; targets != 0; targets &= targets - 1) {
            const int to = std::countr_zero(targets);
            Played(from, to).kings ^= SquareBit(from) | SquareBit(to);
        }
    }
    // Pawn moves to the targets, each from the square `delta` bits behind it; the targets on
    // the last rank promote to each of the kinds.
    template <int kPromotionKinds>
    [[gnu::always_inline]] void AddPawns(Bitboard targets, int delta) {
        for (; targets != 0; targets &= targets - 1) {
            const int to = std::countr_zero(targets);
            const int from = to - delta;
            const Bitboard move = SquareBit(from) | SquareBit(to);
            if ((SquareBit(to) & kLastRank<White>) == 0) {
                Played(from, to).pawns ^= move;
                continue;
            }
            Promote(from, to).diagonal |= SquareBit(to);
            Promote(from, to).orthogonal |= SquareBit(to);
            Sets& queen = Promote(from, to);
            queen.diagonal |= SquareBit(to);
            queen.orthogonal |= SquareBit(to);
            Promote(from, to).knights |= SquareBit(to);
            if (kPromotionKinds == 5)
                Promote(from, to).kings |= SquareBit(to);
        }
    }
    // A double step, which lets the other side take en passant on the square passed.
    [[gnu::always_inline]] void AddDoubleSteps(Bitboard targets) {
        for (; targets != 0; targets &= targets - 1) {
            const int to = std::countr_zero(targets);
            const int from = to - 2 * kStep<White>;
            Sets& child = Played(from, to);
            child.pawns ^= SquareBit(from) | SquareBit(to);
            child.enPassant = static_cast<std::uint8_t>(from + kStep<White>);
        }
    }
    // The pawn moves of the pawns to targets inside `within` (en passant left out).
    template <int kPromotionKinds>
    [[gnu::always_inline]] void AddPawnMoves(Bitboard pawns, Bitboard within, Bitboard empty,
                                             Bitboard theirs) {
        const Bitboard ahead = Forward<White>(pawns & ~kLastRank<White>);
        const Bitboard steps = ahead & empty;
        AddPawns<kPromotionKinds>(steps & within, kStep<White>);
        AddDoubleSteps(Forward<White>(steps & kThirdRank<White>) & empty & within);
        AddPawns<kPromotionKinds>((ahead >> 8) & theirs & within, kStep<White> - 8);
        AddPawns<kPromotionKinds>((ahead << 8) & theirs & within, kStep<White> + 8);
    }
    // The en-passant capture from `from`.
    [[gnu::always_inline]] void AddEnPassant(int from) {
        const int to = parent.enPassant;
        const Bitboard victim = SquareBit(to - kStep<White>);
        Sets& child = Played(from, to);
        child.pawns ^= SquareBit(from) | SquareBit(to);
        child.pawns &= ~victim;
        child.colour[White ? 1 : 0] &= ~victim;
    }
    // The castling along the way: king and rook onto their targets, the side's rights gone.
    [[gnu::always_inline]] void AddCastling(const CastlingWay& way) {
        Sets& child = out[count < kMaxMoves ? count++ : count];
        child = parent;
        const Bitboard leaving = SquareBit(way.king) | SquareBit(way.rook);
        Bitboard& own = child.colour[White ? 0 : 1];
        own = (own & ~leaving) | SquareBit(way.kingTarget) | SquareBit(way.rookTarget);
        child.kings = (child.kings & ~SquareBit(way.king)) | SquareBit(way.kingTarget);
        child.orthogonal = (child.orthogonal & ~SquareBit(way.rook)) | SquareBit(way.rookTarget);
        child.enPassant = 64;
        child.rights &= White ? ~3 : ~12;
    }

private:
    const Sets& parent;
    const Walk& walk;
    Sets* out;
    int count = 0;
};

// Writes the positions after the legal moves of the side to move (white when White) in
// standard chess or Chess960 into `out`; answers their number.
template <bool White, Rules kRules>
[[gnu::always_inline]] inline int ListChildren(const Sets& sets, const Walk& walk,
                                               const SliderAttacks& sliders, Sets* out) {
    const KingScan<White> scan(sets);
    Children<White> children(sets, walk, out);
    const Bitboard own = scan.own;
    const Bitboard occupied = scan.occupied;
    const Bitboard withoutKing = occupied & ~SquareBit(scan.king);
    Bitboard steps = 0;
    for (Bitboard rest = SquareRays::kKingLeaps[scan.king] & ~own & ~(sets.kings & scan.theirs);
         rest != 0; rest &= rest - 1) {
        if (!IsAttacked<White>(sets, sliders, std::countr_zero(rest), withoutKing))
            steps |= SquareBit(std::countr_zero(rest));
    }
    children.AddKing(scan.king, steps);
    if (scan.InDoubleCheck())
        return children.Count();
    const Bitboard allowed = scan.allowed;
    const Bitboard free = ~scan.pinned;
    for (Bitboard rest = sets.knights & own & free; rest != 0; rest &= rest - 1) {
        const int from = std::countr_zero(rest);
        children.AddPiece(from, SquareRays::kKnightLeaps[from] & allowed);
    }
    for (Bitboard rest = (sets.diagonal | sets.orthogonal) & own; rest != 0; rest &= rest - 1) {
        const int from = std::countr_zero(rest);
        const Bitboard square = SquareBit(from);
        Bitboard within = allowed;
        if ((scan.pinned & square) != 0) {
            for (int i = 0; i < scan.pins; ++i) {
                if (scan.pinSquares[i] == from)
                    within &= scan.pinLines[i];
            }
        }
        const Bitboard attacks =
            ((sets.diagonal & square) != 0 ? sliders.Bishop(from, occupied) : 0) |
            ((sets.orthogonal & square) != 0 ? sliders.Rook(from, occupied) : 0);
        children.AddPiece(from, attacks & within);
    }
    const Bitboard pawns = sets.pawns & own;
    children.template AddPawnMoves<4>(pawns & free, allowed, ~occupied, scan.theirs);
    for (int i = 0; i < scan.pins; ++i) {
        const Bitboard square = SquareBit(scan.pinSquares[i]);
        if ((pawns & square) != 0)
            children.template AddPawnMoves<4>(square, allowed & scan.pinLines[i], ~occupied,
                                              scan.theirs);
    }
    for (Bitboard rest = EnPassantTakers<White>(sets, sliders, scan); rest != 0; rest &= rest - 1)
        children.AddEnPassant(std::countr_zero(rest));
    const int castlings = LegalCastlings<White, kRules>(sets, walk, sliders, scan);
    for (int index = 0; index < 4; ++index) {
        if ((castlings & (1 << index)) != 0)
            children.AddCastling(walk.ways[index]);
    }
    return children.Count();
}

// The same in giveaway: the captures when there are any, else every move and the castlings.
template <bool White>
[[gnu::always_inline]] inline int ListGiveawayChildren(const Sets& sets, const Walk& walk,
                                                       const SliderAttacks& sliders, Sets* out) {
    const Bitboard own = sets.colour[White ? 0 : 1];
    const Bitboard theirs = sets.colour[White ? 1 : 0];
    const Bitboard occupied = own | theirs;
    const Bitboard empty = ~occupied;
    Children<White> children(sets, walk, out);
    // The captures first: only where there are none do the other moves count.
    for (Bitboard targets : {theirs, empty}) {
        for (Bitboard rest = sets.knights & own; rest != 0; rest &= rest - 1) {
            const int from = std::countr_zero(rest);
            children.AddPiece(from, SquareRays::kKnightLeaps[from] & targets);
        }
        for (Bitboard rest = sets.kings & own; rest != 0; rest &= rest - 1) {
            const int from = std::countr_zero(rest);
            children.AddKing(from, SquareRays::kKingLeaps[from] & targets);
        }
        for (Bitboard rest = (sets.diagonal | sets.orthogonal) & own; rest != 0; rest &= rest - 1) {
            const int from = std::countr_zero(rest);
            const Bitboard square = SquareBit(from);
            const Bitboard attacks =
                ((sets.diagonal & square) != 0 ? sliders.Bishop(from, occupied) : 0) |
                ((sets.orthogonal & square) != 0 ? sliders.Rook(from, occupied) : 0);
            children.AddPiece(from, attacks & targets);
        }
        const Bitboard pawns = sets.pawns & own;
        if (targets == theirs) {
            children.template AddPawnMoves<5>(pawns, theirs, 0, theirs);
            if (sets.enPassant < 64) {
                for (Bitboard rest = SquareRays::kPawnSources[White ? 0 : 1][sets.enPassant] &
                                     pawns & ~kLastRank<White>;
                     rest != 0; rest &= rest - 1)
                    children.AddEnPassant(std::countr_zero(rest));
            }
            if (children.Count() != 0)
                return children.Count();
        } else {
            children.template AddPawnMoves<5>(pawns, empty, empty, 0);
        }
    }
    constexpr int kKing = White ? 32 : 39;
    if ((sets.rights & (White ? 3 : 12)) != 0 && (sets.kings & own & SquareBit(kKing)) != 0) {
        const Bitboard rooks = sets.orthogonal & ~sets.diagonal & own;
        for (int index = White ? 0 : 2; index < (White ? 2 : 4); ++index) {
            const CastlingWay& way = walk.ways[index];
            if ((sets.rights & (1 << index)) != 0 && (rooks & SquareBit(way.rook)) != 0 &&
                (occupied & SquareRays::kBetween[kKing][way.rook]) == 0)
                children.AddCastling(way);
        }
    }
    return children.Count();
}

// The two-ply count of the side to move (white when White) under the rules.
template <bool White, Rules kRules, class Bits>
[[gnu::always_inline]] inline std::uint64_t CountLinesFor(const Sets& sets, const Walk& walk) {
    const SliderAttacks& sliders = SliderAttacks::Tables();
    Sets children[kMaxMoves + 1];
    const int count = kRules == Rules::kGiveaway
                          ? ListGiveawayChildren<White>(sets, walk, sliders, children)
                          : ListChildren<White, kRules>(sets, walk, sliders, children);
    std::uint64_t lines = 0;
    for (int i = 0; i < count; ++i) {
        if constexpr (kRules == Rules::kGiveaway)
            lines +=
                static_cast<std::uint64_t>(CountGiveawayMoves<!White, Bits>(children[i], sliders));
        else
            lines += static_cast<std::uint64_t>(
                CountMoves<!White, kRules, Bits>(children[i], walk, sliders));
    }
    return lines;
}

template <class Bits>
[[gnu::always_inline]] inline std::uint64_t CountLinesBy(const Sets& sets, const Walk& walk,
                                                         Rules rules, bool white) {
    switch (rules) {
    case Rules::kChess960:
        return white ? CountLinesFor<true, Rules::kChess960, Bits>(sets, walk)
                     : CountLinesFor<false, Rules::kChess960, Bits>(sets, walk);
    case Rules::kGiveaway:
        return white ? CountLinesFor<true, Rules::kGiveaway, Bits>(sets, walk)
                     : CountLinesFor<false, Rules::kGiveaway, Bits>(sets, walk);
    default:
        return white ? CountLinesFor<true, Rules::kStandard, Bits>(sets, walk)
                     : CountLinesFor<false, Rules::kStandard, Bits>(sets, walk);
    }
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("popcnt")]]
#endif
std::uint64_t
CountLinesWithPopcount(const Sets& sets, const Walk& walk, Rules rules, bool white) {
    return CountLinesBy<PopcountInstruction>(sets, walk, rules, white);
}

std::uint64_t CountLinesByBitFields(const Sets& sets, const Walk& walk, Rules rules, bool white) {
    return CountLinesBy<BitFieldSums>(sets, walk, rules, white);
}

// The kinds' squares of the position's board, by the bits of the piece codes: king 1, queen
// 2, knight 3, bishop 4, rook 5, pawn 6 (8 added for black).
Sets SetsOf(const ChessPosition& position) {
    const BoardSquareSets board = SquareSetsOf(position.board.squares);
    const Bitboard low = board.bits[0];
    const Bitboard middle = board.bits[1];
    const Bitboard high = board.bits[2];
    Sets sets;
    sets.colour[1] = board.bits[3] & board.occupied;
    sets.colour[0] = board.occupied & ~board.bits[3];
    sets.kings = low & ~middle & ~high & board.occupied;
    const Bitboard queens = ~low & middle & ~high;
    sets.knights = low & middle & ~high;
    sets.diagonal = (~low & ~middle & high) | queens;
    sets.orthogonal = (low & ~middle & high) | queens;
    sets.pawns = ~low & middle & high;
    sets.enPassant = 64;
    if (position.enPassantFile >= 1 && position.enPassantFile <= 8)
        sets.enPassant = static_cast<std::uint8_t>((position.enPassantFile - 1) * 8 +
                                                   (position.sideToMove == 0 ? 5 : 2));
    sets.rights = position.castlingRights & Castling::kAll;
    return sets;
}

Rules RulesOf(int variant) {
    switch (variant) {
    case Variant::kChess960:
        return Rules::kChess960;
    case Variant::kGiveaway:
        return Rules::kGiveaway;
    default:
        return Rules::kStandard;
    }
}

// Whether the set holds exactly one square.
bool IsOneSquare(Bitboard set) {
    return set != 0 && (set & (set - 1)) == 0;
}

} // namespace

// The rights kept by the squares and the castling ways: Chess960's from the position's start
// squares, the others' from e1, e8 and the corners.
TwoPlyCounter::TwoPlyCounter(const ChessPosition& position) {
    walk.variant = position.GetVariant();
    int kingStarts[2] = {32, 39};
    int rookStarts[4] = {0, 56, 7, 63}; // by the bit number of the right
    if (walk.variant == Variant::kChess960) {
        std::uint8_t square = 0;
        rookStarts[0] = position.GetWhiteLongRookStart(square);
        rookStarts[1] = position.GetWhiteShortRookStart(square);
        rookStarts[2] = position.GetBlackLongRookStart(square);
        rookStarts[3] = position.GetBlackShortRookStart(square);
        kingStarts[0] = position.GetWhiteKingStart(square);
        kingStarts[1] = position.GetBlackKingStart(square);
    }
    for (int s = 0; s < 64; ++s) {
        std::uint8_t kept = Castling::kAll;
        if (s == kingStarts[0])
            kept &= ~3;
        if (s == kingStarts[1])
            kept &= ~12;
        for (int index = 0; index < 4; ++index) {
            if (s == rookStarts[index])
                kept &= static_cast<std::uint8_t>(~(1 << index));
        }
        walk.rightsKept[s] = kept;
    }
    for (int index = 0; index < 4; ++index)
        walk.ways[index] =
            Chess960MoveList::MakePlan(index, kingStarts[index / 2], rookStarts[index]);
}

bool TwoPlyCounter::CountLines(const ChessPosition& position, std::uint64_t& lines) const {
    if ((walk.variant != Variant::kClassical && walk.variant != Variant::kChess960 &&
         walk.variant != Variant::kGiveaway) ||
        position.GetVariant() != walk.variant || !position.HasMoveRules() ||
        (position.sideToMove != 0 && position.sideToMove != 1))
        return false;
    const Sets sets = SetsOf(position);
    const Bitboard occupied = sets.colour[0] | sets.colour[1];
    if ((sets.pawns | sets.knights | sets.diagonal | sets.orthogonal | sets.kings) != occupied)
        return false;
    const Rules rules = RulesOf(walk.variant);
    if (rules != Rules::kGiveaway &&
        (!IsOneSquare(sets.kings & sets.colour[0]) || !IsOneSquare(sets.kings & sets.colour[1])))
        return false;
    const bool white = position.sideToMove == 0;
    lines = ChessMoveList::UsesPopcountInstruction()
                ? CountLinesWithPopcount(sets, walk, rules, white)
                : CountLinesByBitFields(sets, walk, rules, white);
    return true;
}
