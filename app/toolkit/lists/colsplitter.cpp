/*
 * Sets a null brush once at construction and paints one full-height line whatever area is asked
 * for, reading the current height on each paint.
 */
#include "app/toolkit/lists/colsplitter.h"

#include "app/toolkit/widgets/drawroutines.h"
#include "framework/draw/brush.h"

ColSplitter::ColSplitter(Window* parent) : Splitter(parent, 0x1000) {
    ChangeBackgroundBrush(Brush(Color(), BrushStyleNull));
}

void ColSplitter::Paint(const CRectangle&) {
    Draw3DLine(*this, Point(2, 0), Point(2, GetOutputSizePixel().Height()), 2, false);
}
