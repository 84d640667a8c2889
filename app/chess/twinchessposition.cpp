/*
 * Plays and takes back moves in a chess variant where a side may have two kings and a king is
 * captured like another piece. The DoMove overloads and MakeMove lead to PlayMove, which updates
 * board, rights and king counters; UndoMove reverses it from the values kept in the node. The
 * counters shadow the board, and the tests for mate and legal moves read them instead of scanning,
 * so code that writes the board directly must call FindKings afterwards. Castling kinds are the
 * bits 1, 2, 4 and 8 (white long, white short, black long, black short), used both as rights and
 * as move flags.
 */
#include "app/chess/twinchessposition.h"

#include <new>
#include <utility>

#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/retractlist.h"

namespace {

constexpr std::uint8_t kWhiteKing = 1, kWhiteRook = 5, kBlackKing = 9, kBlackRook = 13;

// King and rook squares of one castling kind.
struct TwinCastling {
    // Squares are file × 8 + rank, so white's long castling takes the king from 24 (d1) to 8 (b1)
    // and the rook from 0 (a1) to 16 (c1).
    int kingFrom, kingTo, rookFrom, rookTo;
    // The squares that must be empty, which here are also the two squares that king and rook land
    // on.
    int between1, between2;
};

// Takes exactly one castling bit. Zero or a combination such as 3 yields null, which PlayMove and
// UndoMove read as "not a castling".
const TwinCastling* TwinCastlingOf(int kind) {
    static constexpr TwinCastling kWhiteLong = {24, 8, 0, 16, 8, 16};
    static constexpr TwinCastling kWhiteShort = {32, 48, 56, 40, 40, 48};
    static constexpr TwinCastling kBlackLong = {31, 15, 7, 23, 15, 23};
    static constexpr TwinCastling kBlackShort = {39, 55, 63, 47, 47, 55};
    switch (kind) {
    case 1:
        return &kWhiteLong;
    case 2:
        return &kWhiteShort;
    case 4:
        return &kBlackLong;
    case 8:
        return &kBlackShort;
    default:
        return nullptr;
    }
}

} // namespace

TwinChessPosition::TwinChessPosition() {
    board.SetStart(Variant::kTwinChess);
}

Position* TwinChessPosition::Clone() const {
    // Yields null when memory runs out, instead of throwing; the caller owns the copy, king
    // counters included.
    return new (std::nothrow) TwinChessPosition(*this);
}

ChessPosition* TwinChessPosition::CloneChess() const {
    return new (std::nothrow) TwinChessPosition(*this);
}

MoveList* TwinChessPosition::NewMoveList(bool fill, bool legalOnly) const {
    // Unlike Clone, this throws when memory runs out. Without fill the caller receives, and owns,
    // an empty list.
    auto* list = new TwinChessMoveList;
    if (fill)
        list->Generate(*this, legalOnly);
    return list;
}

RetractList* TwinChessPosition::NewRetractList(bool fill, int option) const {
    auto* list = new TwinChessRetractList;
    if (fill)
        list->Generate(*this, option);
    return list;
}

void TwinChessPosition::CountKings() {
    whiteKingCount = 0;
    blackKingCount = 0;
    for (int s = 0; s < 64; ++s) {
        if (board[s] == kWhiteKing)
            ++whiteKingCount;
        if (board[s] == kBlackKing)
            ++blackKingCount;
    }
}

Position& TwinChessPosition::Assign(const Position& other) {
    ChessPosition::Assign(other);
    // The source may be another kind of position without king counters, so they are taken from the
    // board just assigned.
    CountKings();
    DropImpossibleCastling();
    return *this;
}

ChessPosition& TwinChessPosition::AssignChess(const ChessPosition& other) {
    if (&other == this)
        return *this;
    ChessPosition::AssignChess(other);
    if (const auto* twin = dynamic_cast<const TwinChessPosition*>(&other)) {
        whiteKingCount = twin->whiteKingCount;
        blackKingCount = twin->blackKingCount;
    } else {
        CountKings();
    }
    // Must follow the copying, since it compares the copied rights with the copied board.
    DropImpossibleCastling();
    return *this;
}

bool TwinChessPosition::IsLessChess(const ChessPosition& other) const {
    if (const auto* twin = dynamic_cast<const TwinChessPosition*>(&other)) {
        // Pairs compare white's count first: (1, 2) sorts before (2, 1), and black's count matters
        // only when white's are equal.
        const auto mine = std::make_pair(whiteKingCount, blackKingCount);
        const auto theirs = std::make_pair(twin->whiteKingCount, twin->blackKingCount);
        if (mine != theirs)
            return mine < theirs;
    }
    return ChessPosition::IsLessChess(other);
}

bool TwinChessPosition::IsEqualChess(const ChessPosition& other) const {
    if (!ChessPosition::IsEqualChess(other))
        return false;
    const auto* twin = dynamic_cast<const TwinChessPosition*>(&other);
    // Against a position without king counters the chess comparison alone decides.
    return twin == nullptr ||
           (whiteKingCount == twin->whiteKingCount && blackKingCount == twin->blackKingCount);
}

bool TwinChessPosition::HasLegalMove() const {
    if (whiteKingCount == 0 || blackKingCount == 0)
        return false;
    return ChessPosition::HasLegalMove();
}

bool TwinChessPosition::IsValidSetup() const {
    int counts[16] = {};
    int darkBishops[2] = {};
    for (int s = 0; s < 64; ++s) {
        const int code = board[s];
        // Keeps the code within the 16 counters before it is used as an index.
        if (code > 15)
            return false;
        ++counts[code];
        const int rank = s & 7;
        if ((code & 7) == 6 && (rank == 0 || rank == 7))
            return false;
        // An even sum of file and rank is a dark square: a1 gives 0 + 0.
        if ((code & 7) == 4 && ((s >> 3) + rank) % 2 == 0)
            ++darkBishops[code >> 3];
    }
    // At least 32 empty squares means at most 32 pieces. One side may have lost both kings, but
    // not both sides.
    if (counts[0] < 32 || counts[1] > 2 || counts[9] > 2 || counts[1] + counts[9] == 0)
        return false;
    // Queens (2 and 10) do not exist in this variant, and 7, 8 and 15 are no piece codes.
    if (counts[2] || counts[10] || counts[7] || counts[8] || counts[15])
        return false;
    for (int colour = 0; colour < 2; ++colour) {
        const int* c = counts + colour * 8;
        const int knights = c[3], bishops = c[4], rooks = c[5], pawns = c[6];
        const int dark = darkBishops[colour];
        // Each piece beyond the starting set must have cost a pawn. Three knights with 7 pawns
        // make 10 and pass, with 8 pawns they make 11 and fail. Bishops are also limited per
        // square colour, one original each, and 14 is a side's 16 men less its two kings.
        if (pawns > 8 || pawns + knights > 10 || pawns + bishops > 10 || pawns + rooks > 10 ||
            pawns + dark > 9 || pawns + bishops - dark > 9 ||
            knights + bishops + rooks + pawns > 14)
            return false;
    }
    // The side that is not to move must still have a king. The side to move may have none, which
    // is the lost position IsMate reports.
    return counts[sideToMove == 0 ? 9 : 1] > 0;
}

void TwinChessPosition::DoMove(const MoveNode& node) {
    if (node.special == MoveFlag::kNullMove || node.from == node.to) {
        DoNullMove();
        return;
    }
    PlayMove(node.from, node.to, node.special, node.promotion);
}

void TwinChessPosition::DoMove(const Move& move) {
    PlayMove(move.from, move.to, move.special, move.promotion);
}

void TwinChessPosition::DoMove(const CompactMove& move) {
    PlayMove(move.from, move.to, move.special, move.promotion);
}

void TwinChessPosition::MakeMove(int from, int to, int promotion) {
    int kind = 0;
    // Guards the board read; PlayMove turns a square of 64 or more into a null move.
    if (from < 64) {
        const std::uint8_t piece = board[from];
        // A king's ordinary step never crosses two files, so 24 to 8 can only mean castling.
        // Neither the right nor the rook is tested here; the caller must pass a playable move.
        if (piece == kWhiteKing && from == 24 && to == 8)
            kind = 1;
        if (piece == kBlackKing && from == 31 && to == 15)
            kind = 4;
        if (piece == kWhiteKing && from == 32 && to == 48)
            kind = 2;
        if (piece == kBlackKing && from == 39 && to == 55)
            kind = 8;
    }
    PlayMove(from, to, kind, promotion);
}

void TwinChessPosition::PlayMove(int from, int to, int special, int promotion) {
    if (special == MoveFlag::kNullMove || from == to || from >= 64 || to >= 64) {
        DoNullMove();
        return;
    }
    // The castling squares come from the table; from and to serve only for the rights mask below.
    if (const TwinCastling* castling = TwinCastlingOf(special & 15)) {
        enPassantFile = 0;
        board[castling->kingTo] = board[castling->kingFrom];
        board[castling->kingFrom] = 0;
        board[castling->rookTo] = board[castling->rookFrom];
        board[castling->rookFrom] = 0;
        ToggleSideToMove();
        ++plyCount;
    } else {
        // Must come before the base class moves the piece, because the captured king is then gone
        // from the target square.
        if (board[to] == kWhiteKing)
            --whiteKingCount;
        if (board[to] == kBlackKing)
            --blackKingCount;
        // The rights are put back after the base move so that only the twin mask below changes
        // them. The qualified call matters too: a plain MakeMove would return here and recurse
        // without end.
        const std::uint8_t rights = castlingRights;
        ChessPosition::MakeMove(from, to, promotion);
        castlingRights = rights;
    }
    // Clears rights by both squares, so capturing a rook on its corner counts as well. A rook
    // going from h1 to h8 gives 13 & 7 = 5: both short rights go, both long rights stay.
    castlingRights &= TwinMaskOf(from) & TwinMaskOf(to);
}

void TwinChessPosition::UndoMove(const MoveNode& node) {
    const TwinCastling* castling = TwinCastlingOf(node.special);
    // An ordinary move is taken back by the base class; a castling is reversed here, with the side
    // to move and ply count that PlayMove changed itself.
    if (castling == nullptr) {
        ChessPosition::UndoMove(node);
    } else {
        board[castling->kingFrom] = board[castling->kingTo];
        board[castling->kingTo] = 0;
        board[castling->rookFrom] = board[castling->rookTo];
        board[castling->rookTo] = 0;
        castlingRights = node.oldCastling;
        enPassantFile = node.oldEnPassant;
        ToggleSideToMove();
        --plyCount;
    }
    // With the board restored, a king on the target square is one this move had captured. After a
    // castling that square is empty, so nothing is added.
    if (node.to < 64 && node.from != node.to) {
        if (board[node.to] == kWhiteKing)
            ++whiteKingCount;
        if (board[node.to] == kBlackKing)
            ++blackKingCount;
    }
}

void TwinChessPosition::SetStartPosition() {
    ChessPosition::SetStartPosition();
    whiteKingCount = 2;
    blackKingCount = 2;
}

namespace {

// Moves between a wing's king and rook squares, in either direction, become that castling.
template <class Record> bool NormalizeTwinCastling(Record& record, std::uint8_t rights) {
    struct Wing {
        int right, king, rook, target;
    };
    static constexpr Wing kWings[4] = {
        {2, 32, 56, 48}, {1, 24, 0, 8}, {8, 39, 63, 55}, {4, 31, 7, 15}};
    for (const Wing& wing : kWings) {
        // While a right stands, its king and rook occupy both squares, so no ordinary move can run
        // between them and be mistaken for castling.
        if ((rights & wing.right) == 0)
            continue;
        const bool between = (record.from == wing.king && record.to == wing.rook) ||
                             (record.from == wing.rook && record.to == wing.king);
        if (!between)
            continue;
        // Both directions end as the king's move: 32 to 56 and 56 to 32 each become 32 to 48.
        record.from = static_cast<std::uint8_t>(wing.king);
        record.to = static_cast<std::uint8_t>(wing.target);
        return true;
    }
    return false;
}

} // namespace

void TwinChessPosition::NormalizeCastling(CompactMove& move) const {
    if (NormalizeTwinCastling(move, castlingRights))
        move = CompactMove(move.from, move.to, 0, 0);
}

void TwinChessPosition::NormalizeCastling(Move& move) const {
    if (NormalizeTwinCastling(move, castlingRights))
        move = Move(move.from, move.to, 0);
}

void TwinChessPosition::NormalizeCastling(MoveNode& node) const {
    if (!NormalizeTwinCastling(node, castlingRights))
        return;
    node.promotion = 0;
    // The record now carries no castling kind for PlayMove; MakeMove can recover it from the
    // king's squares.
    node.special = 0;
}

ClassicalPosition* TwinChessPosition::ToClassical() const {
    return nullptr;
}

bool TwinChessPosition::IsMate() const {
    return (sideToMove == 0 ? whiteKingCount : blackKingCount) == 0;
}

bool TwinChessPosition::IsStalemate() const {
    // Mate is excluded first because HasLegalMove is also false for a mover without a king.
    return !IsMate() && !HasLegalMove();
}

bool TwinChessPosition::IsInCheck() const {
    return false;
}

bool TwinChessPosition::IsDoubleCheck() const {
    return false;
}

bool TwinChessPosition::IsOpponentInCheck() const {
    return false;
}

bool TwinChessPosition::IsCapturableKind(int kind) const {
    // Includes kind 1, the king.
    return kind >= 1 && kind <= 6;
}

bool TwinChessPosition::IsPromotionKind(int kind) const {
    return kind >= 3 && kind <= 5;
}

int TwinChessPosition::GetPromotionKinds() const {
    // One bit per kind that IsPromotionKind accepts: 8 + 16 + 32 for knight, bishop and rook.
    return 56;
}

std::uint8_t TwinChessPosition::GetDefaultPromotionKind() const {
    return 5;
}

bool TwinChessPosition::AllowsSeveralKings() const {
    return true;
}

bool TwinChessPosition::IsSlidingKind(int piece) const {
    const int kind = piece & 7;
    return kind == 4 || kind == 5;
}

void TwinChessPosition::FindKings() {
    CountKings();
}

// Orients by the first king of each colour; a colour without a king borrows the other's.
int TwinChessPosition::Normalize() {
    int white = -1;
    int black = -1;
    for (int s = 0; s < 64 && (white < 0 || black < 0); ++s) {
        if (board[s] == kWhiteKing && white < 0)
            white = s;
        if (board[s] == kBlackKing && black < 0)
            black = s;
    }
    // Without a king there is nothing to orient by, so the position stays unchanged.
    if (white < 0 && black < 0)
        return 0;
    // FindKings leaves these squares alone, so they are set here before the base class runs. With
    // a lone black king on 39, both become 39.
    whiteKingSquare = static_cast<std::uint8_t>(white >= 0 ? white : black);
    blackKingSquare = static_cast<std::uint8_t>(black >= 0 ? black : white);
    return ChessPosition::Normalize();
}

void TwinChessPosition::SetCastlingFromBoard() {
    // Grants each right whose king and rook stand at home, whatever was held before;
    // DropImpossibleCastling only takes rights away.
    castlingRights = 0;
    for (int kind : {1, 2, 4, 8}) {
        const TwinCastling* castling = TwinCastlingOf(kind);
        const bool white = kind <= 2;
        if (board[castling->kingFrom] == (white ? kWhiteKing : kBlackKing) &&
            board[castling->rookFrom] == (white ? kWhiteRook : kBlackRook))
            castlingRights |= kind;
    }
}

void TwinChessPosition::DropImpossibleCastling() {
    for (int kind : {1, 2, 4, 8}) {
        const TwinCastling* castling = TwinCastlingOf(kind);
        const bool white = kind <= 2;
        if (board[castling->kingFrom] != (white ? kWhiteKing : kBlackKing) ||
            board[castling->rookFrom] != (white ? kWhiteRook : kBlackRook))
            castlingRights &= ~kind;
    }
}

bool TwinChessPosition::IsPseudoLegal(int from, int to, int special) const {
    if ((special & 15) != 0 && special != MoveFlag::kNullMove)
        return true;
    return ChessPosition::IsPseudoLegal(from, to, special);
}

// The move is ignored: leaving a king open to capture is legal here, and the counts are those
// before the move.
bool TwinChessPosition::IsKingSafeAfter(int, int, int) const {
    return whiteKingCount > 0 && blackKingCount > 0;
}

bool TwinChessPosition::CanCastle(int kind) const {
    const TwinCastling* castling = TwinCastlingOf(kind);
    // The null test also refuses a combination of kinds, so callers must ask for one castling at a
    // time.
    if (castling == nullptr || (castlingRights & kind) == 0)
        return false;
    const bool white = kind <= 2;
    return board[castling->kingFrom] == (white ? kWhiteKing : kBlackKing) &&
           board[castling->rookFrom] == (white ? kWhiteRook : kBlackRook) &&
           board[castling->between1] == 0 && board[castling->between2] == 0;
}

std::uint8_t TwinChessPosition::GetWhiteKingCount() const {
    return whiteKingCount;
}

std::uint8_t TwinChessPosition::GetBlackKingCount() const {
    return blackKingCount;
}

// Each king castles on one wing only, so a home square clears a single bit: 14 drops white's long
// right for a1 or d1 and leaves the e1 king's short right alone.
std::uint8_t TwinChessPosition::TwinMaskOf(int square) {
    switch (square) {
    case 0:
    case 24:
        return 14;
    case 32:
    case 56:
        return 13;
    case 7:
    case 31:
        return 11;
    case 39:
    case 63:
        return 7;
    default:
        return 15;
    }
}

Position* NewTwinChessPosition() {
    return new TwinChessPosition;
}
