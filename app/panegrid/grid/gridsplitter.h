#pragma once
// GridSplitter: the bar between two neighbours of a composite, which the user drags to share
// the space between them. The composite that creates it owns it and applies its release.
#include "framework/draw/color.h"
#include "framework/window/splitter.h"

class GridBag;
class Texture;

class GridSplitter : public Splitter {
public:
    // Splitter styles: a bar that moves up and down, and one that moves left and right.
    static constexpr int StyleMovesVertically = 8192;
    static constexpr int StyleMovesHorizontally = 4096;

    // A splitter on the bag across a composite of the orientation, in the bag's colour.
    GridSplitter(GridBag* bag, int orientation);

    // Draws the bar in its colour; nothing when thinner than 2 pixels.
    void Paint(const CRectangle& area) override;
    // The colour becomes the texture's colour darkened by 4 percent.
    void SetTexture(const Texture& texture);
    // Moves the window by the delta along the composite's axis.
    void MoveBy(int delta);
    // Records the window's position along the axis.
    void CachePosition();
    // The point just behind the splitter.
    Point GetPointAfter() const;
    // Sets the thickness (the bag's splitter width).
    void SetThickness(int thickness) { thickness_ = thickness; }
    int GetThickness() const { return thickness_; }
    int GetCachedPosition() const { return cachedPosition_; }
    int GetOrientation() const { return orientation_; }
    const Color& GetColor() const { return colour_; }

private:
    int thickness_ = 0;
    Color colour_;
    int cachedPosition_ = 0;
    int orientation_ = 0;
};
