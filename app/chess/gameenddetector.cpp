#include "app/chess/gameenddetector.h"

#include <new>

#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"

namespace {

// Fewer plies than this cannot hold a repetition or a fifty-move draw.
constexpr int kFewestPliesForRepetition = 6;
// Plies without pawn move, capture or promotion that draw the game.
constexpr int kFiftyMovePlies = 100;

// The pieces on a board by kind (1-6, both colours together) and the square colours of each
// side's bishops.
struct BoardMaterial {
    int counts[8] = {};
    bool bishopOn[2][2] = {}; // [side][1 on a light square, 0 on a dark one]

    explicit BoardMaterial(const ChessPosition& position) {
        for (int square = 0; square < 64; ++square) {
            const int code = position.board[square];
            if (code == Piece::kNone)
                continue;
            const int kind = Piece::KindOf(code);
            ++counts[kind];
            if (kind == Piece::kBishop)
                bishopOn[Piece::ColourOf(code)][(FileOfSquare(square) + RankOfSquare(square)) % 2] =
                    true;
        }
    }
    int Of(int kind) const { return counts[kind]; }
    bool SideHasBishops(int side) const { return bishopOn[side][0] || bishopOn[side][1]; }
    // Bishops of both sides stand on squares of that colour.
    bool BothSidesOn(int light) const { return bishopOn[0][light] && bishopOn[1][light]; }
    // Every bishop on the board stands on squares of one colour.
    bool BishopsOnOneColour() const {
        return !(bishopOn[0][0] || bishopOn[1][0]) || !(bishopOn[0][1] || bishopOn[1][1]);
    }
};

// One side's pieces by kind (1-6).
struct SideMaterial {
    int counts[8] = {};

    SideMaterial(const ChessPosition& position, int side) {
        for (int square = 0; square < 64; ++square) {
            const int code = position.board[square];
            if (code != Piece::kNone && Piece::ColourOf(code) == side)
                ++counts[Piece::KindOf(code)];
        }
    }
    int Of(int kind) const { return counts[kind]; }
    int Minors() const { return counts[Piece::kKnight] + counts[Piece::kBishop]; }
    // Pieces other than kings.
    int Pieces() const {
        return Minors() + counts[Piece::kQueen] + counts[Piece::kRook] + counts[Piece::kPawn];
    }
};

// The answer when the side to move has no legal move.
int NoMoveCode(const ChessPosition& position) {
    const bool whiteToMove = !position.IsBlackToMove();
    switch (position.GetVariant()) {
    case Variant::kGiveaway: // the side that cannot move has won
        return whiteToMove ? GameEndDetector::kWhiteWinsByVariant
                           : GameEndDetector::kBlackWinsByVariant;
    case Variant::kTwinChess: // a side without kings has lost
        if (!position.IsMate())
            return GameEndDetector::kStalemate;
        return whiteToMove ? GameEndDetector::kBlackWinsByVariant
                           : GameEndDetector::kWhiteWinsByVariant;
    default:
        return position.IsInCheck() ? GameEndDetector::kMate : GameEndDetector::kStalemate;
    }
}

// Whether neither side can ever win with the material on the board, by the variant's rules.
bool IsInsufficientMaterial(const ChessPosition& position) {
    const BoardMaterial m(position);
    const int queens = m.Of(Piece::kQueen);
    const int knights = m.Of(Piece::kKnight);
    const int bishops = m.Of(Piece::kBishop);
    const int rooks = m.Of(Piece::kRook);
    const int pawns = m.Of(Piece::kPawn);
    switch (position.GetVariant()) {
    case Variant::kOukChatrang:
        return bishops == 0 && rooks == 0 &&
               ((queens == 0 && pawns == 0 && knights < 2) ||
                (knights == 0 && queens + pawns <= 2));
    case Variant::kGiveaway: // only bishops that can never meet are left
        return m.Of(Piece::kKing) == 0 && queens == 0 && knights == 0 && rooks == 0 && pawns == 0 &&
               m.SideHasBishops(0) && m.SideHasBishops(1) && !m.BothSidesOn(0) && !m.BothSidesOn(1);
    default:
        return queens == 0 && rooks == 0 && pawns == 0 &&
               ((bishops == 0 && knights < 2) ||
                (knights == 0 && (bishops <= 1 || m.BishopsOnOneColour())));
    }
}

// A move that no later position can take back: a capture, a promotion or a pawn move (its
// target square holds a pawn in the position after it).
bool IsIrreversible(const MoveNode& move, const ChessPosition& after) {
    return (move.special & (MoveFlag::kCapture | MoveFlag::kPromotion)) != 0 ||
           (move.to < 64 && Piece::KindOf(after.board[move.to]) == Piece::kPawn);
}

// The en-passant file when a pawn of the side to move can legally capture there, else 0.
int PossibleEnPassantFile(const ChessPosition& position) {
    const int file = position.enPassantFile;
    if (file < 1 || file > 8)
        return 0;
    const bool black = position.IsBlackToMove();
    const int rank = black ? 3 : 4;
    const int target = MakeSquare(file - 1, black ? 2 : 5);
    const int pawn = Piece::kPawn | (black ? Piece::kBlack : 0);
    for (const int from : {file - 2, file}) {
        if (from < 0 || from > 7 || position.board[MakeSquare(from, rank)] != pawn)
            continue;
        Move capture(MakeSquare(from, rank), target, 0);
        ChessPosition::CompleteMove(position, capture);
        if (position.IsLegal(capture))
            return file;
    }
    return 0;
}

// The earlier position has the board, the side to move and the possible en-passant capture of
// the current one (the walk compares the castling rights on its own).
bool IsSamePosition(const ChessPosition& earlier, const ChessPosition& current, int enPassant) {
    return earlier.sideToMove == current.sideToMove && earlier.board.Equals(current.board) &&
           PossibleEnPassantFile(earlier) == enPassant;
}

} // namespace

GameEndDetector::GameEndDetector() = default;

GameEndDetector::~GameEndDetector() = default;

int GameEndDetector::Check(const GameCursor& cursor, bool reportRepetition) {
    if (cursor.GetPly() >= kPlyLimitPlies)
        return kPlyLimit;
    const ChessPosition* position = cursor.position->AsChessPosition();
    if (position == nullptr || position->GetVariant() == Variant::kIllegal)
        return kGoesOn;
    if (work == nullptr)
        work.reset(new (std::nothrow) GameCursor(cursor.game));
    if (work == nullptr)
        return kGoesOn;
    if (!position->HasLegalMove())
        return NoMoveCode(*position);
    if (IsInsufficientMaterial(*position))
        return kInsufficientMaterial;
    return CheckRepetition(cursor, *position, reportRepetition);
}

// Walks back a full move at a time from the current position, counting the earlier positions
// equal to it, until the first irreversible move or the game's start; 100 reversible plies
// before that are the fifty-move draw.
int GameEndDetector::CheckRepetition(const GameCursor& cursor, const ChessPosition& current,
                                     bool reportRepetition) {
    const int ply = cursor.GetPly();
    if (ply < kFewestPliesForRepetition)
        return kGoesOn;
    const int limit = ply - kFiftyMovePlies;
    const int enPassant = PossibleEnPassantFile(current);
    work->Assign(cursor);
    int count = 1;
    bool counting = true; // false once the castling rights differ from the current ones
    bool walking = true;
    while (walking) {
        for (int step = 0; step < 2 && walking; ++step) {
            const ChessPosition& after = *work->position->AsChessPosition();
            const int index = work->GetPly() - 1;
            if (index < 0 || IsIrreversible(work->GetLastMove(), after)) {
                walking = false;
                break;
            }
            if (index <= limit)
                return kFiftyMoves;
            work->Back(true);
            // The rights only shrink along a game, so no position further back can equal this
            // one; the occurrences found so far still count.
            if (counting &&
                work->position->AsChessPosition()->castlingRights != current.castlingRights) {
                counting = false;
                walking = limit >= 1;
            }
        }
        if (walking && counting &&
            IsSamePosition(*work->position->AsChessPosition(), current, enPassant) && ++count == 3)
            return kRepetition;
    }
    return reportRepetition && count > 1 ? kOccurredBefore : kGoesOn;
}

bool GameEndDetector::CanWin(const ChessPosition& position, int side) {
    if (position.GetVariant() == Variant::kGiveaway)
        return true;
    const SideMaterial own(position, side);
    const SideMaterial other(position, 1 - side);
    if (own.Pieces() == 0)
        return false;
    if (own.Of(Piece::kPawn) > 0 || other.Of(Piece::kPawn) > 0 || own.Of(Piece::kQueen) > 0 ||
        own.Of(Piece::kRook) > 0)
        return true;
    if (own.Minors() != 1)
        return true;
    // A lone minor piece mates only a king whose own pieces block its flight squares.
    if (other.Pieces() == 0)
        return false;
    if (other.Minors() > 0)
        return true;
    if (own.Of(Piece::kKnight) == 1)
        return !(other.Of(Piece::kQueen) > 0 && other.Of(Piece::kRook) == 0);
    return other.Of(Piece::kQueen) == 0 && other.Of(Piece::kRook) == 0;
}

int GameEndDetector::GetEnPassantFile(const GameCursor& cursor) {
    const ChessPosition* position = cursor.position->AsChessPosition();
    return position == nullptr ? 0 : PossibleEnPassantFile(*position);
}
