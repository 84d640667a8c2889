#pragma once
// The HTML block that shows where a set of games starts: the moves (or the set-up position) as
// text and the position as a board of piece pictures from the "gif" folder.
#include "app/textexport/stringpair.h"

#include <cstdint>
#include <string>

class RZGame;

// Each block is appended to a page buffer: the StringPair of the page text written so far and
// the tables' background colour.
// Append "</table>", "<tr>", "</tr>", "<td>" and "</td>".
void WriteTableEnd(StringPair& buffer);
void WriteRowStart(StringPair& buffer);
void WriteRowEnd(StringPair& buffer);
void WriteCellStart(StringPair& buffer);
void WriteCellEnd(StringPair& buffer);
// Appends an image tag with the path in double quotes.
void WriteImage(StringPair& buffer, const std::string& path);
// Appends a table of one cell with the 64 square pictures of the board (square = file x 8 +
// rank; 1 king to 6 pawn, plus 8 for Black), rank 8 first.
void WriteDiagram(StringPair& buffer, const std::uint8_t board[64]);
// Appends the moves the game starts with (or its set-up position) and the diagram reached.
void WriteGamesStart(StringPair& buffer, RZGame& game);
// The same block under the name the thematic room's text is built with.
void WriteThematicStartHtml(StringPair& buffer, RZGame& game);
