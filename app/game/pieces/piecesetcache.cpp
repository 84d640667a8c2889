/*
 * Draws chess pieces as GDI bitmaps from the letters of a diagram font and shares the finished
 * sets between holders. Acquire looks for an equal key in one static list and either counts
 * another holder or adds a set, which starts without bitmaps. The set draws a bitmap when it is
 * first asked for and keeps it until the last Release destroys the set, so bitmap handles must not
 * be used after that.
 */
#include "app/game/pieces/piecesetcache.h"

#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The letters of the pieces in the diagram face, by kind 1-6; black pieces are the lower-case
// letters. The black glyphs are filled, the white ones outlines.
constexpr const char* kWhiteLetters = "KQNLRP";
// Must keep the same piece order as kWhiteLetters, since Draw indexes both with kind - 1.
constexpr const char* kBlackLetters = "kqnlrp";

// The bitmap set every numbered set is drawn as.
constexpr int kBitmapSetSquare = 40;

// COLORREF holds red in the lowest byte: Rgb(255, 0, 0) is 0x0000FF and Rgb(0, 0, 255) is
// 0xFF0000.
constexpr plat::COLORREF Rgb(int red, int green, int blue) {
    return static_cast<plat::COLORREF>(red | (green << 8) | (blue << 16));
}

// The set sits behind a pointer, so the addresses handed out stay valid when the vector grows or
// erases another entry.
struct CacheEntry {
    std::unique_ptr<PieceSet> set;
    int holders = 0;
};

std::vector<CacheEntry>& Entries() {
    static std::vector<CacheEntry> entries;
    return entries;
}

// Centres the letter by its measured extent: 30 pixels wide in a square of 40 starts at x = 5. A
// wider one, say 50, starts at -5 and is cut equally on both sides.
void DrawLetter(plat::HDC dc, char letter, int size, plat::COLORREF colour) {
    plat::SIZE extent{0, 0};
    plat::GetTextExtentPoint32A(dc, &letter, 1, &extent);
    plat::SetTextColor(dc, colour);
    plat::TextOutA(dc, (size - extent.cx) / 2, (size - extent.cy) / 2, &letter, 1);
}

} // namespace

// Size and scale are compared separately, so size 20 at scale 2 and size 40 at scale 1 are two
// sets, though both draw 40 pixels.
bool PieceSetKey::operator==(const PieceSetKey& other) const {
    return face == other.face && squareSize == other.squareSize && scale == other.scale &&
           whitePieces == other.whitePieces && blackPieces == other.blackPieces &&
           lightSquares == other.lightSquares && darkSquares == other.darkSquares;
}

SString DefaultDiagramFace() {
    return SString("DiagramTTArdenix");
}

PieceSet::PieceSet(const PieceSetKey& key) : key(key) {}

PieceSet::~PieceSet() {
    for (plat::HBITMAP bitmap : pieces)
        if (bitmap)
            plat::DeleteObject(bitmap);
    for (plat::HBITMAP bitmap : empty)
        if (bitmap)
            plat::DeleteObject(bitmap);
}

plat::HBITMAP PieceSet::GetPieceBitmap(int kind, int colour, int squareColour) {
    if (kind < 1 || kind > 6)
        return nullptr;
    // Kind 2 of colour 1 on square colour 1 gives 12 + 6 + 1 = 19. The kind check above and the
    // masks keep the index within 0-23.
    const std::size_t index =
        static_cast<std::size_t>((squareColour & 1) * 12 + (colour & 1) * 6 + kind - 1);
    if (!pieces[index])
        pieces[index] = Draw(kind, colour & 1, squareColour & 1);
    return pieces[index];
}

plat::HBITMAP PieceSet::GetEmptyBitmap(int squareColour) {
    const std::size_t index = static_cast<std::size_t>(squareColour & 1);
    // Kind 0 makes Draw fill the square and skip the letters.
    if (!empty[index])
        empty[index] = Draw(0, 0, squareColour & 1);
    return empty[index];
}

// The returned bitmap belongs to the caller, here the arrays that the destructor clears.
plat::HBITMAP PieceSet::Draw(int kind, int colour, int squareColour) {
    const int size = GetSquareSize();
    // A colour bitmap: one compatible with a bare memory context would be monochrome.
    const plat::HDC screen = plat::GetDC(nullptr);
    const plat::HDC dc = plat::CreateCompatibleDC(screen);
    const plat::HBITMAP bitmap = plat::CreateCompatibleBitmap(screen, size, size);
    plat::ReleaseDC(nullptr, screen);
    const plat::HGDIOBJ oldBitmap = plat::SelectObject(dc, bitmap);
    const plat::HBRUSH square =
        plat::CreateSolidBrush(squareColour ? key.darkSquares : key.lightSquares);
    plat::FillRect(dc, plat::RECT{0, 0, size, size}, square);
    plat::DeleteObject(square);
    if (kind > 0) {
        plat::LOGFONT description;
        // A negative height asks GDI for the character height rather than the cell height, which
        // includes internal leading.
        description.lfHeight = -size;
        description.lfWeight = 400;
        const std::string face = key.face.GetStr();
        std::memcpy(description.lfFaceName, face.data(),
                    std::min(face.size(), sizeof(description.lfFaceName) - 1));
        const plat::HFONT font = plat::CreateFontIndirect(&description);
        const plat::HGDIOBJ oldFont = plat::SelectObject(dc, font);
        // With an opaque background the second letter's cell would paint over the first letter.
        plat::SetBkMode(dc, plat::TRANSPARENT);
        // The filled glyph in the piece colour, then the outline over it, so that white
        // pieces show their colour inside a dark contour.
        const int letter = kind - 1;
        DrawLetter(dc, kBlackLetters[letter], size, colour ? key.blackPieces : key.whitePieces);
        DrawLetter(dc, colour ? kBlackLetters[letter] : kWhiteLetters[letter], size,
                   colour ? key.blackPieces : Rgb(0, 0, 0));
        // GDI objects must be deselected before they are deleted, so the old font goes back first.
        plat::SelectObject(dc, oldFont);
        plat::DeleteObject(font);
    }
    plat::SelectObject(dc, oldBitmap);
    plat::DeleteDC(dc);
    return bitmap;
}

PieceSet* PieceSetCache::Acquire(const PieceSetKey& key) {
    std::vector<CacheEntry>& entries = Entries();
    for (CacheEntry& entry : entries)
        if (entry.set->GetKey() == key) {
            ++entry.holders;
            return entry.set.get();
        }
    entries.push_back(CacheEntry{std::make_unique<PieceSet>(key), 1});
    return entries.back().set.get();
}

// The number is not used: each call gets the same key and so shares one set.
PieceSet* PieceSetCache::AcquireBitmapSet(int) {
    PieceSetKey key;
    key.face = DefaultDiagramFace();
    key.squareSize = kBitmapSetSquare;
    key.whitePieces = Rgb(255, 255, 255);
    key.blackPieces = Rgb(0, 0, 0);
    key.lightSquares = key.darkSquares = Rgb(255, 255, 255);
    return Acquire(key);
}

void PieceSetCache::Release(PieceSet* set) {
    std::vector<CacheEntry>& entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [set](const CacheEntry& entry) {
        return entry.set.get() == set;
    });
    // A null or unknown pointer is not found and changes nothing; erasing the entry destroys the
    // set with its bitmaps.
    if (found != entries.end() && --found->holders <= 0)
        entries.erase(found);
}

int PieceSetCache::Count() {
    return static_cast<int>(Entries().size());
}
