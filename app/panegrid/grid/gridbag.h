#pragma once
// GridBag: the window that holds one grid's layout tree. It owns the root composite "ALL" with
// the free-space node, keeps the list of nodes, creates and removes the node of a pane,
// converts between pixels and thousandths of its size, carries the drag, drop, float and dock
// operations of the grippers and passes the user's actions out through its links.
#include "app/panegrid/grid/gridelement.h"
#include "framework/base/link.h"
#include "framework/draw/color.h"
#include "framework/window/window.h"

#include <array>
#include <memory>
#include <vector>

class FloatingGridWindow;
class GridComposite;
class GridDragNode;
class GridLayoutRecipe;
class GridNode;
class GridNodeGripper;

// Where a dragged pane would go: held by the gripper and refilled on every mouse move.
struct GridDropTarget {
    GridDragNode* draggedNode = nullptr;
    GridNode* target = nullptr;
    CRectangle feedback; // screen coordinates, inclusive edges
    int side = 0;        // GridSide code, 0 for none
    bool valid = false;
};

class GridBag : public Window {
public:
    // Height of the gripper bar of every drag node.
    static constexpr int GripperHeight = 14;

    // A child window of the parent with the splitter width; Init makes the tree.
    GridBag(Window* parent, int splitterWidth);
    // Deletes the floating windows, then the tree.
    ~GridBag() override;

    // Makes the root "ALL" holding the free-space node and resets the flags.
    void Init();

    // The root lays the tree out in the bag's size.
    void Resize() override;
    // Calls the key link; true when it answered non-zero.
    bool KeyInput(const KeyEvent& event) override;
    // Passes the flag to the tree only.
    void ChangeUpdateMode(bool on) override;

    // Adds a node for the pane placed by the recipe; the node, or null when the pane has one
    // already, the node list is full or no composite takes the node.
    GridNode* AddPane(Window* pane, const GridLayoutRecipe& recipe);
    // Takes the pane's node out of the tree and deletes it; the pane stays a child of the bag.
    void RemovePane(Window* pane);
    // The node holding the window; null when none.
    GridNode* FindNodeOf(const Window* window) const;
    // Records the placement of the window's node into the recipe.
    void CapturePaneRecipe(const Window* window, GridLayoutRecipe& recipe);
    // Gives the window's node the recipe's aspect ratios and limits.
    void ApplyPaneLimits(const Window* window, const GridLayoutRecipe& recipe);
    // The window's node takes the recipe's size; its parent's crossing size follows.
    GridNode* SetPaneSize(const Window* window, const GridLayoutRecipe& recipe);
    // The free-space node takes the size in thousandths; its parent's crossing size follows.
    void SetFreeSpaceSize(const Size& thousandths);
    // The free-space node's size in thousandths of the bag, truncated.
    Size GetFreeSpaceSize() const;
    // The main pane goes into the free-space node.
    void SetFreeSpaceWindow(Window* window);
    // The free-space node.
    GridNode* GetFreeSpace() const;
    // Makes the free-space node square by its smaller side.
    void MakeFreeSpaceSquare();
    // Gives the element extent a along its parent's axis and b across it.
    void ResizeElement(GridElement* element, int a, int b, bool shrink);
    // The node of the list with the largest area; the first on ties.
    GridNode* LargestNode() const;
    // Thousandths of the bag to pixels and back.
    Size ToPixels(const Size& thousandths) const;
    Size ToThousandths(const Size& pixels) const;
    // Collapses and merges the tree; only merges.
    void Normalize();
    void Flatten();
    // Sets the frozen flag.
    void SetFrozen(bool on) { frozen_ = on; }
    // Takes the texture's colour and passes the texture down the tree.
    void SetTexture(const Texture& texture);

    // ---- Dragging, dropping, floating ----
    // A gripper drag starts / ends: remembered, and the drag links are called.
    void NotifyDragStart(GridNodeGripper* gripper);
    void NotifyDragEnd(GridNodeGripper* gripper);
    // A gripper's close button asks to close the pane.
    void NotifyClosePane(Window* pane);
    // Ends a drag in progress as if released at its press point.
    void CancelDrag();
    // Fills the target for a drop at the screen point; true when a drop is possible there.
    bool FindDropTarget(const Point& screenPoint, GridDropTarget& target);
    // Sizes the drop of the target's side; false when the dragged pane's shape refuses it.
    bool ComputeDropRect(GridDropTarget& target);
    // The rectangle a drag shows at the screen point: the drop place, or the pane's outline.
    CRectangle DragFeedbackRect(const Point& screenPoint, const Point& grabOffset,
                                GridDropTarget& target);
    // Moves the dragged node beside the target.
    void DropNode(const GridDropTarget& target);
    // Takes the pane out of the tree into a floating window at the float position.
    void FloatPane(Window* pane);
    // Posted call of FloatPane (the pane window is the argument).
    long OnFloatPane(void* pane);
    // Puts the floating window's pane back into the tree and deletes the window.
    void DockPane(FloatingGridWindow* floating);
    // Posted call of DockPane (the floating window is the argument); nothing when the window
    // is no longer one of this bag's, since the grid may have hidden its pane meanwhile.
    long OnDockPane(void* floating);
    // The floating window that holds the pane; null when none.
    FloatingGridWindow* FindFloatingWindow(const Window* pane) const;
    // Deletes the floating window (one of this bag's) after its pane was taken back.
    void DeleteFloatingWindow(FloatingGridWindow* floating);

    // ---- State ----
    GridComposite* GetRoot() const { return root_.get(); }
    bool IsFrozen() const { return frozen_; }
    bool IsMarking() const { return marking_; }
    void SetMarking(bool on) { marking_ = on; }
    const Color& GetColor() const { return colour_; }
    int GetSplitterWidth() const { return splitterWidth_; }
    void SetSplitterWidth(int width) { splitterWidth_ = width; }
    int GetGripperHeight() const { return gripperHeight_; }
    int GetNodeCount() const { return nodeCount_; }
    GridNode* GetNode(int index) const {
        return index >= 0 && index < nodeCount_ ? nodes_[index] : nullptr;
    }
    GridNodeGripper* GetDraggingGripper() const { return draggingGripper_; }
    Point GetFloatPosition() const { return floatPosition_; }
    void SetFloatPosition(const Point& point) { floatPosition_ = point; }
    // The floating windows of this bag (owned by the bag).
    const std::vector<std::unique_ptr<FloatingGridWindow>>& GetFloatingWindows() const {
        return floating_;
    }

    // Links the grid window binds; an unbound link does nothing.
    Link keyLink;
    Link dragStartLink;
    Link dragEndLink;
    Link layoutChangedLink;
    Link undockLink;
    Link dockLink;
    Link closeLink;
    Link paneMenuLink;

private:
    // Takes the node out of the node list.
    void ForgetNode(const GridNode* node);
    // The node's parent follows the node's crossing size (unless it is the root).
    void FollowCrossingSize(GridNode* node);

    std::unique_ptr<GridComposite> root_;
    bool frozen_ = false;
    bool marking_ = false;
    Color colour_;
    int splitterWidth_ = 0;
    int gripperHeight_ = GripperHeight;
    std::array<GridNode*, GridMaxChildren> nodes_{}; // not owned; the free space first
    int nodeCount_ = 0;
    GridNodeGripper* draggingGripper_ = nullptr;
    Point floatPosition_{100, 100};
    std::vector<std::unique_ptr<FloatingGridWindow>> floating_;
};
