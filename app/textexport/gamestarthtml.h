#pragma once
// The HTML block that shows where a set of games starts: the moves (or the set-up position) as
// text and the position as a board of piece pictures from the "gif" folder.
#include <cstdint>
#include <string>

class RZGame;

// The page buffer the block is appended to, with an optional table background colour.
struct HtmlPageBuffer {
    std::string html;       // the page text written so far
    std::string background; // the tables' background colour; empty for none
};

// Append "</table>", "<tr>", "</tr>", "<td>" and "</td>".
void WriteTableEnd(HtmlPageBuffer& buffer);
void WriteRowStart(HtmlPageBuffer& buffer);
void WriteRowEnd(HtmlPageBuffer& buffer);
void WriteCellStart(HtmlPageBuffer& buffer);
void WriteCellEnd(HtmlPageBuffer& buffer);
// Appends an image tag with the path in double quotes.
void WriteImage(HtmlPageBuffer& buffer, const std::string& path);
// Appends a table of one cell with the 64 square pictures of the board (square = file x 8 +
// rank; 1 king to 6 pawn, plus 8 for Black), rank 8 first.
void WriteDiagram(HtmlPageBuffer& buffer, const std::uint8_t board[64]);
// Appends the moves the game starts with (or its set-up position) and the diagram reached.
void WriteGamesStart(HtmlPageBuffer& buffer, RZGame& game);
