#pragma once
// Tablink: the endgame tablebase library the program reaches tablebases through, a shared
// library of its own over the Gaviota tablebase probing code. Every export begins with TB.
//
// Its two choices the program reads:
// - Endgame byte order of TBHasEndgames: byte 0 is the caller's; then the endgames named by
//   their pieces, strongest first (q, r, b, n, p): bytes 1-5 the 3-piece endgames (kqk ...
//   kpk), bytes 6-35 the 4-piece ones (6-20 two pieces against the bare king, kqqk ... kppk;
//   21-35 one against one, kqkq ... kpkp), bytes 36-110 the 5-piece ones of two pieces
//   against one (kqqkq ... kppkp), then those of three pieces against the bare king;
//   TBEndgameName names each byte.
// - Value scale of TBProbeCB: the low 16 bits of the result are a signed count of moves for
//   the side to move: 0 a draw; n when it mates in n moves (mate on its own n-th move, 2n - 1
//   plies); -(n + 1) when it is mated in n moves (2n plies), so that being mated at once is
//   -1 and never reads as a draw. A child position's value negated is then the parent's
//   value of the move that leads to it.
#include <cstdint>

// The size of the TBHasEndgames buffer the program passes.
constexpr int kTablinkEndgameBytes = 512;

extern "C" {
// Reads the tablebases of the folder set by TBSetPath (Debian's gaviotatb folder without one),
// each file checked first (see TBDamagedTables).
void TBInit();
void TBExit();
// Starts a new game: the probe cache forgets the last game's positions.
void TBNewGame();
// The folder the next TBInit reads; null or empty for the default.
void TBSetPath(const char* folder);
// One byte per endgame (order above): non-zero when its tablebase is present.
void TBHasEndgames(std::uint8_t* buffer, int size);
// Megabytes the library holds.
int TBMemMB();
// The most pieces of a loaded tablebase; 0 when none is loaded.
int TBMaxPiece();
// Probes a 64-square board (square = file * 8 + rank, piece codes 1-6 king, queen, knight,
// bishop, rook, pawn, black codes plus 8), the side to move (0 white, 1 black) and the
// en-passant square (0 none). Non-zero when the position was found, with the value in the
// low 16 bits of the result.
int TBProbeCB(const std::uint8_t* board, int side, int enPassantSquare, std::uint32_t* result);
// The name of the endgame of a TBHasEndgames byte ("kqk"), or null past the last.
const char* TBEndgameName(int index);
// The table files of the folder that the last TBInit found damaged (a header or block index
// that does not fit the endgame or lies outside the file) and left out of probing: their file
// names, each ended by a line feed; empty when there were none. TBHasEndgames counts them as
// missing.
const char* TBDamagedTables();
}
