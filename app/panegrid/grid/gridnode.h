#pragma once
// GridNode: a leaf of the layout tree, a small child window of the bag that holds one pane
// window. A GridDragNode holds an ordinary pane under a gripper bar; the bag's single
// GridFreeSpace ("GFS") holds the grid's main pane over its whole area.
#include "app/panegrid/grid/gridelement.h"
#include "framework/window/window.h"

#include <memory>

class GridNodeGripper;

class GridNode : public Window, public GridElement {
public:
    // A child window of the bag with the element's name; no pane yet.
    GridNode(GridBag* owner, const SString& name);

    void SetResizeMarker() override;
    void AddElement(GridElement* element, int side, int extent) override;
    bool PlaceByRecipe(GridNode* node, const GridLayoutRecipe& recipe) override;
    void CollectNodes(GridNode** nodes, int& count) override;
    GridNode* AsNode() override { return this; }
    void SetExtent(int orientation, int value) override;
    void MoveBy(int orientation, int delta) override;
    void SetSize(const Size& size) override;
    void SetPos(const Point& point) override;
    // Forwards to the pane window when there is one.
    void ChangeUpdateMode(bool on) override;
    void Invalidate() override;

    // Stores the pane window (not owned) and makes the node its parent; null is stored only.
    void SetPaneWindow(Window* pane);
    // The pane window; null until set.
    Window* GetPaneWindow() const { return pane_; }

protected:
    Window* pane_ = nullptr;
};

class GridDragNode : public GridNode {
public:
    // The node with its gripper bar, created and shown.
    GridDragNode(GridBag* owner, const SString& name);
    // Deletes the gripper.
    ~GridDragNode() override;

    void Arrange() override;
    GridNode* FindFreeSpace() override { return nullptr; }
    void SetOrientation(int value) override;
    void Invalidate() override;
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Draws nothing: the gripper and the pane cover the node.
    void Paint(const CRectangle& area) override;
    // Places the gripper bar across the top and the pane below it.
    void Resize() override;

    // The gripper bar (owned by the node).
    GridNodeGripper* GetGripper() const { return gripper_.get(); }

private:
    std::unique_ptr<GridNodeGripper> gripper_;
};

class GridFreeSpace : public GridNode {
public:
    // The free-space node "GFS" of the bag.
    explicit GridFreeSpace(GridBag* owner);

    void Arrange() override;
    GridNode* FindFreeSpace() override { return this; }
    GridNode* AsFreeSpace() override { return this; }
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Draws nothing: the main pane covers the node.
    void Paint(const CRectangle& area) override;
    // The main pane fills the node.
    void Resize() override;
};
