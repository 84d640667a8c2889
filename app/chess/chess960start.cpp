#include "app/chess/chess960start.h"

#include "app/chess/board.h"
#include "app/chess/chess960position.h"
#include "app/chess/classicalposition.h"

namespace {

// The pairs of free files the two knights take, in the order the numbering counts them: the
// first file of a pair, then the second, both counted among the files free before either knight
// is placed.
constexpr int kKnightPairs[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2},
                                     {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
// The same for the six free files of the shuffled family.
constexpr int kShuffleKnightPairs[15][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
                                            {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3},
                                            {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};

// The number taken into 0 to count - 1, negative numbers counting back from count - 1.
int Reduced(int number, int count) {
    const int remainder = number % count;
    return remainder < 0 ? remainder + count : remainder;
}

// Empties ranks 1 and 8.
void ClearBackRanks(ChessPosition& position) {
    for (int file = 0; file < 8; ++file) {
        position.board[MakeSquare(file, 0)] = Piece::kNone;
        position.board[MakeSquare(file, 7)] = Piece::kNone;
    }
}

// The light-squared bishops on b, d, f or h (choice 0-3), the dark-squared ones on a, c, e or g.
void PlaceBishops(ChessPosition& position, int lightChoice, int darkChoice) {
    for (const int file : {2 * lightChoice + 1, 2 * darkChoice}) {
        position.board[MakeSquare(file, 0)] = Piece::kBishop;
        position.board[MakeSquare(file, 7)] = Piece::kBishop | Piece::kBlack;
    }
}

// The two knights on the pair of free files: the first, then the second counted again among
// the files left free by the first.
void PlaceKnights(ChessPosition& position, const int (&pair)[2]) {
    PlaceOnFreeFile(position, Piece::kKnight, pair[0]);
    PlaceOnFreeFile(position, Piece::kKnight, pair[1] - 1);
}

// The index of the file among the files whose rank-1 piece is none of the skipped kinds, or
// -1 when the file holds a skipped kind.
int IndexAmong(const ChessPosition& position, int file, int skipA, int skipB) {
    int index = 0;
    for (int f = 0; f < file; ++f) {
        const int kind = Piece::KindOf(position.board[MakeSquare(f, 0)]);
        if (kind != skipA && kind != skipB)
            ++index;
    }
    const int kind = Piece::KindOf(position.board[MakeSquare(file, 0)]);
    return kind == skipA || kind == skipB ? -1 : index;
}

// The files of each piece kind on the back ranks; false when a file is not a white piece under
// the same black piece, a pawn stands there, or a kind has more pieces than the array holds.
bool ReadBackRanks(const ChessPosition& position, int (&files)[8][2], int (&counts)[8]) {
    static constexpr int kMost[8] = {0, 1, 1, 2, 2, 2, 0, 0};
    for (int file = 0; file < 8; ++file) {
        const int white = position.board[MakeSquare(file, 0)];
        const int black = position.board[MakeSquare(file, 7)];
        const int kind = Piece::KindOf(white);
        if (white == Piece::kNone || Piece::ColourOf(white) != 0 || kind == Piece::kPawn ||
            black != (white | Piece::kBlack) || counts[kind] == kMost[kind])
            return false;
        files[kind][counts[kind]++] = file;
    }
    return true;
}

} // namespace

void PlaceOnFreeFile(ChessPosition& position, int kind, int k) {
    for (int file = 0; file < 8; ++file) {
        if (position.board[MakeSquare(file, 0)] != Piece::kNone || k-- > 0)
            continue;
        position.board[MakeSquare(file, 0)] = static_cast<std::uint8_t>(kind);
        position.board[MakeSquare(file, 7)] = static_cast<std::uint8_t>(kind | Piece::kBlack);
        return;
    }
}

void SetChess960Start(Chess960Position& position, int number) {
    position.SetStartNumber(Reduced(number, kChess960StartCount));
}

int GetChess960Number(const ChessPosition& position) {
    int files[8][2] = {};
    int counts[8] = {};
    if (!ReadBackRanks(position, files, counts))
        return -1;
    const int* bishops = files[Piece::kBishop];
    if (bishops[0] % 2 == bishops[1] % 2)
        return -1;
    const int light = bishops[0] % 2 == 1 ? bishops[0] : bishops[1];
    const int dark = bishops[0] % 2 == 1 ? bishops[1] : bishops[0];
    const int queen = IndexAmong(position, files[Piece::kQueen][0], Piece::kBishop, Piece::kNone);
    const int first = IndexAmong(position, files[Piece::kKnight][0], Piece::kBishop, Piece::kQueen);
    const int second =
        IndexAmong(position, files[Piece::kKnight][1], Piece::kBishop, Piece::kQueen);
    int pair = 0;
    while (kKnightPairs[pair][0] != first || kKnightPairs[pair][1] != second)
        ++pair;
    return light / 2 + (dark / 2) * 4 + queen * 16 + pair * 96;
}

void SetShuffleStart2880(ChessPosition& target, int number) {
    const int n = Reduced(number, kShuffleStartCount);
    ClassicalPosition shuffled;
    ClearBackRanks(shuffled);
    PlaceBishops(shuffled, n % 4, (n / 4) % 4);
    PlaceKnights(shuffled, kShuffleKnightPairs[(n / 16) % 15]);
    PlaceOnFreeFile(shuffled, Piece::kQueen, (n / 240) % 4);
    PlaceOnFreeFile(shuffled, Piece::kKing, n / 960);
    PlaceOnFreeFile(shuffled, Piece::kRook, 0);
    PlaceOnFreeFile(shuffled, Piece::kRook, 0);
    shuffled.sideToMove = 0;
    shuffled.enPassantFile = 0;
    shuffled.castlingRights = 0;
    shuffled.FindKings();
    shuffled.SetCastlingFromBoard();
    target.AssignChess(shuffled);
}
