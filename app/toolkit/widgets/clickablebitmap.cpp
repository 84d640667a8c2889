/*
 * Calls the click link for releases inside the half-open output area: at width 16, x 15 counts and
 * x 16 does not.
 */
#include "app/toolkit/widgets/clickablebitmap.h"

#include "framework/window/inputevent.h"

ClickableBitmap::ClickableBitmap(Window* parent, int style) : FixedBitmap(parent, style) {}

void ClickableBitmap::MouseButtonUp(const MouseEvent& event) {
    const Point at = event.GetPosPixel();
    const Size size = GetOutputSizePixel();
    if (at.X() >= 0 && at.Y() >= 0 && at.X() < size.Width() && at.Y() < size.Height())
        clickHdl.Call(this);
}
