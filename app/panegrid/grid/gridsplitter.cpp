/*
 * Paints and positions the bar between two neighbours of a composite, with the orientation
 * choosing the axis throughout: a vertical composite stacks its children, so its splitter moves
 * along y, any other along x.
 */
#include "app/panegrid/grid/gridsplitter.h"

#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/grid/gridelement.h"
#include "app/toolkit/widgets/drawroutines.h"
#include "framework/draw/texture.h"

// Thickness and colour are copied from the bag here, so later changes to the bag arrive only
// through SetThickness and SetTexture.
GridSplitter::GridSplitter(GridBag* bag, int orientation)
    : Splitter(bag,
               orientation == GridOrientVertical ? StyleMovesVertically : StyleMovesHorizontally),
      thickness_(bag->GetSplitterWidth()), colour_(bag->GetColor()), orientation_(orientation) {}

// The bar across the splitter: vertical for a composite of orientation 2.
void GridSplitter::Paint(const CRectangle&) {
    if (thickness_ < 2)
        return;
    // The bar's length comes from the window and its width from thickness_, which SetThickness
    // changes without resizing the window.
    const Size size = GetOutputSizePixel();
    if (orientation_ == GridOrientHorizontal)
        DrawSplitterBar(*this, Point(0, 0), Point(0, size.Height()), colour_, thickness_, true);
    else
        DrawSplitterBar(*this, Point(0, 0), Point(size.Width(), 0), colour_, thickness_, false);
}

void GridSplitter::SetTexture(const Texture& texture) {
    Texture copy(texture);
    colour_ = copy.GetColor(this);
    colour_ = colour_.Darken(4);
    Window::Invalidate();
}

// Works from the current position, so successive deltas add up; the cached position stays as it
// was and no limit is applied.
void GridSplitter::MoveBy(int delta) {
    const Point at = GetPosPixel();
    ChangePosPixel(orientation_ == GridOrientVertical ? Point(at.X(), at.Y() + delta)
                                                      : Point(at.X() + delta, at.Y()));
}

void GridSplitter::CachePosition() {
    const Point at = GetPosPixel();
    cachedPosition_ = orientation_ == GridOrientVertical ? at.Y() : at.X();
}

// With thickness 5, a splitter at y 100 in a vertical composite gives y 106, x unchanged.
Point GridSplitter::GetPointAfter() const {
    const Point at = GetPosPixel();
    return orientation_ == GridOrientVertical ? Point(at.X(), at.Y() + thickness_ + 1)
                                              : Point(at.X() + thickness_ + 1, at.Y());
}
