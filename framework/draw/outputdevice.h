#pragma once
// OutputDevice: the drawing surface of the library. Windows, memory bitmaps, printers and
// foreign device contexts draw through it: plain GDI shapes, texts, bitmaps and device copies,
// and anti-aliased shapes with opacity. It holds a platform device context that it acquires
// lazily and may lose at any time, and its current pen, fill brush, font and background.
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/brush.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"
#include "framework/draw/gradient.h"
#include "framework/draw/pen.h"
#include "framework/draw/polygon.h"
#include "framework/draw/region.h"
#include "framework/draw/texture.h"
#include "platform/window/gdi.h"

#include <cstdint>
#include <memory>
#include <vector>

class Container;
class SString;
class UString;
class Window;
class OutputDeviceDX;

// What kind of device an output device is, and so how it gets its context.
enum DeviceKind : std::int32_t {
    DeviceKindPlain = 0,   // a foreign context or none: only a given context is used
    DeviceKindWindow = 1,  // a window: contexts come from the DCManager
    DeviceKindMemory = 2,  // a memory device: its context is made once by its constructor
    DeviceKindPrinter = 3, // a printer: Printer::CreateDCA
};

// Font measures of GetFontMetric.
struct FontMetric {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t internalLeading = 0;
    std::int32_t averageCharWidth = 4;
    std::int32_t emHeight = 8; // cell height without the internal leading
};

// Measures of one glyph of GetGlyphMetric.
struct GlyphMetric {
    CRectangle blackBox;       // ink box: origin x, y (upwards from the base line) and size
    std::int32_t cellIncX = 0; // advance to the next character cell
    std::int32_t cellIncY = 0;
};

class OutputDevice : public LinkHdl {
public:
    // Wraps a foreign context for the length of one paint or erase message.
    explicit OutputDevice(plat::HDC foreignDC);
    // Puts the saved pen and brush back into a foreign context and frees the drawing tools.
    virtual ~OutputDevice();
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;

    // The drawing area in pixels; (0, 0) for a plain device.
    virtual Size GetOutputSizePixel() const;
    // Sets the background from a texture: its bitmap, else its gradient, else its colour.
    virtual void ChangeBackgroundTexture(const Texture& texture);
    // Stores a copy of the font for text operations.
    virtual void ChangeFont(const Font& font);
    // Keeps the font's colour readable on the background (see ReadableTextColor): a text in the
    // classic black on a surface that took a dark desktop's colour draws light; nothing changes
    // without a desktop palette.
    void KeepFontReadableOn(const Color& background);
    // Converts a height in the device's unit (pixels here) to device pixels.
    virtual int GetHeightPixel(int height);
    // Converts a width in the device's unit to device pixels.
    virtual int GetWidthPixel(int width);
    // Converts a size in the device's unit to device pixels.
    virtual Size GetSizePixel(Size size);
    // Converts a point in the device's unit to device pixels.
    virtual Point GetPointPixel(Point point);
    // Whether the device prints.
    virtual bool IsPrinter() const;

    // ---- The context ----
    // Makes sure a context exists; whether one exists afterwards.
    bool InitDevice();
    // The current context after InitDevice; null when none can be had.
    plat::HDC GethDC();
    // Gives the device a context from outside (null returns it to acquiring its own).
    void SetHDCFromExtern(plat::HDC newDC);
    // Gives back a context the device owns and deletes the drawing tools.
    void ReleaseDevice();
    // Deletes the pen, brushes, font, background and the text caches.
    void DeleteDrawingTools();
    // The device's kind.
    DeviceKind GetDeviceKind() const { return deviceKind; }

    // ---- Drawing tools ----
    // Selects a copy of the pen into the context.
    void ChangePen(const Pen& newPen);
    // The device's pen (the context's selected pen when none is set).
    Pen GetPen();
    // Selects a copy of the brush into the context as the fill of shapes.
    void ChangeFillInBrush(const Brush& brush);
    // The fill brush (the context's selected brush when none is set).
    Brush GetFillInBrush();
    // A copy of the font, or a default font.
    Font GetFont();
    // Whether a font is set.
    bool HasFont() const { return font != nullptr; }
    // Sets the raster operation of bitmap copies.
    void ChangeRasterOp(unsigned long rop) { rasterOp = rop; }
    // The raster operation of bitmap copies.
    unsigned long GetRasterOp() const { return rasterOp; }
    // The background becomes a copy of the brush.
    void ChangeBackgroundBrush(const Brush& brush);
    // The background becomes the bitmap, tiled.
    void ChangeBackgroundBitmap(const Bitmap& bitmap);
    // The background becomes a clone of the gradient.
    void ChangeBackgroundGradient(const RectGradient& gradient);
    // The background brush; a ButtonFace brush is made and kept when none is set.
    Brush GetBackgroundBrush();
    // The background as a texture (LightGray when none is set).
    Texture GetBackgroundTexture();
    // A solid background of the colour, and the font's fill colour set to it.
    void SetBackgroundAndFontCol(Color& color);

    // ---- Erasing ----
    // Erases the whole device with its background.
    void Erase();
    // Erases the rectangle with the background.
    void Erase(const CRectangle& rect);
    // Fills the rectangle with the colour; right column and bottom row stay unfilled.
    void Erase(const Color& color, const CRectangle& rect);
    // Fills the rectangle with the gradient.
    void Erase(const RectGradient& gradient, const CRectangle& rect);
    // Fills the rectangle with the gradient; the offsets are not used.
    void Erase(const RectGradient& gradient, const CRectangle& rect, int x, int y);
    // Tiles the bitmap over the rectangle, the tiles aligned by the offsets; false on failure.
    bool Erase(const Bitmap& bitmap, const CRectangle& rect, int x, int y);
    // Erases the whole device with the texture.
    bool Erase(const Texture& texture, int x, int y);
    // Erases the rectangle with the texture.
    bool Erase(const Texture& texture, const CRectangle& rect, int x, int y);

    // ---- Plain shapes ----
    // Sets one pixel.
    void DrawPixel(const Point& point, const Color& color);
    // The colour of one pixel; white without a context.
    Color GetPixel(const Point& point);
    // A line with the pen, both end points drawn.
    void DrawLine(const Point& from, const Point& to);
    // The outline of the rectangle with the pen.
    void DrawFrame(const CRectangle& rect);
    // A frame `width` pixels wide: top and left in one colour, bottom and right in the other.
    void Draw3DFrame(const CRectangle& rect, int width, const Color& first, const Color& second,
                     bool swap);
    // The platform's three-dimensional edge.
    void DrawGrayEdge(const CRectangle& rect, int edge, int flags);
    // The rectangle with pen and fill brush; 0 for an empty rectangle.
    int DrawRect(const CRectangle& rect);
    // The rectangle with rounded corners.
    void DrawRect(const CRectangle& rect, const plat::CSize& corner);
    // The inscribed ellipse.
    int DrawEllipse(const CRectangle& rect);
    // A pie of the inscribed ellipse between the rays through the points, counter-clockwise.
    void DrawPie(const CRectangle& rect, const Point& from, const Point& to);
    // The arc of the inscribed ellipse between the rays.
    void DrawArc(const CRectangle& rect, const Point& from, const Point& to);
    // Inverts the rectangle (right column and bottom row excluded); an empty one inverts nothing.
    void InvertRect(const CRectangle& rect);
    // The same as InvertRect.
    void HighlightRect(const CRectangle& rect);
    // Frames the region with the fill brush, one pixel wide.
    void FrameRgn(plat::HRGN region);
    // Replaces every pixel of the colour `oldColor` by `newColor`.
    void ReplaceColor(const Color& newColor, const Color& oldColor);
    // A Bézier curve of exactly four control points as eleven segments.
    void DrawSpline(const std::vector<FPoint>& points);

    // ---- Clipping and queries ----
    // Clips drawing to the region.
    void ChangeClipRegion(const Region& region);
    // Removes clipping.
    void ChangeClipRegion();
    // The clip box as a rectangle region (exclusive right and bottom).
    Region GetClipRegion() const;
    // 2 to the power of the context's bits per pixel; 0 without a context.
    unsigned long GetColorCount() const;

    // ---- Text ----
    // Draws the piece of 8-bit text with its reference point at the point.
    void DrawTextA(const Point& point, const SString& text, unsigned start, unsigned count);
    // Draws the piece of 16-bit text.
    void DrawTextW(const Point& point, const UString& text, unsigned start, unsigned count);
    // Draws the piece spread over the width.
    void DrawStretchText(const Point& point, short width, const SString& text, unsigned start,
                         unsigned count);
    // Draws the piece of 16-bit text at its natural spacing; the width has no effect.
    void DrawStretchTextW(const Point& point, short width, const UString& text, unsigned start,
                          unsigned count);
    // The size of the piece in the device's font.
    Size GetTextSize(const SString& text, unsigned start, unsigned count);
    // The size of the piece of 16-bit text.
    Size GetTextSizeW(const UString& text, unsigned start, unsigned count);
    // The metrics of the device's font.
    FontMetric GetFontMetric();
    // The metrics of one glyph.
    GlyphMetric GetGlyphMetric(char character);
    // The size of the piece measured anti-aliased, at fractional precision.
    FSize GetTextSizeHQ(const SString& text, unsigned start, unsigned count);
    // The same for 16-bit text.
    FSize GetTextSizeWHQ(const UString& text, unsigned start, unsigned count);
    // Draws the piece anti-aliased with its top-left at the point and the opacity in percent.
    void DrawTextHQ(const FPoint& point, const SString& text, unsigned start, unsigned count,
                    int opacity);
    // Draws 16-bit text anti-aliased, opaque.
    void DrawTextWHQ(const FPoint& point, const UString& text, unsigned start, unsigned count);
    // The number of font faces of the device.
    unsigned GetDevFontCount();
    // The face at the index as a font of height 10.
    Font GetDevFont(unsigned index);
    // The number of heights of the font's face (0 alone for a scalable face).
    unsigned GetDevFontSizeCount(const Font& font);
    // The height at the index as (0, height).
    Size GetDevFontSize(const Font& font, unsigned short index);

    // ---- Bitmaps and device copies ----
    // Copies the platform bitmap at its own size with the raster operation.
    void DrawBitmap(const Point& point, plat::HBITMAP bitmap);
    // Draws the bitmap at its own size: above 254 (or negative) copied, else blended.
    bool DrawBitmap(const Point& point, const Bitmap& bitmap, int opacity);
    // Stretches the bitmap to the size.
    void DrawBitmap(const Point& point, const Size& size, const Bitmap& bitmap);
    // Draws the bitmap reduced by the divisor, magenta transparent, with the opacity.
    void DrawBitmapScaled(const Point& point, const Bitmap& bitmap, int divisor, int opacity);
    // Draws the bitmap with the colour left out.
    void DrawBitmapTransparent(const Point& point, const Bitmap& bitmap, const Color& key);
    // Stretches the bitmap with the colour left out.
    void DrawBitmapTransparent(const Point& point, const Size& size, const Bitmap& bitmap,
                               const Color& key);
    // Draws the bitmap with the colour left out over a piece of the texture.
    void DrawBitmapTransparent(const Point& point, const Bitmap& bitmap, const Texture& texture,
                               const Color& key, int x, int y);
    // Draws the bitmap at a fractional point.
    void DrawBitmapHQ(const FPoint& point, const Bitmap& bitmap);
    // Draws the bitmap into a fractional rectangle of point and size.
    void DrawBitmapHQ(const FPoint& point, const FSize& size, const Bitmap& bitmap);
    // Draws the bitmap into the fractional rectangle.
    void DrawBitmapHQ(const FRectangle& rect, const Bitmap& bitmap);
    // A new bitmap of the device's pixels in the rectangle; empty without a context.
    Bitmap GetBitmap(const Point& point, const Size& size) const;
    // Copies a rectangle of the source device onto a rectangle of this one, with an opacity.
    void DrawOutDev(const Point& destPoint, const Size& destSize, const Point& sourcePoint,
                    const Size& sourceSize, const OutputDevice& source, int opacity);
    // Copies the whole source onto the whole device.
    void DrawOutDev(const OutputDevice& source, int opacity);

    // ---- Anti-aliased shapes ----
    // A line in the pen's colour and width with the opacity and the cap at the end point.
    void DrawLineHQ(const FPoint& from, const FPoint& to, int opacity, int endCap);
    // A line of its own colour, width, opacity and end cap.
    void DrawLineHQ(const FPoint& from, const FPoint& to, const Color& color, double width,
                    int opacity, int endCap);
    // The outline of the rectangle as four anti-aliased lines with the pen.
    void DrawFrameHQ(const FRectangle& rect);
    // Fills the rectangle in the pen's colour at alpha 138; 0 for an empty rectangle.
    int DrawRectHQ(const FRectangle& rect);
    // Fills the ellipse in the fill brush's colour at alpha 138.
    int DrawEllipseHQ(const FRectangle& rect);
    // Fills the ellipse with the gradient.
    int DrawEllipse(const CRectangle& rect, const CenterPointGradient& gradient);
    // Fills the pie (GDI+ angles in degrees) with the gradient.
    void DrawPie(const CRectangle& rect, double start, double sweep, const RectGradient& gradient);
    // Fills the polygon anti-aliased in the fill brush's colour (white without one).
    void DrawPolygon(const CPolygon& polygon);
    // The same for a polygon of double points.
    void DrawPolygonHQ(const FPolygon& polygon);
    // Fills the polygon with the gradient laid over the whole desktop.
    void DrawPolygon(const CPolygon& polygon, const CenterPointGradient& gradient);
    // The same for a polygon of double points.
    void DrawPolygonHQ(const FPolygon& polygon, const CenterPointGradient& gradient);
    // Fills the polygon with the colour at the opacity; false when nothing could draw.
    bool FillTransparentPolygon(const CPolygon& polygon, const Color& color, int opacity);
    // Fills the platform region with the gradient.
    bool FillRgn(plat::HRGN region, const RectGradient& gradient);
    // A ring of the width inside the rectangle, shaded or plain.
    void DrawRing(const CRectangle& rect, int width, const Color& color, bool shaded, int opacity);
    // A line ending in a filled arrow head; whether the line was drawn.
    bool DrawArrow(const Point& from, const Point& to, const Color& color, int headLength,
                   int headWidth, int penWidth, int opacity, int dashStyle);
    // An arrow painted with a centre-point gradient over the area; the last int has no effect.
    bool DrawArrowGradient(CRectangle area, const Point& from, const Point& to, const Color& color,
                           int headLength, int headWidth, int penWidth, int unused);
    // A cubic Bézier curve of the first four points, anti-aliased.
    void DrawSplineHQ(const std::vector<FPoint>& points, Color& color, double width, int opacity);

protected:
    // A device without context; the subclass sets its kind.
    OutputDevice();
    // Selects the font into the context, remembering the font and text colour it replaced.
    void SelectFont();
    // Puts back the font and text colour that SelectFont replaced.
    void RestoreOldFont();
    // Deletes the font lists.
    void DestroyFontList();
    // The desktop's rectangle, cached.
    plat::CRect GetRectDesktop();
    // The point of the Bézier curve of the first four points at t.
    void BezierComputePoint(float t, FPoint* result, const std::vector<FPoint>& points);
    // Draws a platform bitmap with a key colour by the mask method.
    static void MSJDrawTransparentBitmap(plat::HDC dc, plat::HBITMAP bitmap, int x, int y,
                                         unsigned long key);

    plat::HDC dc = nullptr;      // current context
    bool externalDC = false;     // the context belongs to someone else
    std::uint32_t lastError = 0; // platform error of the last failed bitmap allocation
    DeviceKind deviceKind = DeviceKindPlain;
    unsigned long rasterOp = plat::SRCCOPY;
    std::unique_ptr<Brush> fillInBrush;
    std::unique_ptr<Brush> backgroundBrush;
    std::unique_ptr<Pen> pen;
    std::unique_ptr<Font> font;
    plat::HGDIOBJ savedPen = nullptr;   // pen selected before the first ChangePen
    plat::HGDIOBJ savedBrush = nullptr; // brush selected before the first ChangeFillInBrush
    plat::HGDIOBJ savedFont = nullptr;  // font selected before the last SelectFont
    std::unique_ptr<Bitmap> backgroundBitmap;
    std::unique_ptr<RectGradient> backgroundGradient;
    std::unique_ptr<int[]> charWidths; // advance widths of the characters 0 to 255
    std::unique_ptr<Container> fontNames;
    std::unique_ptr<Container> fontSizes;
    plat::COLORREF previousTextColor = 0;
    plat::CRect desktopRect{0, 0, 0, 0};
    std::unique_ptr<plat::GpPointF[]> pointBuffer;
    std::int32_t pointBufferCapacity = 0;

private:
    friend class DCManager;
    friend class OutputDeviceDX;

    void PutBackSavedTools();
    void ReleaseOwnContext();
    void FillKernArr(int* advances, const char* text, unsigned short length, unsigned short width);
    bool TiledErase(const Bitmap& bitmap, const CRectangle& rect, int x, int y);
    void ShapeEdges(const CRectangle& rect, int* right, int* bottom);
    void FillPointBuffer(const FPolygon& polygon);
    void FillGradientPolygon(const FPolygon& polygon, const CenterPointGradient& gradient);
    void FillSolidPolygon(const FPolygon& polygon);
};
