#pragma once
// Reading moves from text: a single move in short algebraic notation (English, German,
// figurine or the user's own piece letters), in coordinates (e2e4) or numeric notation (5254),
// castling written with O, o or 0, and whole lines of moves with move numbers, comments and
// results mixed in. A text is accepted only when it designates exactly one move of the position.
#include <string_view>

#include "framework/base/sstring.h"

class Move;
class MoveLine;
class MoveList;
class NotationSymbols;
class Position;

// Disables the user letter set and enables the figurine, English and German sets.
void ResetLetterSets();
// Takes six letters (king, queen, knight, bishop, rook, pawn) as the user set and enables it;
// a standard set in which one of the user's king-to-rook letters means another piece is
// disabled, so that no letter means two pieces.
void SetUserLetters(const char* letters);

// The reader of move texts against a position.
class MoveParser {
public:
    // What ParseMove answers.
    enum Result {
        kFound = 0,       // exactly one legal move fits
        kAmbiguous = 1,   // two legal moves fit
        kNoLegalMove = 2, // no legal move fits
        kNoMove = 3,      // the text is no move
        kNoList = 4       // no move list could be made, or the coordinate origin is empty
    };

    // No move list and no writer yet; both are made on first use.
    MoveParser();
    // Deletes the move list and the writer.
    ~MoveParser();
    MoveParser(const MoveParser&) = delete;
    MoveParser& operator=(const MoveParser&) = delete;

    // Reads one move of the position from the text; on kFound outMove holds the move-list entry.
    int ParseMove(std::string_view text, const Position& position, Move& outMove);
    // Reads a typed coordinate move of exactly four characters (e2e4, or 5254 with the file
    // digit first) and accepts it when the position's generated move list contains it.
    static bool ParseCoordinateMove(std::string_view text, const Position& position,
                                    const MoveList& moveList, Move& outMove);
    // Reads every move of a text into outLine (emptied first), playing them on a copy of the
    // position; tokens that give no move are skipped. 0, or 4 when the position cannot be copied.
    int ParseLine(std::string_view text, const Position& position, MoveLine& outLine);
    // The text without every part from an open character to its matching close character
    // (nesting counted; an unmatched opening removes the rest of the text).
    static SString StripBracketed(const SString& text, char open, char close);

private:
    // Reads one token of a line; true with outMove set when it gives a legal move.
    bool ParseToken(std::string_view token, const Position& position, Move& outMove);
    // Reads a numeric token (four digits and an optional promotion digit).
    static bool ParseNumericMove(std::string_view token, const Position& position, Move& outMove);

    MoveList* moveList = nullptr;       // owned, made on first use
    NotationSymbols* symbols = nullptr; // owned, made on first use
};
