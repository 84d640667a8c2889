#pragma once
// The piece letters of PGN move text, indexed by piece code (1 king, 2 queen, 3 knight,
// 4 bishop, 5 rook, 6 pawn, plus 8 for black). A [Pieces] tag changes them for one game, so
// that "Sf3" names a knight in a game written with German letters.
#include <string_view>

// The sixteen letters of one game's pieces.
class PieceLetterTable {
public:
    // The default letters: " KQNBRP  kqnbrp " (codes 0, 7, 8 and 15 are blanks).
    static constexpr std::string_view kDefault = " KQNBRP  kqnbrp ";

    // The default letters.
    PieceLetterTable() { Reset(); }

    // Back to the default letters.
    void Reset();
    // Takes the letters of a [Pieces] value: king, queen, rook, bishop, knight, pawn in that
    // order, upper case for white and lower case for black; values shorter than six
    // characters change nothing.
    void SetFromTag(std::string_view value);
    // The piece kind (king to rook) whose white letter is c; 0 when none.
    int KindOfLetter(char c) const;
    // The letter of a piece code.
    char LetterOf(int code) const { return letters[code & 15]; }
    // The sixteen letters with a terminating NUL, as FEN conversion takes them.
    const char* Letters() const { return letters; }

private:
    char letters[17] = {};
};
