#pragma once
// DiagramLinkPainter: draws the diagrams of the texts' position links with the piece set of
// the diagram font in the boards' current design ("Board" settings). The program installs one
// for the editor at start-up (PositionLink::SetPainter); a following diagram is drawn again by
// it when the design changes.
#include "app/editor/positionlink.h"
#include "framework/draw/bitmap.h"

class DiagramLinkPainter : public DiagramPainter {
public:
    // The diagram drawn off-screen (RenderDiagramBitmap, never flipped) with the diagram set
    // of the square side taken from the board settings and given back; null when no board
    // settings are bound or no set or picture can be made.
    std::unique_ptr<DiagramPicture> Paint(const std::array<std::uint8_t, 64>& pieces,
                                          int squareSide, const BoardMarks& marks, bool outline,
                                          int crop, bool coordinates) override;
};

// A drawn diagram: owns its bitmap.
class DrawnDiagram : public DiagramPicture {
public:
    explicit DrawnDiagram(Bitmap drawn) : bitmap(std::move(drawn)) {}
    const Bitmap* GetBitmap() const override { return &bitmap; }
    int GetWidth() const override { return bitmap.GetSize().Width(); }
    int GetHeight() const override { return bitmap.GetSize().Height(); }

private:
    Bitmap bitmap;
};
