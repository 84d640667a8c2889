#include "app/editor/positionlink.h"

#include "app/core/data/boardmarks.h"
#include "app/editor/cbuffer.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/htmloutput.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

// The square sides of the size indices.
constexpr std::array<int, 8> kSquareSides = {16, 20, 25, 32, 40, 50, 64, 80};

DiagramPainter* installedPainter = nullptr;

// The design number of a stored design word: 2 to 9 are the designs 1 to 8, any other word
// design 0.
int DesignFromWord(std::uint16_t word) {
    return word >= 2 && word <= PositionLink::kMaxDesign + 1 ? word - 1 : 0;
}

} // namespace

PositionLink::PositionLink(CBuffer& reader, int versionWord)
    : AHyperLink(17, DisplayPicture), version(versionWord) {
    reader.ReadBytes(board);
    sizeIndex = reader.ReadWord();
    if (version < 700 && sizeIndex > 1)
        ++sizeIndex;
    reader.ReadBytes(extras);
    if (version >= 700) {
        design = DesignFromWord(reader.ReadWord());
        followDesign = reader.ReadByte();
    }
    SetReadStatus(reader);
    if (board.size() != kBoardBytes || extras.size() > kMaxExtras)
        status = kStatusNotLoaded;
    Render();
}

PositionLink::~PositionLink() = default;

void PositionLink::Store(CBuffer& writer) const {
    StoreCompanionData(writer);
    // The design read is always one of 0 to kMaxDesign, stored as its number plus 1.
    writer.WriteWord(static_cast<std::uint16_t>(design + 1));
    writer.WriteByte(followDesign);
}

void PositionLink::StoreCompanionData(CBuffer& writer) const {
    writer.WriteBytes(board.data(), board.size());
    writer.WriteWord(sizeIndex);
    writer.WriteBytes(extras.data(), extras.size());
}

int PositionLink::GetSquareSide() const {
    return kSquareSides[std::min<std::size_t>(sizeIndex, kSquareSides.size() - 1)];
}

int PositionLink::PieceAt(int square) const {
    if (square < 0 || static_cast<std::size_t>(square / 2) >= board.size())
        return 0;
    const std::uint8_t byte = board[static_cast<std::size_t>(square / 2)];
    return square % 2 == 0 ? byte >> 4 : byte & 15;
}

void PositionLink::Render() {
    picture.reset();
    // A damaged record draws nothing rather than a board of what it could read.
    if (status != kStatusReady || installedPainter == nullptr)
        return;
    std::array<std::uint8_t, 64> pieces{};
    for (int square = 0; square < 64; ++square)
        pieces[static_cast<std::size_t>(square)] = static_cast<std::uint8_t>(PieceAt(square));
    // Extras too short for the square map mark nothing; arrows cut short keep the whole ones.
    BoardMarks marks;
    std::span<const std::uint8_t> cursor(extras);
    marks.Read(cursor);
    const bool follows = FollowsDesign();
    picture = installedPainter->Paint(pieces, GetSquareSide(), marks, !follows, design, follows);
}

const Bitmap* PositionLink::GetBitmap() {
    if (!picture)
        Render();
    return PeekBitmap();
}

const Bitmap* PositionLink::PeekBitmap() const {
    return picture ? picture->GetBitmap() : nullptr;
}

void PositionLink::GetSize(int& width, int& height) const {
    width = picture ? picture->GetWidth() : 0;
    height = picture ? picture->GetHeight() : 0;
}

void PositionLink::DesignChanged(int /*value*/) {
    if (FollowsDesign())
        Render();
}

void PositionLink::SetPainter(DiagramPainter* painter) {
    installedPainter = painter;
}

DiagramPainter* PositionLink::GetPainter() {
    return installedPainter;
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
