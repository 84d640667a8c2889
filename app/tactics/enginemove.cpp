/*
 * Holds the piece value table and converts moves, piece codes and squares to and from text and the
 * program's numbering, with a fixed result for input that does not fit.
 */
#include "app/tactics/enginemove.h"

namespace engine {

const int kPieceValue[16] = {20000, 330, 330, 560, 100, 1040, 0, 0,
                             20000, 330, 330, 560, 100, 1040, 0, 0};

std::string EngineMove::ToText() const {
    // The null move's zero bytes would otherwise read as a1a1.
    if (IsNone() || IsNull())
        return {};
    std::string text{static_cast<char>('a' + FileOf(from)), static_cast<char>('1' + RankOf(from)),
                     static_cast<char>('a' + FileOf(to)), static_cast<char>('1' + RankOf(to))};
    if (IsPromotion())
        text += PieceLetter(piece);
    return text;
}

char PieceLetter(int piece) {
    static const char kLetters[] = "KBNRPQ# KBNRPQ%";
    return piece >= 0 && piece < 15 ? kLetters[piece] : ' ';
}

int PieceFromLetter(char letter) {
    switch (letter) {
    case 'K':
        return kKing;
    case 'Q':
        return kQueen;
    case 'R':
        return kRook;
    case 'B':
        return kBishop;
    case 'N':
        return kKnight;
    case 'P':
        return kPawn;
    case 'k':
        return kKing + kBlackBit;
    case 'q':
        return kQueen + kBlackBit;
    case 'r':
        return kRook + kBlackBit;
    case 'b':
        return kBishop + kBlackBit;
    case 'n':
        return kKnight + kBlackBit;
    case 'p':
        return kPawn + kBlackBit;
    default:
        return kEmpty;
    }
}

// Index 10, a black queen in the program's codes, gives 13, which is kQueen + kBlackBit.
int FromProgramPiece(int code) {
    static const int kMap[16] = {7, 0, 5, 2, 1, 3, 4, 7, 7, 8, 13, 10, 9, 11, 12, 7};
    return code >= 0 && code < 16 ? kMap[code] : kEmpty;
}

// "e2" gives (4 << 4) | 1 = 0x41. Only two characters are read, and an empty string fails on its
// terminator before the second is touched.
int SquareFromText(const char* text) {
    if (text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8')
        return -1;
    return ((text[0] - 'a') << 4) | (text[1] - '1');
}

} // namespace engine
