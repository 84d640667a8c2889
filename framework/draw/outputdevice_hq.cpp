// Anti-aliased operations of OutputDevice: lines, frames, rectangles, ellipses and polygons at
// fractional coordinates with opacity, gradient fills, rings, arrows and Bézier curves.
#include "framework/draw/outputdevice.h"

#include "framework/draw/gdiplusowners.h"

#include <algorithm>

namespace {

// A GDI+ graphics object of one call, freed on every path.
class Graphics {
public:
    explicit Graphics(plat::HDC dc) : graphics(plat::GdipCreateFromHDC(dc)) {}
    ~Graphics() { plat::GdipDeleteGraphics(graphics); }
    // Two copies would delete the same graphics object twice.
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    // Creation can fail, so the drawing methods test this before they draw.
    explicit operator bool() const { return graphics != nullptr; }
    plat::GpGraphics* Get() const { return graphics; }

private:
    plat::GpGraphics* graphics;
};

// A GDI+ colour of an ARGB alpha byte and a colour.
plat::ARGB WithAlpha(const Color& color, unsigned alpha) {
    // Alpha takes the top byte, then red, green and blue: alpha 0x8A with red 255, green 128 and
    // blue 0 gives 0x8AFF8000. The casts come before the shifts so that the top byte is shifted as
    // an unsigned value.
    return (plat::ARGB(alpha & 0xFF) << 24) | (plat::ARGB(color.Get8BitRed()) << 16) |
           (plat::ARGB(color.Get8BitGreen()) << 8) | plat::ARGB(color.Get8BitBlue());
}

// GDI+ wants an origin and an extent, not two corners: left 10 and right 30 become x 10 and width
// 20.
plat::GpRectF IntegerBox(const CRectangle& rect) {
    return plat::GpRectF{float(rect.Left()), float(rect.Top()), float(rect.Right() - rect.Left()),
                         float(rect.Bottom() - rect.Top())};
}

FPolygon ToFPolygon(const CPolygon& polygon) {
    // The polygon is created at its full size, so the loop replaces existing points and keeps
    // their order.
    FPolygon result(polygon.GetSize());
    for (unsigned i = 0; i < polygon.GetSize(); ++i) {
        const Point p = polygon.GetPoint(i);
        result.ChangePoint(FPoint{double(p.X()), double(p.Y())}, i);
    }
    return result;
}

} // namespace

void OutputDevice::DrawLineHQ(const FPoint& from, const FPoint& to, int opacity, int endCap) {
    // Takes colour and width from the current pen; its style is not passed on.
    const Pen current = GetPen();
    DrawLineHQ(from, to, current.GetColor(), current.GetWidth(), opacity, endCap);
}

void OutputDevice::DrawLineHQ(const FPoint& from, const FPoint& to, const Color& color,
                              double width, int opacity, int endCap) {
    if (!InitDevice()) {
        return;
    }
    Graphics graphics(dc);
    if (!graphics) {
        return;
    }
    plat::GdipSetSmoothingMode(graphics.Get(), plat::SmoothingModeHighQuality);
    PenPtr linePen(plat::GdipCreatePen1(color.GetGdiplusColor(opacity), static_cast<float>(width)));
    // The cap applies to the end at the second point alone, so swapping the two points moves it to
    // the other end.
    plat::GdipSetPenEndCap(linePen.get(), endCap);
    plat::GdipDrawLine(graphics.Get(), linePen.get(), float(from.x), float(from.y), float(to.x),
                       float(to.y));
}

void OutputDevice::DrawFrameHQ(const FRectangle& rect) {
    const FPoint topLeft = rect.TopLeft();
    const FPoint topRight = rect.TopRight();
    const FPoint bottomLeft = rect.BottomLeft();
    const FPoint bottomRight = rect.BottomRight();
    // Each side is a line of its own through the overload that reads the current pen, so the frame
    // follows that pen's colour and width. The round cap sits at the second point of each line.
    DrawLineHQ(topLeft, topRight, 100, plat::LineCapRound);
    DrawLineHQ(topLeft, bottomLeft, 100, plat::LineCapRound);
    DrawLineHQ(bottomLeft, bottomRight, 100, plat::LineCapRound);
    DrawLineHQ(topRight, bottomRight, 100, plat::LineCapRound);
}

int OutputDevice::DrawRectHQ(const FRectangle& rect) {
    // The empty test comes first, so an empty rectangle returns 0 without preparing the device.
    if (rect.IsEmpty() || !InitDevice()) {
        return 0;
    }
    const Color color = pen ? pen->GetColor() : Color(ColorBlack);
    // The fill takes the pen's colour, not the brush's. With a pen set, alpha 0x8A (138 of 255,
    // about 54 percent) lets the background show through; without one the area is solid black.
    const plat::ARGB fill = pen ? WithAlpha(color, 0x8A) : WithAlpha(color, 0xFF);
    Graphics graphics(dc);
    BrushPtr brush(plat::GdipCreateSolidFill(fill));
    // The test short-circuits, so nothing is filled without a graphics object. If GDI+ can't do
    // the job, the integer DrawRect takes over and its result is returned.
    if (!graphics ||
        plat::GdipFillRectangle(graphics.Get(), brush.get(), rect.GetRectF()) != plat::Ok) {
        return DrawRect(rect.GetRectangle());
    }
    return 1;
}

int OutputDevice::DrawEllipseHQ(const FRectangle& rect) {
    if (!InitDevice()) {
        return 0;
    }
    // A copy, because the box may be enlarged below while the caller's rectangle must stay as it
    // is.
    FRectangle box = rect;
    // Without a visible pen the box grows by one unit to the right and down: a box from 10 to 20
    // then runs from 10 to 21.
    if (GetPen().GetStyle() == plat::PS_NULL) {
        box.Right() += 1.0;
        box.Bottom() += 1.0;
    }
    Graphics graphics(dc);
    if (!graphics) {
        // The result 0 stands for a device that could not be prepared; a missing graphics object
        // still gives 1.
        return 1;
    }
    BrushPtr brush(plat::GdipCreateSolidFill(WithAlpha(GetFillInBrush().GetColor(), 0x8A)));
    plat::GdipFillEllipse(graphics.Get(), brush.get(), box.GetRectF());
    return 1;
}

int OutputDevice::DrawEllipse(const CRectangle& rect, const CenterPointGradient& gradient) {
    if (!InitDevice()) {
        return 0;
    }
    Graphics graphics(dc);
    // The gradient is built for the same rectangle that bounds the ellipse. The brush may come
    // back null, so it is tested together with the graphics object.
    BrushPtr brush(gradient.CreateGdiplusBrush(rect));
    if (graphics && brush) {
        plat::GdipFillEllipse(graphics.Get(), brush.get(), IntegerBox(rect));
    }
    return 1;
}

void OutputDevice::DrawPie(const CRectangle& rect, double start, double sweep,
                           const RectGradient& gradient) {
    if (!InitDevice()) {
        return;
    }
    Graphics graphics(dc);
    BrushPtr brush(gradient.CreateGdiplusBrush(rect));
    if (graphics && brush) {
        // GDI+ measures both angles in degrees, clockwise from the positive x axis. The gradient
        // covers the box of the full ellipse, not the slice, so slices drawn with the same
        // rectangle share one continuous gradient.
        plat::GdipFillPie(graphics.Get(), brush.get(), IntegerBox(rect), float(start),
                          float(sweep));
    }
}

// The buffer grows to exactly the polygon's size and is kept for later polygons.
void OutputDevice::FillPointBuffer(const FPolygon& polygon) {
    const int count = polygon.Count();
    // After a polygon of 10 points, one of 6 reuses the buffer and leaves 4 old points behind it.
    // Callers therefore pass the polygon's own count to GDI+, not the capacity, and the contents
    // hold just until the next call.
    if (count > pointBufferCapacity) {
        pointBuffer = std::make_unique<plat::GpPointF[]>(count);
        pointBufferCapacity = count;
    }
    for (int i = 0; i < count; ++i) {
        const FPoint p = polygon.GetPoint(i);
        pointBuffer[i] = plat::GpPointF{float(p.x), float(p.y)};
    }
}

void OutputDevice::FillSolidPolygon(const FPolygon& polygon) {
    if (!InitDevice()) {
        return;
    }
    FillPointBuffer(polygon);
    // White stands in when no fill brush is set. The alpha of 0xFF below makes the fill solid in
    // either case.
    const Color color = fillInBrush ? fillInBrush->GetColor() : Color(ColorWhite);
    Graphics graphics(dc);
    if (!graphics) {
        return;
    }
    plat::GdipSetSmoothingMode(graphics.Get(), plat::SmoothingModeAntiAlias);
    BrushPtr brush(plat::GdipCreateSolidFill(WithAlpha(color, 0xFF)));
    // Winding mode keeps areas filled where an outline overlaps itself in the same direction: the
    // middle of a five-pointed star drawn in one stroke is filled.
    plat::GdipFillPolygon(graphics.Get(), brush.get(), pointBuffer.get(), polygon.Count(),
                          plat::FillModeWinding);
}

// The gradient spans the desktop: each polygon shows the part of it that lies under it.
void OutputDevice::FillGradientPolygon(const FPolygon& polygon,
                                       const CenterPointGradient& gradient) {
    if (!InitDevice()) {
        return;
    }
    FillPointBuffer(polygon);
    const plat::CRect desktop = GetRectDesktop();
    // Because the box doesn't depend on the polygon, polygons drawn one after another with the
    // same gradient join without a break in the colours.
    BrushPtr brush(gradient.CreateGdiplusBrush(
        CRectangle(desktop.left, desktop.top, desktop.right, desktop.bottom)));
    Graphics graphics(dc);
    if (!graphics || !brush) {
        return;
    }
    plat::GdipFillPolygon(graphics.Get(), brush.get(), pointBuffer.get(), polygon.Count(),
                          plat::FillModeWinding);
}

void OutputDevice::DrawPolygon(const CPolygon& polygon) {
    // The integer polygon is converted first, so both solid variants share one fill routine and
    // differ only in the coordinates they accept.
    FillSolidPolygon(ToFPolygon(polygon));
}

void OutputDevice::DrawPolygonHQ(const FPolygon& polygon) {
    FillSolidPolygon(polygon);
}

void OutputDevice::DrawPolygon(const CPolygon& polygon, const CenterPointGradient& gradient) {
    FillGradientPolygon(ToFPolygon(polygon), gradient);
}

void OutputDevice::DrawPolygonHQ(const FPolygon& polygon, const CenterPointGradient& gradient) {
    FillGradientPolygon(polygon, gradient);
}

bool OutputDevice::FillTransparentPolygon(const CPolygon& polygon, const Color& color,
                                          int opacity) {
    if (!InitDevice()) {
        return false;
    }
    Graphics graphics(dc);
    if (!graphics) {
        return false;
    }
    // The points go into a local vector, so the shared point buffer keeps its contents.
    std::vector<plat::GpPointF> points(polygon.GetSize());
    for (unsigned i = 0; i < polygon.GetSize(); ++i) {
        points[i] = plat::GpPointF{float(polygon.GetPoint(i).X()), float(polygon.GetPoint(i).Y())};
    }
    BrushPtr brush(plat::GdipCreateSolidFill(color.GetGdiplusColor(opacity)));
    // Alternate mode, unlike the winding mode of the other polygon fills, leaves areas enclosed an
    // even number of times empty, such as the middle of a five-pointed star. The result is true
    // only if GDI+ reports success.
    return plat::GdipFillPolygon(graphics.Get(), brush.get(), points.data(), polygon.Count(),
                                 plat::FillModeAlternate) == plat::Ok;
}

bool OutputDevice::FillRgn(plat::HRGN region, const RectGradient& gradient) {
    if (!InitDevice()) {
        return false;
    }
    plat::RECT box;
    // The bounding box sets the extent of the gradient, while the region itself decides which
    // pixels are painted.
    plat::GetRgnBox(region, &box);
    BrushPtr brush(
        gradient.CreateGdiplusBrush(CRectangle(box.left, box.top, box.right, box.bottom)));
    Graphics graphics(dc);
    if (!brush || !graphics) {
        return false;
    }
    return plat::GdipFillRegion(graphics.Get(), brush.get(), region) == plat::Ok;
}

// The ring is the outline a pen of the ring's width draws along the ellipse inset by the width.
void OutputDevice::DrawRing(const CRectangle& rect, int width, const Color& color, bool shaded,
                            int opacity) {
    if (!InitDevice()) {
        return;
    }
    Graphics graphics(dc);
    if (!graphics) {
        return;
    }
    plat::GdipSetSmoothingMode(graphics.Get(), plat::SmoothingModeHighQuality);
    const int left = rect.Left();
    const int top = rect.Top();
    PathPtr ring(plat::GdipCreatePath(plat::FillModeAlternate));
    // For a rectangle from 0 to 100 and a width of 10, the ellipse starts at 10 and is 100 - 20 -
    // 0 = 80 wide. The pen adds 5 on each side of that line, so the ring lies between 5 and 95
    // with its hole from 15 to 85.
    plat::GdipAddPathEllipse(ring.get(), float(left + width), float(top + width),
                             float(rect.Right() - 2 * width - left),
                             float(rect.Bottom() - 2 * width - top));
    PenPtr widener(plat::GdipCreatePen1(color.GetGdiplusColor(opacity), float(width)));
    // Replaces the ellipse with the outline of its stroke, so the ring can be filled as an area
    // with any brush. The pen's width matters for this, its colour doesn't; 0.25 limits how far
    // the flattened curve may stray.
    plat::GdipWidenPath(ring.get(), widener.get(), 0.25f);
    if (!shaded) {
        BrushPtr brush(plat::GdipCreateSolidFill(color.GetGdiplusColor(opacity)));
        plat::GdipFillPath(graphics.Get(), brush.get(), ring.get());
        return;
    }
    // Darkened as a copy, since the caller's colour is const and is still needed as the gradient's
    // other colour.
    Color dark = color;
    dark.Darken(45);
    const Point center = rect.Center();
    // The gradient covers the full rectangle, not just the ring, and both of its colours carry the
    // same opacity.
    BrushPtr brush(plat::GdipCreateEllipsePathGradient(
        plat::GpRectF{float(left), float(top), float(rect.Right() - left),
                      float(rect.Bottom() - top)},
        color.GetGdiplusColor(opacity), dark.GetGdiplusColor(opacity)));
    plat::GdipSetPathGradientCenterPoint(brush.get(),
                                         plat::GpPointF{float(center.X()), float(center.Y())});
    plat::GdipFillPath(graphics.Get(), brush.get(), ring.get());
}

bool OutputDevice::DrawArrow(const Point& from, const Point& to, const Color& color, int headLength,
                             int headWidth, int penWidth, int opacity, int dashStyle) {
    if (!InitDevice()) {
        return false;
    }
    Graphics graphics(dc);
    if (!graphics) {
        return false;
    }
    plat::GdipSetSmoothingMode(graphics.Get(), plat::SmoothingModeHighQuality);
    PenPtr arrowPen(plat::GdipCreatePen1(color.GetGdiplusColor(opacity), float(penWidth)));
    // The head is a cap of the pen, so a single line call draws shaft and head together in one
    // colour.
    plat::GdipSetPenArrowEndCap(arrowPen.get(), float(headLength), float(headWidth));
    // Accepts dash, dot and dash-dot. Other values, such as 0 for solid, leave the new pen at its
    // default solid line.
    if (dashStyle >= plat::DashStyleDash && dashStyle <= plat::DashStyleDashDot) {
        plat::GdipSetPenDashStyle(arrowPen.get(), dashStyle);
    }
    return plat::GdipDrawLine(graphics.Get(), arrowPen.get(), float(from.X()), float(from.Y()),
                              float(to.X()), float(to.Y())) == plat::Ok;
}

bool OutputDevice::DrawArrowGradient(CRectangle area, const Point& from, const Point& to,
                                     const Color& color, int headLength, int headWidth,
                                     int penWidth, int) {
    if (!InitDevice()) {
        return false;
    }
    Graphics graphics(dc);
    if (!graphics) {
        return false;
    }
    plat::GdipSetSmoothingMode(graphics.Get(), plat::SmoothingModeHighQuality);
    Color light = color;
    light.Lighten(75, 1);
    // Both entries of the pair are the same colour, so the lightened copy is what brings a second
    // shade into the gradient.
    CenterPointGradient gradient(ColorPair(color, color), light);
    gradient.SetCenterPercent(-20, -5);
    gradient.SetAntiAliasing(true);
    gradient.SetPen(Pen(color, 1, 0));
    // The gradient is fitted to the given area rather than to the arrow, so where the arrow lies
    // in that area decides which shades it shows.
    BrushPtr brush(gradient.CreateGdiplusBrush(area));
    // A pen made from a brush strokes with that brush, which is how shaft and head get the
    // gradient.
    PenPtr arrowPen(plat::GdipCreatePen2(brush.get(), float(penWidth)));
    if (!arrowPen) {
        return false;
    }
    plat::GdipSetPenArrowEndCap(arrowPen.get(), float(headLength), float(headWidth));
    return plat::GdipDrawLine(graphics.Get(), arrowPen.get(), float(from.X()), float(from.Y()),
                              float(to.X()), float(to.Y())) == plat::Ok;
}

void OutputDevice::DrawSplineHQ(const std::vector<FPoint>& points, Color& color, double width,
                                int opacity) {
    // The padding below repeats the last point, so at least one point must exist.
    if (points.empty() || !InitDevice()) {
        return;
    }
    Graphics graphics(dc);
    if (!graphics) {
        return;
    }
    plat::GdipSetSmoothingMode(graphics.Get(), plat::SmoothingModeHighQuality);
    std::vector<FPoint> padded = points;
    // A cubic Bézier needs two ends and two control points. Points A and B become A, B, B, B,
    // which is the straight line from A to B; A, B, C become A, B, C, C.
    while (padded.size() < 4) {
        padded.push_back(padded.back());
    }
    auto gp = [](const FPoint& p) { return plat::GpPointF{float(p.x), float(p.y)}; };
    PathPtr curve(plat::GdipCreatePath(plat::FillModeAlternate));
    // The first and fourth points are the ends; the second and third pull the curve without it
    // generally passing through them. Points after the fourth are not used.
    plat::GdipAddPathBezier(curve.get(), gp(padded[0]), gp(padded[1]), gp(padded[2]),
                            gp(padded[3]));
    PenPtr curvePen(plat::GdipCreatePen1(color.GetGdiplusColor(opacity), float(width)));
    plat::GdipDrawPath(graphics.Get(), curvePen.get(), curve.get());
}
