/*
 * Draws outlines, bevels and grips from single lines and pixels on the caller's device, and works
 * out centred or aspect-keeping sizes and picture paths. DrawSplitterBar builds on DrawBevelBand
 * and DrawGripDots, while the outline and the frame share one treatment of empty rectangles. No
 * data is kept between calls, but some routines leave their last pen in the device, so a caller
 * that goes on drawing has to set its own again.
 */
#include "app/toolkit/widgets/drawroutines.h"

#include "app/core/system/systeminfo.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/pen.h"
#include "platform/window/gdiobject.h"

#include <algorithm>
#include <utility>

namespace {

// Grip-dot intensities by row and column.
constexpr int kGripIntensity[4][4] = {
    {218, 183, 198, 219},
    {182, 212, 222, 245},
    {191, 222, 231, 254},
    {219, 245, 254, 231},
};
// Grip patterns lie this far apart along a splitter bar.
constexpr int kGripSpacing = 5;

Pen RoutinePen(const Color& color, int width) {
    return Pen(color, static_cast<std::int16_t>(width), plat::PS_SOLID);
}

// The rectangle with empty far edges replaced by the near ones.
CRectangle RoutineRectWithoutEmptyEdges(const CRectangle& rect) {
    // RECT_EMPTY is a marker, not a coordinate, so it must be replaced before lines are drawn to
    // it. The work is done on a copy, and a rectangle with both far edges empty shrinks to its
    // top-left point.
    CRectangle result = rect;
    if (result.Right() == RECT_EMPTY)
        result.Right() = result.Left();
    if (result.Bottom() == RECT_EMPTY)
        result.Bottom() = result.Top();
    return result;
}

// Puts the left point first; of a vertical line, the lower one.
void OrderLinePoints(Point& a, Point& b) {
    // Draw3DLine depends on this order: once a is never right of b, comparing the two y values is
    // enough to tell a rising line from a falling one.
    if (a.X() > b.X() || (a.X() == b.X() && a.Y() < b.Y()))
        std::swap(a, b);
}

// One channel of a grip dot: two parts intensity, one part the colour.
unsigned GripChannel(int intensity, int channel) {
    // For intensity 218 and channel 100 this gives (436 + 100) / 3 = 178. An 8-bit channel keeps
    // the result within 8 bits.
    return static_cast<unsigned>((2 * intensity + channel) / 3);
}

} // namespace

DirEntry FindBitmapFile(const SString& baseName) {
    const SystemInfo* info = GetSystemInfo();
    DirEntry folder = info != nullptr ? info->GetProgramFolder() : DirEntry();
    folder += DirEntry(SString("Bitmaps"));
    DirEntry file = folder + DirEntry(baseName);
    for (const char* extension : {"bmp", "jpg"}) {
        file.ChangeExtension(SString(extension));
        if (file.Exists())
            return file;
    }
    // The last choice is not tested for existence, so a picture that is missing in all three
    // formats only shows up as a load error in LoadBitmapFile.
    file.ChangeExtension(SString("png"));
    return file;
}

Bitmap LoadBitmapFile(Bitmap& bitmap, const SString& baseName) {
    if (bitmap.Load(FindBitmapFile(baseName)) == ERR_NONE)
        return bitmap;
    return Bitmap();
}

void DrawRectOutline(OutputDevice& device, const CRectangle& rect) {
    const CRectangle r = RoutineRectWithoutEmptyEdges(rect);
    device.DrawLine(Point(r.Left(), r.Top()), Point(r.Right(), r.Top()));
    device.DrawLine(Point(r.Right(), r.Top()), Point(r.Right(), r.Bottom()));
    device.DrawLine(Point(r.Right(), r.Bottom()), Point(r.Left(), r.Bottom()));
    device.DrawLine(Point(r.Left(), r.Bottom()), Point(r.Left(), r.Top()));
}

void Draw3DFrame(OutputDevice& device, const CRectangle& rect, int rings) {
    const CRectangle r = RoutineRectWithoutEmptyEdges(rect);
    device.ChangePen(RoutinePen(Color(ColorButtonLight), 1));
    for (int k = 0; k < rings; ++k) {
        device.DrawLine(Point(r.Left() + k, r.Top() + k), Point(r.Right() + 1 - k, r.Top() + k));
        device.DrawLine(Point(r.Left() + k, r.Top() + k), Point(r.Left() + k, r.Bottom() + 1 - k));
    }
    // Runs from the innermost ring outwards, so the outermost ring's pen is the one left in the
    // device. With 4 rings, k = 3, 2 and 1 take the shadow colour and k = 0 takes black; with 3
    // rings all of them take the shadow colour.
    for (int k = rings - 1; k >= 0; --k) {
        const bool black = k == 0 && rings > 3;
        device.ChangePen(RoutinePen(Color(black ? ColorBlack : ColorButtonShadow), 1));
        device.DrawLine(Point(r.Right() - k, r.Bottom() - k), Point(r.Right() - k, r.Top() + k));
        device.DrawLine(Point(r.Right() - k, r.Bottom() - k), Point(r.Left() + k, r.Bottom() - k));
    }
}

void Draw3DLine(OutputDevice& device, const Point& from, const Point& to, int width, bool raised) {
    Point a = from;
    Point b = to;
    OrderLinePoints(a, b);
    // sx and sy give the direction across the line from the first half to the second: right for a
    // vertical line, down for a horizontal one, down and right for one rising to the right, up and
    // right for a falling one.
    int sx = 1;
    int sy = 1;
    bool risingRight = false;
    if (a.X() == b.X()) {
        sy = 0;
    } else if (a.Y() == b.Y()) {
        sx = 0;
    } else if (b.Y() < a.Y()) {
        risingRight = true;
    } else {
        sy = -1;
    }
    // h is the pen width of each half and q the shift of the first one. Width 8 gives h = 4 and q
    // = 2, so the halves are centred 2 pixels to either side. The centres are h apart, which makes
    // the halves of a horizontal or vertical line meet without a gap.
    const int h = width / 2;
    const int q = h / 2;
    Color first(ColorButtonLight);
    Color second(ColorButtonShadow);
    if (!raised && !risingRight)
        std::swap(first, second);
    const Pen previous = device.GetPen();
    device.ChangePen(RoutinePen(first, h));
    device.DrawLine(Point(a.X() - q * sx, a.Y() - q * sy), Point(b.X() - q * sx, b.Y() - q * sy));
    device.ChangePen(RoutinePen(second, h));
    device.DrawLine(Point(a.X() + (h - q) * sx, a.Y() + (h - q) * sy),
                    Point(b.X() + (h - q) * sx, b.Y() + (h - q) * sy));
    device.ChangePen(previous);
}

Point GetCenteredOffset(const Size& inner, const Size& outer) {
    // An inner size larger than the outer one gives a negative offset, which splits the overhang
    // between both sides: 100 in 80 gives -10.
    return Point((outer.Width() - inner.Width()) / 2, (outer.Height() - inner.Height()) / 2);
}

FPoint GetCenteredOffset(const FSize& inner, const FSize& outer) {
    return FPoint{(outer.width - inner.width) / 2, (outer.height - inner.height) / 2};
}

Size FitToAspect(double ratio, const Size& box) {
    if (ratio <= 0)
        return Size(1, 1);
    // The height limits the size when the box is too wide: ratio 1.5 in 400 x 200 gives 300 x 200.
    // Otherwise the width limits it: 200 x 200 gives 200 x 133. Fractions are cut off, so the
    // result does not exceed the box.
    if (ratio * box.Height() < box.Width())
        return Size(static_cast<int>(ratio * box.Height()), box.Height());
    const double h = box.Width() / ratio;
    if (h < box.Height())
        return Size(box.Width(), static_cast<int>(h));
    return box;
}

void DrawGripDots(OutputDevice& device, const Point& topLeft, const Color& color) {
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int t = kGripIntensity[y][x];
            // Color takes 16-bit channels here, so each 8-bit result is moved into the high byte.
            const Color dot(GripChannel(t, color.Get8BitRed()) << 8,
                            GripChannel(t, color.Get8BitGreen()) << 8,
                            GripChannel(t, color.Get8BitBlue()) << 8);
            device.DrawPixel(Point(topLeft.X() + x, topLeft.Y() + y), dot);
        }
    }
}

void DrawBevelBand(OutputDevice& device, const Point& a, const Point& b, const Color& color,
                   int width, bool vertical) {
    // A band needs at least one line for the light edge and one for the dark edge.
    if (width < 2)
        return;
    for (int i = 0; i < width; ++i) {
        Color line = color;
        if (i == 0)
            line = Color(color).Lighten(30, 0);
        else if (i == width - 1)
            line = Color(color).Darken(50);
        device.ChangePen(RoutinePen(line, 1));
        if (vertical)
            device.DrawLine(Point(a.X() + i, a.Y()), Point(b.X() + i, b.Y()));
        else
            device.DrawLine(Point(a.X(), a.Y() + i), Point(b.X(), b.Y() + i));
    }
}

void DrawSplitterBar(OutputDevice& device, const Point& a, const Point& b, const Color& color,
                     int width, bool vertical) {
    DrawBevelBand(device, a, b, color, width, vertical);
    // Centres the 4-pixel pattern across the bar: a width of 10 leaves 3 pixels before it.
    const int cross = (width - 4) / 2;
    const int length = vertical ? b.Y() - a.Y() : b.X() - a.X();
    const int half = length / 2;
    // A bar of length 200 has half 100 and margin 60, so patterns start from 60 up to 135. One of
    // length 60 keeps only 4 pixels free at each end. Point a must be the upper or left end, as a
    // negative length draws no grips.
    const int margin = half > 44 ? half - 40 : 4;
    for (int along = margin; along < length - margin; along += kGripSpacing) {
        const Point at =
            vertical ? Point(a.X() + cross, a.Y() + along) : Point(a.X() + along, a.Y() + cross);
        DrawGripDots(device, at, color);
    }
}
