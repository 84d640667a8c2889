/*
 * Plays, takes back, checks and stores chess positions whose kings and rooks may castle from files
 * other than the standard ones. The six start squares and the castling rights belong together: a
 * right is useful only while king and rook stand on their start squares, and
 * DropImpossibleCastling enforces this after copying, assigning and reading. Apart from completed
 * ordinary moves of a node, moves run through PlayMove, which does castling itself, hands the rest
 * to ChessPosition and lets UpdateRights clear rights. Castling is coded as from = to = the king's
 * destination, and NormalizeCastling turns other input into that form.
 */
#include "app/chess/chess960position.h"

#include <new>
#include <tuple>

#include "app/chess/attacktests.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/retractlist.h"
#include "app/core/data/databuffer.h"

namespace {

constexpr std::uint8_t kWhiteKing = 1, kWhiteRook = 5, kBlackKing = 9, kBlackRook = 13;

// Where king and rook end up for each castling kind.
struct CastlingTargets {
    int king;
    int rook;
};

// Squares count file * 8 + rank, so kind 1, white's long castling, puts the king on 16 (c1) and
// the rook on 24 (d1). The default branch stands for kind 8, so a kind must have passed
// IsCastlingKind first.
CastlingTargets TargetsOf(int kind) {
    switch (kind) {
    case 1:
        return {16, 24};
    case 2:
        return {48, 40};
    case 4:
        return {23, 31};
    default:
        return {55, 47};
    }
}

bool IsCastlingKind(int kind) {
    return kind == 1 || kind == 2 || kind == 4 || kind == 8;
}

// The castling kind coded by from = to = the king's destination, 0 for any other square.
int KindOfDestination(int square) {
    switch (square) {
    case 16:
        return 1;
    case 48:
        return 2;
    case 23:
        return 4;
    case 55:
        return 8;
    default:
        return 0;
    }
}

bool OnRank(int square, int rank) {
    return square < 64 && (square & 7) == rank;
}

} // namespace

Chess960Position::Chess960Position() {
    board.SetStart(Variant::kChess960);
}

Chess960Position::Chess960Position(const Chess960Position& other)
    : ChessPosition(other), number(other.number), whiteKingStart(other.whiteKingStart),
      blackKingStart(other.blackKingStart), whiteShortRookStart(other.whiteShortRookStart),
      whiteLongRookStart(other.whiteLongRookStart), blackShortRookStart(other.blackShortRookStart),
      blackLongRookStart(other.blackLongRookStart) {
    // The copied rights are checked against the copied board, so a copy can hold fewer rights than
    // its source if a king or rook is off its start square.
    DropImpossibleCastling();
}

Position* Chess960Position::Clone() const {
    return new (std::nothrow) Chess960Position(*this);
}

ChessPosition* Chess960Position::CloneChess() const {
    return new (std::nothrow) Chess960Position(*this);
}

MoveList* Chess960Position::NewMoveList(bool fill, bool legalOnly) const {
    auto* list = new Chess960MoveList;
    if (fill)
        list->Generate(*this, legalOnly);
    return list;
}

RetractList* Chess960Position::NewRetractList(bool fill, int option) const {
    auto* list = new Chess960RetractList;
    if (fill)
        list->Generate(*this, option);
    return list;
}

Position& Chess960Position::Assign(const Position& other) {
    if (const auto* chess = dynamic_cast<const ChessPosition*>(&other))
        return AssignChess(*chess);
    return Position::Assign(other);
}

ChessPosition& Chess960Position::AssignChess(const ChessPosition& other) {
    if (&other == this)
        return *this;
    ChessPosition::AssignChess(other);
    // The start squares come through the getters, which a plain ChessPosition answers too, while
    // the number is taken only from a Chess960Position and becomes -1 for other sources. The
    // rights are pruned last because that check needs the new board and the new start squares.
    CopyStartSquares(other);
    const auto* chess960 = dynamic_cast<const Chess960Position*>(&other);
    number = chess960 != nullptr ? chess960->number : -1;
    DropImpossibleCastling();
    return *this;
}

void Chess960Position::CopyStartSquares(const ChessPosition& other) {
    other.GetWhiteKingStart(whiteKingStart);
    other.GetBlackKingStart(blackKingStart);
    other.GetWhiteShortRookStart(whiteShortRookStart);
    other.GetWhiteLongRookStart(whiteLongRookStart);
    other.GetBlackShortRookStart(blackShortRookStart);
    other.GetBlackLongRookStart(blackLongRookStart);
}

namespace {

auto StartSquares(const Chess960Position& p) {
    return std::make_tuple(p.whiteKingStart, p.blackKingStart, p.whiteShortRookStart,
                           p.whiteLongRookStart, p.blackShortRookStart, p.blackLongRookStart);
}

} // namespace

bool Chess960Position::IsLessChess(const ChessPosition& other) const {
    if (const auto* chess960 = dynamic_cast<const Chess960Position*>(&other)) {
        const auto mine = StartSquares(*this);
        const auto theirs = StartSquares(*chess960);
        if (mine != theirs)
            return mine < theirs;
    }
    return ChessPosition::IsLessChess(other);
}

bool Chess960Position::IsEqualChess(const ChessPosition& other) const {
    if (!ChessPosition::IsEqualChess(other))
        return false;
    const auto* chess960 = dynamic_cast<const Chess960Position*>(&other);
    // Positions with equal base state but different start squares differ, since castling would
    // start from other squares; a different start number alone does not make them unequal.
    return chess960 == nullptr || StartSquares(*this) == StartSquares(*chess960);
}

void Chess960Position::DoMove(const MoveNode& node) {
    // A node completed against this position carries the flags of its move: a move other than
    // the king's is played as in standard chess, the rights then kept by the start squares.
    const bool completed = node.from < 64 && node.to < 64 && node.from != node.to &&
                           node.piece != 0 && board[node.from] == node.piece;
    if (completed && Piece::KindOf(node.piece) != Piece::kKing &&
        (node.special & MoveFlag::kCastlingMask) == 0) {
        // Whatever the base move does to the rights is discarded here, and UpdateRights then
        // clears them by this position's own start squares.
        const std::uint8_t rights = castlingRights;
        ChessPosition::DoMove(node);
        castlingRights = rights;
        UpdateRights(node.from, node.to);
        return;
    }
    PlayMove(node.from, node.to, node.special, node.promotion);
}

void Chess960Position::DoMove(const Move& move) {
    PlayMove(move.from, move.to, move.special, move.promotion);
}

void Chess960Position::DoMove(const CompactMove& move) {
    PlayMove(move.from, move.to, move.special, move.promotion);
}

void Chess960Position::MakeMove(int from, int to, int promotion) {
    // Only from = to can mean castling here: 48 to 48 gives kind 2, while a king step such as 40
    // to 48 stays kind 0 and is played as an ordinary move.
    const int kind = from == to ? KindOfDestination(to) : 0;
    PlayMove(from, to, kind, promotion);
}

void Chess960Position::PlayMove(int from, int to, int special, int promotion) {
    // A null move passes the turn and leaves board and rights alone; it returns before
    // UpdateRights, which would read its squares as a real move.
    if (special == MoveFlag::kNullMove) {
        enPassantFile = 0;
        ToggleSideToMove();
        ++plyCount;
        return;
    }
    if (IsCastlingKind(special & 15)) {
        PlayCastling(special & 15);
    } else {
        const std::uint8_t rights = castlingRights;
        ChessPosition::MakeMove(from, to, promotion);
        castlingRights = rights;
    }
    // After castling, to is the king's destination, so the king found on that square clears both
    // rights of its colour.
    UpdateRights(from, to);
}

void Chess960Position::PlayCastling(int kind) {
    const bool white = kind <= 2;
    const int kingStart = white ? whiteKingStart : blackKingStart;
    int rookStart = 0;
    switch (kind) {
    case 1:
        rookStart = whiteLongRookStart;
        break;
    case 2:
        rookStart = whiteShortRookStart;
        break;
    case 4:
        rookStart = blackLongRookStart;
        break;
    default:
        rookStart = blackShortRookStart;
        break;
    }
    const CastlingTargets targets = TargetsOf(kind);
    enPassantFile = 0;
    // Both start squares are emptied before anything is placed because they can overlap the
    // destinations: with the king on 40 and the rook on 48, short castling swaps them, and
    // clearing later would erase a piece just placed.
    board[rookStart] = 0;
    board[kingStart] = 0;
    board[targets.king] = white ? kWhiteKing : kBlackKing;
    board[targets.rook] = white ? kWhiteRook : kBlackRook;
    (white ? whiteKingSquare : blackKingSquare) = static_cast<std::uint8_t>(targets.king);
    ToggleSideToMove();
    ++plyCount;
}

// Rights follow the start squares: a king that moved loses both, a rook (or a capture)
// on a rook's start square loses that wing.
void Chess960Position::UpdateRights(int from, int to) {
    if (to < 64) {
        if (board[to] == kWhiteKing)
            castlingRights &= ~3;
        if (board[to] == kBlackKing)
            castlingRights &= ~12;
    }
    // The squares are tested whatever piece moved, so one move can cost both colours a wing: with
    // standard start squares, a rook going from 56 to 63 clears white's bit 2 and black's bit 8.
    const auto touches = [from, to](int square) { return from == square || to == square; };
    if (touches(whiteKingStart))
        castlingRights &= ~3;
    else if (touches(whiteShortRookStart))
        castlingRights &= ~2;
    else if (touches(whiteLongRookStart))
        castlingRights &= ~1;
    if (touches(blackKingStart))
        castlingRights &= ~12;
    else if (touches(blackShortRookStart))
        castlingRights &= ~8;
    else if (touches(blackLongRookStart))
        castlingRights &= ~4;
}

// Castling is taken back by the start squares, so they must be the same as when the move was
// played, and the node must carry the earlier rights and en passant file. Other moves go back
// through the base class.
void Chess960Position::UndoMove(const MoveNode& node) {
    const int kind = node.special;
    if (!IsCastlingKind(kind)) {
        ChessPosition::UndoMove(node);
        return;
    }
    const bool white = kind <= 2;
    const CastlingTargets targets = TargetsOf(kind);
    // The destinations are cleared before the pieces return, since a destination can also be a
    // start square: a king starting on 48 stays there in short castling, and the reverse order
    // would erase it.
    board[targets.king] = 0;
    board[targets.rook] = 0;
    switch (kind) {
    case 1:
        board[whiteLongRookStart] = kWhiteRook;
        break;
    case 2:
        board[whiteShortRookStart] = kWhiteRook;
        break;
    case 4:
        board[blackLongRookStart] = kBlackRook;
        break;
    default:
        board[blackShortRookStart] = kBlackRook;
        break;
    }
    const std::uint8_t kingStart = white ? whiteKingStart : blackKingStart;
    board[kingStart] = white ? kWhiteKing : kBlackKing;
    (white ? whiteKingSquare : blackKingSquare) = kingStart;
    castlingRights = node.oldCastling;
    enPassantFile = node.oldEnPassant;
    ToggleSideToMove();
    --plyCount;
}

void Chess960Position::ResetStartSquares() {
    whiteKingStart = 32;
    blackKingStart = 39;
    whiteShortRookStart = 56;
    whiteLongRookStart = 0;
    blackShortRookStart = 63;
    blackLongRookStart = 7;
}

void Chess960Position::SetStartPosition() {
    ChessPosition::SetStartPosition();
    number = -1;
    ResetStartSquares();
}

// Decodes the number by repeated division. For 518 the bishops go to f (518 % 4 = 2, file 5) and c
// (129 % 4 = 1, file 2), the queen to the third empty file, d (32 % 6 = 2), and the knights by
// entry 5, {1, 3}, to b and g. Rook, king and rook then fill a, e and h, which is the standard
// array. A number outside 0 to 959 changes nothing.
void Chess960Position::SetStartNumber(int startNumber) {
    if (startNumber < 0 || startNumber >= 960)
        return;
    // The files of the two knights among the five files left after bishops and queen.
    static constexpr int kKnightFiles[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2},
                                                {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    std::uint8_t rank[8] = {};
    int n = startNumber;
    rank[2 * (n % 4) + 1] = Piece::kBishop;
    n /= 4;
    rank[2 * (n % 4)] = Piece::kBishop;
    n /= 4;
    // The k-th file still empty (k counted from 0).
    auto emptyFile = [&rank](int k) {
        for (int file = 0; file < 8; ++file)
            if (rank[file] == Piece::kNone && k-- == 0)
                return file;
        return 0;
    };
    rank[emptyFile(n % 6)] = Piece::kQueen;
    n /= 6;
    // Both files are looked up before either knight is placed, because placing the first would
    // shift the count of empty files for the second. The index n is at most 9 here, as 959 / 96 is
    // 9.
    const int firstKnight = emptyFile(kKnightFiles[n][0]);
    const int secondKnight = emptyFile(kKnightFiles[n][1]);
    rank[firstKnight] = rank[secondKnight] = Piece::kKnight;
    rank[emptyFile(0)] = Piece::kRook;
    rank[emptyFile(0)] = Piece::kKing;
    rank[emptyFile(0)] = Piece::kRook;
    SetStartPosition();
    for (int file = 0; file < 8; ++file) {
        board[MakeSquare(file, 0)] = rank[file];
        board[MakeSquare(file, 7)] = static_cast<std::uint8_t>(rank[file] | Piece::kBlack);
        if (rank[file] == Piece::kKing) {
            whiteKingSquare = static_cast<std::uint8_t>(MakeSquare(file, 0));
            blackKingSquare = static_cast<std::uint8_t>(MakeSquare(file, 7));
        }
    }
    // The rights and start squares are read off the finished back ranks, so this must follow the
    // loop; the number comes last because SetStartPosition has reset it to -1.
    SetCastlingFromBoard();
    number = static_cast<std::int16_t>(startNumber);
}

// King-takes-rook or king-to-destination input becomes from = to = the destination.
template <class Record> bool Chess960Position::NormalizeCastlingSquares(Record& record) const {
    if (castlingRights == 0)
        return false;
    struct Side {
        int king, shortRook, longRook, shortRight, longRight, shortTarget, longTarget;
    };
    const Side sides[2] = {{whiteKingStart, whiteShortRookStart, whiteLongRookStart, 2, 1, 48, 16},
                           {blackKingStart, blackShortRookStart, blackLongRookStart, 8, 4, 55, 23}};
    for (const Side& side : sides) {
        for (int pass = 0; pass < 2; ++pass) {
            // The second pass swaps the squares, so input that names the rook's square first and
            // the king's second is recognised too.
            const int from = pass == 0 ? record.from : record.to;
            const int to = pass == 0 ? record.to : record.from;
            if (from != side.king)
                continue;
            int target = -1;
            const bool hasShort = (castlingRights & side.shortRight) != 0;
            const bool hasLong = (castlingRights & side.longRight) != 0;
            // A rook's start square is a clear sign of castling, but the king's destination counts
            // only if the king stands neither on it nor next to it. From 32 (e1), going to 48
            // means castling; from 40 (f1) it stays a plain king step, and castling must be given
            // as king to rook.
            if (to == side.shortRook && hasShort)
                target = side.shortTarget;
            else if (to == side.longRook && hasLong)
                target = side.longTarget;
            else if (to == side.shortTarget && hasShort && from != side.shortTarget - 8 &&
                     from != side.shortTarget && from != side.shortTarget + 8)
                target = side.shortTarget;
            else if (to == side.longTarget && hasLong && from != side.longTarget - 8 &&
                     from != side.longTarget && from != side.longTarget + 8)
                target = side.longTarget;
            if (target < 0)
                continue;
            record.from = static_cast<std::uint8_t>(target);
            record.to = static_cast<std::uint8_t>(target);
            return true;
        }
    }
    return false;
}

// The kind is left at 0: MakeMove finds it again from the destination, whereas the DoMove forms
// read it from special, so it must be filled in before they are used.
void Chess960Position::NormalizeCastling(CompactMove& move) const {
    if (NormalizeCastlingSquares(move))
        move = CompactMove(move.from, move.to, 0, 0);
}

void Chess960Position::NormalizeCastling(Move& move) const {
    if (NormalizeCastlingSquares(move))
        move = Move(move.from, move.to, 0);
}

void Chess960Position::NormalizeCastling(MoveNode& node) const {
    if (!NormalizeCastlingSquares(node))
        return;
    node.promotion = 0;
    node.special = 0;
}

ClassicalPosition* Chess960Position::ToClassical() const {
    return nullptr;
}

std::uint8_t& Chess960Position::GetWhiteKingStart(std::uint8_t& out) const {
    return out = whiteKingStart;
}
std::uint8_t& Chess960Position::GetBlackKingStart(std::uint8_t& out) const {
    return out = blackKingStart;
}
std::uint8_t& Chess960Position::GetWhiteShortRookStart(std::uint8_t& out) const {
    return out = whiteShortRookStart;
}
std::uint8_t& Chess960Position::GetWhiteLongRookStart(std::uint8_t& out) const {
    return out = whiteLongRookStart;
}
std::uint8_t& Chess960Position::GetBlackShortRookStart(std::uint8_t& out) const {
    return out = blackShortRookStart;
}
std::uint8_t& Chess960Position::GetBlackLongRookStart(std::uint8_t& out) const {
    return out = blackLongRookStart;
}
// The setters keep the squares on the board: castling writes to them, so a square from a
// damaged record must never reach the board array.
namespace {
// A square of 64 or more is ignored without notice, and the field keeps its earlier value.
void StoreSquare(std::uint8_t& field, std::uint8_t square) {
    if (square < 64)
        field = square;
}
} // namespace

void Chess960Position::SetWhiteKingStart(std::uint8_t square) {
    StoreSquare(whiteKingStart, square);
}
void Chess960Position::SetBlackKingStart(std::uint8_t square) {
    StoreSquare(blackKingStart, square);
}
void Chess960Position::SetWhiteShortRookStart(std::uint8_t square) {
    StoreSquare(whiteShortRookStart, square);
}
void Chess960Position::SetWhiteLongRookStart(std::uint8_t square) {
    StoreSquare(whiteLongRookStart, square);
}
void Chess960Position::SetBlackShortRookStart(std::uint8_t square) {
    StoreSquare(blackShortRookStart, square);
}
void Chess960Position::SetBlackLongRookStart(std::uint8_t square) {
    StoreSquare(blackLongRookStart, square);
}

// Mirroring turns white's start squares into black's and back, so that the rights keep
// naming the squares of their own pieces.
void Chess960Position::MirrorColours() {
    ChessPosition::MirrorColours();
    std::swap(whiteKingStart, blackKingStart);
    std::swap(whiteShortRookStart, blackShortRookStart);
    std::swap(whiteLongRookStart, blackLongRookStart);
    // XOR with 7 exchanges rank 0 and rank 7 and keeps the file, so a white king start of 40
    // becomes a black one of 47.
    for (std::uint8_t* square : {&whiteKingStart, &blackKingStart, &whiteShortRookStart,
                                 &whiteLongRookStart, &blackShortRookStart, &blackLongRookStart})
        *square ^= 7;
}

int Chess960Position::Normalize() {
    // Start squares of lost rights no longer matter for castling but would still count in
    // comparisons, so they return to their standard values before the base class normalises. If
    // only one wing is lost, just that rook's square is reset, because the king's square still
    // serves the other wing.
    if ((castlingRights & 3) == 0) {
        whiteKingStart = 32;
        whiteShortRookStart = 56;
        whiteLongRookStart = 0;
    } else if ((castlingRights & 2) == 0) {
        whiteShortRookStart = 56;
    } else if ((castlingRights & 1) == 0) {
        whiteLongRookStart = 0;
    }
    if ((castlingRights & 12) == 0) {
        blackKingStart = 39;
        blackShortRookStart = 63;
        blackLongRookStart = 7;
    } else if ((castlingRights & 8) == 0) {
        blackShortRookStart = 63;
    } else if ((castlingRights & 4) == 0) {
        blackLongRookStart = 7;
    }
    return ChessPosition::Normalize();
}

namespace {

// The king and the outermost rook on each side of it on one back rank.
struct BackRank {
    int king = -1;
    int longRook = -1;  // the rook nearest file a, left of the king
    int shortRook = -1; // the rook nearest file h, right of the king
};

BackRank ScanBackRank(const Board& board, int rank, std::uint8_t king, std::uint8_t rook) {
    BackRank result;
    for (int file = 0; file < 8; ++file) {
        if (board[file * 8 + rank] == king) {
            result.king = file * 8 + rank;
            break;
        }
    }
    if (result.king < 0)
        return result;
    // Going from file a to file h, the first rook left of the king is kept, while each rook right
    // of it replaces the one before, so both results are the outermost rooks.
    for (int file = 0; file < 8; ++file) {
        const int square = file * 8 + rank;
        if (board[square] != rook)
            continue;
        if (square < result.king && result.longRook < 0)
            result.longRook = square;
        if (square > result.king)
            result.shortRook = square;
    }
    return result;
}

} // namespace

// Each colour on its own: a king on its back rank may castle towards the outermost rook on
// either side of it (the reading of "KQkq" for Chess960). The colours need not mirror each
// other: a position set up by hand or read from a FEN text may have moved one side's pieces.
void Chess960Position::SetCastlingFromBoard() {
    castlingRights = 0;
    ResetStartSquares();
    struct SideSetup {
        int rank;
        std::uint8_t king, rook;
        int longRight, shortRight;
        std::uint8_t *kingStart, *shortRook, *longRook;
    };
    const SideSetup sides[2] = {{0, kWhiteKing, kWhiteRook, 1, 2, &whiteKingStart,
                                 &whiteShortRookStart, &whiteLongRookStart},
                                {7, kBlackKing, kBlackRook, 4, 8, &blackKingStart,
                                 &blackShortRookStart, &blackLongRookStart}};
    for (const SideSetup& side : sides) {
        const BackRank rank = ScanBackRank(board, side.rank, side.king, side.rook);
        if (rank.king < 0)
            continue;
        *side.kingStart = static_cast<std::uint8_t>(rank.king);
        if (rank.longRook >= 0) {
            *side.longRook = static_cast<std::uint8_t>(rank.longRook);
            castlingRights |= side.longRight;
        }
        if (rank.shortRook >= 0) {
            *side.shortRook = static_cast<std::uint8_t>(rank.shortRook);
            castlingRights |= side.shortRight;
        }
    }
    // A wing without a rook for one colour takes the other colour's file, so that the stored
    // start squares describe one Chess960 arrangement wherever the board allows it.
    const auto pairWing = [this](int whiteRight, int blackRight, std::uint8_t& whiteRook,
                                 std::uint8_t& blackRook) {
        // This fills in squares only and grants no right. If white may castle short with a rook
        // from 48 and black may not, black's square becomes 55, the same file on rank 7; with both
        // rights or neither, nothing changes.
        const bool white = (castlingRights & whiteRight) != 0;
        const bool black = (castlingRights & blackRight) != 0;
        if (white && !black)
            blackRook = static_cast<std::uint8_t>(whiteRook + 7);
        else if (black && !white)
            whiteRook = static_cast<std::uint8_t>(blackRook - 7);
    };
    pairWing(2, 8, whiteShortRookStart, blackShortRookStart);
    pairWing(1, 4, whiteLongRookStart, blackLongRookStart);
}

// Clears the rights that the board and the start squares can't support. It grants none and leaves
// the start squares alone, so calling it again changes nothing.
void Chess960Position::DropImpossibleCastling() {
    struct SideRule {
        int rank;
        std::uint8_t king, rook, kingStart, shortRook, longRook;
        int longRight, shortRight;
    };
    const SideRule sides[2] = {
        {0, kWhiteKing, kWhiteRook, whiteKingStart, whiteShortRookStart, whiteLongRookStart, 1, 2},
        {7, kBlackKing, kBlackRook, blackKingStart, blackShortRookStart, blackLongRookStart, 4, 8}};
    for (const SideRule& side : sides) {
        if (!OnRank(side.kingStart, side.rank) || board[side.kingStart] != side.king) {
            castlingRights &= ~(side.longRight | side.shortRight);
            continue;
        }
        const int kingFile = side.kingStart >> 3;
        // Once both squares are known to lie on the same rank, comparing square numbers compares
        // files: the short rook must be right of the king and the long rook left of it.
        if (kingFile == 7 || !OnRank(side.shortRook, side.rank) ||
            side.shortRook <= side.kingStart || board[side.shortRook] != side.rook)
            castlingRights &= ~side.shortRight;
        if (kingFile == 0 || !OnRank(side.longRook, side.rank) || side.longRook >= side.kingStart ||
            board[side.longRook] != side.rook)
            castlingRights &= ~side.longRight;
    }
}

void Chess960Position::Write(DataBuffer& buffer) const {
    ChessPosition::Write(buffer);
    // This appends eight bytes, six start squares and a two-byte number, in the order Read
    // expects. A change of order or size here needs the same change there, including both tests
    // for 8 available bytes.
    for (std::uint8_t square : {whiteKingStart, blackKingStart, whiteShortRookStart,
                                whiteLongRookStart, blackShortRookStart, blackLongRookStart})
        buffer.WriteByte(square);
    buffer.WriteShort(number);
}

// The start squares come from outside: a truncated record or a square off the board
// resets the position to the start instead of reaching past the board.
bool Chess960Position::Read(DataBuffer& buffer) {
    if (!ChessPosition::Read(buffer)) {
        // Keep the buffer in step with the record even when its board was refused.
        if (buffer.Available() >= 8)
            buffer.Skip(8);
        return false;
    }
    if (buffer.Available() < 8) {
        SetStartPosition();
        return false;
    }
    std::uint8_t squares[6];
    for (std::uint8_t& square : squares)
        square = buffer.ReadByte();
    const std::int16_t storedNumber = buffer.ReadShort();
    // The squares are checked before the first one is stored, and the number has been consumed by
    // then, so a refused record still leaves the buffer at its end.
    for (std::uint8_t square : squares) {
        if (square >= 64) {
            SetStartPosition();
            return false;
        }
    }
    whiteKingStart = squares[0];
    blackKingStart = squares[1];
    whiteShortRookStart = squares[2];
    whiteLongRookStart = squares[3];
    blackShortRookStart = squares[4];
    blackLongRookStart = squares[5];
    number = storedNumber;
    DropImpossibleCastling();
    return true;
}

std::int16_t Chess960Position::GetChess960Number() const {
    return number;
}

void Chess960Position::SetChess960Number(std::int16_t value) {
    number = value;
}

bool Chess960Position::IsPseudoLegal(int from, int to, int special) const {
    const int kind = special & 15;
    if (kind == 0 || special == MoveFlag::kNullMove)
        return ChessPosition::IsPseudoLegal(from, to, special);
    // Castling passes if it is coded as the king's destination and belongs to the side to move;
    // rights, path and attacks are left to CanCastle. For kind 4, from and to must both be 23 with
    // black to move.
    if (from != to || KindOfDestination(to) != kind)
        return false;
    return sideToMove == 0 ? kind <= 2 : kind >= 4;
}

bool Chess960Position::CanCastle(int kind) const {
    if (!IsCastlingKind(kind) || (castlingRights & kind) == 0)
        return false;
    const bool white = kind <= 2;
    int rookStart = 0;
    switch (kind) {
    case 1:
        rookStart = whiteLongRookStart;
        break;
    case 2:
        rookStart = whiteShortRookStart;
        break;
    case 4:
        rookStart = blackLongRookStart;
        break;
    default:
        rookStart = blackShortRookStart;
        break;
    }
    if (rookStart >= 64 || board[rookStart] != (white ? kWhiteRook : kBlackRook))
        return false;
    const int king = white ? whiteKingSquare : blackKingSquare;
    const CastlingTargets targets = TargetsOf(kind);
    const bool byBlack = white;
    // Both loops below step by whole files, so king and rook must already be on the rank of their
    // targets; from another rank the target would never be met.
    if (king >= 64 || (king & 7) != (targets.king & 7) || (rookStart & 7) != (targets.rook & 7))
        return false;
    // The king's present square needs its own test, because the loop starts with the first step
    // and does not run at all when the king already stands on its target.
    if (IsSquareAttacked(board, king, byBlack))
        return false;
    const int kingStep = targets.king > king ? 8 : -8;
    for (int s = king; s != targets.king;) {
        s += kingStep;
        if ((board[s] != 0 && s != rookStart) || IsSquareAttacked(board, s, byBlack))
            return false;
    }
    // The rook's path only has to be empty apart from the king, and attacks on it don't matter. A
    // rook going from 0 to 24 crosses 8, which a king going from 32 to 16 never touches.
    const int rookStep = targets.rook > rookStart ? 8 : -8;
    for (int s = rookStart; s != targets.rook;) {
        s += rookStep;
        if (board[s] != 0 && s != king)
            return false;
    }
    // Playing the move on a copy catches a check that only the castling rook was blocking. With
    // the king on 16, its rook on 8 and a black rook on 0, the tests above pass, yet long castling
    // opens the line from 0 to 16. DoMove passes the turn, so the opponent in IsOpponentInCheck is
    // the side that castled.
    Chess960Position castled(*this);
    castled.DoMove(CompactMove(targets.king, targets.king, kind, 0));
    return !castled.IsOpponentInCheck();
}

Position* NewChess960Position() {
    return new Chess960Position;
}
