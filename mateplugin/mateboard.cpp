#include "mateplugin/mateboard.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace mate {

namespace {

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

// The parts of a position key: one number per piece code and square, per castling-rights
// value, per en-passant file and for Black to move, from a fixed pseudo-random sequence.
struct KeyParts {
    std::uint64_t pieces[16][64] = {};
    std::uint64_t rights[16] = {};
    std::uint64_t enPassant[8] = {};
    std::uint64_t blackToMove = 0;
};

constexpr KeyParts MakeKeyParts() {
    KeyParts parts;
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    auto next = [&state] {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    };
    for (auto& row : parts.pieces) {
        for (auto& key : row) {
            key = next();
        }
    }
    for (auto& key : parts.rights) {
        key = next();
    }
    for (auto& key : parts.enPassant) {
        key = next();
    }
    parts.blackToMove = next();
    return parts;
}
constexpr KeyParts kKeys = MakeKeyParts();

// Castling: the king's path, the squares that must be empty and not attacked, the rook's move.
struct Castling {
    std::uint8_t flag;
    int kingFrom;
    int kingTo;
    int rookFrom;
    int rookTo;
    SquareSet empty;
    SquareSet safe;
};

constexpr SquareSet Squares(std::initializer_list<int> squares) {
    SquareSet set = 0;
    for (int square : squares) {
        set |= SquareBit(square);
    }
    return set;
}

// Per side (White, Black), short before long.
constexpr Castling kCastlings[2][2] = {
    {{kFlagCastleWhiteShort, 32, 48, 56, 40, Squares({40, 48}), Squares({40, 48})},
     {kFlagCastleWhiteLong, 32, 16, 0, 24, Squares({8, 16, 24}), Squares({16, 24})}},
    {{kFlagCastleBlackShort, 39, 55, 63, 47, Squares({47, 55}), Squares({47, 55})},
     {kFlagCastleBlackLong, 39, 23, 7, 31, Squares({15, 23, 31}), Squares({23, 31})}},
};

const Castling& CastlingOfFlag(std::uint8_t flags) {
    if (flags & kFlagCastleWhiteShort) {
        return kCastlings[0][0];
    }
    if (flags & kFlagCastleWhiteLong) {
        return kCastlings[0][1];
    }
    if (flags & kFlagCastleBlackShort) {
        return kCastlings[1][0];
    }
    return kCastlings[1][1];
}

bool IsKnownPiece(std::uint8_t piece) {
    const int kind = piece & 7;
    return piece < 16 && kind >= kKing && kind <= kPawn;
}

int Distance(int a, int b) {
    return std::abs(FileOf(a) - FileOf(b)) + std::abs(RankOf(a) - RankOf(b));
}

// By piece kind: all squares for the kinds that move along diagonals (straight lines), else none.
constexpr SquareSet kAll = ~SquareSet{0};
constexpr SquareSet kDiagonalMovers[8] = {0, 0, kAll, 0, kAll, 0, 0, 0};
constexpr SquareSet kStraightMovers[8] = {0, 0, kAll, 0, 0, kAll, 0, 0};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

int IndexOf(const int* steps, int count, int step) {
    for (int i = 0; i < count; ++i) {
        if (steps[i] == step) {
            return i;
        }
    }
    return count;
}

constexpr int kKingSteps[] = {-9, -8, -7, -1, 1, 7, 8, 9};
constexpr int kKnightSteps[] = {-17, -15, 15, 17, -10, -6, 6, 10};
constexpr int kQueenSteps[] = {-9, 7, 9, -7, -8, -1, 8, 1};
constexpr int kDiagonalSteps[] = {-9, 7, 9, -7};
constexpr int kStraightSteps[] = {-8, -1, 8, 1};
constexpr std::uint8_t kPromotionOrder[] = {kQueen, kRook, kBishop, kKnight};

// Where the move stands among the moves of its piece in generation order.
int RankAmongPieceMoves(const MateMove& move, int kind) {
    const int from = move.from;
    const int to = move.to;
    const int fileStep = Sign(FileOf(to) - FileOf(from));
    const int rankStep = Sign(RankOf(to) - RankOf(from));
    const int distance =
        std::max(std::abs(FileOf(to) - FileOf(from)), std::abs(RankOf(to) - RankOf(from)));
    const int direction = fileStep * 8 + rankStep;
    switch (kind) {
    case kKing:
        if (move.flags & kCastleFlags) {
            return move.flags & (kFlagCastleWhiteShort | kFlagCastleBlackShort) ? 8 : 9;
        }
        return IndexOf(kKingSteps, 8, to - from);
    case kKnight:
        return IndexOf(kKnightSteps, 8, to - from);
    case kQueen:
        return IndexOf(kQueenSteps, 8, direction) * 8 + distance;
    case kBishop:
        return IndexOf(kDiagonalSteps, 4, direction) * 8 + distance;
    case kRook:
        return IndexOf(kStraightSteps, 4, direction) * 8 + distance;
    default: {
        int base = 1;
        if (move.flags & kFlagDoubleStep) {
            base = 0;
        } else if (move.flags & kFlagEnPassant) {
            base = 4;
        } else if (fileStep != 0) {
            base = fileStep < 0 ? 2 : 3;
        }
        int sub = 0;
        if (move.flags & kFlagPromotion) {
            for (int i = 0; i < 4; ++i) {
                sub = kPromotionOrder[i] == move.promotion ? i : sub;
            }
        }
        return base * 4 + sub;
    }
    }
}

} // namespace

MateBoard::MateBoard() {
    AttackTables::Build();
    Clear();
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

// --- Set-up -------------------------------------------------------------------------------

void MateBoard::Clear() {
    ply = 0;
    now = &stack[0];
    *now = Position{};
    rootSide = kWhite;
    ResetSearchTables();
}

void MateBoard::SetPiece(int square, std::uint8_t piece) {
    now->board[square] = IsKnownPiece(piece) ? piece : 0;
}

void MateBoard::SetSideToMove(int side) {
    now->side = static_cast<std::uint8_t>(side);
    rootSide = side;
    Rebuild(*now);
}

void MateBoard::SetEnPassantFile(int file) {
    now->enPassantFile = static_cast<std::int8_t>(file >= 0 && file < 8 ? file : -1);
    Rebuild(*now);
}

void MateBoard::SetCastlingRights(int rights) {
    now->castlingRights = static_cast<std::uint8_t>(rights & kCastleFlags);
    Rebuild(*now);
}

void MateBoard::CountMaterial() {
    Rebuild(*now);
    ResetPly();
}

void MateBoard::ResetPly() {
    if (ply != 0) {
        stack[0] = *now;
        now = &stack[0];
        ply = 0;
    }
}

void MateBoard::ResetSearchTables() {
    listTop = kFirstListIndex;
    killers.fill(KillerPair{});
    rootKillers.fill(KillerPair{});
    answers.fill(MateMove{});
}

void MateBoard::ClearHistory() {
    for (auto& row : history) {
        row.fill(0);
    }
}

// The square sets and the key from the board bytes, side, rights and en-passant file.
void MateBoard::Rebuild(Position& position) const {
    position.bySide.fill(0);
    position.byKind.fill(0);
    position.key = 0;
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t piece = position.board[square];
        if (piece != 0) {
            position.bySide[SideOf(piece) >> 3] |= SquareBit(square);
            position.byKind[KindOf(piece)] |= SquareBit(square);
            position.key ^= kKeys.pieces[piece][square];
        }
    }
    position.key ^= kKeys.rights[position.castlingRights];
    if (position.enPassantFile >= 0) {
        position.key ^= kKeys.enPassant[position.enPassantFile];
    }
    if (position.side == kBlack) {
        position.key ^= kKeys.blackToMove;
    }
}

SetUpFault MateBoard::FindSetUpFault() const {
    constexpr int kMostPieces = 16;
    constexpr int kMostPawns = 8;
    for (int side : {kWhite, kBlack}) {
        if (Pieces(side, kKing) == 0) {
            return SetUpFault::MissingKing;
        }
    }
    for (int side : {kWhite, kBlack}) {
        if (HasMoreThanOne(Pieces(side, kKing))) {
            return SetUpFault::SeveralKings;
        }
    }
    if (now->byKind[kPawn] & (kRank1 | kRank8)) {
        return SetUpFault::PawnOnEdgeRank;
    }
    for (int side : {kWhite, kBlack}) {
        if (Total(side) > kMostPieces || CountSquares(Pieces(side, kPawn)) > kMostPawns) {
            return SetUpFault::TooManyPieces;
        }
    }
    return SetUpFault::None;
}

int MateBoard::KingSquare(int side) const {
    const SquareSet kings = Pieces(side, kKing);
    return kings == 0 ? 0 : 63 - std::countl_zero(kings);
}

int MateBoard::Count(std::uint8_t piece) const {
    return IsKnownPiece(piece) ? CountSquares(Pieces(SideOf(piece), KindOf(piece))) : 0;
}

// --- Attacks ------------------------------------------------------------------------------

SquareSet MateBoard::AttackersOf(int square, int side, SquareSet occupied) const {
    const SquareSet own = now->bySide[side >> 3] & occupied;
    const SquareSet queens = now->byKind[kQueen];
    return own & ((AttackTables::Knight(square) & now->byKind[kKnight]) |
                  (AttackTables::King(square) & now->byKind[kKing]) |
                  (AttackTables::Pawn((side >> 3) ^ 1, square) & now->byKind[kPawn]) |
                  (AttackTables::Bishop(square, occupied) & (now->byKind[kBishop] | queens)) |
                  (AttackTables::Rook(square, occupied) & (now->byKind[kRook] | queens)));
}

// The steppers first, then the sliders: most answers come before the sliding look-ups.
bool MateBoard::Attacks(int square, int side, SquareSet occupied) const {
    const SquareSet own = now->bySide[side >> 3] & occupied;
    if (own & ((AttackTables::Knight(square) & now->byKind[kKnight]) |
               (AttackTables::King(square) & now->byKind[kKing]) |
               (AttackTables::Pawn((side >> 3) ^ 1, square) & now->byKind[kPawn]))) {
        return true;
    }
    const SquareSet queens = now->byKind[kQueen];
    const SquareSet diagonals = own & (now->byKind[kBishop] | queens);
    if (diagonals && (AttackTables::Bishop(square, occupied) & diagonals)) {
        return true;
    }
    const SquareSet straights = own & (now->byKind[kRook] | queens);
    return straights && (AttackTables::Rook(square, occupied) & straights);
}

bool MateBoard::IsAttacked(int square, int side) const {
    return Attacks(square, side, Occupied());
}

bool MateBoard::IsAttacked(int square, int side, SquareSet occupied) const {
    return Attacks(square, side, occupied);
}

bool MateBoard::AnyAttacked(SquareSet squares, int side, SquareSet occupied) const {
    while (squares) {
        if (Attacks(PopLowestSquare(squares), side, occupied)) {
            return true;
        }
    }
    return false;
}

bool MateBoard::KingCanStep() const {
    const int us = now->side;
    if (Pieces(us, kKing) == 0) {
        return false;
    }
    const int king = KingSquare(us);
    const SquareSet without = Occupied() & ~SquareBit(king);
    SquareSet steps = AttackTables::King(king) & ~now->bySide[us >> 3];
    while (steps) {
        if (!Attacks(PopLowestSquare(steps), Opponent(us), without)) {
            return true;
        }
    }
    return false;
}

// The other king's steps, tested against the side to move's pieces as the move leaves them: the
// moving piece on its destination (a captured piece gone), the lines through its origin open.
bool MateBoard::OtherKingCanStepAfter(const MateMove& move) const {
    const int us = now->side;
    const int them = Opponent(us);
    const SquareSet theirKing = Pieces(them, kKing);
    if (theirKing == 0 || (move.flags & kSpecialFlags)) {
        return false;
    }
    const int king = KingSquare(them);
    const SquareSet from = SquareBit(move.from);
    const SquareSet to = SquareBit(move.to);
    const int kind = KindOf(now->board[move.from]);
    // The moving piece's destination joins its kind through a table: a branch per kind would
    // go either way unpredictably.
    const SquareSet stay = now->bySide[us >> 3] & ~from;
    std::array<SquareSet, 8> arrived{};
    arrived[kind] = to;
    const auto after = [&](int k) { return (now->byKind[k] & stay) | arrived[k]; };
    const SquareSet knights = after(kKnight);
    const SquareSet pawns = after(kPawn);
    const SquareSet kings = after(kKing);
    const SquareSet queens = after(kQueen);
    const SquareSet diagonals = after(kBishop) | queens;
    const SquareSet straights = after(kRook) | queens;
    const SquareSet occupied = ((Occupied() & ~from) | to) & ~SquareBit(king);
    const SquareSet steps = AttackTables::King(king) & ~(now->bySide[them >> 3] & ~to);
    // The squares the pawns, the king and the knights attack are taken off the steps at once,
    // then those of each slider until no step is left: a test per step would go either way
    // unpredictably.
    const SquareSet pawnAttacks = us == kWhite
                                      ? ((pawns >> 7) & ~kRank1) | ((pawns << 9) & ~kRank1)
                                      : ((pawns >> 9) & ~kRank8) | ((pawns << 7) & ~kRank8);
    SquareSet free = steps & ~pawnAttacks & ~(kings ? AttackTables::King(LowestSquare(kings)) : 0);
    for (SquareSet pieces = knights; pieces;) {
        free &= ~AttackTables::Knight(PopLowestSquare(pieces));
    }
    for (SquareSet pieces = diagonals; pieces && free;) {
        free &= ~AttackTables::Bishop(PopLowestSquare(pieces), occupied);
    }
    for (SquareSet pieces = straights; pieces && free;) {
        free &= ~AttackTables::Rook(PopLowestSquare(pieces), occupied);
    }
    return free != 0;
}

bool MateBoard::InCheck() const {
    const int side = now->side;
    return Pieces(side, kKing) != 0 && IsAttacked(KingSquare(side), Opponent(side));
}

bool MateBoard::OpponentInCheck() const {
    const int side = Opponent(now->side);
    return Pieces(side, kKing) != 0 && IsAttacked(KingSquare(side), now->side);
}

bool MateBoard::GivesCheck(const MateMove& move) const {
    const int us = now->side;
    const SquareSet theirKing = Pieces(Opponent(us), kKing);
    if (theirKing == 0) {
        return false;
    }
    const int king = KingSquare(Opponent(us));
    const std::uint8_t mover = now->board[move.from];
    const int kind = (move.flags & kFlagPromotion) ? move.promotion : KindOf(mover);
    SquareSet occupied = (Occupied() & ~SquareBit(move.from)) | SquareBit(move.to);
    std::array<SquareSet, 8> ours{};
    for (int k = kQueen; k <= kPawn; ++k) {
        ours[k] = Pieces(us, k) & ~SquareBit(move.from);
    }
    ours[kind] |= SquareBit(move.to);
    if (move.flags & kFlagEnPassant) {
        occupied &= ~SquareBit(FileOf(move.to) * 8 + RankOf(move.from));
    }
    if (move.flags & kCastleFlags) {
        const Castling& castling = CastlingOfFlag(move.flags);
        occupied = (occupied & ~SquareBit(castling.rookFrom)) | SquareBit(castling.rookTo);
        ours[kRook] = (ours[kRook] & ~SquareBit(castling.rookFrom)) | SquareBit(castling.rookTo);
    }
    const SquareSet checkers =
        (AttackTables::Knight(king) & ours[kKnight]) |
        (AttackTables::Pawn((Opponent(us) >> 3), king) & ours[kPawn]) |
        (AttackTables::Bishop(king, occupied) & (ours[kBishop] | ours[kQueen])) |
        (AttackTables::Rook(king, occupied) & (ours[kRook] | ours[kQueen]));
    return checkers != 0;
}

MateBoard::CheckSquares MateBoard::ChecksOfSideToMove() const {
    CheckSquares checks;
    const int us = now->side;
    const int them = Opponent(us);
    if (Pieces(them, kKing) == 0) {
        return checks;
    }
    const int king = KingSquare(them);
    const SquareSet occupied = Occupied();
    checks.king = king;
    checks.byKind[kPawn] = AttackTables::Pawn(them >> 3, king);
    checks.byKind[kKnight] = AttackTables::Knight(king);
    checks.byKind[kBishop] = AttackTables::Bishop(king, occupied);
    checks.byKind[kRook] = AttackTables::Rook(king, occupied);
    checks.byKind[kQueen] = checks.byKind[kBishop] | checks.byKind[kRook];
    const SquareSet queens = Pieces(us, kQueen);
    SquareSet snipers = (AttackTables::Rook(king, 0) & (Pieces(us, kRook) | queens)) |
                        (AttackTables::Bishop(king, 0) & (Pieces(us, kBishop) | queens));
    while (snipers) {
        const SquareSet between = AttackTables::Between(king, PopLowestSquare(snipers)) & occupied;
        if (between != 0 && !HasMoreThanOne(between) && (between & now->bySide[us >> 3])) {
            checks.uncovering |= between;
        }
    }
    return checks;
}

// A piece checks from its destination, or its leaving the line uncovers a check. In a legal
// position no piece of the side to move attacks the other king, so the squares from which a
// slider checks are the same before and after it leaves its square. En passant and castling
// take the full test.
bool MateBoard::GivesCheck(const MateMove& move, const CheckSquares& checks) const {
    if (checks.king < 0) {
        return false;
    }
    if (move.flags & kSpecialFlags) {
        return (move.flags & kFlagPromotion) ? PromotionGivesCheck(move, checks) : GivesCheck(move);
    }
    if (checks.byKind[KindOf(now->board[move.from])] & SquareBit(move.to)) {
        return true;
    }
    return (checks.uncovering & SquareBit(move.from)) &&
           !(AttackTables::Line(checks.king, move.from) & SquareBit(move.to));
}

// As a piece's move, except that the promoted piece may check along the line through the
// square the pawn leaves (the pawn did not attack along it): that line is looked up with the
// square empty.
bool MateBoard::PromotionGivesCheck(const MateMove& move, const CheckSquares& checks) const {
    const SquareSet from = SquareBit(move.from);
    const SquareSet to = SquareBit(move.to);
    if ((checks.uncovering & from) && !(AttackTables::Line(checks.king, move.from) & to)) {
        return true;
    }
    const int kind = move.promotion;
    if (kind == kKnight || !(AttackTables::Between(move.to, checks.king) & from)) {
        return (checks.byKind[kind] & to) != 0;
    }
    const SquareSet occupied = Occupied() & ~from;
    const SquareSet lines = (AttackTables::Bishop(move.to, occupied) & kDiagonalMovers[kind]) |
                            (AttackTables::Rook(move.to, occupied) & kStraightMovers[kind]);
    return (lines & SquareBit(checks.king)) != 0;
}

bool MateBoard::IsRepetition() const {
    if (ply < 4) {
        return false;
    }
    const MateMove& last = made[ply - 1];
    const MateMove& secondLast = made[ply - 2];
    const MateMove& thirdLast = made[ply - 3];
    const MateMove& fourthLast = made[ply - 4];
    // One expression: the answer is mostly no, for a reason that changes from move to move,
    // and a branch per test would go either way unpredictably.
    const bool plain =
        !(nullMade[ply - 1] | nullMade[ply - 2] | nullMade[ply - 3] | nullMade[ply - 4]) &
        ((last.flags | secondLast.flags | thirdLast.flags | fourthLast.flags) == 0);
    return plain & (last.from == thirdLast.to) & (last.to == thirdLast.from) &
           (secondLast.from == fourthLast.to) & (secondLast.to == fourthLast.from);
}

// --- Generation ---------------------------------------------------------------------------

MateBoard::MoveContext MateBoard::Context() const {
    MoveContext context;
    context.us = now->side;
    context.own = now->bySide[context.us >> 3];
    context.enemy = now->bySide[(context.us >> 3) ^ 1];
    context.occupied = context.own | context.enemy;
    context.targets = ~context.own;
    const SquareSet kings = Pieces(context.us, kKing);
    if (kings == 0) {
        return context;
    }
    const int king = KingSquare(context.us);
    const int them = Opponent(context.us);
    context.king = king;
    context.checkers = ((AttackTables::Knight(king) & now->byKind[kKnight]) |
                        (AttackTables::King(king) & now->byKind[kKing]) |
                        (AttackTables::Pawn(context.us >> 3, king) & now->byKind[kPawn])) &
                       context.enemy;
    // Each of their sliders on a line through the king checks when nothing stands between
    // them, and pins our one piece between them.
    const SquareSet queens = Pieces(them, kQueen);
    SquareSet snipers = (AttackTables::Rook(king, 0) & (Pieces(them, kRook) | queens)) |
                        (AttackTables::Bishop(king, 0) & (Pieces(them, kBishop) | queens));
    while (snipers) {
        const int sniper = PopLowestSquare(snipers);
        const SquareSet between = AttackTables::Between(king, sniper) & context.occupied;
        if (between == 0) {
            context.checkers |= SquareBit(sniper);
        } else if (!HasMoreThanOne(between) && (between & context.own)) {
            context.pinned |= between;
        }
    }
    if (context.checkers != 0) {
        const int checker = LowestSquare(context.checkers);
        context.targets = HasMoreThanOne(context.checkers)
                              ? 0
                              : AttackTables::Between(context.king, checker) | context.checkers;
    }
    return context;
}

// Calls sink(from, to, flags, promotion) for every legal move, king moves first; stops and
// answers true as soon as the sink answers true.
template <typename Sink>
bool MateBoard::ForEachLegalMove(const MoveContext& context, Sink&& sink) const {
    if (ForEachKingMove(context, sink)) {
        return true;
    }
    if (context.targets == 0) {
        return false; // double check: only the king moves
    }
    const auto emit = [&](int from, SquareSet destinations) {
        while (destinations) {
            const int to = PopLowestSquare(destinations);
            const std::uint8_t flags = (context.enemy & SquareBit(to)) ? kFlagCapture : 0;
            if (sink(from, to, flags, std::uint8_t{0})) {
                return true;
            }
        }
        return false;
    };
    return ForEachPieceReach(context, emit) || ForEachPawnMove(context, sink);
}

// Calls reach(from, destinations) with the legal destinations of each knight, bishop, rook and
// queen of the side to move (when not in double check); stops and answers true as soon as
// reach answers true.
template <typename Reach>
bool MateBoard::ForEachPieceReach(const MoveContext& context, Reach&& reach) const {
    const SquareSet occupied = context.occupied;
    const auto line = [&context](int from) {
        return (context.pinned & SquareBit(from)) ? AttackTables::Line(context.king, from)
                                                  : ~SquareSet{0};
    };
    const auto wanted = [&context, this](int from) {
        return context.targets & context.Reach(KindOf(now->board[from]), from);
    };
    SquareSet knights = Pieces(context.us, kKnight) & ~context.pinned & context.movers;
    while (knights) {
        const int from = PopLowestSquare(knights);
        if (reach(from, AttackTables::Knight(from) & wanted(from))) {
            return true;
        }
    }
    const SquareSet queens = Pieces(context.us, kQueen) & context.movers;
    SquareSet diagonals = (Pieces(context.us, kBishop) & context.movers) | queens;
    while (diagonals) {
        const int from = PopLowestSquare(diagonals);
        if (reach(from, AttackTables::Bishop(from, occupied) & line(from) & wanted(from))) {
            return true;
        }
    }
    SquareSet straights = (Pieces(context.us, kRook) & context.movers) | queens;
    while (straights) {
        const int from = PopLowestSquare(straights);
        if (reach(from, AttackTables::Rook(from, occupied) & line(from) & wanted(from))) {
            return true;
        }
    }
    return false;
}

// Steps to squares the other side does not attack once the king has left its square, then
// castling (short before long) when not in check.
template <typename Sink>
bool MateBoard::ForEachKingMove(const MoveContext& context, Sink&& sink) const {
    if (context.king < 0 || !(context.movers & SquareBit(context.king))) {
        return false;
    }
    const int them = Opponent(context.us);
    const SquareSet without = context.occupied & ~SquareBit(context.king);
    SquareSet steps =
        AttackTables::King(context.king) & ~context.own & context.Reach(kKing, context.king);
    while (steps) {
        const int to = PopLowestSquare(steps);
        if (!Attacks(to, them, without)) {
            const std::uint8_t flags = (context.enemy & SquareBit(to)) ? kFlagCapture : 0;
            if (sink(context.king, to, flags, std::uint8_t{0})) {
                return true;
            }
        }
    }
    if (context.checkers != 0) {
        return false;
    }
    const std::uint8_t rook = static_cast<std::uint8_t>(kRook | context.us);
    for (const Castling& castling : kCastlings[context.us >> 3]) {
        if ((now->castlingRights & castling.flag) && context.king == castling.kingFrom &&
            now->board[castling.rookFrom] == rook && (context.occupied & castling.empty) == 0 &&
            context.CastlingMayCheck(castling.rookTo) &&
            !AnyAttacked(castling.safe, them, context.occupied) &&
            sink(context.king, castling.kingTo, castling.flag, std::uint8_t{0})) {
            return true;
        }
    }
    return false;
}

// Pushes, double steps, captures (as the four promotions on the last rank) and en passant.
// Pawns standing on the first or last rank do not move.
template <typename Sink>
bool MateBoard::ForEachPawnMove(const MoveContext& context, Sink&& sink) const {
    const bool white = context.us == kWhite;
    const SquareSet pawns = Pieces(context.us, kPawn) & ~(kRank1 | kRank8) & context.movers;
    const SquareSet empty = ~context.occupied;
    const SquareSet lastRank = white ? kRank8 : kRank1;
    const int forward = white ? 1 : -1;
    const auto allowed = [&context](int from, int to) {
        return (context.targets & SquareBit(to)) &&
               (!(context.pinned & SquareBit(from)) ||
                (AttackTables::Line(context.king, from) & SquareBit(to)));
    };
    const auto emit = [&](int from, int to, std::uint8_t flags) {
        if (!allowed(from, to)) {
            return false;
        }
        if ((SquareBit(to) & lastRank) == 0) {
            if (!(context.Reach(kPawn, from) & SquareBit(to))) {
                return false;
            }
            return static_cast<bool>(sink(from, to, flags, std::uint8_t{0}));
        }
        for (std::uint8_t kind : kPromotionOrder) {
            if (sink(from, to, static_cast<std::uint8_t>(flags | kFlagPromotion), kind)) {
                return true;
            }
        }
        return false;
    };
    const SquareSet single = (white ? StepUp(pawns) : StepDown(pawns)) & empty;
    const SquareSet startRank = white ? (kRank1 << 2) : (kRank8 >> 2);
    SquareSet doubles = (white ? StepUp(single & startRank) : StepDown(single & startRank)) & empty;
    // Where only checks are wanted, the destinations that may check at all: those a pawn checks
    // from, the last rank, and those of pawns whose leaving their square may uncover a check.
    SquareSet mayCheck = ~SquareSet{0};
    SquareSet mayCheckAfterDouble = ~SquareSet{0};
    SquareSet mayCheckByCapture = ~SquareSet{0};
    if (context.checksOnly != nullptr) {
        const SquareSet direct = context.checksOnly->byKind[kPawn] | lastRank;
        const SquareSet uncovering = pawns & context.checksOnly->uncovering;
        const SquareSet once = white ? StepUp(uncovering) : StepDown(uncovering);
        mayCheck = direct | once;
        mayCheckAfterDouble = direct | (white ? StepUp(once) : StepDown(once));
        mayCheckByCapture = direct | (white ? (uncovering >> 7) | (uncovering << 9)
                                            : (uncovering >> 9) | (uncovering << 7));
        doubles &= mayCheckAfterDouble;
    }
    while (doubles) {
        const int to = PopLowestSquare(doubles);
        if (emit(to - 2 * forward, to, kFlagDoubleStep)) {
            return true;
        }
    }
    SquareSet pushes = single & mayCheck;
    while (pushes) {
        const int to = PopLowestSquare(pushes);
        if (emit(to - forward, to, 0)) {
            return true;
        }
    }
    // Captures to the lower file (-7 White, -9 Black) and to the higher file (+9, +7).
    const SquareSet lower = white ? (pawns >> 7) & ~kRank1 : (pawns >> 9) & ~kRank8;
    const SquareSet higher = white ? (pawns << 9) & ~kRank1 : (pawns << 7) & ~kRank8;
    SquareSet captures = lower & context.enemy & mayCheckByCapture;
    while (captures) {
        const int to = PopLowestSquare(captures);
        if (emit(to + (white ? 7 : 9), to, kFlagCapture)) {
            return true;
        }
    }
    captures = higher & context.enemy & mayCheckByCapture;
    while (captures) {
        const int to = PopLowestSquare(captures);
        if (emit(to - (white ? 9 : 7), to, kFlagCapture)) {
            return true;
        }
    }
    const int file = now->enPassantFile;
    if (file < 0) {
        return false;
    }
    // Only past an enemy pawn onto an empty square, whatever file the task named.
    const int victim = file * 8 + (white ? 4 : 3);
    const int to = victim + forward;
    if (now->board[victim] != (kPawn | Opponent(context.us)) || now->board[to] != 0) {
        return false;
    }
    SquareSet capturers = pawns & AttackTables::Pawn(white ? 1 : 0, to);
    while (capturers) {
        const int from = PopLowestSquare(capturers);
        if (EnPassantIsLegal(context, from, to) &&
            sink(from, to, kFlagEnPassant, std::uint8_t{0})) {
            return true;
        }
    }
    return false;
}

// The capture takes two pieces off one rank and puts one on another: whether the king is
// attacked afterwards is tested on the squares as they will be.
bool MateBoard::EnPassantIsLegal(const MoveContext& context, int from, int to) const {
    if (context.king < 0) {
        return true;
    }
    const int victim = FileOf(to) * 8 + RankOf(from);
    const SquareSet occupied =
        (context.occupied & ~SquareBit(from) & ~SquareBit(victim)) | SquareBit(to);
    return (AttackersOf(context.king, Opponent(context.us), occupied) & ~SquareBit(victim)) == 0;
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
    move.score = 0;
}

int MateBoard::ListMove(const MateMove& move) {
    if (listTop >= kMoveListSize + kFirstListIndex) {
        return -1;
    }
    moves[listTop] = move;
    return listTop++;
}

void MateBoard::GenerateLegalMoves() {
    ForEachLegalMove(Context(), [this](int from, int to, std::uint8_t flags, std::uint8_t kind) {
        AddMove(from, to, flags, kind);
        return false;
    });
}

void MateBoard::GenerateMoves() {
    const int begin = listTop;
    GenerateLegalMoves();
    SortByGenerationOrder(begin, listTop);
    for (int index = begin; index < listTop; ++index) {
        moves[index].score = OrderingScore(moves[index]);
    }
}

void MateBoard::GeneratePieceMoves(int square) {
    const int begin = listTop;
    GenerateMoves();
    int kept = begin;
    for (int index = begin; index < listTop; ++index) {
        if (moves[index].from == square) {
            moves[kept++] = moves[index];
        }
    }
    listTop = kept;
}

void MateBoard::GenerateCheckCandidates(const CheckSquares& checks) {
    MoveContext context = Context();
    context.checksOnly = &checks;
    ForEachLegalMove(context, [this](int from, int to, std::uint8_t flags, std::uint8_t kind) {
        AddMove(from, to, flags, kind);
        return false;
    });
}

// A knight's, bishop's, rook's, queen's or king's step is tested at once: it must reach its
// square, and the own king must stand unattacked once it is made. Pawn moves and castling go
// through generation.
bool MateBoard::FindLegalMove(const MateMove& wanted, MateMove& found) const {
    if (wanted.from > 63 || wanted.to > 63 || wanted.from == wanted.to ||
        SideOf(now->board[wanted.from]) != now->side || now->board[wanted.from] == 0) {
        return false;
    }
    const int kind = KindOf(now->board[wanted.from]);
    const bool castling = kind == kKing && std::abs(wanted.to - wanted.from) == 16;
    if (kind != kPawn && !castling) {
        const int us = now->side;
        const SquareSet to = SquareBit(wanted.to);
        const SquareSet occupied = Occupied();
        SquareSet reach = 0;
        switch (kind) {
        case kKing:
            reach = AttackTables::King(wanted.from);
            break;
        case kQueen:
            reach = AttackTables::Queen(wanted.from, occupied);
            break;
        case kKnight:
            reach = AttackTables::Knight(wanted.from);
            break;
        case kBishop:
            reach = AttackTables::Bishop(wanted.from, occupied);
            break;
        default:
            reach = AttackTables::Rook(wanted.from, occupied);
            break;
        }
        if (wanted.promotion != 0 || !(reach & to) || (now->bySide[us >> 3] & to)) {
            return false;
        }
        if (Pieces(us, kKing) != 0) {
            const int king = kind == kKing ? wanted.to : KingSquare(us);
            const SquareSet after = (occupied & ~SquareBit(wanted.from)) | to;
            if (AttackersOf(king, Opponent(us), after) & ~to) {
                return false;
            }
        }
        found.from = wanted.from;
        found.to = wanted.to;
        found.flags = (now->bySide[(us >> 3) ^ 1] & to) ? kFlagCapture : 0;
        found.promotion = 0;
        found.score = 0;
        return true;
    }
    MoveContext context = Context();
    context.movers = SquareBit(wanted.from);
    return ForEachLegalMove(context, [&](int from, int to, std::uint8_t flags, std::uint8_t kind) {
        if (to != wanted.to || kind != wanted.promotion) {
            return false;
        }
        found.from = static_cast<std::uint8_t>(from);
        found.to = static_cast<std::uint8_t>(to);
        found.flags = flags;
        found.promotion = kind;
        found.score = 0;
        return true;
    });
}

// The king's and pawns' moves one by one, each other piece's destinations at once.
int MateBoard::CountLegalMoves(int enough) {
    const MoveContext context = Context();
    int count = 0;
    const auto one = [&count, enough](int, int, std::uint8_t, std::uint8_t) {
        return ++count >= enough;
    };
    if (ForEachKingMove(context, one) || context.targets == 0) {
        return count;
    }
    const auto all = [&count, enough](int, SquareSet destinations) {
        count += CountSquares(destinations);
        return count >= enough;
    };
    if (ForEachPieceReach(context, all)) {
        return enough;
    }
    ForEachPawnMove(context, one);
    return count;
}

// The king's steps first, without pins or checkers. When it has none, castling is no legal move
// either (castling passes a square the king could step to), so only the other pieces are left.
bool MateBoard::HasLegalMove() const {
    if (KingCanStep()) {
        return true;
    }
    MoveContext context = Context();
    if (context.king >= 0) {
        context.movers = ~SquareBit(context.king);
    }
    return ForEachLegalMove(context, [](int, int, std::uint8_t, std::uint8_t) { return true; });
}

int MateBoard::KingMoveCount() const {
    int count = 0;
    ForEachKingMove(Context(), [&count](int, int, std::uint8_t, std::uint8_t) {
        ++count;
        return false;
    });
    return count;
}

// Insertion sort by (from square, the move's place among its piece's moves).
void MateBoard::SortByGenerationOrder(int begin, int end) {
    const auto rank = [this](const MateMove& move) {
        return move.from * 1024 + RankAmongPieceMoves(move, KindOf(now->board[move.from]));
    };
    for (int i = begin + 1; i < end; ++i) {
        const MateMove move = moves[i];
        const int key = rank(move);
        int j = i;
        for (; j > begin && rank(moves[j - 1]) > key; --j) {
            moves[j] = moves[j - 1];
        }
        moves[j] = move;
    }
}

// History first; then captures by the defender (with capture ordering), moves of the root
// side, or promotions; then nearness to the enemy king and the killers of the ply.
int MateBoard::OrderingScore(const MateMove& move) const {
    int score = history[move.from][move.to];
    const std::uint8_t mover = now->board[move.from];
    if (move.flags & kFlagPromotion) {
        score += kOrderValue[KindOf(now->board[move.to])] + kOrderValue[move.promotion] -
                 kOrderValue[kPawn];
    } else if (captureOrdering && (ply & 1) && (move.flags & kFlagCapture) &&
               SideOf(mover) != rootSide) {
        score += kOrderValue[KindOf(now->board[move.to])] - kOrderValue[KindOf(mover)];
    } else if (SideOf(mover) == rootSide) {
        score -= kQueenValue;
    }
    score -= 8 * Distance(move.to, KingSquare(Opponent(SideOf(mover))));
    const KillerPair& pair = killers[ply];
    if (move.SameAs(pair.first)) {
        score += 2 * kQueenValue;
    } else if (move.SameAs(pair.second)) {
        score += kQueenValue;
    }
    return score;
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

void MateBoard::RecordAnswer(const MateMove& move) {
    if (ply > 0 && !nullMade[ply - 1]) {
        const MateMove& last = made[ply - 1];
        answers[last.from * 64 + last.to] = move;
    }
}

bool MateBoard::IsAnswerToLast(const MateMove& move) const {
    if (ply == 0 || nullMade[ply - 1]) {
        return false;
    }
    const MateMove& last = made[ply - 1];
    const MateMove& answer = answers[last.from * 64 + last.to];
    return answer.from != answer.to && move.SameAs(answer);
}

// --- Making moves -------------------------------------------------------------------------

void MateBoard::Put(Position& position, int square, std::uint8_t piece) const {
    position.board[square] = piece;
    position.bySide[SideOf(piece) >> 3] |= SquareBit(square);
    position.byKind[KindOf(piece)] |= SquareBit(square);
    position.key ^= kKeys.pieces[piece][square];
}

void MateBoard::Remove(Position& position, int square) const {
    const std::uint8_t piece = position.board[square];
    position.board[square] = 0;
    position.bySide[SideOf(piece) >> 3] &= ~SquareBit(square);
    position.byKind[KindOf(piece)] &= ~SquareBit(square);
    position.key ^= kKeys.pieces[piece][square];
}

// Copies the position one ply up; the move is remembered for the repetition test and the
// reported lines.
void MateBoard::PushPosition(const MateMove& move) {
    stack[ply + 1] = *now;
    made[ply] = move;
    nullMade[ply] = false;
    ++ply;
    now = &stack[ply];
}

// A generated move: its piece, a captured piece, en passant, castling's rook, promotion. The
// piece of a move that neither promotes nor castles goes from its origin to its destination
// in one step of the sets and the key; the castling rights and their key change only where
// the move touches a king's or rook's first square.
void MateBoard::ApplyMove(Position& position, const MateMove& move) const {
    const std::uint8_t mover = position.board[move.from];
    const int side = position.side;
    if (position.board[move.to] != 0) {
        Remove(position, move.to);
    }
    if (move.flags & (kFlagPromotion | kCastleFlags)) {
        Remove(position, move.from);
        const std::uint8_t placed = (move.flags & kFlagPromotion)
                                        ? static_cast<std::uint8_t>(move.promotion | side)
                                        : mover;
        Put(position, move.to, placed);
    } else {
        const SquareSet fromTo = SquareBit(move.from) | SquareBit(move.to);
        position.board[move.from] = 0;
        position.board[move.to] = mover;
        position.bySide[side >> 3] ^= fromTo;
        position.byKind[KindOf(mover)] ^= fromTo;
        position.key ^= kKeys.pieces[mover][move.from] ^ kKeys.pieces[mover][move.to];
    }
    if (move.flags & kFlagEnPassant) {
        Remove(position, FileOf(move.to) * 8 + RankOf(move.from));
    }
    if (move.flags & kCastleFlags) {
        const Castling& castling = CastlingOfFlag(move.flags);
        const std::uint8_t rook = position.board[castling.rookFrom];
        Remove(position, castling.rookFrom);
        Put(position, castling.rookTo, rook);
    }
    if (position.enPassantFile >= 0) {
        position.key ^= kKeys.enPassant[position.enPassantFile];
    }
    position.enPassantFile = -1;
    if (move.flags & kFlagDoubleStep) {
        position.enPassantFile = static_cast<std::int8_t>(FileOf(move.from));
        position.key ^= kKeys.enPassant[position.enPassantFile];
    }
    const std::uint8_t rights =
        position.castlingRights & kCastlingMasks[move.from] & kCastlingMasks[move.to];
    if (rights != position.castlingRights) {
        position.key ^= kKeys.rights[position.castlingRights] ^ kKeys.rights[rights];
        position.castlingRights = rights;
    }
    position.side = static_cast<std::uint8_t>(Opponent(side));
    position.key ^= kKeys.blackToMove;
}

// A move from outside, made on the board bytes as they stand (an empty origin moves nothing
// onto the destination), then the sets and key rebuilt.
void MateBoard::ApplyOutsideMove(Position& position, const MateMove& move) const {
    const std::uint8_t mover = position.board[move.from];
    const int side = position.side;
    auto& board = position.board;
    board[move.to] = mover;
    board[move.from] = 0;
    if (move.flags & kFlagEnPassant) {
        board[FileOf(move.to) * 8 + RankOf(move.from)] = 0;
    }
    if (move.flags & kFlagPromotion) {
        board[move.to] = static_cast<std::uint8_t>(move.promotion | side);
    }
    if (KindOf(mover) == kKing && (move.flags & kCastleFlags)) {
        const Castling& castling = CastlingOfFlag(move.flags);
        board[castling.rookTo] = board[castling.rookFrom];
        board[castling.rookFrom] = 0;
    }
    position.enPassantFile =
        static_cast<std::int8_t>((move.flags & kFlagDoubleStep) ? FileOf(move.from) : -1);
    position.castlingRights &= kCastlingMasks[move.from] & kCastlingMasks[move.to];
    position.side = static_cast<std::uint8_t>(Opponent(side));
    Rebuild(position);
}

void MateBoard::MakeMove(int index) {
    const MateMove move = moves[index];
    PushPosition(move);
    ApplyMove(*now, move);
}

void MateBoard::UnmakeMove() {
    --ply;
    now = &stack[ply];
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
    moves[listTop++] = outside;
    PushPosition(outside);
    ApplyOutsideMove(*now, outside);
    return true;
}

void MateBoard::MakeNullMove() {
    PushPosition(MateMove{});
    nullMade[ply - 1] = true;
    if (now->enPassantFile >= 0) {
        now->key ^= kKeys.enPassant[now->enPassantFile];
    }
    now->enPassantFile = -1;
    now->side = static_cast<std::uint8_t>(Opponent(now->side));
    now->key ^= kKeys.blackToMove;
}

void MateBoard::UnmakeNullMove() {
    UnmakeMove();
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
