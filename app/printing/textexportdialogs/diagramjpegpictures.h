#pragma once
// The program's picture writer of the HTML export: a diagram drawn with a TrueType piece set of
// the diagram face on the board design, saved as a JPEG file, and the running picture number
// kept in a settings value.
#include "app/looks/chessmen/boarddesign.h"
#include "app/textexport/diagrampicturewriter.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"

class DiagramJpegPictures : public DiagramPictureWriter {
public:
    // Square side of the pictures in pixels, and the piece-set cache's capacity asked for.
    static constexpr int kSquareSize = 32;
    static constexpr int kCacheCapacity = 150;

    // Pictures with the pieces of the face on the design; runningNumber (the chess settings'
    // picture counter, not owned) must outlive the writer.
    DiagramJpegPictures(const SString& face, const BoardDesign& design,
                        std::int32_t& runningNumber);

    bool Draw(const std::array<std::uint8_t, 64>& pieces, bool flipped) override;
    std::int32_t NextNumber() override { return ++runningNumber_; }
    bool SaveDrawn(const DirEntry& path) override;

private:
    SString face_;
    BoardDesign design_;
    std::int32_t& runningNumber_;
    Bitmap drawn_;
};
