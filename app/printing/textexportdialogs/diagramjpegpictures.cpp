/*
 * Renders a position with a piece set borrowed from the shared cache and keeps the bitmap until it
 * is written to a file, so each save needs a successful draw before it.
 */
#include "app/printing/textexportdialogs/diagramjpegpictures.h"

#include "app/boards/board/diagrambitmap.h"
#include "app/core/data/boardmarks.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/ttfchessmenbmpset.h"

DiagramJpegPictures::DiagramJpegPictures(const SString& face, const BoardDesign& design,
                                         std::int32_t& runningNumber)
    : face_(face), design_(design), runningNumber_(runningNumber) {}

bool DiagramJpegPictures::Draw(const std::array<std::uint8_t, 64>& pieces, bool flipped) {
    drawn_ = Bitmap();
    PieceSetKey key;
    key.size = kSquareSize;
    key.fontFamily = face_;
    key.design = design_;
    TTFPieceBMPSet* set = PieceSetCache::Acquire(key, kCacheCapacity);
    // The old bitmap is already gone here, so a save after this failure returns false instead of
    // writing the previous diagram.
    if (set == nullptr)
        return false;
    drawn_ = RenderDiagramBitmap(pieces, *set, BoardMarks(), false, DiagramWhole, false, flipped);
    PieceSetCache::Release(set);
    return drawn_.GetSize().Width() > 0;
}

bool DiagramJpegPictures::SaveDrawn(const DirEntry& path) {
    const bool saved = drawn_.GetSize().Width() > 0 && drawn_.Save(path) == ERR_NONE;
    // Emptied even when the save failed, so trying again needs a new Draw.
    drawn_ = Bitmap();
    return saved;
}
