#pragma once
// The PGN tag names the reader knows, each with the header field it fills (its code). Two names
// share a code where they mean the same field ("WhiteElo" and "EloW"); the writer writes the
// first name of a code.
#include <string_view>

// The table of known tag names.
class PgnTagTable {
public:
    // Number of names in the table.
    static constexpr int kNameCount = 38;
    // Number of codes (0 Event to 35 Board).
    static constexpr int kCodeCount = 36;

    // The tag code of a line that begins with "[" and a known name followed by a blank
    // (the name compared case-insensitively); -1 otherwise.
    static int CodeOfLine(std::string_view line);
    // The tag code of a name (compared case-insensitively); -1 for a name the table lacks.
    static int CodeOfName(std::string_view name);
    // The first name of a code; empty outside 0 to 35.
    static std::string_view NameOfCode(int code);
};
