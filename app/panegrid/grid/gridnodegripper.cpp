/*
 * Runs the drag of a pane by its bar and the two buttons on it. A press captures the mouse and
 * draws the first frame, each move asks the bag for the target rectangle and redraws, and the
 * release hands the last target to the bag or posts a request to float. The frame is drawn by
 * inverting pixels, so lastRect_ must hold exactly what is on the screen: inverting it once more
 * is the way it is erased. That has to happen on each way out of a drag, the destructor included.
 */
#include "app/panegrid/grid/gridnodegripper.h"

#include "app/core/window/asynccaller.h"
#include "app/panegrid/grid/gridnode.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/toolkit/widgets/drawroutines.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/brush.h"
#include "framework/draw/texture.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Inverts the screen band on the backing image of the window and every visible window below it.
void InvertBandOnWindows(plat::HWND window, const plat::RECT& band) {
    // A hidden window ends the walk for its whole subtree, as its children are not on the screen
    // either.
    if (!window || !plat::IsWindowVisible(window))
        return;
    plat::RECT area{};
    plat::GetWindowRect(window, &area);
    // Clips the band to the window's outer rectangle; both are in screen coordinates.
    const plat::RECT part{std::max(band.left, area.left), std::max(band.top, area.top),
                          std::min(band.right, area.right), std::min(band.bottom, area.bottom)};
    if (part.left < part.right && part.top < part.bottom) {
        // The device context counts from the client area's corner, so that corner is subtracted: a
        // band starting at 110 on the screen, with the client area at 100, starts at 10.
        plat::POINT corner{0, 0};
        plat::ClientToScreen(window, &corner);
        const plat::RECT local{part.left - corner.x, part.top - corner.y, part.right - corner.x,
                               part.bottom - corner.y};
        const plat::HDC dc = plat::GetDC(window);
        plat::InvertRect(dc, local);
        plat::ReleaseDC(window, dc);
    }
    for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        InvertBandOnWindows(child, band);
}

} // namespace

GripperBtnWin::GripperBtnWin(Window* gripper, const Bitmap& bitmap)
    : BitmapButton(gripper, bitmap) {}

void GripperBtnWin::MouseButtonUp(const MouseEvent&) {
    if (link.IsSet())
        link.Call(this);
}

GridNodeGripper::GridNodeGripper(GridDragNode* node)
    : Window(node, 0, WinKindChild), node_(node), bag_(node->GetOwner()) {
    colour_ = bag_->GetColor();
    // The brush has to be set before the buttons are made, since they copy the gripper's
    // background texture in the loop below.
    ChangeBackgroundBrush(Brush(colour_));
    ChangePointer(CursorId, false);
    // The buttons' glyphs are drawn on the classic face: a desktop's palette gives them its own.
    closeButton_ = std::make_unique<GripperBtnWin>(this, Bitmap(CloseBitmapId).InDesktopColors());
    menuButton_ = std::make_unique<GripperBtnWin>(this, Bitmap(MenuBitmapId).InDesktopColors());
    for (GripperBtnWin* button : {closeButton_.get(), menuButton_.get()}) {
        button->ChangeBackgroundTexture(GetBackgroundTexture());
        button->Show();
    }
    closeButton_->link = Link(this, static_cast<Link::Function>(&GridNodeGripper::OnCloseButton));
    menuButton_->link = Link(this, static_cast<Link::Function>(&GridNodeGripper::OnMenuButton));
}

GridNodeGripper::~GridNodeGripper() {
    // A gripper deleted in mid-drag must give the mouse back and erase its frame, or inverted
    // pixels would stay on the screen. The bag is told only if it still holds this gripper as the
    // dragging one.
    if (dragging_) {
        ReleaseMouse();
        InvertFrame(lastRect_);
        if (bag_->GetDraggingGripper() == this)
            bag_->NotifyDragEnd(this);
    }
}

Size GridNodeGripper::GetButtonSize() const {
    const int height = GetOutputSizePixel().Height();
    // The width is cut to whole pixels: a bar 14 high gives 23.1, so 23.
    return Size(static_cast<int>(1.65 * height), height);
}

// Two bevelled grip bars, 3 pixels thick, from the left edge to just before the buttons.
void GridNodeGripper::Paint(const CRectangle&) {
    const int width = GetOutputSizePixel().Width();
    // With a bar 200 wide and buttons 23 wide, the grip lines reach to 200 - 48 = 152. A bar too
    // narrow for more than its buttons gets no lines.
    const int reach = width - (2 * GetButtonSize().Width() + 2);
    if (reach <= 0)
        return;
    DrawBevelBand(*this, Point(0, 2), Point(reach, 2), colour_, 3, false);
    DrawBevelBand(*this, Point(0, 8), Point(reach, 8), colour_, 3, false);
}

void GridNodeGripper::Resize() {
    const Size button = GetButtonSize();
    const int width = GetOutputSizePixel().Width();
    // The close button takes the right end and the menu button sits beside it: at width 200 and
    // button width 23 they start at 177 and 154.
    closeButton_->SetPosSizePixel(Point(width - button.Width(), 0), button);
    menuButton_->SetPosSizePixel(Point(width - 2 * button.Width(), 0), button);
}

void GridNodeGripper::MouseButtonDown(const MouseEvent& event) {
    // A further press during a drag is ignored, so the grab offset and the capture of the first
    // one stay in force.
    if (dragging_)
        return;
    dragging_ = true;
    CaptureMouse();
    // The bar lies at the node's top left corner, so its screen position together with the node's
    // size gives the node's rectangle.
    lastRect_ = CRectangle(OutputToScreenPixel(Point(0, 0)), node_->GetSize());
    // Holds the press point negated, so that adding a later pointer position gives the distance
    // moved.
    grabOffset_ = Point(-event.GetPosPixel().X(), -event.GetPosPixel().Y());
    firstDraw_ = true;
    DrawDragFeedback(event.GetPosPixel());
    bag_->NotifyDragStart(this);
}

void GridNodeGripper::MouseMove(const MouseEvent& event) {
    if (dragging_)
        DrawDragFeedback(event.GetPosPixel());
}

void GridNodeGripper::MouseButtonUp(const MouseEvent& event) {
    EndDrag(event.GetPosPixel());
}

// A valid drop moves the pane; otherwise a release more than 3 pixels away from the press in
// both directions floats it, posted so that the node is not deleted under this handler.
void GridNodeGripper::EndDrag(const Point& point) {
    // A release without a drag, or after CancelDrag has ended it, does nothing.
    if (!dragging_)
        return;
    ReleaseMouse();
    // The frame is erased before the drop moves any window, because inverting restores pixels only
    // where they still show the same picture.
    InvertFrame(lastRect_);
    bag_->NotifyDragEnd(this);
    // Cleared before the drop, so that a destructor running afterwards finds no drag to end a
    // second time.
    dragging_ = false;
    if (dropTarget_.valid) {
        bag_->DropNode(dropTarget_);
    } else if (std::abs(grabOffset_.X() + point.X()) > FloatThreshold &&
               std::abs(grabOffset_.Y() + point.Y()) > FloatThreshold) {
        // Both directions must pass the threshold: pressed at (30, 5), a release at (34, 9) has
        // moved 4 and 4 and floats the pane, while one at (60, 7) has moved 30 and 2 and leaves
        // it.
        bag_->SetFloatPosition(lastRect_.TopLeft());
        if (AsyncCaller* caller = GetAsyncCaller())
            caller->PostMemberCall(bag_, static_cast<Link::Function>(&GridBag::OnFloatPane),
                                   node_->GetPaneWindow());
    }
}

void GridNodeGripper::DrawDragFeedback(const Point& point) {
    const Point screen = OutputToScreenPixel(point);
    // Starts from an empty target each time, so a valid place found for an earlier pointer
    // position does not survive leaving it.
    dropTarget_ = GridDropTarget();
    dropTarget_.draggedNode = node_;
    const CRectangle rect = bag_->DragFeedbackRect(screen, grabOffset_, dropTarget_);
    // On the first call lastRect_ has not been drawn yet, and inverting it would draw a frame
    // instead of erasing one.
    if (!firstDraw_)
        InvertFrame(lastRect_);
    InvertFrame(rect);
    lastRect_ = rect;
    firstDraw_ = false;
}

void GridNodeGripper::SetTexture(const Texture& texture) {
    Texture copy(texture);
    // Kept for a bitmap texture too, since Paint draws the grip lines in this colour.
    colour_ = copy.GetColor(this);
    if (texture.IsBMP()) {
        ChangeBackgroundBitmap(texture.GetBitmap());
    } else {
        ChangeBackgroundBrush(Brush(colour_));
        Invalidate();
    }
    closeButton_->ChangeBackgroundTexture(texture);
    menuButton_->ChangeBackgroundTexture(texture);
}

long GridNodeGripper::OnCloseButton(void*) {
    Window* pane = node_->GetPaneWindow();
    const auto* inGrid = dynamic_cast<InGridWindow*>(pane);
    // A window that is not an InGridWindow cannot refuse and counts as closable. The cast gives
    // null for a missing pane as well, hence the separate test.
    if (pane && (!inGrid || inGrid->IsClosable()))
        bag_->NotifyClosePane(pane);
    return 0;
}

long GridNodeGripper::OnMenuButton(void*) {
    // The link receives the address of this local point, so it is valid for the length of the call
    // and must not be kept.
    Point corner = menuButton_->OutputToScreenPixel(Point(0, 0));
    bag_->paneMenuLink.Call(&corner);
    return 0;
}

// The frame, 4 pixels thick, of the inclusive screen rectangle, as four bands that do not
// overlap, so that inverting it again erases it.
void GridNodeGripper::InvertFrame(const CRectangle& rect) {
    const int left = rect.Left();
    const int top = rect.Top();
    // Turns the inclusive edge into an exclusive one, as the platform's rectangles need: a right
    // edge of 99 becomes 100.
    const int right = rect.Right() + 1;
    const int bottom = rect.Bottom() + 1;
    if (right <= left || bottom <= top)
        return;
    // Half the width or height limits the thickness, so opposite bands cannot overlap: a rectangle
    // 6 wide gets bands of 3. At a width of 1 the thickness is 0 and the loop below skips the
    // empty bands.
    const int frame = std::min({DragFrame, (right - left) / 2, (bottom - top) / 2});
    // Starts at the top-level window, because the frame may reach beyond the bag.
    const plat::HWND topLevel = plat::GetAncestor(bag_->GetHWND(), plat::GA_ROOT);
    const plat::RECT bands[] = {
        {left, top, right, top + frame},
        {left, bottom - frame, right, bottom},
        {left, top + frame, left + frame, bottom - frame},
        {right - frame, top + frame, right, bottom - frame},
    };
    for (const plat::RECT& band : bands)
        if (band.left < band.right && band.top < band.bottom)
            InvertBandOnWindows(topLevel, band);
}
