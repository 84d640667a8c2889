#pragma once
// Move text: the writer of the short texts stored in move nodes (algebraic, long algebraic,
// English descriptive and numeric notation), move numbers and the conversion of figurine-font
// text to plain text. The piece letters and notation settings it reads are in
// localizednotation.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/chess/bitboard.h"
#include "app/chess/localizednotation.h"
#include "framework/base/sstring.h"

class Move;
class MoveList;
class MoveNode;
class MoveTextBuffer;
class Position;
class SetupPosition;

// The long text of a move with the interface letters: "e2-e4" when not completed, else e.g.
// "Ng1-f3", "e4xd5", "e7-e8Q", castling "0-0"/"0-0-0"; "*" appended when marker bit 0 is set.
SString ToLongText(const Move& move);

// The move writer; one per game body and one per text export.
class NotationSymbols {
public:
    // Default signs; SetStart with the set-up when one is given.
    explicit NotationSymbols(const SetupPosition* setup = nullptr);
    // Deletes the move list and the work position.
    ~NotationSymbols();
    NotationSymbols(const NotationSymbols&) = delete;
    NotationSymbols& operator=(const NotationSymbols&) = delete;

    // Takes the numbering from a set-up: the standard start begins with White's move 1.
    void SetStart(const SetupPosition& setup);
    // Writes the text of a move into buffer (at most size - 1 characters and a NUL); position
    // is the position after the move.
    void FormatMove(const Position& position, const MoveNode& node, char* buffer, int size);
    // FormatMove in two steps, for a caller that holds the position before the move (no copy
    // and take-back of the position): the text without its check or mate sign, answering its
    // length; signFollows tells whether the sign belongs to it (not for a null move, an
    // illegal-variant move or the styles without signs). Then AppendCheckSign adds that sign
    // from the position after the move behind the text of the given length, answering the
    // new length.
    int FormatMoveBefore(const Position& before, const MoveNode& node, char* buffer, int size,
                         bool& signFollows);
    int AppendCheckSign(const Position& after, char* buffer, int length, int size);
    // AppendCheckSign for the position after the node, for a caller that knows the side that
    // made the move was not in check before it (true along a line of legal moves whose start
    // has the side not to move out of check): a classical move then gives check only from
    // its own piece or by the line it opens, so only those are looked at. A node that knows
    // whether its move gives check is taken at its word, whatever the line.
    int AppendCheckSignAfterMove(const Position& after, const MoveNode& node, char* buffer,
                                 int length, int size);
    // The text of a node played from `before` (at most 20 characters), with the move number
    // and ellipsis of the ply in front unless bit 0x8000 of plyOrFlags is set.
    SString FormatMoveAt(const Position& before, const MoveNode& node, int plyOrFlags);
    // The number of the move at ply followed by the move-number suffix.
    void MoveNumber(int ply, char* buffer, int size) const;
    // MoveNumber, with ".." (or "... " for the suffix '_') added for a black move; answers the
    // length written.
    int MoveNumberWithEllipsis(int ply, char* buffer, int size) const;
    // Symbols and stored text of a node, with its move number for a white move or when forced.
    void AppendMoveText(const MoveNode& node, int ply, bool forceNumber, char* buffer,
                        int size) const;
    // The same without any move number.
    void AppendMoveTextWithoutNumber(const MoveNode& node, char* buffer, int size) const;
    // Copies the notation letters of kind & 7 (as many as fit in room) and returns the new end.
    static char* WritePieceLetters(char* buffer, int room, int kind);
    // ReplacePieceFigurines, then every other figurine-font symbol as plain characters; with
    // transliterate the German umlauts and sharp s become two letters.
    static SString FigurineToText(const SString& text, bool transliterate);
    // A copy with 0x8D as 'x' and the figurines 0xA2-0xA7 as the interface letters.
    static SString ReplacePieceFigurines(const SString& text);
    // The text with the figurine font's symbol characters (0x80 on, and the diagram markers
    // 0x04 and 0x9E as "#") in their ASCII forms, the piece figurines as the English letters
    // K, Q, N, B, R, P; with transcribeUmlauts the German umlauts and sharp s become two
    // letters. Other characters stay.
    static std::string ToAscii(std::string_view text, bool transcribeUmlauts);

    char longCastling[8] = "0-0-0";
    char shortCastling[8] = "0-0";
    char mateSign = '#';
    char separator = '-';
    char qualifier = '/';
    char promotionSign = 0;
    std::uint16_t startMoveNumber = 1;
    std::uint16_t blackBegins = 0;
    MoveList* moveList = nullptr;     // owned, made on demand
    Position* workPosition = nullptr; // owned, made on demand

private:
    void WriteAlgebraic(const Position& before, int variant, const MoveNode& node, bool longForm,
                        MoveTextBuffer& out);
    void WriteDistinctOrigin(const Position& before, int variant, const MoveNode& node,
                             MoveTextBuffer& out);
    Bitboard OtherSources(const Position& before, int variant, const MoveNode& node);
    void WriteDescriptive(const Position& before, const MoveNode& node, bool longForm,
                          MoveTextBuffer& out);
    void WriteCheckSign(const Position& after, MoveTextBuffer& out);
    // The castling text of a castling node: short or long.
    std::string_view CastlingText(const MoveNode& node) const;
    // The text of FormatMove without its check sign from the position before the move (or
    // after it, taken back first); true when a check sign belongs to it.
    bool WriteMoveFrom(const Position& position, const MoveNode& node, bool positionIsAfter,
                       MoveTextBuffer& out);
    Position& Before(const Position& after, const MoveNode& node);
    int WriteMoveNumber(int ply, bool ellipsis, char* buffer, int size) const;
};

// Switches the global notation to the standard export form for its lifetime.
class StandardNotationScope {
public:
    // Saves letters, style and signs; sets English letters, style 0, 'x', '+', '.'; a given
    // writer gets '=' as promotion sign and "O-O" / "O-O-O". Inside a scope that set them
    // already, nothing is saved or set but the writer's signs.
    explicit StandardNotationScope(NotationSymbols* writer = nullptr);
    // Restores the saved letters, style and signs.
    ~StandardNotationScope();
    StandardNotationScope(const StandardNotationScope&) = delete;
    StandardNotationScope& operator=(const StandardNotationScope&) = delete;

private:
    std::optional<LocalizedNotation> savedLetters; // none when nothing was changed
    NotationSettings savedSettings;
};
