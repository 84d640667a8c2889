#pragma once
// Attack tests on the bare 64-square board: whether a square is attacked, by how many
// pieces and from where, the least valuable attacker, whether a piece can reach one square
// from another geometrically, and how many other pieces of one kind reach a square (for move
// notation). Allocation-free: they run inside move generation and legality loops.
#include <cstdint>

#include "app/chess/bitboard.h"
#include "app/chess/board.h"

class ChessPosition;
class Move;

// True when a piece of the given colour (byBlack: black) attacks the square.
bool IsSquareAttacked(const Board& board, int square, bool byBlack);
// True when a piece of the colour attacks any of the squares; the board's pieces are sorted
// into attacker sets once for all of them.
bool IsAnySquareAttacked(const Board& board, Bitboard squares, bool byBlack);
// The squares of the set that a piece of the colour attacks; the board's pieces are sorted into
// attacker sets once for all of them.
Bitboard AttackedSquaresAmong(const Board& board, Bitboard squares, bool byBlack);
// IsSquareAttacked on the board as it stands after the piece on `from` moved to `to` (taking what
// stood there) and the square `removed` (0-63, e.g. a pawn taken en passant; -1 for none) was
// emptied, without making that board; false when a square lies off the board.
bool IsSquareAttackedAfterMove(const Board& board, int square, bool byBlack, int from, int to,
                               int removed);
// IsSquareAttackedAfterMove (no square removed) for a move of a piece (there is one on `from`) not
// of the attacking colour, with the board's occupied squares before the move given: looks only at
// the squares from which a piece could attack instead of sorting every piece of the board.
bool IsSquareAttackedAfterOwnMove(const Board& board, Bitboard occupied, int square, bool byBlack,
                                  int from, int to);
// True when the move from -> to of a piece other than a king (no castling, no en passant)
// opens the line from the square through `from` to a bishop, rook or queen of the colour; the
// board is the one before the move. With the square not attacked before the move, this is
// exactly whether the square is attacked after it.
bool IsLineOpenedByMove(const Board& board, int square, int from, int to, bool byBlack);
// The same with the occupied squares of the board before the move given (OccupiedSquares).
bool IsLineOpenedByMove(const Board& board, Bitboard occupied, int square, int from, int to,
                        bool byBlack);
// True when the piece that has just moved from -> to (the board is the one after the move; no
// castling, no en passant) attacks the king square, directly or by opening a line of another
// piece of its colour. With the king not attacked before the move, this is exactly whether it
// is attacked after it.
bool IsCheckByMove(const Board& board, int king, int from, int to);
// The same with the occupied squares of the board after the move given.
bool IsCheckByMove(const Board& board, Bitboard occupied, int king, int from, int to);
// Number of pieces of the colour that attack the square (the first piece per line counts).
int CountAttackers(const Board& board, int square, bool byBlack);
// The squares of every piece of the colour that attacks the square.
void FindAttackers(Bitboard& out, const Board& board, int square, bool byBlack);
// The squares of the pieces of exactly this code (colour included) that reach the square by
// their own moves, the board's pieces blocking; knights, bishops, rooks, queens and kings only
// (pawns give none). Looks along the piece's own directions alone.
void FindPieceSources(Bitboard& out, const Board& board, int square, int piece);
// (PieceSourcesAmong in linefilters.h answers the same from square sets.)
// True when the piece on `from` (a knight, bishop, rook, queen or king) reaches `to` by its
// own move, the board's pieces blocking; the piece on `to` is not looked at.
bool PieceReachesSquare(const Board& board, int from, int to);
// The same with the occupied squares of the board given.
bool PieceReachesSquare(const Board& board, Bitboard occupied, int from, int to);
// The squares of the board that hold a piece. A caller that asks several of the tests above
// about one board works them out once and hands them to each.
Bitboard OccupiedSquares(const Board& board);
// Square of the cheapest attacker (pawn, knight, bishop, rook, queen, king), or 64.
int LeastValuableAttackerSquare(const Board& board, int square, bool byBlack);
// True when the step from -> to is one the piece code can make (necessary condition only:
// board edges and blocking pieces are not considered).
bool CanReach(int from, int to, int piece);
// CanReach by the variant's table (Cambodian chess has its own).
bool CanReachInVariant(int variant, int from, int to, int piece);
// Quick test before full legality: ownership and reach (null and Chess960 castling forms).
bool IsMovePlausible(const ChessPosition& position, int from, int to);
// Other pieces of the code now on `target` that could also have gone there, whose square
// matches `from` under the coordinate mask (0x38 files, 0x07 ranks).
int CountOtherPieces(const ChessPosition& position, int target, int from, int mask);
// Other pieces of the move's code that could also have made the move.
int CountOtherPiecesForMove(const ChessPosition& position, const Move& move);
// IsSquareAttacked under the rules of Cambodian chess, with its first-move rights byte.
bool IsSquareAttackedOuk(const Board& board, int square, bool byBlack, std::uint8_t rights);
// CountAttackers under the rules of Cambodian chess.
int CountAttackersOuk(const Board& board, int square, bool byBlack, std::uint8_t rights);
