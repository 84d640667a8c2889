#include "app/chess/movelist.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "app/chess/directattacksteps.h"
#include "app/chess/kingsafety.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/squarerays.h"

namespace {

constexpr std::uint8_t kCaptureFlags = MoveFlag::kCapture | MoveFlag::kEnPassant;

bool SameMove(const CompactMove& entry, int from, int to, int promotion) {
    if (entry.from != from || entry.to != to)
        return false;
    return (entry.special & MoveFlag::kPromotion) == 0 || entry.promotion == promotion;
}

} // namespace

// The move list's own tables ("movelisttables": a named namespace, since the unity build
// compiles this file together with others).
namespace movelisttables {

// The knight's targets from a square in the order of Steps::kKnight.
struct KnightTargets {
    std::uint8_t squares[8] = {};
    int count = 0;
};

constexpr std::array<KnightTargets, 64> MakeKnightTargets() {
    std::array<KnightTargets, 64> table{};
    for (int square = 0; square < 64; ++square) {
        for (const BoardStep& step : Steps::kKnight) {
            if (StepStaysOnBoard(square, step))
                table[square].squares[table[square].count++] =
                    static_cast<std::uint8_t>(square + step.delta);
        }
    }
    return table;
}

constexpr std::array<KnightTargets, 64> kKnightTargets = MakeKnightTargets();

// Every entry a slide along a direction can make, outward from the piece (from, to, no flags,
// as CompactMove's four bytes), padded to eight: a slide that the king's safety does not
// restrict is a run of them, copied at once.
using RayEntries = std::array<std::array<std::array<std::uint32_t, 8>, 64>, 8>;

constexpr RayEntries MakeRayEntries() {
    RayEntries table{};
    for (int direction = 0; direction < 8; ++direction) {
        for (int square = 0; square < 64; ++square) {
            int file = square >> 3;
            int rank = square & 7;
            for (int step = 0;; ++step) {
                file += SquareRays::kFileSteps[direction];
                rank += SquareRays::kRankSteps[direction];
                if (file < 0 || file > 7 || rank < 0 || rank > 7)
                    break;
                table[direction][square][step] = static_cast<std::uint32_t>(square) |
                                                 (static_cast<std::uint32_t>(file * 8 + rank) << 8);
            }
        }
    }
    return table;
}

constexpr RayEntries kRayEntries = MakeRayEntries();

// The number of king steps between two squares (the longer of the file and rank distances).
constexpr std::array<std::array<std::uint8_t, 64>, 64> MakeStepCounts() {
    std::array<std::array<std::uint8_t, 64>, 64> table{};
    for (int a = 0; a < 64; ++a) {
        for (int b = 0; b < 64; ++b) {
            const int files = (a >> 3) > (b >> 3) ? (a >> 3) - (b >> 3) : (b >> 3) - (a >> 3);
            const int ranks = (a & 7) > (b & 7) ? (a & 7) - (b & 7) : (b & 7) - (a & 7);
            table[a][b] = static_cast<std::uint8_t>(files > ranks ? files : ranks);
        }
    }
    return table;
}

constexpr auto kStepCounts = MakeStepCounts();

// The number of squares from a square to the edge along each direction.
constexpr std::array<std::array<std::uint8_t, 64>, 8> MakeRayLengths() {
    std::array<std::array<std::uint8_t, 64>, 8> table{};
    for (int direction = 0; direction < 8; ++direction) {
        for (int square = 0; square < 64; ++square)
            table[direction][square] =
                static_cast<std::uint8_t>(std::popcount(SquareRays::kRays[direction][square]));
    }
    return table;
}

constexpr auto kRayLengths = MakeRayLengths();

} // namespace movelisttables

CompactMove MoveList::InvalidEntry() {
    return CompactMove(64, 64, 0, 0);
}

inline void ChessMoveList::GeneratePseudoLegal() {
    // The side's pieces in square order, found on square sets rather than square by square.
    for (Bitboard own = occupiedSquares & (side == 0 ? ~blackSquares : blackSquares);
         own != 0 && !full; own &= own - 1) {
        const int square = std::countr_zero(own);
        currentSquare = static_cast<std::uint8_t>(square);
        currentKind = static_cast<std::uint8_t>(board[square] & 7);
        GenerateKind(currentKind);
    }
}

int ChessMoveList::Generate(const Position& position, bool legalOnly) {
    Clear();
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr)
        return 0;
    LoadState(*chess);
    GeneratePseudoLegal();
    if (legalOnly && position.HasMoveRules())
        RemoveIllegal(*chess);
    return count;
}

bool ChessMoveList::HasLegalMove(const Position& position) {
    Generate(position, false);
    if (!position.HasMoveRules())
        return count > 0;
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr)
        return false;
    const LegalityTest test(*chess, squareSets);
    for (int i = 0; i < count; ++i) {
        if (test.IsLegal(entries[i]))
            return true;
    }
    return false;
}

void ChessMoveList::Clear() {
    count = 0;
    full = false;
    entries[0] = CompactMove();
}

const CompactMove& ChessMoveList::At(int i) const {
    assert(i >= 0 && i < count && "move-list index out of range");
    if (i >= 0 && i < count)
        return entries[i];
    static const CompactMove kInvalid = InvalidEntry();
    return kInvalid;
}

CompactMove& ChessMoveList::At(int i) {
    assert(i >= 0 && i < count && "move-list index out of range");
    if (i >= 0 && i < count)
        return entries[i];
    // A caller may write through the answer: it gets a scratch entry, fresh on every call.
    outOfRange = InvalidEntry();
    return outOfRange;
}

int ChessMoveList::CountFrom(int square) const {
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += entries[i].from == square;
    return n;
}

int ChessMoveList::CountTo(int square) const {
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += entries[i].to == square;
    return n;
}

void ChessMoveList::FindFrom(int square, int& outTo) const {
    for (int i = 0; i < count; ++i) {
        if (entries[i].from == square) {
            outTo = entries[i].to;
            return;
        }
    }
}

void ChessMoveList::FindTo(int& outFrom, int square) const {
    for (int i = 0; i < count; ++i) {
        if (entries[i].to == square) {
            outFrom = entries[i].from;
            return;
        }
    }
}

int ChessMoveList::IndexOf(const Move& move) const {
    return IndexOf(CompactMove(move.from, move.to, 0, move.promotion));
}

int ChessMoveList::IndexOf(const MoveNode& node) const {
    return IndexOf(CompactMove(node.from, node.to, 0, node.promotion));
}

int ChessMoveList::IndexOf(const CompactMove& entry) const {
    for (int i = 0; i < count; ++i) {
        if (SameMove(entries[i], entry.from, entry.to, entry.promotion))
            return i;
    }
    return -1;
}

bool ChessMoveList::Contains(const Move& move) const {
    return IndexOf(move) >= 0;
}

bool ChessMoveList::Contains(const MoveNode& node) const {
    return IndexOf(node) >= 0;
}

bool ChessMoveList::Contains(const CompactMove& entry) const {
    return IndexOf(entry) >= 0;
}

bool ChessMoveList::HasFlag(int mask) const {
    for (int i = 0; i < count; ++i) {
        if (entries[i].special & mask)
            return true;
    }
    return false;
}

int ChessMoveList::WhitePromotionRank() const {
    return 6;
}

int ChessMoveList::BlackPromotionRank() const {
    return 1;
}

void ChessMoveList::AddCastlings() {
    constexpr std::uint8_t kWhiteRook = 5;
    constexpr std::uint8_t kBlackRook = 13;
    if (side == 0 && currentSquare == 32) {
        if ((castlingRights & 2) && board[56] == kWhiteRook && IsEmpty(40) && IsEmpty(48))
            AddEntry(48, 2);
        if ((castlingRights & 1) && board[0] == kWhiteRook && IsEmpty(8) && IsEmpty(16) &&
            IsEmpty(24))
            AddEntry(16, 1);
    } else if (side == 8 && currentSquare == 39) {
        if ((castlingRights & 8) && board[63] == kBlackRook && IsEmpty(47) && IsEmpty(55))
            AddEntry(55, 8);
        if ((castlingRights & 4) && board[7] == kBlackRook && IsEmpty(15) && IsEmpty(23) &&
            IsEmpty(31))
            AddEntry(23, 4);
    }
}

void ChessMoveList::AddPromotions(int to, int flags) {
    AddEntry(to, flags | MoveFlag::kPromotion, 2);
    AddEntry(to, flags | MoveFlag::kPromotion, 5);
    AddEntry(to, flags | MoveFlag::kPromotion, 4);
    AddEntry(to, flags | MoveFlag::kPromotion, 3);
}

void ChessMoveList::AddBoardStep(int stepMask, int delta) {
    if ((kSquareEdgeMasks[currentSquare] & stepMask) == 0)
        AddStep(currentSquare + delta);
}

void ChessMoveList::LoadState(const ChessPosition& position) {
    board = position.board.squares;
    enPassantFile = static_cast<std::uint8_t>(position.enPassantFile - 1); // 0 becomes 255
    castlingRights = position.castlingRights;
    side = position.sideToMove == 1 ? 8 : 0;
    // The variant's promotion ranks are asked once.
    if (promotionRanks[0] == kRankUnknown) {
        promotionRanks[0] = static_cast<std::uint8_t>(WhitePromotionRank());
        promotionRanks[1] = static_cast<std::uint8_t>(BlackPromotionRank());
    }
    promotionRank = promotionRanks[side == 0 ? 0 : 1];
    if (wideBoardReads)
        SquareSetsOfWide(board, squareSets);
    else
        squareSets = SquareSetsOf(board);
    occupiedSquares = squareSets.occupied;
    blackSquares = squareSets.bits[3];
}

ChessMoveList::LegalityTest::LegalityTest(const ChessPosition& position,
                                          const BoardSquareSets& sets)
    : position(position) {
    const int variant = position.GetVariant();
    if (variant == Variant::kClassical || variant == Variant::kChess960) {
        safety.emplace(position, sets);
        if (!safety->IsUsable())
            safety.reset();
        classical = variant == Variant::kClassical;
    }
}

bool ChessMoveList::LegalityTest::IsLegalWhenPlayed(const CompactMove& entry) const {
    return position.IsLegalMove(entry.from, entry.to, entry.special);
}

void ChessMoveList::RemoveIllegal(const ChessPosition& position) {
    const LegalityTest test(position, squareSets);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const CompactMove entry = entries[i];
        if (test.IsLegal(entry))
            entries[kept++] = entry;
    }
    count = kept;
    entries[count] = CompactMove();
}

void ChessMoveList::GenerateKind(int kind) {
    switch (kind) {
    case 1:
        GenerateKing();
        break;
    case 2:
        GenerateQueen();
        break;
    case 3:
        GenerateKnight();
        break;
    case 4:
        GenerateBishop();
        break;
    case 5:
        GenerateRook();
        break;
    case 6:
        GeneratePawn();
        break;
    default:
        break;
    }
}

// The step generators walk square sets in the order the steps were always taken: the king's
// targets by rising square, a knight's by the order of Steps::kKnight, slides direction by
// direction outward from the piece.
void ChessMoveList::GenerateKing() {
    AddTargets(SquareRays::kKingLeaps[currentSquare] & ~OwnSquares());
    AddCastlings();
}

void ChessMoveList::GenerateQueen() {
    GenerateBishop();
    GenerateRook();
}

// The shared generators stay out of line: GenerateKind reaches them through the virtual
// calls, and inlining them there would give every call of GenerateKind their larger frame.
[[gnu::noinline]] void ChessMoveList::GenerateKnight() {
    AddKnightStepsWithin(~Bitboard{0});
}

inline void ChessMoveList::AddKnightStepsWithin(Bitboard within) {
    const movelisttables::KnightTargets& targets = movelisttables::kKnightTargets[currentSquare];
    for (int i = 0; i < targets.count; ++i) {
        if (within & SquareRays::SquareBit(targets.squares[i]))
            AddStep(targets.squares[i]);
    }
}

[[gnu::noinline]] void ChessMoveList::GenerateBishop() {
    AddBishopRaysWithin(~Bitboard{0});
}

[[gnu::noinline]] void ChessMoveList::GenerateRook() {
    AddRookRaysWithin(~Bitboard{0});
}

inline void ChessMoveList::AddBishopRaysWithin(Bitboard within) {
    AddRayWithin(SquareRays::kDownLeft, within);
    AddRayWithin(SquareRays::kDownRight, within);
    AddRayWithin(SquareRays::kUpRight, within);
    AddRayWithin(SquareRays::kUpLeft, within);
}

inline void ChessMoveList::AddRookRaysWithin(Bitboard within) {
    AddRayWithin(SquareRays::kLeft, within);
    AddRayWithin(SquareRays::kDown, within);
    AddRayWithin(SquareRays::kRight, within);
    AddRayWithin(SquareRays::kUp, within);
}

void ChessMoveList::AddTargets(Bitboard targets) {
    for (; targets != 0; targets &= targets - 1) {
        const int to = std::countr_zero(targets);
        AddEntry(to, board[to] != 0 ? MoveFlag::kCapture : 0);
    }
}

inline void ChessMoveList::AddRayWithin(int direction, Bitboard within) {
    const Bitboard ray = SquareRays::kRays[direction][currentSquare];
    const Bitboard blockers = ray & occupiedSquares;
    Bitboard targets = ray & within;
    if (blockers != 0) {
        const int blocker = SquareRays::NearestAlong(direction, blockers);
        targets &= ~SquareRays::kRays[direction][blocker];
        if (!IsEnemy(blocker))
            targets &= ~SquareRays::SquareBit(blocker);
    }
    if (SquareRays::IsIncreasingDirection(direction)) {
        AddTargets(targets);
        return;
    }
    while (targets != 0) {
        const int to = 63 - std::countl_zero(targets);
        AddEntry(to, board[to] != 0 ? MoveFlag::kCapture : 0);
        targets &= ~SquareRays::SquareBit(to);
    }
}

[[gnu::noinline]] void ChessMoveList::GeneratePawn() {
    AddPawnMovesWithin(~Bitboard{0}, nullptr);
}

inline void ChessMoveList::AddPawnMovesWithin(Bitboard within,
                                              const ChessPosition* enPassantJudge) {
    const int square = currentSquare;
    const int file = square >> 3;
    const int rank = square & 7;
    const bool white = side == 0;
    const int forward = white ? 1 : -1;
    const int startRank = white ? 1 : 6;
    if (rank + forward < 0 || rank + forward > 7)
        return;
    const int ahead = square + forward;
    if (IsEmpty(ahead)) {
        if (rank == startRank && IsEmpty(ahead + forward) &&
            (within & SquareRays::SquareBit(ahead + forward)))
            AddEntry(ahead + forward, MoveFlag::kDoubleStep);
        if ((within & SquareRays::SquareBit(ahead)) != 0) {
            if (rank == promotionRank)
                AddPromotions(ahead, 0);
            else
                AddEntry(ahead, 0);
        }
    }
    // Captures towards the lower file first: by rising square.
    const Bitboard enemies = white ? blackSquares : occupiedSquares & ~blackSquares;
    for (Bitboard targets = SquareRays::kPawnSources[white ? 1 : 0][square] & enemies & within;
         targets != 0; targets &= targets - 1) {
        const int target = std::countr_zero(targets);
        if (rank == promotionRank)
            AddPromotions(target, MoveFlag::kCapture);
        else
            AddEntry(target, MoveFlag::kCapture);
    }
    const int enPassantRank = white ? 4 : 3;
    if (enPassantFile < 8 && rank == enPassantRank && std::abs(enPassantFile - file) == 1) {
        const int to = enPassantFile * 8 + rank + forward;
        if (enPassantJudge == nullptr ||
            enPassantJudge->IsLegalMove(square, to, MoveFlag::kEnPassant))
            AddEntry(to, MoveFlag::kEnPassant);
    }
}

// The legal list of standard chess and Chess960.

void ChessMoveList::GenerateSafe(const ChessPosition& position) {
    const KingSafety safety(position, squareSets);
    if (!safety.IsUsable()) {
        GeneratePseudoLegal();
        RemoveIllegal(position);
        return;
    }
    if (side == 0)
        GenerateSafeFor<true>(position, safety);
    else
        GenerateSafeFor<false>(position, safety);
    entries[count] = CompactMove();
}

// The filtered generator's helpers ("safegen": a named namespace, since the unity build
// compiles this file together with others). They keep their state in locals: entries are
// bytes, and a byte store through a member would make the compiler reload every member.
namespace safegen {

// The most entries one piece other than the king adds: a queen's 27 targets, and the eight
// entries a copied slide may write past its run.
constexpr int kMostPieceEntries = 27 + 8;

static_assert(sizeof(CompactMove) == 4 && std::endian::native == std::endian::little,
              "an entry is written as one little-endian four-byte word");

// Appends entries at a running pointer.
struct EntryWriter {
    CompactMove* next;

    // One four-byte store, in the byte order of CompactMove.
    void Add(int from, int to, int special, int promotion = 0) {
        const std::uint32_t bytes = static_cast<std::uint32_t>(from) |
                                    (static_cast<std::uint32_t>(to) << 8) |
                                    (static_cast<std::uint32_t>(special) << 16) |
                                    (static_cast<std::uint32_t>(promotion) << 24);
        std::memcpy(next++, &bytes, sizeof bytes);
    }
    // Writes the entry and keeps it only when `keep` is 1 (0 leaves it to be overwritten): no
    // branch on a condition the processor cannot foresee. The list keeps room for it.
    void AddIf(int keep, int from, int to, int special) {
        Add(from, to, special);
        next -= 1 - keep;
    }
    // An entry to every square of the set, a capture where the occupancy has a piece; by
    // rising square along an increasing direction, else by falling square (outward).
    template <bool Rising> void AddTargets(int from, Bitboard targets, Bitboard occupied) {
        while (targets != 0) {
            const int to = Rising ? std::countr_zero(targets) : 63 - std::countl_zero(targets);
            targets ^= SquareRays::SquareBit(to);
            Add(from, to, static_cast<int>((occupied >> to) & 1) * MoveFlag::kCapture);
        }
    }
    // The targets inside `allowed` along a direction until the edge or the first piece. A
    // slide the king's safety leaves Whole (`allowed` holds every empty square, and of the
    // pieces exactly those it may capture) is the run of the ray's entries up to the first
    // piece, copied at once, the last one marked a capture when that piece may be taken.
    template <int Direction, bool Whole>
    void AddRay(int from, Bitboard allowed, Bitboard occupied) {
        Bitboard ray = SquareRays::kRays[Direction][from];
        const Bitboard blockers = ray & occupied;
        if constexpr (Whole) {
            std::memcpy(next, movelisttables::kRayEntries[Direction][from].data(),
                        sizeof(std::uint32_t) * 8);
            if (blockers == 0) {
                next += movelisttables::kRayLengths[Direction][from];
                return;
            }
            const int blocker = SquareRays::NearestAlong(Direction, blockers);
            const int taken = static_cast<int>((allowed >> blocker) & 1);
            const int length = movelisttables::kStepCounts[from][blocker] - 1 + taken;
            // The flags byte of the capture, or a harmless 0 into the copy past the run.
            reinterpret_cast<std::uint8_t*>(next + length - taken)[2] =
                static_cast<std::uint8_t>(taken * MoveFlag::kCapture);
            next += length;
            return;
        }
        if (blockers != 0)
            ray &= ~SquareRays::kRays[Direction][SquareRays::NearestAlong(Direction, blockers)];
        AddTargets<SquareRays::IsIncreasingDirection(Direction)>(from, ray & allowed, occupied);
    }
    // The bishop's and the rook's rays in the order of their generators; none when every
    // first step of them lands outside `allowed` on an occupied square (an own piece).
    template <bool Whole> void AddBishopRays(int from, Bitboard allowed, Bitboard occupied) {
        if ((SquareRays::kKingLeaps[from] & SquareRays::kDiagonalLines[from] &
             (allowed | ~occupied)) == 0)
            return;
        AddRay<SquareRays::kDownLeft, Whole>(from, allowed, occupied);
        AddRay<SquareRays::kDownRight, Whole>(from, allowed, occupied);
        AddRay<SquareRays::kUpRight, Whole>(from, allowed, occupied);
        AddRay<SquareRays::kUpLeft, Whole>(from, allowed, occupied);
    }
    template <bool Whole> void AddRookRays(int from, Bitboard allowed, Bitboard occupied) {
        if ((SquareRays::kKingLeaps[from] & SquareRays::kOrthogonalLines[from] &
             (allowed | ~occupied)) == 0)
            return;
        AddRay<SquareRays::kLeft, Whole>(from, allowed, occupied);
        AddRay<SquareRays::kDown, Whole>(from, allowed, occupied);
        AddRay<SquareRays::kRight, Whole>(from, allowed, occupied);
        AddRay<SquareRays::kUp, Whole>(from, allowed, occupied);
    }
    // Both, for a queen.
    template <bool Whole> void AddQueenRays(int from, Bitboard allowed, Bitboard occupied) {
        AddBishopRays<Whole>(from, allowed, occupied);
        AddRookRays<Whole>(from, allowed, occupied);
    }
    // The knight's targets inside `allowed` in the order of Steps::kKnight.
    void AddKnightSteps(int from, Bitboard allowed, Bitboard occupied) {
        if ((SquareRays::kKnightLeaps[from] & allowed) == 0)
            return;
        const movelisttables::KnightTargets& targets = movelisttables::kKnightTargets[from];
        for (int i = 0; i < targets.count; ++i)
            AddIf(static_cast<int>((allowed >> targets.squares[i]) & 1), from, targets.squares[i],
                  static_cast<int>((occupied >> targets.squares[i]) & 1) * MoveFlag::kCapture);
    }
    // A pawn move to the last rank: queen, rook, bishop, knight.
    void AddPromotions(int from, int to, int flags) {
        Add(from, to, flags | MoveFlag::kPromotion, Piece::kQueen);
        Add(from, to, flags | MoveFlag::kPromotion, Piece::kRook);
        Add(from, to, flags | MoveFlag::kPromotion, Piece::kBishop);
        Add(from, to, flags | MoveFlag::kPromotion, Piece::kKnight);
    }
};

} // namespace safegen

template <bool White>
void ChessMoveList::GenerateSafeFor(const ChessPosition& position, const KingSafety& safety) {
    constexpr int kForward = White ? 1 : -1;
    constexpr int kStartRank = White ? 1 : 6;
    constexpr int kPromotionRank = White ? 6 : 1;
    constexpr int kEnPassantRank = White ? 4 : 3;
    const std::uint8_t* const squares = board;
    const Bitboard occupied = occupiedSquares;
    const Bitboard own = White ? occupied & ~blackSquares : blackSquares;
    const Bitboard theirs = occupied & ~own;
    const int passedFile = enPassantFile;
    safegen::EntryWriter out{entries + count};
    const CompactMove* const roomEnd = entries + kMaxEntries - safegen::kMostPieceEntries;
    // The pawns are told apart by their square set, the other kinds by their codes.
    const Bitboard pawns = ~squareSets.bits[0] & squareSets.bits[1] & squareSets.bits[2] & own;
    for (Bitboard rest = own; rest != 0; rest &= rest - 1) {
        const int from = std::countr_zero(rest);
        if (out.next > roomEnd) {
            // A nearly full list takes the checked additions from here on.
            count = static_cast<int>(out.next - entries);
            AddSafePieceMoves(position, safety, rest);
            return;
        }
        const Bitboard within = safety.TargetsFor(from);
        if (pawns & SquareRays::SquareBit(from)) {
            const int rank = from & 7;
            if (rank + kForward < 0 || rank + kForward > 7)
                continue;
            const int ahead = from + kForward;
            const Bitboard reachable = within & ~occupied;
            // The captures go to the neighbouring files a rank forward; a square off the board
            // wraps round to one the pawn does not attack.
            const Bitboard captures =
                SquareRays::kPawnSources[White ? 1 : 0][from] & theirs & within;
            const int lowerCapture = (ahead - 8) & 63;
            const int higherCapture = (ahead + 8) & 63;
            if (rank == kPromotionRank) {
                if ((reachable >> ahead) & 1)
                    out.AddPromotions(from, ahead, 0);
                if ((captures >> lowerCapture) & 1)
                    out.AddPromotions(from, lowerCapture, MoveFlag::kCapture);
                if ((captures >> higherCapture) & 1)
                    out.AddPromotions(from, higherCapture, MoveFlag::kCapture);
                continue;
            }
            const int free = static_cast<int>((~occupied >> ahead) & 1);
            const int twoAhead = (ahead + kForward) & 63;
            out.AddIf(free & (rank == kStartRank) & static_cast<int>((reachable >> twoAhead) & 1),
                      from, twoAhead, MoveFlag::kDoubleStep);
            out.AddIf(static_cast<int>((reachable >> ahead) & 1), from, ahead, 0);
            out.AddIf(static_cast<int>((captures >> lowerCapture) & 1), from, lowerCapture,
                      MoveFlag::kCapture);
            out.AddIf(static_cast<int>((captures >> higherCapture) & 1), from, higherCapture,
                      MoveFlag::kCapture);
            if (passedFile < 8 && rank == kEnPassantRank &&
                std::abs(passedFile - (from >> 3)) == 1) {
                const int to = passedFile * 8 + rank + kForward;
                if (position.IsLegalMove(from, to, MoveFlag::kEnPassant))
                    out.Add(from, to, MoveFlag::kEnPassant);
            }
            continue;
        }
        const int kind = squares[from] & 7;
        if (kind == Piece::kKing) {
            // The king's castlings go through the variant's generator.
            count = static_cast<int>(out.next - entries);
            currentSquare = static_cast<std::uint8_t>(from);
            currentKind = static_cast<std::uint8_t>(kind);
            AddSafeKingMoves(safety, position);
            out.next = entries + count;
            continue;
        }
        const Bitboard allowed = within & ~own;
        const bool whole = safety.IsUnrestricted(from);
        switch (kind) {
        case Piece::kQueen:
            if (whole)
                out.AddQueenRays<true>(from, allowed, occupied);
            else
                out.AddQueenRays<false>(from, allowed, occupied);
            break;
        case Piece::kKnight:
            out.AddKnightSteps(from, allowed, occupied);
            break;
        case Piece::kBishop:
            if (whole)
                out.AddBishopRays<true>(from, allowed, occupied);
            else
                out.AddBishopRays<false>(from, allowed, occupied);
            break;
        case Piece::kRook:
            if (whole)
                out.AddRookRays<true>(from, allowed, occupied);
            else
                out.AddRookRays<false>(from, allowed, occupied);
            break;
        default:
            break;
        }
    }
    count = static_cast<int>(out.next - entries);
}

void ChessMoveList::AddSafePieceMoves(const ChessPosition& position, const KingSafety& safety,
                                      Bitboard pieces) {
    for (; pieces != 0 && !full; pieces &= pieces - 1) {
        const int square = std::countr_zero(pieces);
        currentSquare = static_cast<std::uint8_t>(square);
        currentKind = static_cast<std::uint8_t>(board[square] & 7);
        if (currentKind == Piece::kKing) {
            AddSafeKingMoves(safety, position);
            continue;
        }
        const Bitboard within = safety.TargetsFor(square);
        switch (currentKind) {
        case Piece::kQueen:
            AddBishopRaysWithin(within);
            AddRookRaysWithin(within);
            break;
        case Piece::kKnight:
            AddKnightStepsWithin(within);
            break;
        case Piece::kBishop:
            AddBishopRaysWithin(within);
            break;
        case Piece::kRook:
            AddRookRaysWithin(within);
            break;
        case Piece::kPawn:
            AddPawnMovesWithin(within, &position);
            break;
        default:
            break;
        }
    }
}

void ChessMoveList::AddSafeKingMoves(const KingSafety& safety, const ChessPosition& position) {
    const int king = currentSquare;
    const bool onKeptSquare = king == safety.KingSquare();
    const Bitboard steps = SquareRays::kKingLeaps[king] & ~OwnSquares();
    if (onKeptSquare) {
        AddTargets(safety.SafeKingSteps(steps));
    } else {
        for (Bitboard targets = steps; targets != 0; targets &= targets - 1) {
            const int to = std::countr_zero(targets);
            if (safety.IsSafe(king, to))
                AddEntry(to, board[to] != 0 ? MoveFlag::kCapture : 0);
        }
    }
    const int before = count;
    AddCastlings();
    int kept = before;
    for (int i = before; i < count; ++i) {
        const CompactMove& entry = entries[i];
        if (onKeptSquare ? IsCastlingSafe(safety, entry, position)
                         : position.IsLegalMove(entry.from, entry.to, entry.special))
            entries[kept++] = entry;
    }
    count = kept;
}

bool ChessMoveList::IsCastlingSafe(const KingSafety&, const CompactMove& entry,
                                   const ChessPosition& position) const {
    return position.IsLegalMove(entry.from, entry.to, entry.special);
}

// The count of the legal list of standard chess and Chess960.

// The counting helpers ("safecount", named for the unity build).
namespace safecount {

// The two ways of counting the squares of a set: by sums of ever wider bit fields, which any
// processor runs, and by the population-count instruction, in the functions compiled for it
// (CountWithPopcount).
struct BitFieldSums {
    static int Count(Bitboard set) { return CountBits64(set); }
};
struct PopcountInstruction {
    [[gnu::always_inline]] static int Count(Bitboard set) { return __builtin_popcountll(set); }
};

// Whether this processor has the population-count instruction.
bool ProcessorHasPopcount() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
#else
    return false;
#endif
}

// Whether the count uses it: where the processor has it, unless turned off.
bool usePopcount = ProcessorHasPopcount();

// Pawn moves of the side (white when White) from the pawns to targets inside `within`, en
// passant left out: steps and double steps onto empty squares, captures onto `theirs`, four
// entries per promotion. square = file × 8 + rank, so a rank forward is one bit up for white
// and one down for black, and a neighbouring file eight bits; pawns on the last rank cannot
// move and are left out, so that no step wraps into the next file.
template <bool White, class Bits>
[[gnu::always_inline]] inline int CountPawnMoves(Bitboard pawns, Bitboard within, Bitboard empty,
                                                 Bitboard theirs) {
    constexpr Bitboard kLastRank = White ? 0x8080808080808080 : 0x0101010101010101;
    constexpr Bitboard kDoubleStepPassed = White ? 0x0404040404040404 : 0x2020202020202020;
    const auto forward = [](Bitboard set) { return White ? set << 1 : set >> 1; };
    const auto entries = [](Bitboard targets) {
        return Bits::Count(targets & ~kLastRank) + 4 * Bits::Count(targets & kLastRank);
    };
    const Bitboard ahead = forward(pawns & ~kLastRank);
    const Bitboard steps = ahead & empty;
    const Bitboard doubleSteps = forward(steps & kDoubleStepPassed) & empty & within;
    const Bitboard captures = theirs & within;
    return entries(steps & within) + Bits::Count(doubleSteps) + entries((ahead >> 8) & captures) +
           entries((ahead << 8) & captures);
}

// The sum of the sizes of many square sets, cheaper than counting each one: every set's bits
// are summed within its bytes (at most 8 a byte), the byte sums of all sets added side by side
// (at most 31 sets, so no byte overflows: one per piece, two for a queen, at most sixteen
// pieces), and the bytes summed once at the end. With the population-count instruction each set
// is counted at once.
template <class Bits> class SetSizeSum {
public:
    void Add(Bitboard set) {
        set -= (set >> 1) & 0x5555555555555555;
        set = (set & 0x3333333333333333) + ((set >> 2) & 0x3333333333333333);
        byteSums += (set + (set >> 4)) & 0x0f0f0f0f0f0f0f0f;
    }
    // In 16-bit fields, so that a total above 255 does not overflow.
    int Total() const {
        const Bitboard pairs =
            (byteSums & 0x00ff00ff00ff00ff) + ((byteSums >> 8) & 0x00ff00ff00ff00ff);
        return static_cast<int>((pairs * 0x0001000100010001) >> 48);
    }

private:
    Bitboard byteSums = 0;
};

template <> class SetSizeSum<PopcountInstruction> {
public:
    [[gnu::always_inline]] void Add(Bitboard set) { total += PopcountInstruction::Count(set); }
    int Total() const { return total; }

private:
    int total = 0;
};

} // namespace safecount

void ChessMoveList::UsePopcountInstruction(bool use) {
    safecount::usePopcount = use && safecount::ProcessorHasPopcount();
}

bool ChessMoveList::UsesPopcountInstruction() {
    return safecount::usePopcount;
}

int ChessMoveList::CountSafe(const ChessPosition& position) {
    const KingSafety safety(position, squareSets);
    const Bitboard own = OwnSquares();
    const Bitboard kings = squareSets.bits[0] & ~squareSets.bits[1] & ~squareSets.bits[2] & own;
    // Several kings or none, or, where the sizes are summed in bit fields, more pieces than a
    // game can have (those sums assume at most sixteen): the generated list answers.
    if (!safety.IsUsable() || kings != SquareRays::SquareBit(safety.KingSquare()) ||
        (!safecount::usePopcount && CountBits64(own) > 16)) {
        GenerateSafe(position);
        return count;
    }
    // A full list stops at kMaxEntries; the count does the same.
    using safecount::BitFieldSums;
    const int moves = safecount::usePopcount ? CountSafeWithPopcount(position, safety)
                      : side == 0            ? CountSafeFor<true, BitFieldSums>(position, safety)
                                             : CountSafeFor<false, BitFieldSums>(position, safety);
    return std::min(moves, kMaxEntries);
}

template <bool White, class Bits>
[[gnu::always_inline]] inline int ChessMoveList::CountSafeFor(const ChessPosition& position,
                                                              const KingSafety& safety) {
    constexpr int kForward = White ? 1 : -1;
    constexpr int kEnPassantRank = White ? 4 : 3;
    const Bitboard occupied = occupiedSquares;
    const Bitboard own = OwnSquares();
    const Bitboard theirs = occupied & ~own;
    // The kinds by the bits of their codes: king 1, queen 2, knight 3, bishop 4, rook 5, pawn 6.
    const Bitboard low = squareSets.bits[0];
    const Bitboard middle = squareSets.bits[1];
    const Bitboard high = squareSets.bits[2];
    const Bitboard queens = ~low & middle & ~high & own;
    const Bitboard knights = low & middle & ~high & own;
    const Bitboard bishops = ~low & ~middle & high & own;
    const Bitboard rooks = low & ~middle & high & own;
    const Bitboard pawns = ~low & middle & high & own;
    const Bitboard pinned = safety.PinnedSquares();
    const Bitboard allowed = safety.AllowedSquares() & ~own;

    safecount::SetSizeSum<Bits> pieceMoves;
    // A pinned knight cannot move: no leap stays on the line of its pin.
    for (Bitboard rest = knights & ~pinned; rest != 0; rest &= rest - 1)
        pieceMoves.Add(SquareRays::kKnightLeaps[std::countr_zero(rest)] & allowed);
    const Bitboard diagonal = bishops | queens;
    const Bitboard orthogonal = rooks | queens;
    for (Bitboard rest = diagonal & ~pinned; rest != 0; rest &= rest - 1)
        pieceMoves.Add(SquareRays::BishopAttacks(std::countr_zero(rest), occupied) & allowed);
    for (Bitboard rest = orthogonal & ~pinned; rest != 0; rest &= rest - 1)
        pieceMoves.Add(SquareRays::RookAttacks(std::countr_zero(rest), occupied) & allowed);
    // A pinned slider moves only along its pin's line (a queen's diagonal and straight
    // targets never share a square, so one set holds both).
    for (Bitboard rest = (diagonal | orthogonal) & pinned; rest != 0; rest &= rest - 1) {
        const int from = std::countr_zero(rest);
        const Bitboard square = SquareRays::SquareBit(from);
        const Bitboard attacks =
            ((diagonal & square) != 0 ? SquareRays::BishopAttacks(from, occupied) : 0) |
            ((orthogonal & square) != 0 ? SquareRays::RookAttacks(from, occupied) : 0);
        pieceMoves.Add(attacks & safety.TargetsFor(from) & ~own);
    }
    int moves = pieceMoves.Total();
    // The pawns no pin holds at once, the pinned ones each on its own line.
    moves += safecount::CountPawnMoves<White, Bits>(pawns & ~pinned, allowed, ~occupied, theirs);
    for (Bitboard rest = pawns & pinned; rest != 0; rest &= rest - 1) {
        const int from = std::countr_zero(rest);
        moves += safecount::CountPawnMoves<White, Bits>(SquareRays::SquareBit(from),
                                                        safety.TargetsFor(from), ~occupied, theirs);
    }
    // En passant may uncover the king along the rank; the position's test plays it out.
    if (enPassantFile < 8) {
        const int to = enPassantFile * 8 + kEnPassantRank + kForward;
        for (const int file : {enPassantFile - 1, enPassantFile + 1}) {
            const int from = file * 8 + kEnPassantRank;
            if (file >= 0 && file < 8 && (pawns & SquareRays::SquareBit(from)) != 0 &&
                position.IsLegalMove(from, to, MoveFlag::kEnPassant))
                ++moves;
        }
    }
    // The castlings first: their test may work out the map of attacked squares, which then
    // answers for the king's steps as well.
    moves += CountSafeCastlings(safety, position);
    const int king = safety.KingSquare();
    return moves + Bits::Count(safety.SafeKingSteps(SquareRays::kKingLeaps[king] & ~own));
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("popcnt")]]
#endif
int ChessMoveList::CountSafeWithPopcount(const ChessPosition& position, const KingSafety& safety) {
    using safecount::PopcountInstruction;
    return side == 0 ? CountSafeFor<true, PopcountInstruction>(position, safety)
                     : CountSafeFor<false, PopcountInstruction>(position, safety);
}

int ChessMoveList::CountSafeCastlings(const KingSafety& safety, const ChessPosition& position) {
    if ((castlingRights & (side == 0 ? Castling::kWhiteShort | Castling::kWhiteLong
                                     : Castling::kBlackShort | Castling::kBlackLong)) == 0)
        return 0;
    // The variant's generator writes the castlings that the free squares allow.
    Clear();
    currentSquare = static_cast<std::uint8_t>(safety.KingSquare());
    currentKind = Piece::kKing;
    AddCastlings();
    int safe = 0;
    for (int i = 0; i < count; ++i)
        safe += IsCastlingSafe(safety, entries[i], position) ? 1 : 0;
    Clear();
    return safe;
}

// Standard chess.

int ClassicalMoveList::Generate(const Position& position, bool legalOnly) {
    const ChessPosition* chess = position.AsChessPosition();
    if (!legalOnly || chess == nullptr || chess->GetVariant() != Variant::kClassical ||
        !position.HasMoveRules())
        return ChessMoveList::Generate(position, legalOnly);
    Clear();
    ChessMoveList::LoadState(*chess);
    GenerateSafe(*chess);
    return count;
}

int ClassicalMoveList::CountLegal(const Position& position) {
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr || chess->GetVariant() != Variant::kClassical || !position.HasMoveRules())
        return ChessMoveList::Generate(position, true);
    Clear();
    ChessMoveList::LoadState(*chess);
    return CountSafe(*chess);
}

int ClassicalMoveList::CountSafeCastlings(const KingSafety& safety, const ChessPosition&) {
    // The castlings of one colour: the right, the king's and the rook's start squares and the
    // squares between them, which must be empty.
    struct Right {
        std::uint8_t right;
        int king;
        int rook;
        Bitboard between;
    };
    static constexpr Right kRights[2][2] = {
        {{Castling::kWhiteShort, 32, 56, SquareRays::kBetween[32][56]},
         {Castling::kWhiteLong, 32, 0, SquareRays::kBetween[32][0]}},
        {{Castling::kBlackShort, 39, 63, SquareRays::kBetween[39][63]},
         {Castling::kBlackLong, 39, 7, SquareRays::kBetween[39][7]}}};
    const int colour = side == 0 ? 0 : 1;
    const std::uint8_t ownRook = Piece::kRook + side;
    int safe = 0;
    for (const Right& right : kRights[colour]) {
        if ((castlingRights & right.right) != 0 && safety.KingSquare() == right.king &&
            board[right.rook] == ownRook && (occupiedSquares & right.between) == 0 &&
            safety.IsStandardCastlingSafe(right.right))
            ++safe;
    }
    return safe;
}

bool ClassicalMoveList::IsCastlingSafe(const KingSafety& safety, const CompactMove& entry,
                                       const ChessPosition&) const {
    return safety.IsStandardCastlingSafe(entry.special & MoveFlag::kCastlingMask);
}

// Giveaway.

int GiveawayMoveList::Generate(const Position& position, bool legalOnly) {
    const ChessPosition* chess = position.AsChessPosition();
    if (!legalOnly || chess == nullptr || chess->GetVariant() != Variant::kGiveaway ||
        !position.HasMoveRules() || (chess->sideToMove != 0 && chess->sideToMove != 1)) {
        ChessMoveList::Generate(position, legalOnly);
    } else {
        Clear();
        LoadState(*chess);
        GeneratePseudoLegal();
        RemoveIllegalCastlings(*chess);
    }
    if (HasFlag(kCaptureFlags))
        KeepCapturesOnly();
    return count;
}

int GiveawayMoveList::CountLegal(const Position& position) {
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr || chess->GetVariant() != Variant::kGiveaway || !position.HasMoveRules() ||
        (chess->sideToMove != 0 && chess->sideToMove != 1))
        return Generate(position, true);
    Clear();
    LoadState(*chess);
    using safecount::BitFieldSums;
    const int moves = safecount::usePopcount ? CountWithPopcount(*chess)
                      : side == 0            ? CountFor<true, BitFieldSums>(*chess)
                                             : CountFor<false, BitFieldSums>(*chess);
    return std::min(moves, kMaxEntries);
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("popcnt")]]
#endif
int GiveawayMoveList::CountWithPopcount(const ChessPosition& position) {
    using safecount::PopcountInstruction;
    return side == 0 ? CountFor<true, PopcountInstruction>(position)
                     : CountFor<false, PopcountInstruction>(position);
}

// Every piece moves as its kind moves onto a square without an own piece (no king needs
// shelter); a capture anywhere makes only the captures count. Promotions make five entries
// (queen, rook, bishop, knight, king), castling counts where the position allows it.
template <bool White, class Bits>
[[gnu::always_inline]] inline int GiveawayMoveList::CountFor(const ChessPosition& position) {
    constexpr int kPromotionKinds = 5;
    constexpr int kEnPassantRank = White ? 4 : 3;
    constexpr Bitboard kLastRank = White ? 0x8080808080808080ull : 0x0101010101010101ull;
    constexpr Bitboard kThirdRank = White ? 0x0404040404040404ull : 0x2020202020202020ull;
    const Bitboard occupied = occupiedSquares;
    const Bitboard own = OwnSquares();
    const Bitboard theirs = occupied & ~own;
    const Bitboard empty = ~occupied;
    // The kinds by the bits of their codes: king 1, queen 2, knight 3, bishop 4, rook 5, pawn 6.
    const Bitboard low = squareSets.bits[0];
    const Bitboard middle = squareSets.bits[1];
    const Bitboard high = squareSets.bits[2];
    const Bitboard kings = low & ~middle & ~high & own;
    const Bitboard queens = ~low & middle & ~high & own;
    const Bitboard knights = low & middle & ~high & own;
    const Bitboard diagonal = (~low & ~middle & high & own) | queens;
    const Bitboard orthogonal = (low & ~middle & high & own) | queens;
    const Bitboard pawns = ~low & middle & high & own;

    int captures = 0;
    int quiet = 0;
    const auto add = [&](Bitboard targets) {
        captures += Bits::Count(targets & theirs);
        quiet += Bits::Count(targets & empty);
    };
    for (Bitboard rest = knights; rest != 0; rest &= rest - 1)
        add(SquareRays::kKnightLeaps[std::countr_zero(rest)]);
    for (Bitboard rest = kings; rest != 0; rest &= rest - 1)
        add(SquareRays::kKingLeaps[std::countr_zero(rest)]);
    for (Bitboard rest = diagonal; rest != 0; rest &= rest - 1)
        add(SquareRays::BishopAttacks(std::countr_zero(rest), occupied));
    for (Bitboard rest = orthogonal; rest != 0; rest &= rest - 1)
        add(SquareRays::RookAttacks(std::countr_zero(rest), occupied));
    // Pawns on the last rank do not move; a rank forward is one bit up for white, one down for
    // black.
    const Bitboard movers = pawns & ~kLastRank;
    const Bitboard steps = (White ? movers << 1 : movers >> 1) & empty;
    const Bitboard doubles =
        (White ? (steps & kThirdRank) << 1 : (steps & kThirdRank) >> 1) & empty;
    quiet += Bits::Count(steps & ~kLastRank) + kPromotionKinds * Bits::Count(steps & kLastRank) +
             Bits::Count(doubles);
    for (Bitboard rest = movers; rest != 0; rest &= rest - 1) {
        const Bitboard targets =
            SquareRays::kPawnSources[White ? 1 : 0][std::countr_zero(rest)] & theirs;
        captures +=
            Bits::Count(targets & ~kLastRank) + kPromotionKinds * Bits::Count(targets & kLastRank);
    }
    if (enPassantFile < 8) {
        for (const int file : {enPassantFile - 1, enPassantFile + 1}) {
            if (file >= 0 && file < 8 &&
                (movers & SquareRays::SquareBit(file * 8 + kEnPassantRank)) != 0)
                ++captures;
        }
    }
    if (captures != 0)
        return captures;
    // The castlings the generator writes for each king, as the position judges them.
    int castlings = 0;
    for (Bitboard rest = kings; rest != 0 && castlingRights != 0; rest &= rest - 1) {
        Clear();
        currentSquare = static_cast<std::uint8_t>(std::countr_zero(rest));
        currentKind = Piece::kKing;
        AddCastlings();
        for (int i = 0; i < count; ++i)
            castlings +=
                position.IsLegalMove(entries[i].from, entries[i].to, entries[i].special) ? 1 : 0;
        Clear();
    }
    return quiet + castlings;
}

void GiveawayMoveList::RemoveIllegalCastlings(const ChessPosition& position) {
    // No king needs shelter, so every other entry the generators made is legal: it moves an
    // own piece as its kind moves onto a square without an own piece.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const CompactMove entry = entries[i];
        if ((entry.special & MoveFlag::kCastlingMask) == 0 ||
            position.IsLegalMove(entry.from, entry.to, entry.special))
            entries[kept++] = entry;
    }
    count = kept;
    entries[count] = CompactMove();
}

void GiveawayMoveList::AddPromotions(int to, int flags) {
    ChessMoveList::AddPromotions(to, flags);
    AddEntry(to, flags | MoveFlag::kPromotion, 1);
}

void GiveawayMoveList::KeepCapturesOnly() {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (entries[i].special & kCaptureFlags)
            entries[kept++] = entries[i];
    }
    count = kept;
    entries[count] = CompactMove();
}

// Chess960.

int Chess960MoveList::Generate(const Position& position, bool legalOnly) {
    const ChessPosition* chess = position.AsChessPosition();
    if (!legalOnly || chess == nullptr || chess->GetVariant() != Variant::kChess960 ||
        !position.HasMoveRules())
        return ChessMoveList::Generate(position, legalOnly);
    Clear();
    LoadState(*chess);
    GenerateSafe(*chess);
    return count;
}

int Chess960MoveList::CountLegal(const Position& position) {
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr || chess->GetVariant() != Variant::kChess960 || !position.HasMoveRules())
        return ChessMoveList::Generate(position, true);
    Clear();
    LoadState(*chess);
    return CountSafe(*chess);
}

void Chess960MoveList::LoadState(const ChessPosition& position) {
    ChessMoveList::LoadState(position);
    // Only the side to move castles, and only with a right left.
    if (side == 0 && (castlingRights & (Castling::kWhiteShort | Castling::kWhiteLong)) != 0) {
        position.GetWhiteLongRookStart(rookStarts[0]);
        position.GetWhiteShortRookStart(rookStarts[1]);
    } else if (side != 0 &&
               (castlingRights & (Castling::kBlackShort | Castling::kBlackLong)) != 0) {
        position.GetBlackLongRookStart(rookStarts[2]);
        position.GetBlackShortRookStart(rookStarts[3]);
    }
}

Chess960MoveList::CastlingPlan Chess960MoveList::MakePlan(int index, int king, int rook) {
    // Where king and rook go, by the bit number of the right.
    static constexpr std::uint8_t kTargets[4][2] = {{16, 24}, {48, 40}, {23, 31}, {55, 47}};
    CastlingPlan plan;
    plan.king = static_cast<std::uint8_t>(king);
    plan.rook = static_cast<std::uint8_t>(rook);
    plan.kingTarget = kTargets[index][0];
    plan.rookTarget = kTargets[index][1];
    // Both walks run along the back rank; pieces elsewhere cannot castle.
    const int rank = plan.kingTarget & 7;
    plan.onOneRank = king < 64 && rook < 64 && (king & 7) == rank && (rook & 7) == rank;
    if (!plan.onOneRank)
        return plan;
    const Bitboard kingWalk = SquareRays::RankSpan(king, plan.kingTarget);
    const Bitboard rookWalk = SquareRays::RankSpan(rook, plan.rookTarget);
    plan.mustBeEmpty =
        (kingWalk | rookWalk) & ~SquareRays::SquareBit(king) & ~SquareRays::SquareBit(rook);
    plan.kingPasses = kingWalk & ~SquareRays::SquareBit(king);
    return plan;
}

inline bool Chess960MoveList::IsPlanSafe(const KingSafety& safety, const CastlingPlan& plan) const {
    const std::uint8_t ownRook = side == 0 ? Piece::kRook : Piece::kRook + Piece::kBlack;
    return plan.onOneRank && board[plan.rook] == ownRook &&
           safety.IsCastlingSafe(plan.kingPasses, plan.kingTarget, plan.rook, plan.rookTarget);
}

void Chess960MoveList::AddCastlings() {
    if (side == 0) {
        if (castlingRights & MoveFlag::kWhiteShort)
            AddCastling(MoveFlag::kWhiteShort);
        if (castlingRights & MoveFlag::kWhiteLong)
            AddCastling(MoveFlag::kWhiteLong);
    } else {
        if (castlingRights & MoveFlag::kBlackShort)
            AddCastling(MoveFlag::kBlackShort);
        if (castlingRights & MoveFlag::kBlackLong)
            AddCastling(MoveFlag::kBlackLong);
    }
}

// The squares from the king (exclusive) to its target and from the rook (exclusive) to its
// target must be empty or hold the other castling piece.
void Chess960MoveList::AddCastling(int right) {
    const int king = currentSquare;
    const CastlingPlan& plan = KeptPlan(std::countr_zero(static_cast<unsigned>(right)), king);
    if (!IsPathFree(plan))
        return;
    currentSquare = plan.kingTarget;
    AddEntry(plan.kingTarget, right);
    currentSquare = static_cast<std::uint8_t>(king);
}

bool Chess960MoveList::IsCastlingSafe(const KingSafety& safety, const CompactMove& entry,
                                      const ChessPosition&) const {
    // The entry's generation kept the plan for the king on the kept square.
    const int index =
        std::countr_zero(static_cast<unsigned>(entry.special & MoveFlag::kCastlingMask));
    const int king = safety.KingSquare();
    return IsPlanSafe(safety, IsPlanFor(plans[index], index, king)
                                  ? plans[index]
                                  : MakePlan(index, king, rookStarts[index]));
}

int Chess960MoveList::CountSafeCastlings(const KingSafety& safety, const ChessPosition&) {
    const int king = safety.KingSquare();
    const int first = side == 0 ? 0 : 2; // the bit number of the side's long right
    int safe = 0;
    for (int index = first; index < first + 2; ++index) {
        if ((castlingRights & (1 << index)) == 0)
            continue;
        const CastlingPlan& plan = KeptPlan(index, king);
        if (IsPathFree(plan) && IsPlanSafe(safety, plan))
            ++safe;
    }
    return safe;
}

// Ouk Chatrang.

int OukChatrangMoveList::WhitePromotionRank() const {
    return 4;
}

int OukChatrangMoveList::BlackPromotionRank() const {
    return 3;
}

void OukChatrangMoveList::AddCastlings() {
    const bool whiteLeap = side == 0 && currentSquare == 24 && (castlingRights & 1);
    const bool blackLeap = side == 8 && currentSquare == 39 && (castlingRights & 2);
    if (!whiteLeap && !blackLeap)
        return;
    for (const BoardStep& step : Steps::kKnight)
        AddBoardStep(step.mask, step.delta);
}

void OukChatrangMoveList::AddPromotions(int to, int flags) {
    AddEntry(to, flags | MoveFlag::kPromotion, 2);
}

void OukChatrangMoveList::GenerateQueen() {
    for (const BoardStep& step : Steps::kDiagonal)
        AddBoardStep(step.mask, step.delta);
    if (side == 0 && currentSquare == 32 && (castlingRights & 4))
        AddStep(34);
    if (side == 8 && currentSquare == 31 && (castlingRights & 8))
        AddStep(29);
}

void OukChatrangMoveList::GenerateBishop() {
    for (const BoardStep& step : Steps::kDiagonal)
        AddBoardStep(step.mask, step.delta);
    const BoardStep forward = side == 0 ? Steps::kWhiteForward : Steps::kBlackForward;
    AddBoardStep(forward.mask, forward.delta);
}

// Twin chess.

void TwinChessMoveList::AddCastlings() {
    constexpr std::uint8_t kWhiteRook = 5;
    constexpr std::uint8_t kBlackRook = 13;
    if (side == 0) {
        if (currentSquare == 32 && (castlingRights & 2) && board[56] == kWhiteRook && IsEmpty(40) &&
            IsEmpty(48))
            AddEntry(48, 2);
        if (currentSquare == 24 && (castlingRights & 1) && board[0] == kWhiteRook && IsEmpty(8) &&
            IsEmpty(16))
            AddEntry(8, 1);
    } else {
        if (currentSquare == 39 && (castlingRights & 8) && board[63] == kBlackRook && IsEmpty(47) &&
            IsEmpty(55))
            AddEntry(55, 8);
        if (currentSquare == 31 && (castlingRights & 4) && board[7] == kBlackRook && IsEmpty(15) &&
            IsEmpty(23))
            AddEntry(15, 4);
    }
}

void TwinChessMoveList::AddPromotions(int to, int flags) {
    AddEntry(to, flags | MoveFlag::kPromotion, 5);
    AddEntry(to, flags | MoveFlag::kPromotion, 4);
    AddEntry(to, flags | MoveFlag::kPromotion, 3);
}

// The rule-less variant.

int IllegalChessMoveList::Generate(const Position&, bool) {
    Clear();
    return 0;
}

int IllegalChessMoveList::CountFrom(int) const {
    return 64;
}

int IllegalChessMoveList::CountTo(int) const {
    return 64;
}

void IllegalChessMoveList::FindFrom(int, int&) const {}

void IllegalChessMoveList::FindTo(int&, int) const {}

int IllegalChessMoveList::IndexOf(const Move&) const {
    return 0;
}

int IllegalChessMoveList::IndexOf(const MoveNode&) const {
    return 0;
}

int IllegalChessMoveList::IndexOf(const CompactMove&) const {
    return 0;
}

bool IllegalChessMoveList::Contains(const Move&) const {
    return true;
}

bool IllegalChessMoveList::Contains(const MoveNode&) const {
    return true;
}

bool IllegalChessMoveList::Contains(const CompactMove&) const {
    return true;
}
