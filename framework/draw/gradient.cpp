/*
 * Turns pairs of colours into GDI+ brushes and uses them to paint rectangles and ellipses. The
 * linear and centre-point fills follow the same path: wrap the device in a temporary graphics
 * object, build a brush from the colours and the target area, then fill. The base gradient instead
 * paints one solid averaged colour with the device's own pen and brush. Brush-making methods
 * return a raw pointer that the caller owns, and the fills here put it into an owner at once, so
 * it is released on each return path.
 */
#include "framework/draw/gradient.h"

#include "framework/draw/brush.h"
#include "framework/draw/gdiplusowners.h"
#include "framework/draw/outputdevice.h"
#include "platform/window/gdi.h"

#include <memory>

namespace {

// The right edge, or the left edge when the right one is empty.
int RightEdge(const CRectangle& r) {
    // RECT_EMPTY is INT32_MIN, so using it as a coordinate would stretch the shape far off to the
    // left. Falling back to the left edge collapses it instead: left 5 with an empty right gives
    // 5.
    return r.Right() == RECT_EMPTY ? r.Left() : r.Right();
}

// The bottom edge, or the top edge when the bottom one is empty.
int BottomEdge(const CRectangle& r) {
    return r.Bottom() == RECT_EMPTY ? r.Top() : r.Bottom();
}

plat::GpPointF ToPointF(int x, int y) {
    return plat::GpPointF{float(x), float(y)};
}

GraphicsPtr GraphicsOf(OutputDevice* device) {
    // A null device gives an empty owner, which callers test before drawing.
    return GraphicsPtr(device == nullptr ? nullptr : plat::GdipCreateFromHDC(device->GethDC()));
}

// The four corners (left, top), (right', top), (right', bottom'), (left, bottom').
void Corners(const CRectangle& r, plat::GpPointF* points) {
    // The order runs around the outline, and CreatePathGradientBrush assigns its surround colours
    // by these same indices.
    points[0] = ToPointF(r.Left(), r.Top());
    points[1] = ToPointF(RightEdge(r), r.Top());
    points[2] = ToPointF(RightEdge(r), BottomEdge(r));
    points[3] = ToPointF(r.Left(), BottomEdge(r));
}

} // namespace

// ---- RectGradient ----

RectGradient::RectGradient(const ColorPair& colors) : colors(colors) {}

// pen_ and frame_ are left out of the list and so start at their defaults. Clone copies through
// here too, so a clone draws no frame until it is given a pen and frame bits of its own.
RectGradient::RectGradient(const RectGradient& other)
    : colors(other.colors), centerOpacity(other.centerOpacity),
      surroundOpacity(other.surroundOpacity), gradientRect(other.gradientRect) {}

// Opacities, pen and frame keep the target's values. CenterPointGradient adds the opacities in its
// own Copy.
void RectGradient::Copy(const RectGradient& other) {
    colors = other.colors;
    gradientRect = other.gradientRect;
}

Color RectGradient::GetAverageColor() const {
    const Color a = colors[0], b = colors[1];
    // The first colour weighs twice as much as the second, and the 8-bit result is shifted into
    // the high byte of a 16-bit channel. With 255 and 0 this gives 510 / 3 = 170, then 170 << 8 =
    // 43520.
    auto mix = [](unsigned first, unsigned second) { return ((2 * first + second) / 3) << 8; };
    return Color(mix(a.Get8BitRed(), b.Get8BitRed()), mix(a.Get8BitGreen(), b.Get8BitGreen()),
                 mix(a.Get8BitBlue(), b.Get8BitBlue()));
}

bool RectGradient::FillRect(OutputDevice* device, const CRectangle& rect) const {
    return FillPlainRect(device, rect);
}

// The device is dereferenced directly, so it must not be null here, unlike in the fills that go
// through GraphicsOf.
bool RectGradient::FillPlainRect(OutputDevice* device, const CRectangle& rect) const {
    device->ChangePen(Pen(plat::PS_NULL));
    device->ChangeFillInBrush(Brush(GetAverageColor(), BrushStyleSolid));
    device->DrawRect(rect);
    return true;
}

RectGradient* RectGradient::Clone() const {
    return new RectGradient(*this);
}

plat::GpBrush* RectGradient::CreateGdiplusBrush(const CRectangle& rect) const {
    return plat::GdipCreateLineBrush(
        ToPointF(rect.Left(), rect.Top()), ToPointF(rect.Left(), BottomEdge(rect)),
        colors[0].GetGdiplusColor(100), colors[1].GetGdiplusColor(100), plat::WrapModeTile);
}

// ---- LinearRectGradient and its kinds ----

LinearRectGradient& LinearRectGradient::operator=(const LinearRectGradient& other) {
    if (this != &other)
        Copy(other);
    return *this;
}

plat::GpBrush* LinearRectGradient::CreateGdiplusBrush(const CRectangle& rect) const {
    Point end = GetEndPoint(rect);
    return plat::GdipCreateLineBrush(ToPointF(rect.Left(), rect.Top()), ToPointF(end.X(), end.Y()),
                                     colors[0].GetGdiplusColor(100), colors[1].GetGdiplusColor(100),
                                     plat::WrapModeTile);
}

bool LinearRectGradient::FillRect(OutputDevice* device, const CRectangle& rect) const {
    GraphicsPtr graphics = GraphicsOf(device);
    if (!graphics)
        return false;
    // When a gradient rectangle is set on both far edges, the transition runs over it while only
    // rect is painted. Several adjoining rectangles can thus show parts of one continuous
    // transition. Otherwise the transition spans rect itself.
    bool spansOwnRect = gradientRect.Right() != RECT_EMPTY && gradientRect.Bottom() != RECT_EMPTY;
    BrushPtr brush(CreateGdiplusBrush(spansOwnRect ? gradientRect : rect));
    if (!brush)
        return false;
    plat::GpRectF area{float(rect.Left()), float(rect.Top()), float(rect.GetWidth()),
                       float(rect.GetHeight())};
    bool filled = plat::GdipFillRectangle(graphics.get(), brush.get(), area) == plat::Ok;
    // The frame is drawn after the fill so that it lies on top. Its lines use the inclusive edges
    // and centerOpacity, and their outcome does not affect the result.
    if (pen_.IsValid()) {
        PenPtr pen(plat::GdipCreatePen1(pen_.GetColor().GetGdiplusColor(centerOpacity),
                                        float(pen_.GetWidth())));
        const float l = float(rect.Left()), t = float(rect.Top());
        const float r = float(RightEdge(rect)), b = float(BottomEdge(rect));
        if (frame_ & GradientFrameTop)
            plat::GdipDrawLine(graphics.get(), pen.get(), l, t, r, t);
        if (frame_ & GradientFrameLeft)
            plat::GdipDrawLine(graphics.get(), pen.get(), l, t, l, b);
        if (frame_ & GradientFrameRight)
            plat::GdipDrawLine(graphics.get(), pen.get(), r, t, r, b);
        if (frame_ & GradientFrameBottom)
            plat::GdipDrawLine(graphics.get(), pen.get(), l, b, r, b);
    }
    return filled;
}

Point VerticalGradient::GetEndPoint(const CRectangle& rect) const {
    // The bottom edge is inclusive, so one is added to cover the full height: top 0 and bottom 9
    // end the transition at 10. Beyond that point the tiled brush starts again with the first
    // colour.
    return Point(rect.Left(), rect.Bottom() + 1);
}

Point HorizontalGradient::GetEndPoint(const CRectangle& rect) const {
    return Point(rect.Right() + 1, rect.Top());
}

Point DiagonalGradient::GetEndPoint(const CRectangle& rect) const {
    return Point(rect.Right() + 1, rect.Bottom() + 1);
}

// ---- CenterPointGradient ----

CenterPointGradient::CenterPointGradient(const ColorPair& colors, const Color& center)
    : RectGradient(colors), centerColor(center) {}

CenterPointGradient::CenterPointGradient(const CenterPointGradient& other)
    : RectGradient(other), centerColor(other.centerColor), centerX(other.centerX),
      centerY(other.centerY), horizontal(other.horizontal), antiAliasing(other.antiAliasing) {}

CenterPointGradient& CenterPointGradient::operator=(const CenterPointGradient& other) {
    if (this != &other) {
        // The derived Copy hides the base one, so the base part needs the qualified call.
        RectGradient::Copy(other);
        Copy(other);
    }
    return *this;
}

void CenterPointGradient::Copy(const CenterPointGradient& other) {
    centerColor = other.centerColor;
    centerX = other.centerX;
    centerY = other.centerY;
    horizontal = other.horizontal;
    antiAliasing = other.antiAliasing;
    centerOpacity = other.centerOpacity;
    surroundOpacity = other.surroundOpacity;
}

plat::GpBrush* CenterPointGradient::CreateGdiplusBrush(const CRectangle& rect) const {
    return CreatePathGradientBrush(rect);
}

plat::GpBrush* CenterPointGradient::CreatePathGradientBrush(const CRectangle& rect) const {
    plat::GpPointF corners[4];
    Corners(rect, corners);
    const plat::ARGB first = colors[0].GetGdiplusColor(100);
    const plat::ARGB second = colors[1].GetGdiplusColor(100);
    // Top to bottom, the two top corners take the first colour and the two bottom ones the second.
    // The horizontal case below recolours corners 1 to 3, so that the left pair has the first
    // colour and the right pair the second.
    plat::ARGB surround[4] = {first, first, second, colors[1].GetGdiplusColor(surroundOpacity)};
    if (horizontal) {
        surround[1] = second;
        surround[2] = second;
        surround[3] = colors[0].GetGdiplusColor(surroundOpacity);
    }
    plat::GpBrush* brush = plat::GdipCreatePathGradient(corners, 4, surround, 4,
                                                        centerColor.GetGdiplusColor(centerOpacity));
    // Integer arithmetic truncates the centre to whole pixels: left 10, right 19 and 50 percent
    // give 10 + 450 / 100 = 14.
    int x = rect.Left() + centerX * (rect.Right() - rect.Left()) / 100;
    int y = rect.Top() + centerY * (rect.Bottom() - rect.Top()) / 100;
    plat::GdipSetPathGradientCenterPoint(brush, ToPointF(x, y));
    return brush;
}

plat::GpBrush* CenterPointGradient::CreatePathGradientBrush(const CPolygon& polygon) const {
    std::vector<plat::GpPointF> points;
    for (unsigned i = 0; i < polygon.GetSize(); ++i)
        points.push_back(ToPointF(polygon.GetPoint(i).X(), polygon.GetPoint(i).Y()));
    // Here the pair alone makes the transition, from the first colour at each vertex to the second
    // at the centre. centerColor and the centre percentages play no part.
    std::vector<plat::ARGB> surround(points.size(), colors[0].GetGdiplusColor(surroundOpacity));
    return plat::GdipCreatePathGradient(points.data(), int(points.size()), surround.data(),
                                        int(surround.size()),
                                        colors[1].GetGdiplusColor(centerOpacity));
}

plat::GpBrush* CenterPointGradient::CreateEllipticPathGradientBrush(const FRectangle& rect) const {
    plat::GpRectF area = rect.GetRectF();
    plat::GpBrush* brush =
        plat::GdipCreateEllipsePathGradient(area, colors[0].GetGdiplusColor(surroundOpacity),
                                            centerColor.GetGdiplusColor(centerOpacity));
    // Computed in floating point, so fractions survive: a width of 9 at 50 percent puts the centre
    // 4.5 from the left.
    plat::GdipSetPathGradientCenterPoint(
        brush, plat::GpPointF{float(area.X + area.Width * centerX / 100.0),
                              float(area.Y + area.Height * centerY / 100.0)});
    return brush;
}

bool CenterPointGradient::FillRect(OutputDevice* device, const CRectangle& rect) const {
    plat::GpPointF corners[4];
    Corners(rect, corners);
    PathPtr path(plat::GdipCreatePath(plat::FillModeAlternate));
    if (!path || plat::GdipAddPathPolygon(path.get(), corners, 4) != plat::Ok)
        return false;
    GraphicsPtr graphics = GraphicsOf(device);
    BrushPtr brush(CreatePathGradientBrush(rect));
    if (graphics && brush)
        plat::GdipFillPath(graphics.get(), brush.get(), path.get());
    // The result reports only that the path was built; it is also true when no graphics or brush
    // could be made and nothing was painted.
    return true;
}

bool CenterPointGradient::FillEllipse(OutputDevice* device, const FRectangle& rect) {
    plat::GpRectF area = rect.GetRectF();
    PathPtr path(plat::GdipCreatePath(plat::FillModeAlternate));
    if (!path ||
        plat::GdipAddPathEllipse(path.get(), area.X, area.Y, area.Width, area.Height) != plat::Ok)
        return false;
    GraphicsPtr graphics = GraphicsOf(device);
    if (!graphics)
        return true;
    // Smoothing must be set before drawing, as it affects only later calls. It covers both fill
    // and outline, and ends with this temporary graphics object.
    if (antiAliasing)
        plat::GdipSetSmoothingMode(graphics.get(), plat::SmoothingModeHighQuality);
    BrushPtr brush(CreateEllipticPathGradientBrush(rect));
    if (brush)
        plat::GdipFillPath(graphics.get(), brush.get(), path.get());
    // A valid pen outlines the whole ellipse at full opacity, whatever the frame bits say.
    if (pen_.IsValid()) {
        PenPtr pen(
            plat::GdipCreatePen1(pen_.GetColor().GetGdiplusColor(100), float(pen_.GetWidth())));
        plat::GdipDrawPath(graphics.get(), pen.get(), path.get());
    }
    return true;
}
