#pragma once
// Writing a game as PGN text: the tag lines in their fixed order, then the move text in short
// algebraic notation with comments, NAGs, variations and the result, in lines of at most 79
// characters ended by CR LF.
#include <cstdint>
#include <string>
#include <string_view>

class GameCursor;
class GameHeader;
class MoveAnnoBlock;
class NotationSymbols;
class RZGame;

// PGN date text of a packed date: "1999.01.??", "????" for an unknown year.
std::string PgnDateToText(std::int32_t date);
// The text with the notation symbol characters replaced by their ASCII forms ("+/-", "#", ...).
std::string SymbolsToAscii(std::string_view text);

// The writer of games as PGN text.
class PgnWriter {
public:
    // Longest line written.
    static constexpr int kLineLength = 79;

    // Bytes 0x80-0xFF of tag values and comments are written unchanged.
    PgnWriter();
    ~PgnWriter();
    PgnWriter(const PgnWriter&) = delete;
    PgnWriter& operator=(const PgnWriter&) = delete;

    // The whole PGN text of the game, ending with an empty line.
    std::string WriteGame(RZGame& game);

private:
    void WriteTags(const GameHeader& header, RZGame& game);
    void WriteTagLine(int code, std::string_view value);
    void WriteMoves(RZGame& game);
    void WriteVariation(GameCursor& cursor, int first, int end, bool top);
    void WriteComment(const MoveAnnoBlock& block, bool textBefore, bool first);
    void WriteCommentText(std::string text, bool first);
    void WriteToken(std::string_view text, bool lineEnd);

    std::string out;
    int column = 0;
    NotationSymbols* formatter = nullptr; // owned
};
