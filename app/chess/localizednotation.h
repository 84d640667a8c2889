#pragma once
// Piece letters and notation settings: the two tables of piece letters (for move texts and for
// the interface language) and the program-wide settings that every move writer reads. They
// depend on no position and no message catalog, so that positions and moves can name pieces.
#include <cstdint>

#include "framework/base/sstring.h"

// The message text that names the king in the interface language; queen, knight, bishop, rook
// and pawn follow it.
constexpr std::int32_t kFirstPieceNameText = 122;

// The letters of the pieces in one language: entry 0 "X", 1-6 king to pawn, 7 "Y".
class LocalizedNotation {
public:
    // Figurine characters, language -1.
    LocalizedNotation();

    // Entries 1-6 become the figurine characters 0xA2-0xA7; language -1.
    void SetFigurines();
    // Entries 1-6 become "K", "Q", "N", "B", "R", "P"; language 0.
    void SetEnglish();
    // When the language differs from the given interface language, takes that language and
    // the piece names of it (king to pawn; the program passes its message texts
    // kFirstPieceNameText and the five after it), then Normalize.
    void Refresh(std::int32_t interfaceLanguage, const SString (&pieceNames)[6]);
    // Cuts entries 1-6 to two characters with an upper-case first letter.
    void Normalize();
    // The six texts one after another, a blank for an empty one.
    SString GetPieceLetters() const;
    // The text of a piece kind (kind & 7).
    const SString& Get(int kind) const { return texts[kind & 7]; }
    // Replaces the text of a piece kind (kind & 7).
    void Set(int kind, const SString& text) { texts[kind & 7] = text; }

    SString texts[8];           // "X", king .. pawn, "Y"
    std::int32_t language = -1; // -1 figurines, 0 English, else the interface language
};

// The program-wide settings of the move writer.
struct NotationSettings {
    int style = 0;          // bits 0-1: 0 algebraic, 1 descriptive, 2 numeric, 3 none; 4 long form
    char captureSign = 'x'; // between the squares of a capture; 0 none
    char moveNumberSuffix = '.'; // after move numbers; '_' stands for ". "; 0 none
    char checkSign = '+';        // after a checking move; 0 none
};

// The settings every writer reads.
NotationSettings& GetNotationSettings();
// The letters written into moves.
LocalizedNotation& GetNotationLetters();
// The letters of the interface language (long texts, figurine conversion).
LocalizedNotation& GetInterfaceLetters();

// The letter of a piece kind (low 3 bits of the code) in the interface language's letters.
SString PieceLetterText(int kind);
