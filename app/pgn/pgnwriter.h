#pragma once
// Writing a game as PGN text: the tag lines in their fixed order, then the move text in short
// algebraic notation with comments, NAGs, variations and the result, in lines of at most 79
// characters ended by LF (a comment's word longer than that stands alone on its line). Engine
// evaluations, move times, coloured squares and arrows go into the comments as "[%" commands that
// the reader takes back. The text is UTF-8: a byte of a tag value or comment that is no part of a
// UTF-8 character is taken as Latin-1. A game read from PGN is written with the tags it was read
// with; the export options below add or change tags only when chosen.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/chess/notationsymbols.h"

class GameHeader;
struct HeaderTagTexts;
class MoveAnnoBlock;
class MoveLine;
class MoveNode;
class Position;
class RZGame;
class RZPlayer;
class RZTeam;

// PGN date text of a packed date: "1999.01.??", "????" for an unknown year.
std::string PgnDateToText(std::int32_t date);
// Appends a tag value as the PGN standard quotes it: a backslash before every "\"" and "\\".
void AppendEscapedTagValue(std::string& out, std::string_view value);
// The text as UTF-8: ASCII and well-formed UTF-8 sequences stay, every other byte is taken as
// its character of the ANSI code page, as the program reads its texts.
std::string PgnUtf8Text(std::string_view text);
// The text with the program's own symbol characters replaced by their ASCII forms ("#",
// "\\/", "->", ...). Text is read as characters, never byte by byte: a well-formed UTF-8
// multi-byte sequence is one character and stays. Of the single bytes, 0x04 and 0x80-0x9F
// (control codes in Latin-1, no characters in UTF-8) are always symbols; 0xA0-0xFF are Latin-1
// characters and stay, except in a UTF-8 file (utf8), where a lone one is no character and its
// symbol ("+/-", "1/2", ...) is written instead.
std::string SymbolsToAscii(std::string_view text, bool utf8 = false);
// ReplaceHighSymbols that, in a UTF-8 text (utf8), leaves the multi-byte sequences whole.
void ReplaceHighSymbolsKeepingUtf8(std::string& text, bool utf8);

// Scope guard: during its lifetime moves are written the PGN way (English piece letters, SAN,
// "x", "+", "#", a "." following move numbers, "=" ahead of the promoted piece, "O-O" and
// "O-O-O"). Its destructor restores whatever style was in force before.
class PgnNotationStyle {
public:
    // Switches the formatter (and the global style) to PGN style.
    explicit PgnNotationStyle(NotationSymbols* formatter) : scope(formatter) {}

private:
    StandardNotationScope scope;
};

// The export options that change tags as read. All are off by default, so that a game read
// from PGN is written back with the tags and line ends it was read with.
struct PgnWriteOptions {
    // Bits of the text-export setting "PGNStatus" (0x01 is the comment commands' choice).
    static constexpr int kEventFromSiteBit = 0x02;
    static constexpr int kPlyCountAlwaysBit = 0x04;
    static constexpr int kCompleteDatesBit = 0x08;
    static constexpr int kInitialsWithDotBit = 0x10;
    static constexpr int kCrLfBit = 0x20;

    bool eventFromSite = false;   // an unknown Event is written as the Site's text
    bool plyCountAlways = false;  // every game gets a PlyCount tag with its main line's plies
    bool completeDates = false;   // an event or game date without year takes the other's year
    bool initialsWithDot = false; // a first name without lower-case letters gets a "."
    bool crLf = false;            // lines end with CR LF instead of LF

    // The options of the bits of "PGNStatus".
    static PgnWriteOptions FromStatus(int status);
};

// A tag the writer makes from the fields of a game: its code (PgnTagTable) and its text.
struct PgnFieldTag {
    int code = 0;
    std::string text;
};

// The writer of games as PGN text.
class PgnWriter {
public:
    // Longest line written.
    static constexpr int kLineLength = 79;
    // Room for a move number or a move text with its sign, and its NUL.
    static constexpr int kTokenRoom = 23;

    // Bytes 0x80-0xFF of tag values and comments are written unchanged (7-bit setting off),
    // and evaluations, times, squares and arrows as "[%" commands.
    PgnWriter();
    ~PgnWriter();
    PgnWriter(const PgnWriter&) = delete;
    PgnWriter& operator=(const PgnWriter&) = delete;

    // The setting "PGN7BitAscii": tag values and comments lose their characters 0x80-0xBF
    // through the symbol texts and the 7-bit replacements.
    void SetSevenBitAscii(bool on) { sevenBit = on; }
    // Whether evaluations, move times, coloured squares and arrows are written as "[%"
    // commands (on) or evaluations and times as plain text (off).
    void SetCommentCommands(bool on) { commands = on; }
    // Whether the text goes into a UTF-8 file: its multi-byte sequences are characters that
    // the symbol and 7-bit replacements leave alone.
    void SetUtf8(bool on) { utf8 = on; }
    // The export options (all off when made).
    void SetOptions(const PgnWriteOptions& chosen) { options = chosen; }

    // The whole PGN text of the game, ending with an empty line; valid until the next game.
    const std::string& WriteGame(RZGame& game);
    // The same text added to the end of the given string, saving a copy per game when many
    // games are gathered into one buffer.
    void AppendGame(RZGame& game, std::string& text);

    // "Last, First"; with initialsWithDot a "." follows a first name of ASCII capitals ("J."),
    // no lower-case or non-ASCII letters, that does not end with one.
    static std::string FormatPlayerName(const RZPlayer& player, bool initialsWithDot = false);
    // The team's name, and its number in Roman numerals when above 1.
    static std::string FormatTeam(const RZTeam& team);
    // Who is given the tags the fields of a game give, one after the other.
    class FieldTagVisitor {
    public:
        virtual ~FieldTagVisitor() = default;
        // A tag of the code (PgnTagTable) with its text, valid during the call.
        virtual void Tag(int code, std::string_view text) = 0;
    };
    // The tags the fields of the game give, in the writer's order, as the options make them;
    // tags is filled anew, its elements' room kept for the next game.
    static void MakeFieldTags(const GameHeader& header, const RZGame& game,
                              const PgnWriteOptions& options, std::vector<PgnFieldTag>& tags);
    // The same tags given to the visitor one after the other, none kept.
    static void VisitFieldTags(const GameHeader& header, const RZGame& game,
                               const PgnWriteOptions& options, FieldTagVisitor& visitor);
    // The field tag of the tags that a tag of the code stands for (a side's country its team's
    // country); null when the fields give none.
    static const PgnFieldTag* FindFieldTag(const std::vector<PgnFieldTag>& tags, int code);
    // The place of a tag code in the writer's order of the field tags; -1 for a code the fields
    // give no tag of (Board, the clocks, Pieces).
    static int FieldTagRank(int code);
    // The header as a native database gives it back: a source, annotator or team text as long
    // as its field is cut to what the library record keeps (in memory a field holds one
    // character more). The header itself where no such text is long enough; else room.
    static const GameHeader& StoredFields(const GameHeader& header, GameHeader& room);
    // A field tag's text as a native database gives it back: a FEN without its half-move clock
    // (0), which the setup record does not keep; any other text as it is.
    static std::string StoredFieldText(int code, std::string_view text);
    // The tag code of the FEN, the one field tag whose stored text may differ from the text.
    static constexpr int kFenTagCode = 12;

private:
    void WriteTags(const GameHeader& header, RZGame& game);
    void WriteTagsAsRead(const HeaderTagTexts& read, const std::vector<PgnFieldTag>& checkTags);
    void WriteTagLine(int code, std::string_view value);
    void WriteTagLine(std::string_view opening, std::string_view value);
    void WriteLineEnd();
    void WriteMoves(RZGame& game);
    bool WriteKeptMoveText(const RZGame& game);
    void WriteVariation(MoveLine& line, Position& position, int first, int level);
    void WriteSymbols(const MoveNode& node);
    Position& PositionSlot(std::size_t slot, const Position& source);
    void WriteComment(const MoveAnnoBlock& block, bool textBefore, bool first);
    std::string CommentPrefix(const MoveAnnoBlock& block) const;
    void WriteCommentText(std::string text, bool first);
    void WriteResult(int result);
    void WriteToken(std::string_view text, bool lineEnd);
    void WriteTokenPair(std::string_view text, std::size_t split);
    static std::string CopyCommentChars(std::string_view text);

    std::string out;
    int column = 0;
    bool sevenBit = false;
    bool commands = true;
    bool utf8 = false;
    PgnWriteOptions options;
    std::vector<PgnFieldTag> fieldTags;       // the tags of the game being written, from its fields
    std::vector<PgnFieldTag> storedFieldTags; // and from its fields as a database keeps them
    std::unique_ptr<GameHeader> storedRoom;   // see StoredFields
    NotationSymbols* formatter = nullptr;     // owned
    // Copies of positions kept from game to game: per nesting level of variations, the
    // position walked along the line (slot 2 * level) and the position before a move whose
    // variations are written (slot 2 * level + 1).
    std::vector<std::unique_ptr<Position>> positions;
};
