#include "app/editor/positionlink.h"

#include "app/editor/cbuffer.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/htmloutput.h"

#include <string>

PositionLink::PositionLink(CBuffer& reader, int versionWord)
    : AHyperLink(17, DisplayPicture), version(versionWord) {
    reader.ReadBytes(board);
    sizeIndex = reader.ReadWord();
    if (version < 700 && sizeIndex > 1)
        ++sizeIndex;
    reader.ReadBytes(extras);
    if (version >= 700) {
        design = reader.ReadWord();
        followDesign = reader.ReadByte();
    }
    SetReadStatus(reader);
    if (board.size() != kBoardBytes || extras.size() > kMaxExtras)
        status = kStatusNotLoaded;
}

void PositionLink::Store(CBuffer& writer) const {
    StoreCompanionData(writer);
    writer.WriteWord(design);
    writer.WriteByte(followDesign);
}

void PositionLink::StoreCompanionData(CBuffer& writer) const {
    writer.WriteBytes(board.data(), board.size());
    writer.WriteWord(sizeIndex);
    writer.WriteBytes(extras.data(), extras.size());
}

int PositionLink::PieceAt(int square) const {
    if (square < 0 || static_cast<std::size_t>(square / 2) >= board.size())
        return 0;
    const std::uint8_t byte = board[static_cast<std::size_t>(square / 2)];
    return square % 2 == 0 ? byte >> 4 : byte & 15;
}

void PositionLink::WriteHtml(HtmlOutput& out, HtmlGenerator& generator) {
    static constexpr char kLetters[] = " kqnbrp ";
    const std::string folder = generator.SquareImageFolder();
    out.Write("<p><table frame=\"border\" rules=\"none\"><tbody><tr><td>");
    // Seen from White: the eighth rank first, each from the a-file on; a1 is a dark square.
    for (int row = 0; row < 8; ++row) {
        const int rank = 7 - row;
        for (int file = 0; file < 8; ++file) {
            const int piece = PieceAt(file * 8 + rank);
            std::string image = "<img src=\"" + folder;
            if ((piece & 7) != 0) {
                image += (piece & 8) != 0 ? 'b' : 'w';
                image += kLetters[piece & 7];
            }
            image += (file + rank) % 2 != 0 ? "w" : "b";
            image += ".gif\" alt=\"\" align=top>";
            out.Write(image);
        }
        if (row < 7)
            out.Write("<br>");
    }
    out.Write("</td></tr></tbody></table></p>");
    generator.SetSquareImages();
}
