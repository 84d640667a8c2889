#pragma once
// Splitter: a small framework window that the user drags to move a split position inside a
// drag rectangle. While dragging, an inverted line shows where the split will be.
#include "framework/base/link.h"
#include "framework/draw/geometry.h"
#include "framework/window/window.h"

#include <cstdint>

class Splitter : public Window {
public:
    // A splitter under the parent; the style bit 0x1000 makes one whose split position is an
    // x coordinate (13 wide, as high as a horizontal scroll bar), otherwise a y coordinate
    // (as wide as a vertical scroll bar, 8 high).
    Splitter(Window* parent, int style);
    // Ends a drag that is still running.
    ~Splitter() override;

    // Sets the drag rectangle in the reference window's coordinates (the parent for null);
    // the previous drag rectangle.
    CRectangle ChangeDragRectPixel(const CRectangle& rect, Window* reference);
    // The drag rectangle.
    CRectangle GetDragRectPixel() const { return dragRect; }
    // The split position.
    short GetSplitPosPixel() const { return splitPos; }
    // Clamps the position into the drag rectangle, stores it and calls Split; nothing when
    // unchanged. The previous position.
    virtual short ChangeSplitPosPixel(short position);
    // Calls the split link with the splitter.
    virtual void Split();
    // The split link.
    void ChangeSplitHdl(const Link& link) { splitHdl = link; }
    Link GetSplitHdl() const { return splitHdl; }
    // Starts a drag from the current mouse position.
    void StartDrag();
    // Whether a drag is running.
    bool IsDragging() const { return dragging != 0; }
    // Whether the split position is an x coordinate.
    bool MovesHorizontally() const { return horizontal != 0; }

    // Mouse input: press starts, move follows, release ends the drag.
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;

private:
    void BeginDrag();
    void EndDrag();
    void DrawLine();
    void InvertLine(const CRectangle& screenLine);
    int MeasureScrollBar(int style, bool height);
    Point MouseInReference() const;

    plat::HDC dragDC = nullptr;
    std::int32_t horizontal = 0;
    std::int32_t dragging = 0;
    short splitPos = 0;
    Point dragPoint;
    CRectangle dragRect;
    Window* reference = nullptr;
    Link splitHdl;
    std::int32_t scrollBarHeight = 0;
    std::int32_t scrollBarWidth = 0;
    CRectangle lastLine;
    bool firstDrawing = false;
};
