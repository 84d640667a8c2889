/*
 * Holds a layout tree under one root composite and, beside it, a flat list of nodes in that tree.
 * Adding a pane makes a node, places it through the root and then lists it; removing one takes the
 * node off the list and out of the tree before deleting it. Dropping, floating and docking change
 * the tree's shape first, then tidy it and lay it out. While the marking flag is set, a layout
 * also calls SetResizeMarker on the children it moves. Init has to run before the methods that use
 * the root without testing it.
 */
#include "app/panegrid/grid/gridbag.h"

#include "app/panegrid/grid/floatinggridwindow.h"
#include "app/panegrid/grid/gridcomposite.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/panegrid/grid/gridnode.h"
#include "app/panegrid/grid/gridnodegripper.h"
#include "framework/draw/brush.h"
#include "framework/draw/texture.h"

#include <algorithm>

GridBag::GridBag(Window* parent, int splitterWidth)
    : Window(parent, 0, WinKindChild), colour_(255, 255, 255), splitterWidth_(splitterWidth) {}

// The composites keep a pointer to the bag as their owner, so they go here, while the bag is still
// a whole GridBag, and not later with its members.
GridBag::~GridBag() {
    floating_.clear();
    root_.reset();
}

void GridBag::Init() {
    nodeCount_ = 0;
    draggingGripper_ = nullptr;
    gripperHeight_ = GripperHeight;
    // The colour that new splitters and grippers copy: the light grey of the program's own
    // design, the desktop's face colour where it sets a palette.
    colour_ = DesktopColorOr(ColorButtonFace, Color(ColorLightGray));
    frozen_ = false;
    marking_ = false;
    root_ = std::make_unique<GridComposite>(this, SString("ALL"));
    auto* freeSpace = new GridFreeSpace(this);
    freeSpace->Show();
    nodes_[nodeCount_++] = freeSpace;
    root_->InsertChild(freeSpace, 100, 0, true);
    // The qualified call switches the bag's own window; the override would pass the flag to the
    // tree instead.
    Window::ChangeUpdateMode(false);
    floatPosition_ = Point(100, 100);
    eraseSuppressed = true;
}

void GridBag::Resize() {
    if (root_)
        root_->SetSize(GetOutputSizePixel());
}

bool GridBag::KeyInput(const KeyEvent& event) {
    return keyLink.Call(const_cast<KeyEvent*>(&event)) != 0;
}

void GridBag::ChangeUpdateMode(bool on) {
    if (root_)
        root_->ChangeUpdateMode(on);
}

// The node list and a composite each hold at most 40 entries: a pane that finds no room is
// refused and stays a child of the bag, outside the tree.
GridNode* GridBag::AddPane(Window* pane, const GridLayoutRecipe& recipe) {
    if (!pane || FindNodeOf(pane) || nodeCount_ >= GridMaxChildren)
        return nullptr;
    auto* node = new GridDragNode(this, recipe.name);
    node->SetPaneWindow(pane);
    node->SetRelativeSize(recipe);
    node->SetAspectRange(recipe.minAspect, recipe.maxAspect);
    node->SetMinSize(recipe.minSize.Width(), recipe.minSize.Height());
    node->SetMaxSize(recipe.maxSize.Width(), recipe.maxSize.Height());
    GridLayoutRecipe placed = recipe;
    // PlaceByRecipe gets the size the node holds after the setters above; the caller's recipe
    // keeps its own.
    placed.size = node->GetSize();
    if (!root_->PlaceByRecipe(node, placed)) {
        // The pane goes back to the bag first, so that it is no child of the node when the node is
        // deleted.
        pane->ChangeParent(this);
        delete node;
        return nullptr;
    }
    root_->Arrange();
    node->Show();
    nodes_[nodeCount_++] = node;
    return node;
}

void GridBag::RemovePane(Window* pane) {
    if (!pane)
        return;
    pane->ChangeParent(this);
    GridNode* node = FindNodeOf(pane);
    if (!node)
        return;
    // RemoveChild only unlinks the node and shares its extent among the siblings, so the list
    // entry and the object are dropped here. No layout follows: the caller arranges the tree, as
    // FloatPane does with Resize.
    ForgetNode(node);
    if (GridComposite* parent = node->GetParentComposite())
        parent->RemoveChild(node);
    delete node;
}

void GridBag::ForgetNode(const GridNode* node) {
    for (int i = 0; i < nodeCount_; ++i)
        if (nodes_[i] == node) {
            // Closing the gap keeps the order, so the free space stays at index 0: A, B, C without
            // B becomes A, C, null with a count of 2.
            for (int j = i; j + 1 < nodeCount_; ++j)
                nodes_[j] = nodes_[j + 1];
            nodes_[--nodeCount_] = nullptr;
            return;
        }
}

GridNode* GridBag::FindNodeOf(const Window* window) const {
    return root_ ? root_->FindNodeOf(window) : nullptr;
}

void GridBag::CapturePaneRecipe(const Window* window, GridLayoutRecipe& recipe) {
    root_->CaptureRecipe(window, recipe);
}

void GridBag::ApplyPaneLimits(const Window* window, const GridLayoutRecipe& recipe) {
    root_->ApplyRecipeLimits(window, recipe);
}

void GridBag::FollowCrossingSize(GridNode* node) {
    GridComposite* parent = node->GetParentComposite();
    // The root is left out because its size comes from the bag in Resize.
    if (!parent || parent == root_.get())
        return;
    if (parent->GetOrientation() == GridOrientVertical)
        parent->StoreExtent(GridOrientHorizontal, node->GetWidth());
    else
        parent->StoreExtent(GridOrientVertical, node->GetHeight());
}

GridNode* GridBag::SetPaneSize(const Window* window, const GridLayoutRecipe& recipe) {
    GridNode* node = FindNodeOf(window);
    if (!node)
        return nullptr;
    node->SetRelativeSize(recipe);
    FollowCrossingSize(node);
    return node;
}

void GridBag::SetFreeSpaceSize(const Size& thousandths) {
    GridNode* freeSpace = GetFreeSpace();
    if (!freeSpace)
        return;
    freeSpace->StoreSize(ToPixels(thousandths));
    FollowCrossingSize(freeSpace);
}

Size GridBag::GetFreeSpaceSize() const {
    const GridNode* freeSpace = GetFreeSpace();
    if (!freeSpace)
        return Size(0, 0);
    const Size bag = GetOutputSizePixel();
    const int width = std::max(1, bag.Width());
    const int height = std::max(1, bag.Height());
    // Truncation still survives the way back through ToPixels: 333 pixels of an 800 pixel bag give
    // 416 thousandths, and 416 gives 333 pixels again.
    return Size(static_cast<int>(1000.0 / width * freeSpace->GetWidth()),
                static_cast<int>(1000.0 / height * freeSpace->GetHeight()));
}

void GridBag::SetFreeSpaceWindow(Window* window) {
    if (GridNode* freeSpace = GetFreeSpace())
        freeSpace->SetPaneWindow(window);
}

GridNode* GridBag::GetFreeSpace() const {
    return root_ ? root_->FindFreeSpace() : nullptr;
}

void GridBag::MakeFreeSpaceSquare() {
    GridNode* freeSpace = GetFreeSpace();
    if (!freeSpace || !freeSpace->GetParentComposite())
        return;
    const int side = std::min(freeSpace->GetWidth(), freeSpace->GetHeight());
    ResizeElement(freeSpace, side, side, true);
    Resize();
    Window::Invalidate();
}

// With a grandparent, a is set on the element along the parent's axis and b on the parent across
// it, since siblings share that crossing size. Directly under the root b goes along the root's
// axis, and neither a nor shrink is read.
void GridBag::ResizeElement(GridElement* element, int a, int b, bool shrink) {
    GridComposite* parent = element->GetParentComposite();
    if (!parent)
        return;
    const int axis = parent->GetOrientation();
    const int across = axis == GridOrientVertical ? GridOrientHorizontal : GridOrientVertical;
    if (GridComposite* grandParent = parent->GetParentComposite()) {
        if (shrink)
            parent->ShrinkOthers(a - element->GetExtent(axis), element);
        element->SetExtent(axis, a);
        grandParent->ShrinkOthers(b - parent->GetExtent(across), parent);
        parent->SetExtent(across, b);
        grandParent->Arrange();
    } else {
        // The difference is taken before SetExtent overwrites the old extent. It may be negative:
        // going from 300 to 200 passes -100, and siblings of 100 and 300 grow to 125 and 375.
        parent->ShrinkOthers(b - element->GetExtent(axis), element);
        element->SetExtent(axis, b);
        parent->Arrange();
    }
}

GridNode* GridBag::LargestNode() const {
    GridNode* largest = nullptr;
    // Starting below zero lets a node without area win too, so null comes back only for an empty
    // list. The product is formed in double, as two large int sides could overflow.
    double area = -1;
    for (int i = 0; i < nodeCount_; ++i) {
        const double nodeArea = double(nodes_[i]->GetWidth()) * nodes_[i]->GetHeight();
        if (nodeArea > area) {
            area = nodeArea;
            largest = nodes_[i];
        }
    }
    return largest;
}

Size GridBag::ToPixels(const Size& thousandths) const {
    const Size bag = GetOutputSizePixel();
    return Size(static_cast<int>(bag.Width() / 1000.0 * thousandths.Width() + 0.5),
                static_cast<int>(bag.Height() / 1000.0 * thousandths.Height() + 0.5));
}

Size GridBag::ToThousandths(const Size& pixels) const {
    const Size bag = GetOutputSizePixel();
    // A bag without width or height gets the factor 1, which avoids dividing by zero and returns
    // the pixel count unchanged.
    const double across = bag.Width() == 0 ? 1.0 : 1000.0 / bag.Width();
    const double down = bag.Height() == 0 ? 1.0 : 1000.0 / bag.Height();
    return Size(static_cast<int>(across * pixels.Width() + 0.5),
                static_cast<int>(down * pixels.Height() + 0.5));
}

void GridBag::Normalize() {
    // Normalize comes first: replacing a composite by its single child can bring two composites of
    // the same orientation together, which Flatten then merges.
    root_->Normalize();
    root_->Flatten();
}

void GridBag::Flatten() {
    root_->Flatten();
}

void GridBag::SetTexture(const Texture& texture) {
    Texture copy(texture);
    colour_ = copy.GetColor(this);
    root_->ChangeBackgroundTexture(texture);
    ChangeBackgroundBrush(Brush(colour_));
}

void GridBag::NotifyDragStart(GridNodeGripper* gripper) {
    // Stored before the link is called, so a handler that calls CancelDrag already reaches this
    // gripper. NotifyDragEnd clears it before its link for the same reason.
    draggingGripper_ = gripper;
    dragStartLink.Call(this);
}

void GridBag::NotifyDragEnd(GridNodeGripper*) {
    draggingGripper_ = nullptr;
    dragEndLink.Call(this);
}

void GridBag::NotifyClosePane(Window* pane) {
    closeLink.Call(pane);
}

void GridBag::CancelDrag() {
    if (draggingGripper_)
        draggingGripper_->CancelDrag();
}

bool GridBag::FindDropTarget(const Point& screenPoint, GridDropTarget& target) {
    GridNode* node = root_->NodeAt(screenPoint);
    if (!node || node == static_cast<GridNode*>(target.draggedNode))
        return false;
    const int side = node->DropZoneAt(screenPoint);
    if (side == 0)
        return false;
    target.target = node;
    target.side = side;
    // ComputeDropRect reads target and side, so both are filled in first; draggedNode must have
    // been set by the caller.
    target.valid = ComputeDropRect(target);
    return target.valid;
}

// The dragged pane takes at most half of the target on the side, no more than its own size and
// maximum; a shape outside its aspect-ratio range refuses the drop.
bool GridBag::ComputeDropRect(GridDropTarget& target) {
    const GridNode& on = *target.target;
    const GridDragNode& dragged = *target.draggedNode;
    const int x = on.GetX();
    const int y = on.GetY();
    const int w = on.GetWidth();
    const int h = on.GetHeight();
    Point start;
    Size size;
    if (target.side == GridSideUp || target.side == GridSideDown) {
        // At least 1, because g divides the width below.
        int g = std::max(1, std::min({h / 2, dragged.GetHeight(), dragged.GetMaxHeight()}));
        const double lowest = dragged.GetMinAspect() > 0.01 ? dragged.GetMinAspect() : 0.01;
        // A target too narrow for the lowest ratio gets a lower strip instead of a refusal: 400
        // wide and 150 high is 2.67, so a minimum of 4 brings g down to 100. The floor of 0.01
        // keeps this division away from zero.
        if (double(w) / g < lowest)
            g = static_cast<int>(w / lowest);
        if (g <= 0 || double(w) / g >= dragged.GetMaxAspect())
            return false;
        start = target.side == GridSideUp ? Point(x, y)
                                          : Point(x, y + h - std::min(h / 2, dragged.GetHeight()));
        size = Size(w, g);
    } else {
        const int g = std::min({w / 2, dragged.GetWidth(), dragged.GetMaxWidth()});
        // A ratio that is too low cannot be mended here, since g is already the widest strip
        // allowed. Both bounds are exclusive, so a ratio equal to either one refuses the drop.
        if (h <= 0 || double(g) / h <= dragged.GetMinAspect() ||
            double(g) / h >= dragged.GetMaxAspect())
            return false;
        start = target.side == GridSideLeft ? Point(x, y) : Point(x + w - g, y);
        size = Size(g, h);
    }
    target.feedback = CRectangle(OutputToScreenPixel(start), size);
    return true;
}

CRectangle GridBag::DragFeedbackRect(const Point& screenPoint, const Point& grabOffset,
                                     GridDropTarget& target) {
    if (FindDropTarget(screenPoint, target))
        return target.feedback;
    const int left = screenPoint.X() + grabOffset.X();
    const int top = screenPoint.Y() + grabOffset.Y();
    // The edges are inclusive, hence the -1: a left edge of 100 and a width of 50 end at 149.
    return CRectangle(left, top, left + target.draggedNode->GetWidth() - 1,
                      top + target.draggedNode->GetHeight() - 1);
}

// The dragged node leaves its composite and goes beside the target in a new composite; the
// tree is collapsed and merged again before it is laid out.
void GridBag::DropNode(const GridDropTarget& target) {
    GridDragNode* dragged = target.draggedNode;
    GridComposite* oldParent = dragged ? dragged->GetParentComposite() : nullptr;
    if (!oldParent || !target.target || target.target == static_cast<GridNode*>(dragged))
        return;
    root_->ChangeUpdateMode(false);
    frozen_ = true;
    oldParent->RemoveChild(dragged);
    const bool across = target.side == GridSideLeft || target.side == GridSideRight;
    // The extent comes from the feedback rectangle, so ComputeDropRect must have filled it for
    // this target and side.
    const int extent = across ? target.feedback.GetWidth() : target.feedback.GetHeight();
    target.target->AddElement(dragged, target.side, extent);
    root_->Normalize();
    root_->Flatten();
    frozen_ = false;
    // Handlers run on the new tree shape but before Arrange has given the nodes their new places.
    layoutChangedLink.Call(this);
    marking_ = true;
    root_->Arrange();
    marking_ = false;
    root_->ChangeUpdateMode(true);
    root_->Invalidate();
}

void GridBag::FloatPane(Window* pane) {
    GridNode* node = FindNodeOf(pane);
    if (!node)
        return;
    // Size and recipe are read while the pane still has its node; after RemovePane there is no
    // placement left to capture.
    const Size size = pane->GetOutputSizePixel();
    GridLayoutRecipe working;
    CapturePaneRecipe(pane, working);
    RemovePane(pane);
    undockLink.Call(pane);
    Normalize();
    Resize();
    auto floating = std::make_unique<FloatingGridWindow>(this, pane, working);
    floating->ChangePosPixel(floatPosition_);
    floating->ChangeOutputSizePixel(size);
    floating->Show();
    floating_.push_back(std::move(floating));
}

long GridBag::OnFloatPane(void* pane) {
    // FloatPane compares the pointer with the panes in the tree before using it, so a pane that
    // has left the tree, or null, ends the call.
    FloatPane(static_cast<Window*>(pane));
    return 0;
}

void GridBag::DockPane(FloatingGridWindow* floating) {
    Window* pane = floating->ReleasePane(false);
    dockLink.Call(pane);
    GridNode* node = AddPane(pane, floating->GetRecipe());
    Flatten();
    marking_ = true;
    Resize();
    marking_ = false;
    if (node)
        node->ChangeUpdateMode(true);
    // Last, because the window owns the recipe used above and the pointer is dead afterwards. A
    // pane that AddPane refused has no node, but its floating window goes all the same.
    DeleteFloatingWindow(floating);
}

long GridBag::OnDockPane(void* floating) {
    for (const auto& window : floating_)
        if (window.get() == floating) {
            DockPane(window.get());
            // DockPane erases the entry from floating_, which invalidates the loop's iterator and
            // reference, so the loop must stop here.
            break;
        }
    return 0;
}

FloatingGridWindow* GridBag::FindFloatingWindow(const Window* pane) const {
    for (const auto& window : floating_)
        if (window->GetPane() == pane)
            return window.get();
    return nullptr;
}

void GridBag::DeleteFloatingWindow(FloatingGridWindow* floating) {
    std::erase_if(floating_, [floating](const auto& window) { return window.get() == floating; });
}
