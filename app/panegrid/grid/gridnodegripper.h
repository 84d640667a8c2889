#pragma once
// GridNodeGripper: the thin bar above a pane in the grid, with a menu and a close button. The
// user drags the pane by it: a rectangle drawn by inverting pixels shows where the pane would
// go; releasing over the outer eighth of another pane moves it there, releasing elsewhere
// after a real movement floats it.
#include "app/panegrid/grid/gridbag.h"
#include "framework/base/link.h"
#include "framework/draw/color.h"
#include "framework/window/button.h"
#include "framework/window/window.h"

#include <memory>

class GridDragNode;

// A small picture button of the gripper bar that calls its link on release.
class GripperBtnWin : public BitmapButton {
public:
    // A button on the gripper showing the bitmap.
    GripperBtnWin(Window* gripper, const Bitmap& bitmap);
    // Calls the link with the button when it is bound.
    void MouseButtonUp(const MouseEvent& event) override;

    // Called with the button on release.
    Link link;
};

class GridNodeGripper : public Window {
public:
    // Picture numbers of the close and menu buttons, and the gripper's cursor.
    static constexpr unsigned CloseBitmapId = 25284;
    static constexpr unsigned MenuBitmapId = 25285;
    static constexpr unsigned CursorId = 150;
    // Movement in both directions beyond which a release off any drop place floats the pane.
    static constexpr int FloatThreshold = 3;
    // Thickness of the drag rectangle's frame.
    static constexpr int DragFrame = 4;

    // The bar of the drag node, with its two buttons.
    explicit GridNodeGripper(GridDragNode* node);
    // Ends a running drag; deletes the buttons.
    ~GridNodeGripper() override;

    // The size of each button: 1.65 times the bar's height wide, as high as the bar.
    Size GetButtonSize() const;
    // Draws the two grip lines left of the buttons.
    void Paint(const CRectangle& area) override;
    // Puts the buttons at the right end.
    void Resize() override;
    // Starts, follows and ends a drag.
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    // Takes the texture's colour (or bitmap) as background; the buttons take it too.
    void SetTexture(const Texture& texture);
    // The close button asks the bag to close a closable pane.
    long OnCloseButton(void* button);
    // The menu button calls the bag's pane-menu link with its screen position.
    long OnMenuButton(void* button);
    // Moves the drag rectangle to where a drop at the gripper point would go.
    void DrawDragFeedback(const Point& point);
    // Ends the drag as a release at the gripper point would.
    void EndDrag(const Point& point);
    // Ends the drag as a release at the press point would: a drop on the last valid target,
    // never a float.
    void CancelDrag() { EndDrag(Point(-grabOffset_.X(), -grabOffset_.Y())); }

    bool IsDragging() const { return dragging_; }
    const GridDropTarget& GetDropTarget() const { return dropTarget_; }
    const CRectangle& GetLastRect() const { return lastRect_; }
    GripperBtnWin* GetCloseButton() const { return closeButton_.get(); }
    GripperBtnWin* GetMenuButton() const { return menuButton_.get(); }
    GridDragNode* GetNode() const { return node_; }
    const Color& GetColor() const { return colour_; }

private:
    // Inverts the frame of the screen rectangle on the application's windows.
    void InvertFrame(const CRectangle& rect);

    Color colour_;
    bool dragging_ = false;
    bool firstDraw_ = false;
    CRectangle lastRect_;
    GridDragNode* node_ = nullptr;
    Point grabOffset_;
    GridBag* bag_ = nullptr;
    GridDropTarget dropTarget_;
    std::unique_ptr<GripperBtnWin> closeButton_;
    std::unique_ptr<GripperBtnWin> menuButton_;
};
