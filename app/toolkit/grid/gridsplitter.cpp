/*
 * Draws and moves the splitter bar of a grid bag. Thickness and colour are copied from the bag at
 * construction, and the orientation then picks the one axis that moving, position caching and the
 * point after the bar work on. A vertical orientation means movement along y, so the bar itself
 * lies horizontally.
 */
#include "app/toolkit/grid/gridsplitter.h"

#include "app/toolkit/grid/gridbag.h"
#include "app/toolkit/grid/gridelement.h"
#include "framework/draw/texture.h"

GridSplitter::GridSplitter(GridBag* bag, int orientation)
    : Splitter(bag,
               orientation == GridOrientVertical ? StyleMovesVertically : StyleMovesHorizontally),
      thickness_(bag->GetSplitterWidth()), colour_(bag->GetColor()), orientation_(orientation) {}

// The bar in its colour, with a light edge in front and a dark edge behind along its length.
void GridSplitter::Paint(const CRectangle&) {
    // The light and the dark edge take one pixel each, so a thinner bar is not painted at all.
    if (thickness_ < 2)
        return;
    const int width = GetOutputSizePixel().Width();
    const int height = GetOutputSizePixel().Height();
    Color light = colour_;
    Color dark = colour_;
    Erase(colour_, CRectangle(0, 0, width, height));
    if (orientation_ == GridOrientHorizontal) {
        Erase(light.Lighten(40, 1), CRectangle(0, 0, 1, height));
        Erase(dark.Darken(30), CRectangle(width - 1, 0, width, height));
    } else {
        Erase(light.Lighten(40, 1), CRectangle(0, 0, width, 1));
        Erase(dark.Darken(30), CRectangle(0, height - 1, width, height));
    }
}

void GridSplitter::SetTexture(const Texture& texture) {
    Texture copy(texture);
    // Only a colour derived from the texture is kept; Paint does not draw the texture itself.
    colour_ = copy.GetColor(this);
    colour_ = colour_.Darken(4);
    Window::Invalidate();
}

void GridSplitter::MoveBy(int delta) {
    const Point at = GetPosPixel();
    ChangePosPixel(orientation_ == GridOrientVertical ? Point(at.X(), at.Y() + delta)
                                                      : Point(at.X() + delta, at.Y()));
}

void GridSplitter::CachePosition() {
    const Point at = GetPosPixel();
    cachedPosition_ = orientation_ == GridOrientVertical ? at.Y() : at.X();
}

Point GridSplitter::GetPointAfter() const {
    const Point at = GetPosPixel();
    // With the bar at y 100 and a thickness of 4 this gives y 105 and leaves x alone.
    return orientation_ == GridOrientVertical ? Point(at.X(), at.Y() + thickness_ + 1)
                                              : Point(at.X() + thickness_ + 1, at.Y());
}
