#pragma once
// Reading a PGN text line by line through a window of at most 127 characters: a longer line is
// cut after its last blank so that no token is split, runs of CR and LF end a line, and leading
// blanks are dropped. A longer line without a blank is cut at the window; the line says so, and
// the next line holds the rest of its token. The window never ends inside a UTF-8 multi-byte
// sequence. A line that begins with "[" (a tag line) is read whole, however long.
#include <cstddef>
#include <cstdint>
#include <string_view>

// Where a cut before byte `at` of the text must go so that it splits no character: the start
// of the well-formed UTF-8 multi-byte sequence that holds byte `at`, else `at` itself (a
// Latin-1 text, where every byte is a character, is cut anywhere).
std::size_t PgnCharacterBoundary(std::string_view text, std::size_t at);

// One line read from a PGN text: the characters and where the line began and ended.
struct PgnLine {
    std::string_view text;   // the line without its end and leading blanks
    std::int64_t start = 0;  // byte offset of the line's first byte
    std::int64_t next = 0;   // byte offset of the line that follows
    std::int64_t number = 0; // 1-based line number (counted by the reader)
    bool cutInToken = false; // the window cut the line inside a token, which the next line ends
};

// The line reader over a byte range held in memory by the caller.
class PgnLineReader {
public:
    // Longest line the window holds (tag lines are read whole).
    static constexpr int kWindow = 127;

    // A reader of the bytes; a UTF-8 text keeps multi-byte sequences whole at the window.
    PgnLineReader(std::string_view data, bool utf8) : data(data), utf8(utf8) {}

    // Moves the read position; the line counter is reset to `lineNumber`.
    void Seek(std::int64_t position, std::int64_t lineNumber = 1);
    // The offset of the next line to read.
    std::int64_t Position() const { return position; }
    // Reads the next line ending before `end`; false at the end.
    bool ReadLine(PgnLine& line, std::int64_t end);

private:
    std::string_view data;
    bool utf8 = false;
    std::int64_t position = 0;
    std::int64_t lineNumber = 1;
};
