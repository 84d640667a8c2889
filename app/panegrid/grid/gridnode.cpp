/*
 * Keeps the stored geometry of a tree leaf and its window in step, and lays the pane out inside
 * it. The Store calls record position and size, and the ChangePixel calls move the real window.
 * While the bag is frozen SetSize only records and the Resize methods return early, so a Resize
 * pass has to follow once the freeze is lifted. AddElement and PlaceByRecipe change the tree
 * through the parent composite and do nothing for a node that has none.
 */
#include "app/panegrid/grid/gridnode.h"

#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/grid/gridcomposite.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/panegrid/grid/gridnodegripper.h"

GridNode::GridNode(GridBag* owner, const SString& name)
    : Window(owner, 0, WinKindChild), GridElement(owner, name) {}

void GridNode::SetResizeMarker() {
    Window::SetResizeMarker();
}

// Wraps this node and the element into a new composite "AddEl" in the node's place.
void GridNode::AddElement(GridElement* element, int side, int extent) {
    GridComposite* parent = GetParentComposite();
    if (!parent)
        return;
    const int index = parent->IndexOf(this);
    const int orientation =
        side == GridSideLeft || side == GridSideRight ? GridOrientHorizontal : GridOrientVertical;
    auto* added = new GridComposite(GetOwner(), SString("AddEl"));
    added->SetOrientation(orientation);
    // The composite takes over the node's full place, so this must be done before the node's own
    // extent is reduced below.
    added->StorePos(GetPos());
    added->StoreSize(GetSize());
    // The node gives up what the element takes: 1000 wide with an extent of 300 leaves 700. When
    // the extent is not smaller than the node, the node keeps its stored extent.
    if (extent < GetExtent(orientation))
        StoreExtent(orientation, GetExtent(orientation) - extent);
    parent->ReplaceChild(index, added);
    // Left and up put the element before the node, at index 0; right and down put it after.
    if (side == GridSideLeft || side == GridSideUp) {
        added->InsertChild(element, extent, 0, false);
        added->InsertChild(this, GetExtent(orientation), 1, false);
    } else {
        added->InsertChild(this, GetExtent(orientation), 0, false);
        added->InsertChild(element, extent, 1, false);
    }
}

// Splits this node's place between it and the new node, on the side the recipe gives.
bool GridNode::PlaceByRecipe(GridNode* node, const GridLayoutRecipe& recipe) {
    GridComposite* parent = GetParentComposite();
    if (!parent)
        return false;
    // The recipe belongs to the node being added, so the side tells where this node lies as seen
    // from the new one.
    const SString side = recipe.SideOfNode(this);
    const int orientation = side == "L" || side == "R" ? GridOrientHorizontal : GridOrientVertical;
    // With "R" this node is right of the new one, so the new one comes first; with "L" it comes
    // second. A side that is not listed ends up as a vertical split with the new node below.
    const bool newFirst = orientation == GridOrientVertical ? side == "D" : side == "R";
    // The new node's own extent decides the split, so its size must be set before this call.
    parent->SplitElement(this, node, orientation, newFirst, node->GetExtent(orientation));
    return true;
}

void GridNode::CollectNodes(GridNode** nodes, int& count) {
    // A full array drops the node without notice; the count stays within GridMaxChildren.
    if (count < GridMaxChildren)
        nodes[count++] = this;
}

void GridNode::SetExtent(int orientation, int value) {
    // Unlike SetSize, this resizes the window even while the bag is frozen.
    StoreExtent(orientation, value);
    ChangeSizePixel(GetSize());
}

void GridNode::MoveBy(int orientation, int delta) {
    GridElement::MoveBy(orientation, delta);
    // The window is shifted from its present pixel position, not from the stored one.
    const Point at = GetPosPixel();
    ChangePosPixel(orientation == GridOrientVertical ? Point(at.X(), at.Y() + delta)
                                                     : Point(at.X() + delta, at.Y()));
}

void GridNode::SetSize(const Size& size) {
    StoreSize(size);
    if (!GetOwner()->IsFrozen())
        ChangeSizePixel(size);
}

void GridNode::SetPos(const Point& point) {
    StorePos(point);
    ChangePosPixel(point);
}

void GridNode::ChangeUpdateMode(bool on) {
    if (pane_)
        pane_->ChangeUpdateMode(on);
}

void GridNode::Invalidate() {
    if (pane_)
        pane_->Invalidate();
    else
        Window::Invalidate();
}

void GridNode::SetPaneWindow(Window* pane) {
    pane_ = pane;
    // Null only clears the pointer: the former pane stays a child window of this node until
    // someone gives it another parent.
    if (pane)
        pane->ChangeParent(this);
}

GridDragNode::GridDragNode(GridBag* owner, const SString& name) : GridNode(owner, name) {
    gripper_ = std::make_unique<GridNodeGripper>(this);
    gripper_->Show();
}

// Defined here, where GridNodeGripper is a complete type, because the unique_ptr needs that to
// delete it.
GridDragNode::~GridDragNode() = default;

void GridDragNode::Arrange() {
    Resize();
}

void GridDragNode::SetOrientation(int value) {
    GridElement::SetOrientation(value);
    Resize();
}

void GridDragNode::Invalidate() {
    GridNode::Invalidate();
    gripper_->Invalidate();
}

void GridDragNode::ChangeBackgroundTexture(const Texture& texture) {
    gripper_->SetTexture(texture);
    gripper_->Invalidate();
}

void GridDragNode::Paint(const CRectangle&) {}

void GridDragNode::Resize() {
    GridBag* bag = GetOwner();
    if (!pane_ || bag->IsFrozen())
        return;
    const int bar = bag->GetGripperHeight();
    if (bag->IsMarking()) {
        pane_->SetResizeMarker();
        gripper_->SetResizeMarker();
    }
    // The bar has a fixed height and the pane gets the rest: a node 200 high with a bar of 14
    // gives a pane 186 high, starting at 14.
    gripper_->SetPosSizePixel(Point(0, 0), Size(width_, bar));
    pane_->SetPosSizePixel(Point(0, bar), Size(width_, height_ - bar));
}

GridFreeSpace::GridFreeSpace(GridBag* owner) : GridNode(owner, SString("GFS")) {}

void GridFreeSpace::Arrange() {
    Resize();
}

void GridFreeSpace::ChangeBackgroundTexture(const Texture& texture) {
    Window::ChangeBackgroundTexture(texture);
}

void GridFreeSpace::Paint(const CRectangle&) {}

void GridFreeSpace::Resize() {
    if (!pane_ || GetOwner()->IsFrozen())
        return;
    // The marker is set on every pass here, whether or not the bag is marking.
    pane_->SetResizeMarker();
    pane_->SetPosSizePixel(Point(0, 0), GetSize());
}
