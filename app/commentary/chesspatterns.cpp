/*
 * Recognises patterns around a move, such as outposts, pawn levers, lost castling and new attacks,
 * and measures development, pawn shields and mobility. Tests that need the board after the move
 * play it on a clone, so the position passed in stays unchanged. The clone has the other side to
 * move, which matters wherever moves are counted or checks are tested on it. Functions that find
 * something hand back the details through reference parameters, to be read only after a true
 * result.
 */
#include "app/commentary/chesspatterns.h"

#include "app/chess/attacktests.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/threatscan.h"
#include "app/commentary/pawnstructuretracker.h"

#include <cstdlib>
#include <memory>

namespace {

// The range check runs before the square is formed, so callers can pass file - 1 or file + 1 at
// the edge of the board and simply get false.
bool IsPawnOf(const Board& board, int file, int rank, int side) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8 &&
           board[MakeSquare(file, rank)] == ChessPatterns::PieceCode(Piece::kPawn, side);
}

// The returned pointer owns the clone, so a reference to its board is valid only while that
// pointer lives. Callers that need the mover take it from the original position.
std::unique_ptr<ChessPosition> AfterMove(const ChessPosition& position, const Move& move) {
    std::unique_ptr<ChessPosition> copy(position.CloneChess());
    copy->DoMove(move);
    return copy;
}

// The castling kinds (MoveFlag bits) among the legal moves of the position.
int CastlingMoves(const ChessPosition& position) {
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    if (!moves)
        return 0;
    int kinds = 0;
    for (int i = 0; i < moves->GetCount(); ++i)
        kinds |= moves->At(i).special & MoveFlag::kCastlingMask;
    return kinds;
}

// Scans the file from rank `from` towards the enemy's back rank (that rank left out when
// withBackRank is false): true when an enemy pawn comes before an own pawn.
bool EnemyPawnFirst(const Board& board, int file, int from, int side, bool withBackRank) {
    if (file < 0 || file > 7)
        return false;
    const int step = side == 0 ? 1 : -1;
    const int backRank = side == 0 ? 7 : 0;
    // The scan counts the ranks left to the back rank, so it ends after at most eight.
    const int ranks = (backRank - from) * step + (withBackRank ? 1 : 0);
    // White from index 5 without the back rank scans (7 - 5) * 1 = 2 ranks, 5 and 6; Black from
    // index 2 scans 2 and 1. An own pawn met first ends the scan with false, because it stands in
    // the way of an enemy pawn behind it.
    for (int rank = from, scanned = 0; scanned < ranks; rank += step, ++scanned) {
        if (IsPawnOf(board, file, rank, side))
            return false;
        if (IsPawnOf(board, file, rank, 1 - side))
            return true;
    }
    return false;
}

// Whether the piece on `from` attacks `to` (pawns by their diagonal steps).
bool AttacksFrom(const Board& board, int from, int to) {
    const int piece = board[from];
    // Pawns are handled apart because they attack only diagonally forward: a white pawn on e4
    // attacks d5 and f5, not e5.
    if (Piece::KindOf(piece) != Piece::kPawn)
        return PieceReachesSquare(board, from, to);
    const int direction = Piece::ColourOf(piece) == 0 ? 1 : -1;
    return std::abs(FileOfSquare(to) - FileOfSquare(from)) == 1 &&
           RankOfSquare(to) - RankOfSquare(from) == direction;
}

} // namespace

// Adds points for each home square its piece has left, from 0 in the initial position up to 15.
// After e4, Nf3, Bc4 and castling short, White has 1 + 2 + 2, plus 2 for the king and 1 for the
// rook, 8 in all. Captured pieces count like developed ones, since only the home square is looked
// at.
int ChessPatterns::DevelopmentScore(const ChessPosition& position, int side) {
    const Board& board = position.board;
    const int back = side == 0 ? 0 : 7;
    const int second = side == 0 ? 1 : 6;
    const auto missing = [&](int file, int rank, int kind) {
        return board[MakeSquare(file, rank)] != ChessPatterns::PieceCode(kind, side);
    };
    int score = 0;
    score += missing(0, back, Piece::kRook) ? 1 : 0;
    score += missing(1, back, Piece::kKnight) ? 2 : 0;
    score += missing(2, back, Piece::kBishop) ? 2 : 0;
    score += missing(3, back, Piece::kQueen) ? 1 : 0;
    const int king = side == 0 ? position.whiteKingSquare : position.blackKingSquare;
    const int kingFile = FileOfSquare(king);
    // The king scores by file alone, on a to c or g to h, whether it castled or walked there.
    score += kingFile >= 6 || kingFile <= 2 ? 2 : 0;
    score += missing(5, back, Piece::kBishop) ? 2 : 0;
    score += missing(6, back, Piece::kKnight) ? 2 : 0;
    score += missing(7, back, Piece::kRook) ? 1 : 0;
    score += missing(3, second, Piece::kPawn) ? 1 : 0;
    score += missing(4, second, Piece::kPawn) ? 1 : 0;
    return score;
}

bool ChessPatterns::IsOpenFile(const Board& board, int file) {
    // No pawn can stand on the first or last rank, so indices 1 to 6 cover the file.
    for (int rank = 1; rank <= 6; ++rank)
        if (Piece::KindOf(board[MakeSquare(file, rank)]) == Piece::kPawn)
            return false;
    return true;
}

// Enemy pawns are ignored, so the result is also true for a fully open file; callers that
// distinguish the two ask IsOpenFile first.
bool ChessPatterns::IsHalfOpenFile(const Board& board, int side, int file) {
    const int first = side == 0 ? 1 : 2;
    for (int rank = first; rank <= 6; ++rank)
        if (IsPawnOf(board, file, rank, side))
            return false;
    return true;
}

// Holds for a king stepping one rank forward, straight or diagonally, onto its side's fifth rank
// while that side has less than 900 in pieces.
bool ChessPatterns::IsKingMarch(const ChessPosition& position, const Move& move) {
    const int side = Piece::ColourOf(move.piece);
    if (Piece::KindOf(move.piece) != Piece::kKing || PieceMaterial(position, side, false) >= 900)
        return false;
    const int step = side == 0 ? 1 : -1;
    if (RankOfSquare(move.to) - RankOfSquare(move.from) != step)
        return false;
    if (RankOfSquare(move.to) != (side == 0 ? 4 : 3))
        return false;
    const int enemyRank =
        RankOfSquare(side == 0 ? position.blackKingSquare : position.whiteKingSquare);
    // The enemy king must still be ahead: with White's king arriving on e5, index 4, one on e7,
    // index 6, qualifies, and one on index 4 or lower does not.
    return side == 0 ? enemyRank >= 5 : enemyRank <= 2;
}

bool ChessPatterns::IsOutpost(int square, int side, const Board& board) {
    const int file = FileOfSquare(square);
    const int rank = RankOfSquare(square);
    if (side == 0 ? (rank != 4 && rank != 5) : (rank < 1 || rank > 3))
        return false;
    // The square needs an own pawn diagonally behind it: for a white piece on d5 that is a pawn on
    // c4 or e4.
    const int behind = side == 0 ? rank - 1 : rank + 1;
    if (!IsPawnOf(board, file - 1, behind, side) && !IsPawnOf(board, file + 1, behind, side))
        return false;
    const int front = side == 0 ? rank + 1 : rank - 1;
    // No enemy pawn may be left that could advance to attack the square: for d5 the scan covers
    // c6, c7, e6 and e7. A black pawn on c7 behind a white one on c6 does no harm.
    return !EnemyPawnFirst(board, file - 1, front, side, false) &&
           !EnemyPawnFirst(board, file + 1, front, side, false);
}

bool ChessPatterns::IsBlockadeSquare(int square, int side, const Board& board, int& pawnSquare) {
    const int file = FileOfSquare(square);
    const int rank = RankOfSquare(square);
    if (side == 0 ? rank > 4 : rank < 3)
        return false;
    const int pawnRank = side == 0 ? rank + 1 : rank - 1;
    // Written before the pawn test, so after a false result the value may name a square without a
    // pawn.
    pawnSquare = MakeSquare(file, pawnRank);
    if (!IsPawnOf(board, file, pawnRank, 1 - side))
        return false;
    // An own pawn beside the blocker, such as c4 or e4 against a pawn on d5, already attacks the
    // blocked pawn, so the square does not count as a blockade.
    if (IsPawnOf(board, file - 1, rank, side) || IsPawnOf(board, file + 1, rank, side))
        return false;
    // The blocked pawn must also lack neighbours level with it or behind it that could help it
    // forward; for d5 these are the c- and e-files from the fifth rank on.
    return !EnemyPawnFirst(board, file - 1, pawnRank, side, true) &&
           !EnemyPawnFirst(board, file + 1, pawnRank, side, true);
}

// Does not check the kind of the piece, so the caller has to pass a pawn move. The old board is
// enough, because the supporting pawn does not move.
bool ChessPatterns::IsSupportedAdvance(const ChessPosition& position, const Move& move) {
    const int side = position.sideToMove;
    const int rank = RankOfSquare(move.to);
    if (move.captured != 0 || rank != (side == 0 ? 4 : 3))
        return false;
    const int behind = side == 0 ? rank - 1 : rank + 1;
    const int file = FileOfSquare(move.to);
    return IsPawnOf(position.board, file - 1, behind, side) ||
           IsPawnOf(position.board, file + 1, behind, side);
}

bool ChessPatterns::FindPawnLever(const ChessPosition& position, const Move& move,
                                  PawnLeverContext& context) {
    const int side = position.sideToMove;
    const auto after = AfterMove(position, move);
    const Board& board = after->board;
    const int d = FileOfSquare(move.to);
    const int r = RankOfSquare(move.to);
    const int direction = side == 0 ? 1 : -1;
    int g = -1;
    if (d > 0 && IsPawnOf(board, d - 1, r - direction, side))
        g = d - 1;
    else if (d < 7 && IsPawnOf(board, d + 1, r - direction, side))
        g = d + 1;
    if (g < 0)
        return false;
    // The file on the far side of the supporting pawn. With White playing to e5 and supported from
    // d4, d is 4, g is 3 and this is 2: the pattern then needs black pawns on d5 and c6 and a
    // white pawn on c5. Beside the edge the value can leave the board, which IsPawnOf answers with
    // false.
    const int beyond = g + (g - d);
    if (!IsPawnOf(board, g, r, 1 - side) || !IsPawnOf(board, beyond, r, side) ||
        !IsPawnOf(board, beyond, r + direction, 1 - side))
        return false;
    context = {d, move.piece, side, move.to, direction};
    return true;
}

int ChessPatterns::PieceMaterial(const ChessPosition& position, int side, bool withPawns) {
    // The kings' value is taken out again, so callers can compare the result with plain piece
    // limits such as 900 or 1800.
    const int kings = CountBits64(position.GetPieceSquares(Piece::kKing, side));
    return CountMaterial(position, side, withPawns) - kings * position.GetPieceValue(Piece::kKing);
}

int ChessPatterns::CountMovesFrom(const ChessPosition& position, int square) {
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    int count = 0;
    for (int i = 0; moves && i < moves->GetCount(); ++i)
        count += moves->At(i).from == square ? 1 : 0;
    return count;
}

int ChessPatterns::MobilityGain(const ChessPosition& position, const Move& move) {
    auto after = AfterMove(position, move);
    // After the move it is the opponent's turn; without switching back, the list would hold no
    // moves of the piece on its new square and every result would be negative or zero.
    after->ToggleSideToMove();
    return CountMovesFrom(*after, move.to) - CountMovesFrom(position, move.from);
}

bool ChessPatterns::StopsCastling(const ChessPosition& position, const Move& move, bool& shortLost,
                                  bool& longLost) {
    shortLost = longLost = false;
    const int kind = Piece::KindOf(move.piece);
    const int side = position.sideToMove;
    const std::uint8_t opponentRights = side == 0 ? Castling::kBlackLong | Castling::kBlackShort
                                                  : Castling::kWhiteLong | Castling::kWhiteShort;
    if (kind == Piece::kKing || kind == Piece::kPawn ||
        (position.castlingRights & opponentRights) == 0 || position.IsInCheck())
        return false;
    // The opponent's castling is looked up as if it were to move before this move. Comparing that
    // with the list after the move leaves only what the move itself took away.
    std::unique_ptr<ChessPosition> before(position.CloneChess());
    before->ToggleSideToMove();
    const int possible = CastlingMoves(*before);
    const auto after = AfterMove(position, move);
    // In check the opponent cannot castle at all, so a checking move is not reported as one that
    // stops castling.
    if (after->IsInCheck())
        return false;
    const int remaining = CastlingMoves(*after);
    const int shortBit = side == 0 ? MoveFlag::kBlackShort : MoveFlag::kWhiteShort;
    const int longBit = side == 0 ? MoveFlag::kBlackLong : MoveFlag::kWhiteLong;
    shortLost = (possible & shortBit) && !(remaining & shortBit);
    longLost = (possible & longBit) && !(remaining & longBit);
    return shortLost || longLost;
}

// Takes each piece of the mover off the board in turn; if its king is then in check, the piece was
// pinned. The move is next played without that piece, and if the king is no longer attacked, the
// move has lifted the pin, by moving the king, blocking the line or capturing the pinning piece.
bool ChessPatterns::FindUnpinningMove(const ChessPosition& position, const Move& move, int& piece,
                                      int& square, int& attacker, bool kingOnly) {
    if (position.IsInCheck() || (kingOnly && Piece::KindOf(move.piece) != Piece::kKing))
        return false;
    const int side = position.sideToMove;
    for (int s = 0; s < 64; ++s) {
        const int code = position.board[s];
        // The king cannot be pinned, and the moving piece is skipped because taking it off would
        // leave nothing to play the move with.
        if (code == 0 || Piece::ColourOf(code) != side || Piece::KindOf(code) == Piece::kKing ||
            s == move.from || s == move.to)
            continue;
        std::unique_ptr<ChessPosition> without(position.CloneChess());
        without->board[s] = 0;
        if (!without->IsInCheck())
            continue;
        std::unique_ptr<ChessPosition> played(without->CloneChess());
        played->DoMove(move);
        // DoMove has passed the turn, so the mover's king is now the opponent's king of this
        // position.
        if (played->IsOpponentInCheck())
            continue;
        const int king = side == 0 ? position.whiteKingSquare : position.blackKingSquare;
        Bitboard attackers = 0;
        FindAttackers(attackers, without->board, king, side == 0);
        piece = code;
        square = s;
        // When several pieces would give check, the one on the lowest square number is reported.
        attacker = attackers ? LowestSquare(attackers) : 255;
        return true;
    }
    return false;
}

bool ChessPatterns::AddsBackwardPawns(const ChessPosition& position, const Move& move,
                                      bool otherSide) {
    // Backward pawns depend on the pawns alone, so a move that neither moves nor captures one
    // cannot add any, and the clone is spared.
    if (Piece::KindOf(move.piece) != Piece::kPawn && Piece::KindOf(move.captured) != Piece::kPawn)
        return false;
    const int side = otherSide ? 1 - position.sideToMove : position.sideToMove;
    const auto count = [side](const Board& board) {
        const PawnMaps maps(board);
        return CountPawns(BackwardPawns(side, maps.Of(side), maps.Of(1 - side)));
    };
    // The temporary clone lives until the end of the whole expression, so its board stays valid
    // while the pawns are counted.
    return count(AfterMove(position, move)->board) > count(position.board);
}

bool ChessPatterns::IsFarFromEnemyKing(const ChessPosition& position, const Move& move) {
    const int king = position.sideToMove == 0 ? position.blackKingSquare : position.whiteKingSquare;
    // Seven ranks apart means opposite edges of the board: a piece on a1 is far from a king on g8,
    // with 6 files and 7 ranks between them, but on a2 it is not.
    return std::abs(FileOfSquare(move.to) - FileOfSquare(king)) > 2 &&
           std::abs(RankOfSquare(move.to) - RankOfSquare(king)) == 7;
}

// Sums points for own pawns on the three files of the wing: 5 at home, 3 one step forward, 1 two
// steps forward. Unmoved pawns give 15; f2, g3 and h4 give 5 + 3 + 1 = 9.
int ChessPatterns::PawnShield(const ChessPosition& position, int wing, int side) {
    static constexpr int kPoints[] = {5, 3, 1};
    const int firstFile = wing == kKingSide ? 5 : 0;
    int shield = 0;
    for (int file = firstFile; file < firstFile + 3; ++file)
        for (int step = 0; step < 3; ++step) {
            const int rank = side == 0 ? 1 + step : 6 - step;
            if (IsPawnOf(position.board, file, rank, side))
                shield += kPoints[step];
        }
    return shield;
}

// Reports the first enemy piece, in square order, that the moved piece attacks from its new
// square. Castling is left out because two pieces move.
bool ChessPatterns::FindNewAttack(const ChessPosition& position, const Move& move, int& piece,
                                  int& square, bool kingsOnly) {
    if (move.special & MoveFlag::kCastlingMask)
        return false;
    const auto after = AfterMove(position, move);
    const int opponent = 1 - position.sideToMove;
    for (int s = 0; s < 64; ++s) {
        const int code = after->board[s];
        if (code == 0 || Piece::ColourOf(code) != opponent)
            continue;
        if (kingsOnly && Piece::KindOf(code) != Piece::kKing)
            continue;
        if (!AttacksFrom(after->board, move.to, s))
            continue;
        // A king is never captured, so an attack on it counts without asking whether taking would
        // pay.
        if (Piece::KindOf(code) != Piece::kKing &&
            !IsCaptureProfitable(position, move, move.from, s))
            continue;
        // Enemy pieces do not move during this move, so the old board gives the same piece as the
        // new one.
        piece = position.board[s];
        square = s;
        return true;
    }
    return false;
}
