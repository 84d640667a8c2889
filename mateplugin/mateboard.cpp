#include "mateplugin/mateboard.h"

#include <cstdlib>
#include <initializer_list>

namespace mate {

namespace {

// Which steps would leave the board from a square, one bit per edge: 0x01 rank 8 (no +1),
// 0x02 rank 7 (no +2), 0x04 a-file (no -8), 0x08 b-file (no -16), 0x10 rank 1 (no -1),
// 0x20 rank 2 (no -2), 0x40 h-file (no +8), 0x80 g-file (no +16).
constexpr std::array<std::uint8_t, 64> MakeEdgeMasks() {
    std::array<std::uint8_t, 64> masks{};
    for (int square = 0; square < 64; ++square) {
        const int file = square >> 3;
        const int rank = square & 7;
        std::uint8_t mask = 0;
        mask |= rank == 7 ? 0x01 : 0;
        mask |= rank == 6 ? 0x02 : 0;
        mask |= file == 0 ? 0x04 : 0;
        mask |= file == 1 ? 0x08 : 0;
        mask |= rank == 0 ? 0x10 : 0;
        mask |= rank == 1 ? 0x20 : 0;
        mask |= file == 7 ? 0x40 : 0;
        mask |= file == 6 ? 0x80 : 0;
        masks[square] = mask;
    }
    return masks;
}
constexpr std::array<std::uint8_t, 64> kEdgeMasks = MakeEdgeMasks();

// The edge bits that forbid a step (index: step + 17).
constexpr std::array<std::uint8_t, 35> MakeStepBlocks() {
    std::array<std::uint8_t, 35> blocks{};
    constexpr int steps[] = {-9, -8, -7,  -1, 1, 7,  8, 9,  -17, -15,
                             15, 17, -10, -6, 6, 10, 2, -2, 16,  -16};
    constexpr std::uint8_t bits[] = {0x14, 0x04, 0x05, 0x10, 0x01, 0x50, 0x40, 0x41, 0x1C, 0x0D,
                                     0xD0, 0xC1, 0x34, 0x07, 0x70, 0x43, 0x03, 0x30, 0xC0, 0x0C};
    for (int i = 0; i < 20; ++i) {
        blocks[steps[i] + 17] = bits[i];
    }
    return blocks;
}
constexpr std::array<std::uint8_t, 35> kStepBlocks = MakeStepBlocks();

constexpr int kKingSteps[] = {-9, -8, -7, -1, 1, 7, 8, 9};
constexpr int kKnightSteps[] = {-17, -15, 15, 17, -10, -6, 6, 10};
constexpr int kQueenSteps[] = {-9, 7, 9, -7, -8, -1, 8, 1};
constexpr int kDiagonalSteps[] = {-9, 7, 9, -7};
constexpr int kStraightSteps[] = {-8, -1, 8, 1};

// Ordering values by piece kind (the queen counts 100, as the pawn does).
constexpr int kOrderValue[8] = {0, 10000, 100, 300, 300, 500, 100, 0};
constexpr int kQueenValue = 100;
constexpr int kTakenScore = -2147483647;

// Rights kept after a move from or to a square.
constexpr std::array<std::uint8_t, 64> MakeCastlingMasks() {
    std::array<std::uint8_t, 64> masks{};
    for (auto& mask : masks) {
        mask = 15;
    }
    masks[0] = 14;  // a1
    masks[32] = 12; // e1
    masks[56] = 13; // h1
    masks[7] = 11;  // a8
    masks[39] = 3;  // e8
    masks[63] = 7;  // h8
    return masks;
}
constexpr std::array<std::uint8_t, 64> kCastlingMasks = MakeCastlingMasks();

// Which pieces on a square could attack a king at the square plus the difference: 1 knight
// step, 2 same rank or file, 4 same diagonal, 8 pawn-capture neighbour. Built from the raw
// index difference, so it over-approximates.
constexpr std::array<std::uint8_t, 127> MakeRelations() {
    std::array<std::uint8_t, 127> relations{};
    auto set = [&relations](int difference, std::uint8_t bits) {
        relations[difference + 63] |= bits;
        relations[-difference + 63] |= bits;
    };
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32, 40, 48, 56}) {
        set(d, 2);
    }
    set(6, 1);
    set(7, 4 | 8);
    set(9, 4 | 8);
    for (int d : {10, 15, 17}) {
        set(d, 1);
    }
    for (int d : {14, 18, 21, 27, 28, 35, 36, 42, 45, 49, 54, 63}) {
        set(d, 4);
    }
    return relations;
}
constexpr std::array<std::uint8_t, 127> kRelations = MakeRelations();

int Relation(int difference) {
    return kRelations[difference + 63];
}

bool IsKnownPiece(std::uint8_t piece) {
    const int kind = piece & 7;
    return piece < 16 && kind >= kKing && kind <= kPawn;
}

int Distance(int a, int b) {
    return std::abs(FileOf(a) - FileOf(b)) + std::abs(RankOf(a) - RankOf(b));
}

} // namespace

MateBoard::MateBoard() {
    Clear();
}

bool MateBoard::CanStep(int square, int step) {
    return (kEdgeMasks[square] & kStepBlocks[step + 17]) == 0;
}

int MateBoard::EdgeDistance(int square) {
    const int file = FileOf(square);
    const int rank = RankOf(square);
    int distance = file < 7 - file ? file : 7 - file;
    const int rankDistance = rank < 7 - rank ? rank : 7 - rank;
    return distance < rankDistance ? distance : rankDistance;
}

int MateBoard::CornerDistance(int square) {
    int file = FileOf(square);
    int rank = RankOf(square);
    file = file < 7 - file ? file : 7 - file;
    rank = rank < 7 - rank ? rank : 7 - rank;
    const int larger = file > rank ? file : rank;
    return larger < 3 ? larger : 3;
}

void MateBoard::Clear() {
    board.fill(0);
    counts.fill(0);
    totals.fill(0);
    kingSquare.fill(0);
    sideToMove = kWhite;
    rootSide = kWhite;
    enPassantFile = -1;
    castlingRights = 0;
    ply = 0;
    ResetSearchTables();
}

void MateBoard::SetPiece(int square, std::uint8_t piece) {
    board[square] = IsKnownPiece(piece) ? piece : 0;
}

void MateBoard::SetSideToMove(int side) {
    sideToMove = side;
    rootSide = side;
}

void MateBoard::SetEnPassantFile(int file) {
    enPassantFile = file >= 0 && file < 8 ? file : -1;
}

void MateBoard::SetCastlingRights(int rights) {
    castlingRights = rights & kCastleFlags;
}

void MateBoard::CountMaterial() {
    counts.fill(0);
    totals.fill(0);
    kingSquare.fill(0);
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t piece = board[square];
        if (piece == 0) {
            continue;
        }
        ++counts[piece];
        ++totals[SideOf(piece) >> 3];
        if (KindOf(piece) == kKing) {
            kingSquare[SideOf(piece) >> 3] = square;
        }
    }
    ply = 0;
}

void MateBoard::ResetPly() {
    ply = 0;
}

void MateBoard::ResetSearchTables() {
    listTop = kFirstListIndex;
    killers.fill(KillerPair{});
    rootKillers.fill(KillerPair{});
}

void MateBoard::ClearHistory() {
    for (auto& row : history) {
        row.fill(0);
    }
}

// --- Generation ---------------------------------------------------------------------------

void MateBoard::GenerateMoves() {
    targetKing = kingSquare[Opponent(sideToMove) >> 3];
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t piece = board[square];
        if (piece != 0 && SideOf(piece) == sideToMove) {
            GeneratePieceMoves(square);
        }
    }
}

void MateBoard::GeneratePieceMoves(int square) {
    targetKing = kingSquare[Opponent(SideOf(board[square])) >> 3];
    switch (KindOf(board[square])) {
    case kKing:
        GenerateKing(square);
        break;
    case kQueen:
        GenerateSlider(square, kQueenSteps, 8);
        break;
    case kKnight:
        GenerateKnight(square);
        break;
    case kBishop:
        GenerateSlider(square, kDiagonalSteps, 4);
        break;
    case kRook:
        GenerateSlider(square, kStraightSteps, 4);
        break;
    case kPawn:
        GeneratePawn(square);
        break;
    default:
        break;
    }
}

void MateBoard::AddMove(int from, int to, std::uint8_t flags, std::uint8_t promotion) {
    if (listTop >= kMoveListSize + kFirstListIndex) {
        return;
    }
    MateMove& move = moves[listTop++];
    move.from = static_cast<std::uint8_t>(from);
    move.to = static_cast<std::uint8_t>(to);
    move.flags = flags;
    move.promotion = promotion;
    move.score = OrderingScore(move);
}

// History first; then captures by the defender (with capture ordering), moves of the root
// side, or promotions; then nearness to the enemy king and the killers of the ply.
int MateBoard::OrderingScore(const MateMove& move) const {
    int score = history[move.from][move.to];
    const std::uint8_t mover = board[move.from];
    if (move.flags & kFlagPromotion) {
        score +=
            kOrderValue[KindOf(board[move.to])] + kOrderValue[move.promotion] - kOrderValue[kPawn];
    } else if (captureOrdering && (ply & 1) && (move.flags & kFlagCapture) &&
               SideOf(mover) != rootSide) {
        score += kOrderValue[KindOf(board[move.to])] - kOrderValue[KindOf(mover)];
    } else if (SideOf(mover) == rootSide) {
        score -= kQueenValue;
    }
    score -= 8 * Distance(move.to, targetKing);
    const KillerPair& pair = killers[ply];
    if (move.SameAs(pair.first)) {
        score += 2 * kQueenValue;
    } else if (move.SameAs(pair.second)) {
        score += kQueenValue;
    }
    return score;
}

void MateBoard::GenerateKing(int square) {
    const int side = SideOf(board[square]);
    for (int step : kKingSteps) {
        if (!CanStep(square, step)) {
            continue;
        }
        const std::uint8_t target = board[square + step];
        if (target == 0) {
            AddMove(square, square + step, 0, 0);
        } else if (SideOf(target) != side) {
            AddMove(square, square + step, kFlagCapture, 0);
        }
    }
    GenerateCastling(square);
}

// Short castling before long; the king's square and the squares it crosses must not be
// attacked.
void MateBoard::GenerateCastling(int square) {
    const int side = SideOf(board[square]);
    const int enemy = Opponent(side);
    const int rank = side == kWhite ? 0 : 7;
    if (square != 32 + rank) {
        return;
    }
    const std::uint8_t rook = static_cast<std::uint8_t>(kRook | side);
    const int shortRight = side == kWhite ? kFlagCastleWhiteShort : kFlagCastleBlackShort;
    const int longRight = side == kWhite ? kFlagCastleWhiteLong : kFlagCastleBlackLong;
    const int f = 40 + rank, g = 48 + rank, h = 56 + rank;
    const int a = rank, b = 8 + rank, c = 16 + rank, d = 24 + rank;
    if ((castlingRights & shortRight) && board[h] == rook && board[f] == 0 && board[g] == 0 &&
        !IsAttacked(g, enemy) && !IsAttacked(f, enemy) && !IsAttacked(square, enemy)) {
        AddMove(square, g, static_cast<std::uint8_t>(shortRight), 0);
    }
    if ((castlingRights & longRight) && board[a] == rook && board[b] == 0 && board[c] == 0 &&
        board[d] == 0 && !IsAttacked(c, enemy) && !IsAttacked(d, enemy) &&
        !IsAttacked(square, enemy)) {
        AddMove(square, c, static_cast<std::uint8_t>(longRight), 0);
    }
}

void MateBoard::GenerateSlider(int square, const int* steps, int count) {
    const int side = SideOf(board[square]);
    for (int i = 0; i < count; ++i) {
        const int step = steps[i];
        int to = square;
        while (CanStep(to, step)) {
            to += step;
            const std::uint8_t target = board[to];
            if (target == 0) {
                AddMove(square, to, 0, 0);
                continue;
            }
            if (SideOf(target) != side) {
                AddMove(square, to, kFlagCapture, 0);
            }
            break;
        }
    }
}

void MateBoard::GenerateKnight(int square) {
    const int side = SideOf(board[square]);
    for (int step : kKnightSteps) {
        if (!CanStep(square, step)) {
            continue;
        }
        const std::uint8_t target = board[square + step];
        if (target == 0) {
            AddMove(square, square + step, 0, 0);
        } else if (SideOf(target) != side) {
            AddMove(square, square + step, kFlagCapture, 0);
        }
    }
}

// A pawn move, as the four promotions (queen, rook, bishop, knight) when it promotes.
void MateBoard::AddPawnMove(int from, int to, std::uint8_t flags, bool promotes) {
    if (!promotes) {
        AddMove(from, to, flags, 0);
        return;
    }
    for (std::uint8_t kind : {kQueen, kRook, kBishop, kKnight}) {
        AddMove(from, to, static_cast<std::uint8_t>(flags | kFlagPromotion), kind);
    }
}

void MateBoard::GeneratePawn(int square) {
    const int side = SideOf(board[square]);
    const int forward = side == kWhite ? 1 : -1;
    const int rank = RankOf(square);
    const int startRank = side == kWhite ? 1 : 6;
    const int lastRank = side == kWhite ? 6 : 1;
    const int enPassantRank = side == kWhite ? 4 : 3;
    const bool promotes = rank == lastRank;
    if (rank == 0 || rank == 7) {
        return;
    }
    if (board[square + forward] == 0) {
        if (rank == startRank && board[square + 2 * forward] == 0) {
            AddMove(square, square + 2 * forward, kFlagDoubleStep, 0);
        }
        AddPawnMove(square, square + forward, 0, promotes);
    }
    const int captureSteps[2] = {side == kWhite ? -7 : -9, side == kWhite ? 9 : 7};
    for (int step : captureSteps) {
        if (!CanStep(square, step)) {
            continue;
        }
        const std::uint8_t target = board[square + step];
        if (target != 0 && SideOf(target) != side) {
            AddPawnMove(square, square + step, kFlagCapture, promotes);
        }
    }
    if (enPassantFile >= 0 && rank == enPassantRank &&
        std::abs(FileOf(square) - enPassantFile) == 1) {
        // Only past an enemy pawn onto an empty square, whatever file the task named.
        const int victim = enPassantFile * 8 + rank;
        const int to = victim + forward;
        if (board[victim] == (kPawn | Opponent(side)) && board[to] == 0) {
            AddMove(square, to, kFlagEnPassant, 0);
        }
    }
}

int MateBoard::SelectNext(int begin, int end) {
    int best = -1;
    for (int index = begin; index < end; ++index) {
        if (moves[index].score == kTakenScore) {
            continue;
        }
        if (best < 0 || moves[index].score >= moves[best].score) {
            best = index;
        }
    }
    if (best >= 0) {
        moves[best].score = kTakenScore;
    }
    return best;
}

void MateBoard::RecordCutoff(const MateMove& move) {
    std::uint8_t& value = history[move.from][move.to];
    if (++value == 0) {
        for (auto& row : history) {
            for (auto& cell : row) {
                cell = static_cast<std::uint8_t>(cell / 2);
            }
        }
        value = 128;
    }
    KillerPair& pair = killers[ply];
    if (!move.SameAs(pair.first)) {
        pair.second = pair.first;
        pair.first = move;
    }
}

// --- Making moves -------------------------------------------------------------------------

void MateBoard::PushUndo(int moveIndex) {
    UndoEntry& entry = undo[ply];
    entry.moveIndex = moveIndex;
    entry.enPassantFile = enPassantFile;
    entry.castlingRights = castlingRights;
    entry.captured = 0;
}

void MateBoard::MoveRookForCastling(std::uint8_t flags, bool back) {
    int from = 0;
    int to = 0;
    if (flags & kFlagCastleWhiteLong) {
        from = 0, to = 24;
    } else if (flags & kFlagCastleWhiteShort) {
        from = 56, to = 40;
    } else if (flags & kFlagCastleBlackLong) {
        from = 7, to = 31;
    } else {
        from = 63, to = 47;
    }
    if (back) {
        board[from] = board[to];
        board[to] = 0;
    } else {
        board[to] = board[from];
        board[from] = 0;
    }
}

void MateBoard::MakeMove(int index) {
    const MateMove& move = moves[index];
    PushUndo(index);
    UndoEntry& entry = undo[ply];
    const std::uint8_t mover = board[move.from];
    const int enemy = Opponent(sideToMove) >> 3;
    entry.captured = board[move.to];
    enPassantFile = -1;
    if (entry.captured != 0) {
        --counts[entry.captured];
        --totals[enemy];
    }
    board[move.to] = mover;
    board[move.from] = 0;
    if (move.flags & kFlagEnPassant) {
        const int victim = FileOf(move.to) * 8 + RankOf(move.from);
        if (board[victim] != 0) {
            --counts[board[victim]];
            --totals[enemy];
        }
        board[victim] = 0;
    }
    if (move.flags & kFlagDoubleStep) {
        enPassantFile = FileOf(move.from);
    }
    if (move.flags & kFlagPromotion) {
        board[move.to] = static_cast<std::uint8_t>(move.promotion | sideToMove);
        --counts[mover];
        ++counts[board[move.to]];
    }
    if (KindOf(mover) == kKing) {
        kingSquare[sideToMove >> 3] = move.to;
        if (move.flags & kCastleFlags) {
            MoveRookForCastling(move.flags, false);
        }
    }
    castlingRights &= kCastlingMasks[move.from] & kCastlingMasks[move.to];
    sideToMove = Opponent(sideToMove);
    ++ply;
}

void MateBoard::UnmakeMove() {
    --ply;
    sideToMove = Opponent(sideToMove);
    const UndoEntry& entry = undo[ply];
    const MateMove& move = moves[entry.moveIndex];
    const int enemy = Opponent(sideToMove);
    std::uint8_t mover = board[move.to];
    if (move.flags & kFlagPromotion) {
        --counts[mover];
        mover = static_cast<std::uint8_t>(kPawn | sideToMove);
        ++counts[mover];
    }
    board[move.from] = mover;
    board[move.to] = entry.captured;
    if (entry.captured != 0) {
        ++counts[entry.captured];
        ++totals[enemy >> 3];
    }
    if (move.flags & kFlagEnPassant) {
        const int victim = FileOf(move.to) * 8 + RankOf(move.from);
        board[victim] = static_cast<std::uint8_t>(kPawn | enemy);
        ++counts[board[victim]];
        ++totals[enemy >> 3];
    }
    if (KindOf(mover) == kKing) {
        kingSquare[sideToMove >> 3] = move.from;
        if (move.flags & kCastleFlags) {
            MoveRookForCastling(move.flags, true);
        }
    }
    enPassantFile = entry.enPassantFile;
    castlingRights = entry.castlingRights;
}

bool MateBoard::MakeOutsideMove(const MateMove& outside) {
    if (outside.from > 63 || outside.to > 63 || outside.from == outside.to ||
        listTop >= kMoveListSize + kFirstListIndex) {
        return false;
    }
    if ((outside.flags & kFlagPromotion) &&
        (outside.promotion < kQueen || outside.promotion > kRook)) {
        return false;
    }
    const int index = listTop++;
    moves[index] = outside;
    MakeMove(index);
    return true;
}

void MateBoard::MakeNullMove() {
    PushUndo(0);
    enPassantFile = -1;
    sideToMove = Opponent(sideToMove);
    ++ply;
}

void MateBoard::UnmakeNullMove() {
    --ply;
    sideToMove = Opponent(sideToMove);
    enPassantFile = undo[ply].enPassantFile;
}

// --- Tests --------------------------------------------------------------------------------

bool MateBoard::AttackedByKing(int square, int side) const {
    const std::uint8_t king = static_cast<std::uint8_t>(kKing | side);
    for (int step : kKingSteps) {
        if (CanStep(square, step) && board[square + step] == king) {
            return true;
        }
    }
    return false;
}

bool MateBoard::AttackedByKnight(int square, int side) const {
    const std::uint8_t knight = static_cast<std::uint8_t>(kKnight | side);
    if (counts[knight] == 0) {
        return false;
    }
    for (int step : kKnightSteps) {
        if (CanStep(square, step) && board[square + step] == knight) {
            return true;
        }
    }
    return false;
}

// True when the first piece met along one of the four directions is the side's queen or
// the side's piece of the kind.
bool MateBoard::AttackedAlong(int square, int side, const int* steps, std::uint8_t kind) const {
    const std::uint8_t queen = static_cast<std::uint8_t>(kQueen | side);
    const std::uint8_t slider = static_cast<std::uint8_t>(kind | side);
    if (counts[queen] == 0 && counts[slider] == 0) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        int at = square;
        while (CanStep(at, steps[i])) {
            at += steps[i];
            const std::uint8_t piece = board[at];
            if (piece == 0) {
                continue;
            }
            if (piece == queen || piece == slider) {
                return true;
            }
            break;
        }
    }
    return false;
}

// White pawns attack from one square down-left or down-right (-9, +7), Black pawns from
// up-left or up-right (-7, +9).
bool MateBoard::AttackedByPawn(int square, int side) const {
    const std::uint8_t pawn = static_cast<std::uint8_t>(kPawn | side);
    if (counts[pawn] == 0) {
        return false;
    }
    const int first = side == kWhite ? -9 : -7;
    const int second = side == kWhite ? 7 : 9;
    return (CanStep(square, first) && board[square + first] == pawn) ||
           (CanStep(square, second) && board[square + second] == pawn);
}

bool MateBoard::IsAttacked(int square, int side) const {
    return AttackedByKing(square, side) || AttackedByKnight(square, side) ||
           AttackedAlong(square, side, kDiagonalSteps, kBishop) ||
           AttackedAlong(square, side, kStraightSteps, kRook) || AttackedByPawn(square, side);
}

bool MateBoard::InCheck() const {
    return IsAttacked(kingSquare[sideToMove >> 3], Opponent(sideToMove));
}

bool MateBoard::OpponentInCheck() const {
    return IsAttacked(kingSquare[Opponent(sideToMove) >> 3], sideToMove);
}

// A move can check only along a line the from square shares with the enemy king (a piece
// moving off it may uncover a line piece), or by what the moving piece does from its
// destination.
bool MateBoard::CouldGiveCheck(const MateMove& move) const {
    const int king = kingSquare[Opponent(sideToMove) >> 3];
    const int fromRelation = Relation(king - move.from);
    int lineBits = 0;
    if (counts[kQueen | sideToMove] > 0) {
        lineBits = 2 | 4;
    } else {
        lineBits |= counts[kRook | sideToMove] > 0 ? 2 : 0;
        lineBits |= counts[kBishop | sideToMove] > 0 ? 4 : 0;
    }
    if (fromRelation & lineBits) {
        return true;
    }
    const int toRelation = Relation(king - move.to);
    switch (KindOf(board[move.from])) {
    case kQueen:
        return (toRelation & (2 | 4)) != 0;
    case kKnight:
        return (toRelation & 1) != 0;
    case kBishop:
        return (toRelation & 4) != 0;
    case kRook:
        return (toRelation & 2) != 0;
    case kPawn: {
        const int lastRank = sideToMove == kWhite ? 7 : 0;
        if (RankOf(move.to) == lastRank) {
            return (toRelation & (1 | 2 | 4)) != 0;
        }
        return (toRelation & 8) != 0;
    }
    default:
        return false;
    }
}

bool MateBoard::IsRepetition() const {
    if (ply < 4) {
        return false;
    }
    for (int back = 1; back <= 4; ++back) {
        const UndoEntry& entry = undo[ply - back];
        if (entry.moveIndex == 0 || moves[entry.moveIndex].flags != 0) {
            return false;
        }
    }
    const MateMove& last = moves[undo[ply - 1].moveIndex];
    const MateMove& secondLast = moves[undo[ply - 2].moveIndex];
    const MateMove& thirdLast = moves[undo[ply - 3].moveIndex];
    const MateMove& fourthLast = moves[undo[ply - 4].moveIndex];
    return last.from == thirdLast.to && last.to == thirdLast.from &&
           secondLast.from == fourthLast.to && secondLast.to == fourthLast.from;
}

// --- Killers of root moves ----------------------------------------------------------------

void MateBoard::InstallRootKillers(int rootIndex) {
    if (rootIndex < kMaxRootKillers && !rootKillers[rootIndex].IsEmpty()) {
        killers[1] = rootKillers[rootIndex];
    }
}

void MateBoard::SaveRootKillers(int rootIndex) {
    if (rootIndex < kMaxRootKillers) {
        rootKillers[rootIndex] = killers[1];
    }
}

} // namespace mate
