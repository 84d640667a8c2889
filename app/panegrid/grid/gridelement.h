#pragma once
// GridElement: one element of a grid's layout tree. Composites line their children up along
// one axis; nodes hold one pane each. Every element has a position and size in the bag's
// coordinates, lower and upper limits that the layout keeps, and the aspect-ratio range that
// a drop keeps.
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"

class GridBag;
class GridComposite;
class GridLayoutRecipe;
class GridNode;
class Texture;

// Orientations of a composite: 1 stacks children top to bottom (the extent is the height),
// 2 places them left to right (the extent is the width).
inline constexpr int GridOrientVertical = 1;
inline constexpr int GridOrientHorizontal = 2;
// Side codes of an element added beside another.
inline constexpr int GridSideLeft = 1;
inline constexpr int GridSideRight = 2;
inline constexpr int GridSideUp = 3;
inline constexpr int GridSideDown = 4;
// Most children of one composite, and most nodes of one bag.
inline constexpr int GridMaxChildren = 40;

class GridElement {
public:
    // An element of the bag (not owned) with the name; orientation 1, 100 x 100 at (0, 0).
    GridElement(GridBag* owner, const SString& name);
    // Releases the name.
    virtual ~GridElement() = default;
    GridElement(const GridElement&) = delete;
    GridElement& operator=(const GridElement&) = delete;

    // Lays the element out in its current size and position.
    virtual void Arrange() = 0;
    // Makes the next size change of the element's windows call their Resize.
    virtual void SetResizeMarker() = 0;
    // Adds the element beside this one on the side (GridSide...) with the extent.
    virtual void AddElement(GridElement* element, int side, int extent) = 0;
    // Places the node as the recipe asks; true when the node was placed.
    virtual bool PlaceByRecipe(GridNode* node, const GridLayoutRecipe& recipe) = 0;
    // Whether the element is a child of this one.
    virtual bool IsChild(const GridElement* element) const;
    // Whether the element is this one or lies below it.
    virtual bool Contains(const GridElement* element) const;
    // The number of children; 1 for elements without children.
    virtual int GetCount() const;
    // Appends the nodes at and below this element to the list, first to last.
    virtual void CollectNodes(GridNode** nodes, int& count) = 0;
    // The free-space node at or below this element; null when none.
    virtual GridNode* FindFreeSpace() = 0;
    // This element as a composite, node or free-space node; null when it is none.
    virtual GridComposite* AsComposite();
    virtual GridNode* AsNode();
    virtual GridNode* AsFreeSpace();
    // Sets the extent on the orientation's axis (the height for 1, else the width) and arranges.
    virtual void SetExtent(int orientation, int value);
    // Moves the element by the delta along the orientation's axis.
    virtual void MoveBy(int orientation, int delta);
    // Sets the lower limits; the parent recomputes its own.
    virtual void SetMinSize(int width, int height);
    // Sets the upper limits; the parent recomputes its own.
    virtual void SetMaxSize(int width, int height);
    // Records the orientation of the composite that holds the element.
    virtual void SetOrientation(int value);
    // Sets the size and arranges.
    virtual void SetSize(const Size& size);
    // Sets the position.
    virtual void SetPos(const Point& point);
    // Switches the painting of the element's windows on or off.
    virtual void ChangeUpdateMode(bool on);
    // Repaints the element's windows.
    virtual void Invalidate();
    // Gives the background texture to the element's windows.
    virtual void ChangeBackgroundTexture(const Texture& texture) = 0;

    // The size becomes the recipe's size in thousandths of the bag; nothing is arranged.
    void SetRelativeSize(const GridLayoutRecipe& recipe);
    // Which drop zone of this element the screen point lies in: a GridSide code, 0 for none.
    int DropZoneAt(const Point& screenPoint) const;

    // The extent on the orientation's axis: the height for 1, else the width.
    int GetExtent(int orientation) const {
        return orientation == GridOrientVertical ? height_ : width_;
    }
    // The lower and upper limit on the orientation's axis.
    int GetMinExtent(int orientation) const {
        return orientation == GridOrientVertical ? minHeight_ : minWidth_;
    }
    int GetMaxExtent(int orientation) const {
        return orientation == GridOrientVertical ? maxHeight_ : maxWidth_;
    }
    const SString& GetName() const { return name_; }
    void SetName(const SString& name) { name_ = name; }
    int GetOrientation() const { return orientation_; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    Point GetPos() const { return Point(x_, y_); }
    Size GetSize() const { return Size(width_, height_); }
    int GetMinWidth() const { return minWidth_; }
    int GetMinHeight() const { return minHeight_; }
    int GetMaxWidth() const { return maxWidth_; }
    int GetMaxHeight() const { return maxHeight_; }
    double GetMinAspect() const { return minAspect_; }
    double GetMaxAspect() const { return maxAspect_; }
    // Sets the aspect-ratio range that a drop keeps.
    void SetAspectRange(double minimum, double maximum) {
        minAspect_ = minimum;
        maxAspect_ = maximum;
    }
    // The composite that holds the element (not owned); null for the root and loose elements.
    GridComposite* GetParentComposite() const { return parent_; }
    void SetParentComposite(GridComposite* parent) { parent_ = parent; }
    // The bag the element follows (not owned).
    GridBag* GetOwner() const { return owner_; }

    // Stores the extent on the orientation's axis, the size or the position without arranging
    // or moving any window.
    void StoreExtent(int orientation, int value);
    void StoreSize(const Size& size) {
        width_ = size.Width();
        height_ = size.Height();
    }
    void StorePos(const Point& point) {
        x_ = point.X();
        y_ = point.Y();
    }

protected:
    SString name_;
    int orientation_ = GridOrientVertical;
    int x_ = 0;
    int y_ = 0;
    int width_ = 100;
    int height_ = 100;
    int minWidth_ = 1;
    int minHeight_ = 1;
    int maxWidth_ = 32767;
    int maxHeight_ = 32767;
    double minAspect_ = 0.0;
    double maxAspect_ = 1000.0;
    GridComposite* parent_ = nullptr;
    GridBag* owner_ = nullptr;
};
