/*
 * Builds a block of page markup in two steps, a caption in italics and then a one-cell table
 * holding the board. The functions append to the first string of the pair, so the calls must run
 * in the order in which the tags nest. The second string is only read, as the background colour of
 * the table. The board shown is either the set-up position or the result of replaying the main
 * line on a copy of the start position.
 */
#include "app/textexport/gamestarthtml.h"

#include "app/chess/moveline.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/textexport/writertext.h"

#include <memory>

namespace {

constexpr const char* kBreak = "<br>\r\n";
// The piece letters of the picture names, by piece code.
constexpr const char* kPictureLetters = " kqnbrp ";
// Most plies of the notation text.
constexpr int kMaxStartPlies = 600;

// Opens a table with the buffer's background colour and the attribute text.
void WriteTableStart(StringPair& buffer, const std::string& attributes) {
    buffer.first += "<table";
    // Without a colour the attribute is left out, so the table shows the background of the page.
    if (!buffer.second.empty())
        buffer.first += " bgcolor=\"" + buffer.second + "\"";
    buffer.first += " " + attributes + ">";
}

} // namespace

void WriteTableEnd(StringPair& buffer) {
    buffer.first += "</table>";
}

void WriteRowStart(StringPair& buffer) {
    buffer.first += "<tr>";
}

void WriteRowEnd(StringPair& buffer) {
    buffer.first += "</tr>";
}

void WriteCellStart(StringPair& buffer) {
    buffer.first += "<td>";
}

void WriteCellEnd(StringPair& buffer) {
    buffer.first += "</td>";
}

void WriteImage(StringPair& buffer, const std::string& path) {
    buffer.first += "<img src=\"" + path + "\">";
}

void WriteDiagram(StringPair& buffer, const std::uint8_t board[64]) {
    WriteTableStart(buffer, "border cellpadding=\"6\"");
    WriteRowStart(buffer);
    WriteCellStart(buffer);
    for (int rank = 7; rank >= 0; --rank) {
        for (int file = 0; file < 8; ++file) {
            const int piece = board[file * 8 + rank] & 0x0F;
            std::string path = "gif/";
            // The low three bits are the kind and 8 marks Black. A black king is 9, so on e8 (file
            // 4, rank 7, odd sum) the path becomes gif/bkw.gif, while an empty a1 gives gif/b.gif.
            if ((piece & 7) >= 1 && (piece & 7) <= 6) {
                path += piece >= 8 ? 'b' : 'w';
                path += kPictureLetters[piece & 7];
            }
            path += (file + rank) % 2 == 1 ? "w" : "b";
            WriteImage(buffer, path + ".gif");
        }
        if (rank > 0)
            buffer.first += kBreak;
    }
    WriteCellEnd(buffer);
    WriteRowEnd(buffer);
    WriteTableEnd(buffer);
}

void WriteGamesStart(StringPair& buffer, RZGame& game) {
    const Position& start = *game.body.setup.position;
    if ((game.body.flags & GameBody::kSetupFlag) != 0) {
        buffer.first += std::string("All games start from the position:") + kBreak + "<i>" +
                        WriterText(start.GetBoard().ToPieceListText()) + "</i>" + kBreak + kBreak;
        WriteDiagram(buffer, start.GetBoard().squares);
        return;
    }
    buffer.first += std::string("All games start with the moves:") + kBreak + "<i>" +
                    WriterText(game.body.ToNotationText(0, kMaxStartPlies, false)) + "</i>" +
                    kBreak + kBreak;
    // The moves are played on an owned copy, so the start position of the game stays as it is. The
    // replay has the same ply limit as the text above it, and a game without moves shows its start
    // position.
    std::unique_ptr<Position> reached(start.Clone());
    const MoveLine& line = game.body.mainLine;
    for (int i = 0; i < line.count && i < kMaxStartPlies; ++i)
        reached->DoMove(line.nodes[i]);
    WriteDiagram(buffer, reached->GetBoard().squares);
}

void WriteThematicStartHtml(StringPair& buffer, RZGame& game) {
    WriteGamesStart(buffer, game);
}
