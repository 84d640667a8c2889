#include "app/panegrid/grid/gridelement.h"

#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/grid/gridcomposite.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"

GridElement::GridElement(GridBag* owner, const SString& name) : name_(name), owner_(owner) {}

bool GridElement::IsChild(const GridElement*) const {
    return false;
}

bool GridElement::Contains(const GridElement* element) const {
    return element == this;
}

int GridElement::GetCount() const {
    return 1;
}

GridComposite* GridElement::AsComposite() {
    return nullptr;
}

GridNode* GridElement::AsNode() {
    return nullptr;
}

GridNode* GridElement::AsFreeSpace() {
    return nullptr;
}

void GridElement::StoreExtent(int orientation, int value) {
    if (orientation == GridOrientVertical)
        height_ = value;
    else
        width_ = value;
}

void GridElement::SetExtent(int orientation, int value) {
    StoreExtent(orientation, value);
    Arrange();
}

void GridElement::MoveBy(int orientation, int delta) {
    if (orientation == GridOrientVertical)
        y_ += delta;
    else
        x_ += delta;
}

void GridElement::SetMinSize(int width, int height) {
    minWidth_ = width;
    minHeight_ = height;
    if (parent_)
        parent_->UpdateMinSize();
}

void GridElement::SetMaxSize(int width, int height) {
    maxWidth_ = width;
    maxHeight_ = height;
    if (parent_)
        parent_->UpdateMaxSize();
}

void GridElement::SetOrientation(int value) {
    orientation_ = value;
}

void GridElement::SetSize(const Size& size) {
    StoreSize(size);
    Arrange();
}

void GridElement::SetPos(const Point& point) {
    StorePos(point);
}

void GridElement::ChangeUpdateMode(bool) {}

void GridElement::Invalidate() {}

void GridElement::SetRelativeSize(const GridLayoutRecipe& recipe) {
    StoreSize(owner_->ToPixels(recipe.size));
}

int GridElement::DropZoneAt(const Point& screenPoint) const {
    const Point point = owner_->ScreenToOutputPixel(screenPoint);
    const int dx = point.X() - x_;
    const int dy = point.Y() - y_;
    const int eighthW = width_ / 8;
    const int eighthH = height_ / 8;
    if (dx >= 0 && dx <= eighthW)
        return GridSideLeft;
    if (dx >= width_ - eighthW && dx <= width_)
        return GridSideRight;
    if (dy >= 0 && dy <= eighthH)
        return GridSideUp;
    if (dy >= height_ - eighthH && dy <= height_)
        return GridSideDown;
    return 0;
}
