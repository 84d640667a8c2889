/*
 * Lets the user drag a line and turns the release point into a split position. A press captures
 * the mouse and opens a device context on the reference window, moves redraw an inverted line
 * there, and the release erases the line, closes the context and passes the position on to the
 * split link. The drag point, drag rectangle and split position are all in the reference window's
 * coordinates, while the line is kept in screen coordinates.
 */
#include "framework/window/splitter.h"

#include "framework/draw/brush.h"
#include "framework/draw/color.h"
#include "framework/window/scrollbar.h"
#include "platform/window/cursorresource.h"
#include "platform/window/gdi.h"

#include <algorithm>

namespace {

constexpr int MovesHorizontallyBit = 0x1000;
constexpr int SplitterKind = 1;
constexpr int HorizontalWidth = 13;
constexpr int VerticalHeight = 8;

// The inclusive far edge, with an empty side counting as the near edge.
int FarEdge(int nearEdge, int farEdge) {
    return farEdge == RECT_EMPTY ? nearEdge : farEdge;
}

} // namespace

// Only the fixed side of the size is a constant; the other is measured from a real scroll bar.
Splitter::Splitter(Window* parentWindow, int style)
    : Window(parentWindow, style, SplitterKind), reference(parentWindow) {
    horizontal = (style & MovesHorizontallyBit) ? 1 : 0;
    if (horizontal) {
        ChangeCursor(plat::LoadCursorResource(plat::CursorSplitHorizontal));
        ChangeSizePixel(Size(HorizontalWidth, MeasureScrollBar(0x1000, true)));
    } else {
        ChangeCursor(plat::LoadCursorResource(plat::CursorSplitVertical));
        ChangeSizePixel(Size(MeasureScrollBar(0x2000, false), VerticalHeight));
    }
    ChangeBackgroundBrush(Brush(Color(ColorBlack)));
}

Splitter::~Splitter() {
    if (dragging)
        EndDrag();
}

// Zero means not measured yet. The first call creates a temporary scroll bar inside the splitter,
// and the reference stores its size in the matching field for later calls.
int Splitter::MeasureScrollBar(int style, bool height) {
    std::int32_t& measured = height ? scrollBarHeight : scrollBarWidth;
    if (measured == 0) {
        const ScrollBar probe(this, style);
        const Size size = probe.GetSizePixel();
        measured = height ? size.Height() : size.Width();
    }
    return measured;
}

CRectangle Splitter::ChangeDragRectPixel(const CRectangle& rect, Window* referenceWindow) {
    const CRectangle previous = dragRect;
    dragRect = rect;
    reference = referenceWindow != nullptr ? referenceWindow : parent;
    return previous;
}

short Splitter::ChangeSplitPosPixel(short position) {
    const short previous = splitPos;
    if (position == splitPos)
        return previous;
    int value = position;
    const int low = horizontal ? dragRect.Left() : dragRect.Top();
    const int high = horizontal ? dragRect.Right() : dragRect.Bottom();
    if (value > high)
        value = high;
    // The lower bound is applied last and so wins if the bounds cross: with low 20 and high 5, a
    // request of 12 becomes 5 and then 20.
    if (value < low)
        value = low;
    splitPos = static_cast<short>(value);
    Split();
    return previous;
}

void Splitter::Split() {
    splitHdl.Call(this);
}

// The mouse position arrives relative to the splitter, so it goes through screen coordinates to
// reach the reference window's.
Point Splitter::MouseInReference() const {
    const Point screen = OutputToScreenPixel(GetMousePos());
    return reference != nullptr ? reference->ScreenToOutputPixel(screen) : screen;
}

void Splitter::StartDrag() {
    if (dragging)
        return;
    dragging = 1;
    CaptureMouse();
    dragPoint = MouseInReference();
    BeginDrag();
    DrawLine();
}

void Splitter::BeginDrag() {
    firstDrawing = true;
    // The layer shows only top-level windows; the line is drawn over the reference window,
    // clipped to the drag rectangle.
    const plat::HWND target = reference != nullptr ? reference->GetHWND() : GetHWND();
    dragDC = plat::GetDC(target);
    const int right = FarEdge(dragRect.Left(), dragRect.Right());
    const int bottom = FarEdge(dragRect.Top(), dragRect.Bottom());
    const plat::HRGN clip =
        plat::CreateRectRgn(dragRect.Left(), dragRect.Top(), right + 1, bottom + 1);
    plat::SelectClipRgn(dragDC, clip);
    // SelectClipRgn works with a copy, so the region can be deleted at once.
    plat::DeleteObject(clip);
}

// Erases the visible line while the device context still exists. Leaves dragging set;
// MouseButtonUp clears it afterwards.
void Splitter::EndDrag() {
    if (!firstDrawing)
        InvertLine(lastLine);
    const plat::HWND target = reference != nullptr ? reference->GetHWND() : GetHWND();
    plat::ReleaseDC(target, dragDC);
    dragDC = nullptr;
}

void Splitter::InvertLine(const CRectangle& screenLine) {
    if (dragDC == nullptr)
        return;
    const Point topLeft = reference != nullptr
                              ? reference->ScreenToOutputPixel(screenLine.TopLeft())
                              : screenLine.TopLeft();
    const plat::RECT line{topLeft.X(), topLeft.Y(), topLeft.X() + screenLine.GetWidth(),
                          topLeft.Y() + screenLine.GetHeight()};
    plat::InvertRect(dragDC, line);
}

// The line is two pixels thick and covers the drag point and the pixel before it: x = 50 gives
// columns 49 and 50. It spans the whole drag rectangle in the other direction.
void Splitter::DrawLine() {
    const Point point =
        reference != nullptr ? reference->OutputToScreenPixel(dragPoint) : dragPoint;
    const Point corner = reference != nullptr ? reference->OutputToScreenPixel(dragRect.TopLeft())
                                              : dragRect.TopLeft();
    const CRectangle line =
        horizontal ? CRectangle(Point(point.X() - 1, corner.Y()), Size(2, dragRect.GetHeight()))
                   : CRectangle(Point(corner.X(), point.Y() - 1), Size(dragRect.GetWidth(), 2));
    // Inverting the previous line again erases it.
    if (!firstDrawing)
        InvertLine(lastLine);
    InvertLine(line);
    lastLine = line;
    firstDrawing = false;
}

void Splitter::MouseButtonDown(const MouseEvent&) {
    StartDrag();
}

void Splitter::MouseMove(const MouseEvent&) {
    if (!dragging)
        return;
    DrawLine();
    Point point = MouseInReference();
    point.X() = std::max(point.X(), dragRect.Left());
    point.Y() = std::max(point.Y(), dragRect.Top());
    // FarEdge keeps an empty side from pulling the point to the RECT_EMPTY marker; the point then
    // stays at the near edge.
    point.X() = std::min(point.X(), FarEdge(dragRect.Left(), dragRect.Right()));
    point.Y() = std::min(point.Y(), FarEdge(dragRect.Top(), dragRect.Bottom()));
    dragPoint = point;
    DrawLine();
}

void Splitter::MouseButtonUp(const MouseEvent&) {
    if (!dragging)
        return;
    ReleaseMouse();
    DrawLine();
    // The line must go before the split link runs: inverting erases it only while the pixels
    // underneath are unchanged.
    EndDrag();
    // Cleared before the split link is called, so its handler sees IsDragging as false. The new
    // point is not clamped here because ChangeSplitPosPixel does that.
    dragging = 0;
    dragPoint = MouseInReference();
    ChangeSplitPosPixel(static_cast<short>(horizontal ? dragPoint.X() : dragPoint.Y()));
}
