#include "app/chess/attacktests.h"

#include "app/chess/linefilters.h"
#include "app/chess/squarerays.h"

#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/chess/move.h"
#include "app/chess/position.h"

namespace {

// One step: the edges of the board it may not cross and the square difference it adds.
struct EdgeStep {
    std::uint8_t mask;
    int delta;
};

// Which board edges lie close to a square, one bit each: rank 8 = 0x01, rank 7 = 0x02,
// file a = 0x04, file b = 0x08, rank 1 = 0x10, rank 2 = 0x20, file h = 0x40, file g = 0x80.
constexpr std::array<std::uint8_t, 64> MakeEdgeMasks() {
    std::array<std::uint8_t, 64> masks{};
    for (int square = 0; square < 64; ++square) {
        const int file = square >> 3;
        const int rank = square & 7;
        std::uint8_t mask = 0;
        if (rank == 7)
            mask |= 0x01;
        if (rank == 6)
            mask |= 0x02;
        if (file == 0)
            mask |= 0x04;
        if (file == 1)
            mask |= 0x08;
        if (rank == 0)
            mask |= 0x10;
        if (rank == 1)
            mask |= 0x20;
        if (file == 7)
            mask |= 0x40;
        if (file == 6)
            mask |= 0x80;
        masks[square] = mask;
    }
    return masks;
}

constexpr std::array<std::uint8_t, 64> kEdge = MakeEdgeMasks();

constexpr EdgeStep kKnightEdgeSteps[8] = {{0x1C, -17}, {0x0D, -15}, {0xD0, 15}, {0xC1, 17},
                                          {0x34, -10}, {0x07, -6},  {0x70, 6},  {0x43, 10}};
constexpr EdgeStep kDiagonalSteps[4] = {{0x14, -9}, {0x50, 7}, {0x41, 9}, {0x05, -7}};
constexpr EdgeStep kLineSteps[4] = {{0x04, -8}, {0x10, -1}, {0x40, 8}, {0x01, 1}};
constexpr EdgeStep kKingEdgeSteps[8] = {{0x14, -9}, {0x50, 7},  {0x41, 9}, {0x05, -7},
                                        {0x04, -8}, {0x10, -1}, {0x40, 8}, {0x01, 1}};
// Squares from which a pawn of each colour attacks a square.
constexpr EdgeStep kWhitePawnSources[2] = {{0x14, -9}, {0x50, 7}};
constexpr EdgeStep kBlackPawnSources[2] = {{0x05, -7}, {0x41, 9}};

bool CanStep(int square, const EdgeStep& step) {
    return (kEdge[square] & step.mask) == 0;
}

// The first occupied square along a direction from the square, or -1.
int FirstPieceAlong(const Board& board, int square, const EdgeStep& step) {
    while (CanStep(square, step)) {
        square += step.delta;
        if (board[square] != 0)
            return square;
    }
    return -1;
}

// The squares each square sees, worked out once: the knight and king squares around it and,
// per direction (the four diagonals, then the four lines, in the order of kKingEdgeSteps), the
// squares along it up to the edge, nearest first.
struct SquareSight {
    std::array<std::array<std::uint8_t, 8>, 64> knight{};
    std::array<std::uint8_t, 64> knightCount{};
    std::array<std::array<std::uint8_t, 8>, 64> king{};
    std::array<std::uint8_t, 64> kingCount{};
    std::array<std::array<std::array<std::uint8_t, 7>, 8>, 64> ray{};
    std::array<std::array<std::uint8_t, 8>, 64> rayLength{};
};

constexpr SquareSight MakeSquareSight() {
    SquareSight rays{};
    for (int square = 0; square < 64; ++square) {
        const auto at = static_cast<std::size_t>(square);
        for (const EdgeStep& step : kKnightEdgeSteps)
            if ((kEdge[at] & step.mask) == 0)
                rays.knight[at][rays.knightCount[at]++] =
                    static_cast<std::uint8_t>(square + step.delta);
        for (int d = 0; d < 8; ++d) {
            const EdgeStep& step = kKingEdgeSteps[d];
            const auto direction = static_cast<std::size_t>(d);
            if ((kEdge[at] & step.mask) == 0)
                rays.king[at][rays.kingCount[at]++] =
                    static_cast<std::uint8_t>(square + step.delta);
            for (int along = square; (kEdge[static_cast<std::size_t>(along)] & step.mask) == 0;) {
                along += step.delta;
                rays.ray[at][direction][rays.rayLength[at][direction]++] =
                    static_cast<std::uint8_t>(along);
            }
        }
    }
    return rays;
}

constexpr SquareSight kSquareSight = MakeSquareSight();

// The first occupied square along direction d (0-3 diagonals, 4-7 lines) from the square, or
// -1.
int FirstPieceOnRay(const Board& board, std::size_t square, std::size_t d) {
    const auto& ray = kSquareSight.ray[square][d];
    const int length = kSquareSight.rayLength[square][d];
    for (int i = 0; i < length; ++i) {
        const int along = ray[static_cast<std::size_t>(i)];
        if (board[along] != 0)
            return along;
    }
    return -1;
}

// The direction (0-3 diagonals, 4-7 lines, as in kSquareSight) that leads from one square to
// another, 8 when they share no line.
constexpr std::array<std::array<std::uint8_t, 64>, 64> MakeDirections() {
    std::array<std::array<std::uint8_t, 64>, 64> directions{};
    for (std::size_t square = 0; square < 64; ++square) {
        directions[square].fill(8);
        for (std::size_t d = 0; d < 8; ++d)
            for (std::size_t i = 0; i < kSquareSight.rayLength[square][d]; ++i)
                directions[square][kSquareSight.ray[square][d][i]] = static_cast<std::uint8_t>(d);
    }
    return directions;
}

constexpr std::array<std::array<std::uint8_t, 64>, 64> kDirections = MakeDirections();

// The squares on the diagonals (0) and on the lines (1) through each square, the square itself
// left out.
constexpr std::array<std::array<Bitboard, 64>, 2> MakeLineMasks() {
    std::array<std::array<Bitboard, 64>, 2> masks{};
    for (std::size_t square = 0; square < 64; ++square)
        for (std::size_t d = 0; d < 8; ++d)
            for (std::size_t i = 0; i < kSquareSight.rayLength[square][d]; ++i)
                masks[d < 4 ? 0 : 1][square] |= Bitboard{1} << kSquareSight.ray[square][d][i];
    return masks;
}

constexpr std::array<std::array<Bitboard, 64>, 2> kLineMasks = MakeLineMasks();

// Each square's neighbourhoods as square sets: the knight squares and the king squares around
// it, the squares from which a white (0) or black (1) pawn attacks it, and per direction (as in
// kSquareSight) the squares along it up to the edge.
struct SquareMasks {
    std::array<Bitboard, 64> knight{};
    std::array<Bitboard, 64> king{};
    std::array<std::array<Bitboard, 64>, 2> pawnSources{};
    std::array<std::array<Bitboard, 8>, 64> ray{};
};

constexpr SquareMasks MakeSquareMasks() {
    SquareMasks masks{};
    for (std::size_t square = 0; square < 64; ++square) {
        for (std::size_t i = 0; i < kSquareSight.knightCount[square]; ++i)
            masks.knight[square] |= Bitboard{1} << kSquareSight.knight[square][i];
        for (std::size_t i = 0; i < kSquareSight.kingCount[square]; ++i)
            masks.king[square] |= Bitboard{1} << kSquareSight.king[square][i];
        for (int colour = 0; colour < 2; ++colour)
            for (const EdgeStep& step : colour != 0 ? kBlackPawnSources : kWhitePawnSources)
                if ((kEdge[square] & step.mask) == 0)
                    masks.pawnSources[static_cast<std::size_t>(colour)][square] |=
                        Bitboard{1} << (static_cast<int>(square) + step.delta);
        for (std::size_t d = 0; d < 8; ++d)
            for (std::size_t i = 0; i < kSquareSight.rayLength[square][d]; ++i)
                masks.ray[square][d] |= Bitboard{1} << kSquareSight.ray[square][d][i];
    }
    return masks;
}

constexpr SquareMasks kSquareMasks = MakeSquareMasks();

// The nearest of the squares of a set that lie along direction d from a square: the directions
// 1, 2, 6 and 7 lead to higher square numbers, the others to lower ones. The set is not empty.
// Both ends are found and one is picked by a mask, without a branch on the direction (which the
// mix of directions in real positions leaves hard to predict).
int NearestAlong(Bitboard along, std::size_t d) {
    constexpr unsigned kUpwards = 0xC6; // directions 1, 2, 6, 7
    const int lowest = std::countr_zero(along);
    const int highest = 63 - std::countl_zero(along);
    const int upwards = -static_cast<int>((kUpwards >> d) & 1);
    return (lowest & upwards) | (highest & ~upwards);
}

// The squares strictly between a square and another one along direction d from it. A piece on
// `beyond` is the nearest along d exactly when none of these is occupied: one mask test instead
// of finding the nearest square.
Bitboard SquaresBetween(std::size_t square, std::size_t d, int beyond) {
    const auto far = static_cast<std::size_t>(beyond);
    return kSquareMasks.ray[square][d] & ~kSquareMasks.ray[far][d] & ~(Bitboard{1} << beyond);
}

#if !defined(__SSE2__)
// Eight squares from `first` on as one word, the first square in the low byte.
std::uint64_t EightSquares(const Board& board, int first) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, board.squares + first, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big)
        bytes = __builtin_bswap64(bytes);
    return bytes;
}
#endif

// The squares holding the piece code: sixteen squares at a time where the processor has SSE2,
// else eight at a time (a square's byte equal to the code becomes a lone top bit, and the eight
// top bits of a word are gathered into one byte).
Bitboard SquaresHolding(const Board& board, int piece) {
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(piece));
    Bitboard held = 0;
    // Unrolled, the four parts become straight-line code with fixed shifts; the loop's own
    // bookkeeping would otherwise cost as much as the comparisons (these run several times per
    // move in decoding and writing).
#pragma GCC unroll 4
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(board.squares + 16 * part));
        held |=
            Bitboard{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)))}
            << (16 * part);
    }
    return held;
#else
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kGather = 0x0102040810204080ULL;
    const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<std::uint8_t>(piece);
    Bitboard held = 0;
    for (int word = 0; word < 8; ++word) {
        const std::uint64_t bytes = EightSquares(board, 8 * word);
        const std::uint64_t differing = bytes ^ pattern;
        const std::uint64_t equal = ~(((differing & kLow7) + kLow7) | differing | kLow7);
        held |= (((equal >> 7) * kGather) >> 56) << (8 * word);
    }
    return held;
#endif
}

// SquaresHolding, gathering the occupied squares of the board in the same pass.
Bitboard SquaresHolding(const Board& board, int piece, Bitboard& occupied) {
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(piece));
    Bitboard held = 0;
    Bitboard empty = 0;
#pragma GCC unroll 4
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(board.squares + 16 * part));
        held |=
            Bitboard{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)))}
            << (16 * part);
        empty |= Bitboard{static_cast<std::uint16_t>(
                     _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())))}
                 << (16 * part);
    }
    occupied = ~empty;
    return held;
#else
    occupied = ~SquaresHolding(board, 0);
    return SquaresHolding(board, piece);
#endif
}

// The attackers of one colour an attack test looks for, as square sets: the occupied squares,
// and the knights, the king, the pawns, the diagonal sliders (queens, bishops) and the line
// sliders (queens, rooks) of the colour. One pass over the board, sixteen squares at a time
// where the processor has SSE2.
struct AttackerSets {
    Bitboard occupied = 0;
    Bitboard knights = 0;
    Bitboard kings = 0;
    Bitboard pawns = 0;
    Bitboard diagonal = 0;
    Bitboard line = 0;
};

AttackerSets AttackerSetsOf(const Board& board, int c) {
    AttackerSets sets;
#if defined(__SSE2__)
    const auto code = [c](int kind) { return _mm_set1_epi8(static_cast<char>(c + kind)); };
    const __m128i knight = code(Piece::kKnight), king = code(Piece::kKing);
    const __m128i pawn = code(Piece::kPawn), queen = code(Piece::kQueen);
    const __m128i bishop = code(Piece::kBishop), rook = code(Piece::kRook);
    const auto topBits = [](__m128i bytes, int part) {
        return Bitboard{static_cast<std::uint16_t>(_mm_movemask_epi8(bytes))} << (16 * part);
    };
#pragma GCC unroll 4
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(board.squares + 16 * part));
        const __m128i queens = _mm_cmpeq_epi8(bytes, queen);
        sets.occupied |= topBits(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()), part);
        sets.knights |= topBits(_mm_cmpeq_epi8(bytes, knight), part);
        sets.kings |= topBits(_mm_cmpeq_epi8(bytes, king), part);
        sets.pawns |= topBits(_mm_cmpeq_epi8(bytes, pawn), part);
        sets.diagonal |= topBits(_mm_or_si128(queens, _mm_cmpeq_epi8(bytes, bishop)), part);
        sets.line |= topBits(_mm_or_si128(queens, _mm_cmpeq_epi8(bytes, rook)), part);
    }
    sets.occupied = ~sets.occupied; // the empty squares were gathered
#else
    sets.occupied = ~SquaresHolding(board, 0);
    sets.knights = SquaresHolding(board, c + Piece::kKnight);
    sets.kings = SquaresHolding(board, c + Piece::kKing);
    sets.pawns = SquaresHolding(board, c + Piece::kPawn);
    const Bitboard queens = SquaresHolding(board, c + Piece::kQueen);
    sets.diagonal = queens | SquaresHolding(board, c + Piece::kBishop);
    sets.line = queens | SquaresHolding(board, c + Piece::kRook);
#endif
    return sets;
}

// The occupied squares of the board.
Bitboard OccupiedOf(const Board& board) {
    return ~SquaresHolding(board, 0);
}

// The first square of the set along direction d from the square, -1 when none lies on it.
int FirstAlong(Bitboard set, std::size_t square, std::size_t d) {
    const Bitboard along = set & kSquareMasks.ray[square][d];
    return along != 0 ? NearestAlong(along, d) : -1;
}

// True when the piece code is a slider of colour base c that moves along direction d.
bool SlidesAlong(int piece, int c, std::size_t d) {
    return piece == c + Piece::kQueen || piece == c + (d < 4 ? Piece::kBishop : Piece::kRook);
}

// Calls visit(square) for every attacker of the colour code base c, in the order knights,
// diagonals, lines, king, pawns; stops as soon as visit answers true.
template <typename Visit>
bool VisitAttackers(const Board& board, int square, bool byBlack, Visit visit) {
    const int c = byBlack ? 8 : 0;
    const auto at = static_cast<std::size_t>(square);
    for (int i = 0; i < kSquareSight.knightCount[at]; ++i) {
        const int from = kSquareSight.knight[at][static_cast<std::size_t>(i)];
        if (board[from] == c + Piece::kKnight && visit(from))
            return true;
    }
    for (std::size_t d = 0; d < 8; ++d) {
        const int found = FirstPieceOnRay(board, at, d);
        if (found < 0)
            continue;
        const int piece = board[found];
        const int slider = d < 4 ? c + Piece::kBishop : c + Piece::kRook;
        if ((piece == c + Piece::kQueen || piece == slider) && visit(found))
            return true;
    }
    for (int i = 0; i < kSquareSight.kingCount[at]; ++i) {
        const int from = kSquareSight.king[at][static_cast<std::size_t>(i)];
        if (board[from] == c + Piece::kKing && visit(from))
            return true;
    }
    for (const EdgeStep& step : byBlack ? kBlackPawnSources : kWhitePawnSources) {
        if (CanStep(square, step) && board[square + step.delta] == c + Piece::kPawn &&
            visit(square + step.delta))
            return true;
    }
    return false;
}

// Reach bits: 1 king step, 2 knight jump, 4 file or rank, 8 diagonal, 16 white pawn, 32 black pawn.
constexpr std::array<std::uint8_t, 127> MakeReachTable() {
    std::array<std::uint8_t, 127> table{};
    auto set = [&table](int difference, std::uint8_t bit) { table[difference + 63] |= bit; };
    for (int d : {1, 7, 8, 9}) {
        set(d, 1);
        set(-d, 1);
    }
    for (int d : {6, 10, 15, 17}) {
        set(d, 2);
        set(-d, 2);
    }
    for (int d = 1; d <= 7; ++d) {
        set(d, 4);
        set(-d, 4);
        set(8 * d, 4);
        set(-8 * d, 4);
        set(7 * d, 8);
        set(-7 * d, 8);
        set(9 * d, 8);
        set(-9 * d, 8);
    }
    for (int d : {1, 2, 9, -7})
        set(d, 16);
    for (int d : {-1, -2, -9, 7})
        set(d, 32);
    return table;
}

constexpr std::array<std::uint8_t, 127> kReach = MakeReachTable();
constexpr std::uint8_t kReachMasks[16] = {0, 1, 12, 2, 8, 4, 16, 0, 0, 1, 12, 2, 8, 4, 32, 0};

// Cambodian reach bits: 1 white king, 2 black king, 4 knight, 8 rook, 16 white bishop, 32 black
// bishop, 64 white queen, 128 black queen, 256 white pawn, 512 black pawn.
constexpr std::array<std::uint16_t, 127> MakeOukReachTable() {
    std::array<std::uint16_t, 127> table{};
    auto set = [&table](int difference, std::uint16_t bit) { table[difference + 63] |= bit; };
    for (int d : {1, 7, 8, 9}) {
        set(d, 1 | 2);
        set(-d, 1 | 2);
    }
    for (int d : {17, -15, 10, -6})
        set(d, 1); // the white king's first-move leaps forward
    for (int d : {-17, 15, -10, 6})
        set(d, 2); // the black king's
    for (int d : {6, 10, 15, 17}) {
        set(d, 4);
        set(-d, 4);
    }
    for (int d = 1; d <= 7; ++d) {
        set(d, 8);
        set(-d, 8);
        set(8 * d, 8);
        set(-8 * d, 8);
    }
    for (int d : {7, 9}) {
        set(d, 16 | 32 | 64 | 128);
        set(-d, 16 | 32 | 64 | 128);
    }
    set(1, 16);
    set(-1, 32);
    set(2, 64);
    set(-2, 128);
    for (int d : {1, 9, -7})
        set(d, 256);
    for (int d : {-1, -9, 7})
        set(d, 512);
    return table;
}

constexpr std::array<std::uint16_t, 127> kOukReach = MakeOukReachTable();
constexpr std::uint16_t kOukReachMasks[16] = {0, 1, 64,  4, 16, 8, 256, 0,
                                              0, 2, 128, 4, 32, 8, 512, 0};

// A visitor that stops at the first attacker found.
struct StopAtFirst {
    bool operator()(int) const { return true; }
};

// Cambodian attack test; the kings' first-move leaps count only when `withLeaps`.
template <typename Visit>
bool VisitOukAttackers(const Board& board, int square, bool byBlack, std::uint8_t rights,
                       bool withLeaps, Visit visit) {
    const int c = byBlack ? 8 : 0;
    for (const EdgeStep& step : kKnightEdgeSteps) {
        if (CanStep(square, step) && board[square + step.delta] == c + Piece::kKnight &&
            visit(square + step.delta))
            return true;
    }
    for (const EdgeStep& step : kDiagonalSteps) {
        if (!CanStep(square, step))
            continue;
        const int from = square + step.delta;
        if ((board[from] == c + Piece::kQueen || board[from] == c + Piece::kBishop) && visit(from))
            return true;
    }
    // A bishop also steps straight ahead: it attacks from the square behind the target.
    const EdgeStep& behind = byBlack ? kLineSteps[3] : kLineSteps[1];
    if (CanStep(square, behind) && board[square + behind.delta] == c + Piece::kBishop &&
        visit(square + behind.delta))
        return true;
    // The queen's first-move leap two squares forward.
    if (!byBlack && square == 34 && (rights & 4) && board[32] == Piece::kQueen && visit(32))
        return true;
    if (byBlack && square == 29 && (rights & 8) && board[31] == Piece::kQueen + 8 && visit(31))
        return true;
    for (const EdgeStep& step : kLineSteps) {
        const int found = FirstPieceAlong(board, square, step);
        if (found >= 0 && board[found] == c + Piece::kRook && visit(found))
            return true;
    }
    for (const EdgeStep& step : kKingEdgeSteps) {
        if (CanStep(square, step) && board[square + step.delta] == c + Piece::kKing &&
            visit(square + step.delta))
            return true;
    }
    if (withLeaps) {
        const int king = byBlack ? 39 : 24;
        const std::uint8_t right = byBlack ? 2 : 1;
        const int difference = square - king;
        if ((rights & right) && board[king] == c + Piece::kKing && difference >= -63 &&
            difference <= 63 && (kOukReach[difference + 63] & right) &&
            !(kReach[difference + 63] & 1)) {
            const bool kingAttacked =
                VisitOukAttackers(board, king, !byBlack, rights, false, StopAtFirst{});
            if (!kingAttacked && visit(king))
                return true;
        }
    }
    for (const EdgeStep& step : byBlack ? kBlackPawnSources : kWhitePawnSources) {
        if (CanStep(square, step) && board[square + step.delta] == c + Piece::kPawn &&
            visit(square + step.delta))
            return true;
    }
    return false;
}

// Directions in which a piece of the code is looked for from a target square, and whether it
// slides.
struct PieceDirections {
    const EdgeStep* steps = nullptr;
    int count = 0;
    bool slides = false;
};

PieceDirections DirectionsOf(int piece, bool cambodian) {
    switch (Piece::KindOf(piece)) {
    case Piece::kKing:
        return {kKingEdgeSteps, 8, false};
    case Piece::kKnight:
        return {kKnightEdgeSteps, 8, false};
    case Piece::kQueen:
        return cambodian ? PieceDirections{kDiagonalSteps, 4, false}
                         : PieceDirections{kKingEdgeSteps, 8, true};
    case Piece::kBishop:
        return {kDiagonalSteps, 4, !cambodian};
    case Piece::kRook:
        return {kLineSteps, 4, true};
    default:
        return {};
    }
}

// Counts the other pieces of the code that reach `target` (not counting `from`), whose
// square matches `from` under the mask.
int CountReachingPieces(const Board& board, int variant, int piece, int target, int from,
                        int mask) {
    const bool cambodian = variant == Variant::kOukChatrang;
    int count = 0;
    auto consider = [&](int square) {
        if (square != from && board[square] == piece && (square & mask) == (from & mask))
            ++count;
    };
    if (Piece::KindOf(piece) == Piece::kPawn) {
        for (const EdgeStep& step :
             Piece::ColourOf(piece) ? kBlackPawnSources : kWhitePawnSources) {
            if (CanStep(target, step))
                consider(target + step.delta);
        }
        return count;
    }
    const PieceDirections directions = DirectionsOf(piece, cambodian);
    for (int i = 0; i < directions.count; ++i) {
        const EdgeStep& step = directions.steps[i];
        int square = target;
        while (CanStep(square, step)) {
            square += step.delta;
            if (square == from)
                break;
            if (board[square] != 0) {
                consider(square);
                break;
            }
            if (!directions.slides)
                break;
        }
    }
    if (cambodian && Piece::KindOf(piece) == Piece::kBishop) {
        const EdgeStep& behind = Piece::ColourOf(piece) ? kLineSteps[3] : kLineSteps[1];
        if (CanStep(target, behind))
            consider(target + behind.delta);
    }
    return count;
}

} // namespace

namespace {

// True when an attacker of the sets attacks the square: a knight, king or pawn by its step, a
// slider when it is the nearest piece along its line to the square.
bool IsAttackedBySets(const AttackerSets& sets, int square, bool byBlack) {
    const auto at = static_cast<std::size_t>(square);
    if ((kSquareMasks.knight[at] & sets.knights) != 0 ||
        (kSquareMasks.king[at] & sets.kings) != 0 ||
        (kSquareMasks.pawnSources[byBlack ? 1 : 0][at] & sets.pawns) != 0)
        return true;
    Bitboard sliders =
        ((kLineMasks[0][at] & sets.diagonal) | (kLineMasks[1][at] & sets.line)) & sets.occupied;
    for (; sliders != 0; sliders &= sliders - 1) {
        const int from = std::countr_zero(sliders);
        const std::size_t d = kDirections[at][static_cast<std::size_t>(from)];
        if ((sets.occupied & SquaresBetween(at, d, from)) == 0)
            return true;
    }
    return false;
}

} // namespace

bool IsSquareAttacked(const Board& board, int square, bool byBlack) {
    if (square < 0 || square > 63)
        return false;
    return IsAttackedBySets(AttackerSetsOf(board, byBlack ? 8 : 0), square, byBlack);
}

bool IsAnySquareAttacked(const Board& board, Bitboard squares, bool byBlack) {
    if (squares == 0)
        return false;
    const AttackerSets sets = AttackerSetsOf(board, byBlack ? 8 : 0);
    for (; squares != 0; squares &= squares - 1)
        if (IsAttackedBySets(sets, std::countr_zero(squares), byBlack))
            return true;
    return false;
}

namespace {

// Every square an attacker of the sets attacks: the steps of its knights, kings and pawns, and
// the lines of its sliders up to and with the first piece on each.
Bitboard AttacksOfSets(const AttackerSets& sets, bool byBlack) {
    Bitboard attacks = 0;
    for (Bitboard rest = sets.knights; rest != 0; rest &= rest - 1)
        attacks |= SquareRays::kKnightLeaps[std::countr_zero(rest)];
    for (Bitboard rest = sets.kings; rest != 0; rest &= rest - 1)
        attacks |= SquareRays::kKingLeaps[std::countr_zero(rest)];
    // A pawn of one colour attacks the squares from which a pawn of the other colour would
    // attack its own square.
    const auto& pawnTargets = SquareRays::kPawnSources[byBlack ? 0 : 1];
    for (Bitboard rest = sets.pawns; rest != 0; rest &= rest - 1)
        attacks |= pawnTargets[std::countr_zero(rest)];
    for (Bitboard rest = sets.diagonal; rest != 0; rest &= rest - 1)
        attacks |= SquareRays::BishopAttacks(std::countr_zero(rest), sets.occupied);
    for (Bitboard rest = sets.line; rest != 0; rest &= rest - 1)
        attacks |= SquareRays::RookAttacks(std::countr_zero(rest), sets.occupied);
    return attacks;
}

} // namespace

Bitboard AttackedSquaresAmong(const Board& board, Bitboard squares, bool byBlack) {
    if (squares == 0)
        return 0;
    const AttackerSets sets = AttackerSetsOf(board, byBlack ? 8 : 0);
    // One square is answered by its own test; more at once by the attackers' whole reach.
    if ((squares & (squares - 1)) == 0)
        return IsAttackedBySets(sets, std::countr_zero(squares), byBlack) ? squares : 0;
    return squares & AttacksOfSets(sets, byBlack);
}

bool IsSquareAttackedAfterMove(const Board& board, int square, bool byBlack, int from, int to,
                               int removed) {
    if (square < 0 || square > 63 || from < 0 || from > 63 || to < 0 || to > 63)
        return false;
    // The sets of the board before the move, changed as the move changes the board: whatever
    // stands on `from` goes to `to`, replacing what stood there, and `removed` empties.
    const Bitboard fromBit = Bitboard{1} << from;
    const Bitboard toBit = Bitboard{1} << to;
    const Bitboard removedBit = removed >= 0 && removed < 64 ? Bitboard{1} << removed : 0;
    const auto moved = [&](Bitboard set) {
        return (set & ~(fromBit | toBit | removedBit)) | ((set & fromBit) != 0 ? toBit : 0);
    };
    AttackerSets sets = AttackerSetsOf(board, byBlack ? 8 : 0);
    sets.occupied = moved(sets.occupied);
    sets.knights = moved(sets.knights);
    sets.kings = moved(sets.kings);
    sets.pawns = moved(sets.pawns);
    sets.diagonal = moved(sets.diagonal);
    sets.line = moved(sets.line);
    return IsAttackedBySets(sets, square, byBlack);
}

Bitboard OccupiedSquares(const Board& board) {
    return OccupiedOf(board);
}

bool IsSquareAttackedAfterOwnMove(const Board& board, Bitboard occupied, int square, bool byBlack,
                                  int from, int to) {
    if (square < 0 || square > 63 || from < 0 || from > 63 || to < 0 || to > 63)
        return false;
    const int c = byBlack ? 8 : 0;
    const auto at = static_cast<std::size_t>(square);
    // A leaper standing on the target is taken by the move; the origin holds no attacker.
    const auto leaperOn = [&board, to](int source, int code) {
        return source != to && board[source] == code;
    };
    for (int i = 0; i < kSquareSight.knightCount[at]; ++i) {
        if (leaperOn(kSquareSight.knight[at][static_cast<std::size_t>(i)], c + Piece::kKnight))
            return true;
    }
    for (int i = 0; i < kSquareSight.kingCount[at]; ++i) {
        if (leaperOn(kSquareSight.king[at][static_cast<std::size_t>(i)], c + Piece::kKing))
            return true;
    }
    for (Bitboard pawns = kSquareMasks.pawnSources[byBlack ? 1 : 0][at]; pawns != 0;
         pawns &= pawns - 1) {
        if (leaperOn(std::countr_zero(pawns), c + Piece::kPawn))
            return true;
    }
    // Along each line the nearest piece after the move, which is the mover's own on the target.
    const Bitboard after = (occupied & ~(Bitboard{1} << from)) | (Bitboard{1} << to);
    for (std::size_t d = 0; d < 8; ++d) {
        const int found = FirstAlong(after, at, d);
        if (found >= 0 && found != to && SlidesAlong(board[found], c, d))
            return true;
    }
    return false;
}

bool IsLineOpenedByMove(const Board& board, int square, int from, int to, bool byBlack) {
    // Most origins share no line with the square: only for those that do is the board read for
    // its occupied squares.
    if (square < 0 || square > 63 || from < 0 || from > 63 ||
        kDirections[static_cast<std::size_t>(square)][static_cast<std::size_t>(from)] > 7)
        return false;
    return IsLineOpenedByMove(board, OccupiedOf(board), square, from, to, byBlack);
}

bool IsLineOpenedByMove(const Board& board, Bitboard occupied, int square, int from, int to,
                        bool byBlack) {
    if (square < 0 || square > 63 || from < 0 || from > 63 || to < 0 || to > 63)
        return false;
    const auto at = static_cast<std::size_t>(square);
    const std::size_t d = kDirections[at][static_cast<std::size_t>(from)];
    if (d > 7)
        return false;
    // The first piece along the line once the origin is empty and the target taken.
    const Bitboard after = (occupied & ~(Bitboard{1} << from)) | (Bitboard{1} << to);
    const int found = FirstAlong(after, at, d);
    return found >= 0 && found != to && SlidesAlong(board[found], byBlack ? 8 : 0, d);
}

namespace {

// IsCheckByMove with the occupied squares of the board after the move asked of `occupiedOf`
// only where a line has to be looked along (a knight, pawn or king that moves onto a line of
// the king needs none).
template <typename Occupied>
bool CheckByMove(const Board& board, int king, int from, int to, Occupied occupiedOf) {
    if (king < 0 || king > 63 || from < 0 || from > 63 || to < 0 || to > 63)
        return false;
    const int piece = board[to];
    const int c = piece & Piece::kBlack;
    const auto at = static_cast<std::size_t>(king);
    // Discovered: the first piece on the line from the king through the vacated origin.
    const std::size_t opened = kDirections[at][static_cast<std::size_t>(from)];
    const std::size_t direct = kDirections[at][static_cast<std::size_t>(to)];
    Bitboard occupied = 0;
    if (opened < 8) {
        occupied = occupiedOf();
        const int found = FirstAlong(occupied, at, opened);
        if (found >= 0 && found != to && SlidesAlong(board[found], c, opened))
            return true;
    }
    // Direct: the moved piece (a promoted pawn as its new kind) reaches the king.
    switch (Piece::KindOf(piece)) {
    case Piece::kKnight:
        return (kSquareMasks.knight[at] >> to & 1) != 0;
    case Piece::kPawn:
        return (kSquareMasks.pawnSources[c != 0 ? 1 : 0][at] >> to & 1) != 0;
    case Piece::kQueen:
    case Piece::kBishop:
    case Piece::kRook:
        if (direct > 7 || !SlidesAlong(piece, c, direct))
            return false;
        if (opened > 7)
            occupied = occupiedOf();
        return FirstAlong(occupied, at, direct) == to;
    default:
        return false;
    }
}

} // namespace

bool IsCheckByMove(const Board& board, int king, int from, int to) {
    return CheckByMove(board, king, from, to, [&board] { return OccupiedOf(board); });
}

bool IsCheckByMove(const Board& board, Bitboard occupied, int king, int from, int to) {
    return CheckByMove(board, king, from, to, [occupied] { return occupied; });
}

int CountAttackers(const Board& board, int square, bool byBlack) {
    if (square < 0 || square > 63)
        return 0;
    int count = 0;
    VisitAttackers(board, square, byBlack, [&count](int) {
        ++count;
        return false;
    });
    return count;
}

void FindAttackers(Bitboard& out, const Board& board, int square, bool byBlack) {
    out = 0;
    if (square < 0 || square > 63)
        return;
    VisitAttackers(board, square, byBlack, [&out](int from) {
        out |= Bitboard{1} << from;
        return false;
    });
}

void FindPieceSources(Bitboard& out, const Board& board, int square, int piece) {
    out = 0;
    if (square < 0 || square > 63)
        return;
    const int kind = Piece::KindOf(piece);
    if (kind == Piece::kKnight || kind == Piece::kKing) {
        out = PieceSourcesAmong(SquaresHolding(board, piece), 0, square, kind);
        return;
    }
    Bitboard occupied = 0;
    const Bitboard pieces = SquaresHolding(board, piece, occupied);
    out = PieceSourcesAmong(pieces, occupied, square, kind);
}

bool PieceReachesSquare(const Board& board, int from, int to) {
    return PieceReachesSquare(board, OccupiedOf(board), from, to);
}

bool PieceReachesSquare(const Board& board, Bitboard occupied, int from, int to) {
    if (from < 0 || from > 63 || to < 0 || to > 63 || from == to)
        return false;
    const auto at = static_cast<std::size_t>(from);
    const int kind = Piece::KindOf(board[from]);
    if (kind == Piece::kKnight)
        return (kSquareMasks.knight[at] >> to & 1) != 0;
    if (kind == Piece::kKing)
        return (kSquareMasks.king[at] >> to & 1) != 0;
    const bool diagonals = kind == Piece::kBishop || kind == Piece::kQueen;
    const bool lines = kind == Piece::kRook || kind == Piece::kQueen;
    const std::size_t d = kDirections[at][static_cast<std::size_t>(to)];
    if (d > 7 || (d < 4 && !diagonals) || (d >= 4 && !lines))
        return false;
    // Along the one line that leads there, no piece may stand before the target.
    return (occupied & SquaresBetween(at, d, to)) == 0;
}

int LeastValuableAttackerSquare(const Board& board, int square, bool byBlack) {
    if (square < 0 || square > 63)
        return 64;
    const int c = byBlack ? 8 : 0;
    for (const EdgeStep& step : byBlack ? kBlackPawnSources : kWhitePawnSources) {
        if (CanStep(square, step) && board[square + step.delta] == c + Piece::kPawn)
            return square + step.delta;
    }
    for (const EdgeStep& step : kKnightEdgeSteps) {
        if (CanStep(square, step) && board[square + step.delta] == c + Piece::kKnight)
            return square + step.delta;
    }
    for (const EdgeStep& step : kDiagonalSteps) {
        const int found = FirstPieceAlong(board, square, step);
        if (found >= 0 && board[found] == c + Piece::kBishop)
            return found;
    }
    for (const EdgeStep& step : kLineSteps) {
        const int found = FirstPieceAlong(board, square, step);
        if (found >= 0 && board[found] == c + Piece::kRook)
            return found;
    }
    for (const EdgeStep& step : kKingEdgeSteps) {
        const int found = FirstPieceAlong(board, square, step);
        if (found >= 0 && board[found] == c + Piece::kQueen)
            return found;
    }
    for (const EdgeStep& step : kKingEdgeSteps) {
        if (CanStep(square, step) && board[square + step.delta] == c + Piece::kKing)
            return square + step.delta;
    }
    return 64;
}

bool CanReach(int from, int to, int piece) {
    const int difference = to - from;
    if (difference < -63 || difference > 63)
        return false;
    return (kReach[difference + 63] & kReachMasks[piece & 15]) != 0;
}

bool CanReachInVariant(int variant, int from, int to, int piece) {
    if (variant != Variant::kOukChatrang)
        return CanReach(from, to, piece);
    const int difference = to - from;
    if (difference < -63 || difference > 63)
        return false;
    return (kOukReach[difference + 63] & kOukReachMasks[piece & 15]) != 0;
}

bool IsMovePlausible(const ChessPosition& position, int from, int to) {
    if (from < 0 || from > 63 || to < 0 || to > 63)
        return false;
    if (from == 0 && to == 0)
        return !position.IsInCheck();
    if (from == to) {
        if (position.GetVariant() != Variant::kChess960)
            return false;
        // Chess960 castling is coded as the king's destination twice.
        return position.IsBlackToMove() ? (to == 23 || to == 55) : (to == 16 || to == 48);
    }
    const int piece = position.board[from];
    const int side = position.sideToMove;
    if (piece == 0 || Piece::ColourOf(piece) != side)
        return false;
    const int target = position.board[to];
    if (target != 0 && Piece::ColourOf(target) == side)
        return false;
    return CanReachInVariant(position.GetVariant(), from, to, piece);
}

int CountOtherPieces(const ChessPosition& position, int target, int from, int mask) {
    if (target < 0 || target > 63)
        return 0;
    const int piece = position.board[target];
    if (piece == 0)
        return 0;
    if (Piece::KindOf(piece) == Piece::kPawn && FileOfSquare(from) == FileOfSquare(target))
        return 0;
    return CountReachingPieces(position.board, position.GetVariant(), piece, target, from, mask);
}

int CountOtherPiecesForMove(const ChessPosition& position, const Move& move) {
    if (move.to > 63 || move.piece == 0)
        return 0;
    if (Piece::KindOf(move.piece) == Piece::kPawn &&
        !(move.special & (MoveFlag::kCapture | MoveFlag::kEnPassant)))
        return 0;
    return CountReachingPieces(position.board, position.GetVariant(), move.piece, move.to,
                               move.from, 0);
}

bool IsSquareAttackedOuk(const Board& board, int square, bool byBlack, std::uint8_t rights) {
    if (square < 0 || square > 63)
        return false;
    return VisitOukAttackers(board, square, byBlack, rights, true, StopAtFirst{});
}

int CountAttackersOuk(const Board& board, int square, bool byBlack, std::uint8_t rights) {
    if (square < 0 || square > 63)
        return 0;
    int count = 0;
    VisitOukAttackers(board, square, byBlack, rights, true, [&count](int) {
        ++count;
        return false;
    });
    return count;
}
