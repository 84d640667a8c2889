#pragma once
// Gradients: colour transitions between the two colours of a ColorPair that fill rectangles
// (and, for the centre-point kind, ellipses and polygons) through GDI+ brushes. A gradient may
// carry a pen that frames chosen edges of a filled rectangle.
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/pen.h"
#include "framework/draw/polygon.h"
#include "platform/window/gdiobject.h"

class OutputDevice;

// Frame edges of a gradient.
inline constexpr int GradientFrameTop = 1;
inline constexpr int GradientFrameLeft = 2;
inline constexpr int GradientFrameBottom = 4;
inline constexpr int GradientFrameRight = 8;

// The base gradient: on its own it fills with the average of its two colours.
class RectGradient {
public:
    // White and white, no pen, frame 0, opacities 100, empty gradient rectangle.
    RectGradient() = default;
    // Those colours, the rest as the default.
    explicit RectGradient(const ColorPair& colors);
    // Colours, gradient rectangle and both opacities; no pen, no frame.
    RectGradient(const RectGradient& other);
    // Deleted through the base.
    virtual ~RectGradient() = default;

    // Per channel (2 * first + second) / 3.
    virtual Color GetAverageColor() const;
    // Fills the rectangle on the device; true on success.
    virtual bool FillRect(OutputDevice* device, const CRectangle& rect) const;
    // A new gradient of the same kind, owned by the caller.
    virtual RectGradient* Clone() const;
    // A new GDI+ brush for the rectangle, owned by the caller; none when it cannot be made.
    virtual plat::GpBrush* CreateGdiplusBrush(const CRectangle& rect) const;

    // Sets the frame pen.
    void SetPen(const Pen& pen) { pen_ = pen; }
    // A copy of the frame pen.
    Pen GetPen() const { return pen_; }
    // Sets the frame edge bits (1 top, 2 left, 4 bottom, 8 right).
    void SetFrame(int frame) { frame_ = frame; }
    // Sets the centre opacity in percent.
    void SetCenterTransparency(int percent) { centerOpacity = percent; }
    // Sets the surround opacity in percent.
    void SetSurroundTransparency(int percent) { surroundOpacity = percent; }
    // Sets the rectangle over which a linear gradient runs.
    void SetRectGradient(const CRectangle& rect) { gradientRect = rect; }

protected:
    // Takes colours and gradient rectangle.
    void Copy(const RectGradient& other);
    // The plain fill: no outline, a solid brush of the average colour.
    bool FillPlainRect(OutputDevice* device, const CRectangle& rect) const;

    ColorPair colors;
    Pen pen_;
    int frame_ = 0;
    int centerOpacity = 100;
    int surroundOpacity = 100;
    CRectangle gradientRect;
};

// A straight transition from the rectangle's top-left to an end point chosen by subclasses.
class LinearRectGradient : public RectGradient {
public:
    // Those colours.
    explicit LinearRectGradient(const ColorPair& colors) : RectGradient(colors) {}
    // As RectGradient's copy.
    LinearRectGradient(const LinearRectGradient& other) = default;
    // Colours and gradient rectangle; the opacities stay.
    LinearRectGradient& operator=(const LinearRectGradient& other);

    // Fills with the linear brush and draws the frame lines of the pen.
    bool FillRect(OutputDevice* device, const CRectangle& rect) const override;
    // The linear brush from (left, top) to GetEndPoint.
    plat::GpBrush* CreateGdiplusBrush(const CRectangle& rect) const override;

protected:
    // The end point of the transition for the rectangle.
    virtual Point GetEndPoint(const CRectangle& rect) const = 0;
};

// Top to bottom.
class VerticalGradient : public LinearRectGradient {
public:
    // Those colours.
    explicit VerticalGradient(const ColorPair& colors) : LinearRectGradient(colors) {}
    // As RectGradient's copy.
    VerticalGradient(const VerticalGradient& other) = default;
    // Colours and gradient rectangle.
    VerticalGradient& operator=(const VerticalGradient& other) = default;
    // A new copy.
    RectGradient* Clone() const override { return new VerticalGradient(*this); }

protected:
    // (left, bottom + 1).
    Point GetEndPoint(const CRectangle& rect) const override;
};

// Left to right.
class HorizontalGradient : public LinearRectGradient {
public:
    // Those colours.
    explicit HorizontalGradient(const ColorPair& colors) : LinearRectGradient(colors) {}
    // As RectGradient's copy.
    HorizontalGradient(const HorizontalGradient& other) = default;
    // Colours and gradient rectangle.
    HorizontalGradient& operator=(const HorizontalGradient& other) = default;
    // A new copy.
    RectGradient* Clone() const override { return new HorizontalGradient(*this); }

protected:
    // (right + 1, top).
    Point GetEndPoint(const CRectangle& rect) const override;
};

// Top-left to bottom-right.
class DiagonalGradient : public LinearRectGradient {
public:
    // Those colours.
    explicit DiagonalGradient(const ColorPair& colors) : LinearRectGradient(colors) {}
    // As RectGradient's copy.
    DiagonalGradient(const DiagonalGradient& other) = default;
    // Colours and gradient rectangle.
    DiagonalGradient& operator=(const DiagonalGradient& other) = default;
    // A new copy.
    RectGradient* Clone() const override { return new DiagonalGradient(*this); }

protected:
    // (right + 1, bottom + 1).
    Point GetEndPoint(const CRectangle& rect) const override;
};

// A path gradient from the edge colours to a centre colour at a centre point.
class CenterPointGradient : public RectGradient {
public:
    // Those colours and centre colour, centre at 50 and 50 percent.
    CenterPointGradient(const ColorPair& colors, const Color& center);
    // Everything but pen and frame.
    CenterPointGradient(const CenterPointGradient& other);
    // Colours, gradient rectangle, centre, flags and both opacities.
    CenterPointGradient& operator=(const CenterPointGradient& other);

    // Fills the four-corner path with the path brush; true when the path was built.
    bool FillRect(OutputDevice* device, const CRectangle& rect) const override;
    // A new copy.
    RectGradient* Clone() const override { return new CenterPointGradient(*this); }
    // The rectangle's path brush.
    plat::GpBrush* CreateGdiplusBrush(const CRectangle& rect) const override;
    // Fills the ellipse in the rectangle; true when the path was built.
    virtual bool FillEllipse(OutputDevice* device, const FRectangle& rect);

    // A new path brush over the rectangle's four corners.
    plat::GpBrush* CreatePathGradientBrush(const CRectangle& rect) const;
    // A new path brush over the polygon's edges.
    plat::GpBrush* CreatePathGradientBrush(const CPolygon& polygon) const;
    // A new path brush over the ellipse in the rectangle.
    plat::GpBrush* CreateEllipticPathGradientBrush(const FRectangle& rect) const;

    // Sets the centre in percent of width and height.
    void SetCenterPercent(int x, int y) { centerX = x, centerY = y; }
    // Left to right (true) or top to bottom.
    void SetHorizontal(bool on) { horizontal = on; }
    // Smooths ellipse fills.
    void SetAntiAliasing(bool on) { antiAliasing = on; }

protected:
    // Takes centre colour, centre percentages, flags and both opacities.
    void Copy(const CenterPointGradient& other);

private:
    Color centerColor;
    int centerX = 50;
    int centerY = 50;
    bool horizontal = false;
    bool antiAliasing = false;
};
