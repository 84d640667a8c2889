#pragma once
// Drawing objects of the platform: pens, brushes, font descriptions, regions and bitmaps,
// behind opaque handles; plus the GDI+ brushes and the plain point, size and rectangle
// records they are described with. Device contexts, which select these objects and draw with
// them, live in gdi.h; Qt stays inside the implementation.
#include "platform/system/messagequeue.h"
#include "platform/window/syscolor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

using LONG = std::int32_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;

// A size in pixels.
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

// A rectangle; drawing calls take right and bottom as exclusive edges.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// The class library's point.
struct CPoint : POINT {
    CPoint() = default;
    CPoint(LONG x0, LONG y0) { x = x0, y = y0; }
};

// The class library's size.
struct CSize : SIZE {
    CSize() = default;
    CSize(LONG w, LONG h) { cx = w, cy = h; }
};

// The class library's rectangle.
struct CRect : RECT {
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) { left = l, top = t, right = r, bottom = b; }
};

// GDI+ integer point.
struct GpPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// GDI+ float point.
struct GpPointF {
    float X = 0;
    float Y = 0;
};

// GDI+ float rectangle: position and size.
struct GpRectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

// A GDI+ colour word 0xAARRGGBB.
using ARGB = std::uint32_t;

// Handles. Every drawing object derives from HGDIOBJ__ so that DeleteObject and
// SelectObject take any of them; the contents are private to the layer.
struct HGDIOBJ__ {
    virtual ~HGDIOBJ__() = default;
};
struct HPEN__ : HGDIOBJ__ {};
struct HBRUSH__ : HGDIOBJ__ {};
struct HFONT__ : HGDIOBJ__ {};
struct HRGN__ : HGDIOBJ__ {};
struct HBITMAP__ : HGDIOBJ__ {};
struct HPALETTE__ : HGDIOBJ__ {};
using HGDIOBJ = HGDIOBJ__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HRGN = HRGN__*;
using HBITMAP = HBITMAP__*;
using HPALETTE = HPALETTE__*;

// Deletes a drawing object; stock objects and null are left alone. False for null.
bool DeleteObject(HGDIOBJ object);

// Stock objects (never deleted).
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// The font a context has before any font is selected into it.
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_PALETTE = 15;
// A shared stock object; null for an unknown index.
HGDIOBJ GetStockObject(int index);
// Whether the handle is one of the stock objects.
bool IsStockObject(HGDIOBJ object);

// ---- Pens ----
constexpr unsigned PS_SOLID = 0;
constexpr unsigned PS_DASH = 1;
constexpr unsigned PS_DOT = 2;
constexpr unsigned PS_DASHDOT = 3;
constexpr unsigned PS_DASHDOTDOT = 4;
constexpr unsigned PS_NULL = 5;
constexpr unsigned PS_INSIDEFRAME = 6;

// The description of a pen.
struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth; // x is the width
    COLORREF lopnColor = 0;
};
// A new pen of style, width (below 1 draws one pixel) and colour.
HPEN CreatePen(unsigned style, int width, COLORREF color);
// A new pen from its description.
HPEN CreatePenIndirect(const LOGPEN& description);
// The pen's description; false for null.
bool GetObject(HPEN pen, LOGPEN* description);

// ---- Brushes ----
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_PATTERN = 3;
constexpr UINT BS_DIBPATTERNPT = 6;

// The description of a brush.
struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uintptr_t lbHatch = 0;
};
// A new solid brush.
HBRUSH CreateSolidBrush(COLORREF color);
// A new brush from its description (solid or hollow).
HBRUSH CreateBrushIndirect(const LOGBRUSH& description);
// A new brush that tiles the bitmap (copied; the caller keeps the bitmap).
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A new brush that tiles the packed DIB of `size` bytes (copied); null when it is unreadable.
HBRUSH CreateDIBPatternBrushPt(const BYTE* packedDib, std::size_t size);
// The brush's description; a pattern brush reports BS_PATTERN. False for null.
bool GetObject(HBRUSH brush, LOGBRUSH* description);

// ---- Fonts ----
constexpr int LF_FACESIZE = 32;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE DEFAULT_CHARSET = 1;

// The description of a font; a negative height is the character height in pixels.
struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
// A new font handle holding the description; null for no description.
HFONT CreateFontIndirect(const LOGFONT* description);
// The font's description; false for null.
bool GetObject(HFONT font, LOGFONT* description);

// ---- Regions ----
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
// Region kinds answered by CombineRgn, OffsetRgn and GetRgnBox.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// A new rectangle region; right and bottom are exclusive.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// A new rectangle region from a rectangle.
HRGN CreateRectRgnIndirect(const RECT& rect);
// A new region enclosed by the polygon of `count` points, filled by the mode.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
// Combines src1 and src2 (src2 unused by RGN_COPY) into dest; the kind of the result, ERROR
// for a null handle or an unknown mode.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
// Moves the region; its kind, ERROR for null.
int OffsetRgn(HRGN region, int dx, int dy);
// Whether the pixel (x, y) lies in the region.
bool PtInRegion(HRGN region, int x, int y);
// Whether any pixel of the rectangle lies in the region.
bool RectInRegion(HRGN region, const RECT& rect);
// The bounding box; the region's kind, ERROR for null.
int GetRgnBox(HRGN region, RECT* box);
// Whether both regions cover the same pixels.
bool EqualRgn(HRGN a, HRGN b);
// Makes the region the rectangle; false for null.
bool SetRectRgn(HRGN region, int left, int top, int right, int bottom);

// ---- Bitmaps ----
// The description of a bitmap.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0; // bytes of a row at bmBitsPixel, rounded up to 16 bits
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// The header of a device-independent bitmap (40 bytes in a packed DIB).
struct BITMAPINFOHEADER {
    std::uint32_t biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0; // positive: rows bottom-up; negative: top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

// One colour-table entry of a DIB.
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;
// Bitmaps larger than this many pixels are refused, so that absurd sizes never allocate.
constexpr std::int64_t MaxBitmapPixels = std::int64_t(1) << 26;

// Bytes of one DIB row: (bitCount * width + 31) / 32 * 4; -1 when out of range.
std::int64_t DIBRowBytes(int width, int bitCount);

// A new bitmap of the size, all black; bitsPerPixel 1, 4, 8, 16, 24 or 32 (what GetObject
// reports); `bits` (may be null) gives rows of bmWidthBytes, top-down, in that depth. Null for
// sizes of 0 or below or above MaxBitmapPixels, or an unknown depth.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A new 32-bit bitmap as the screen makes them: compatible with every device context.
HBITMAP CreateScreenBitmap(int width, int height);
// A new screen-compatible (32-bit) bitmap from a DIB header, colour table and pixels (1, 4, 8,
// 24 or 32 bits, BI_RGB). Null when the header is unusable or `bitsSize` too short.
HBITMAP CreateDIBitmap(const BITMAPINFOHEADER& header, const RGBQUAD* colors, const BYTE* bits,
                       std::size_t bitsSize);
// A new bitmap that is a copy of the given one (size, depth and pixels); null for null.
HBITMAP CopyBitmap(HBITMAP bitmap);
// The bitmap's description; false for null.
bool GetObject(HBITMAP bitmap, BITMAP* description);
// Fills `bits` (header.biSizeImage bytes at least) and, for 1 to 8 bits per pixel, `colors`
// with the pixels in the header's format (1, 4, 8, 24 or 32 bits, rows up or down as the sign
// of the height says); the header's width and height must be the bitmap's. A 32-bit pixel's
// fourth byte holds its alpha when the bitmap has any pixel that is not opaque (a picture with
// transparency), and 0 otherwise. The number of rows written, 0 on failure.
int GetDIBits(HBITMAP bitmap, const BITMAPINFOHEADER& header, RGBQUAD* colors, BYTE* bits);
// The colour of pixel (x, y); CLR_INVALID outside or for null.
COLORREF GetBitmapPixel(HBITMAP bitmap, int x, int y);
// Sets pixel (x, y); false outside or for null.
bool SetBitmapPixel(HBITMAP bitmap, int x, int y, COLORREF color);
// A new bitmap of the size holding `source` scaled to (x, y, width, height) over a background
// of `background`; null when a size is out of range.
HBITMAP StretchToBitmap(HBITMAP source, int width, int height, int x, int y, int drawWidth,
                        int drawHeight, COLORREF background);
// Copies the w x h area at (sx, sy) of `source` to (dx, dy) of `dest`, clipped to both;
// source pixels of the colour `key` are left out unless it is CLR_NONE. False for null.
bool CopyBitmapArea(HBITMAP dest, int dx, int dy, int w, int h, HBITMAP source, int sx, int sy,
                    COLORREF key);
// Fills the w x h area at (x, y) with the colour, clipped to the bitmap. False for null.
bool FillBitmapArea(HBITMAP bitmap, int x, int y, int w, int h, COLORREF color);
// The colour answered for "no colour".
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

// ---- GDI+ brushes ----
// A GDI+ brush: solid, linear gradient or path gradient.
struct GpBrush;
// GDI+ wrap modes.
constexpr int WrapModeTile = 0;
constexpr int WrapModeClamp = 4;
// A new linear gradient brush from `from` (colour a) to `to` (colour b); null when the two
// points coincide.
GpBrush* GdipCreateLineBrush(GpPointF from, GpPointF to, ARGB a, ARGB b, int wrapMode);
// A new path gradient brush over the closed polygon; each point gets its surround colour
// (one colour repeats for all when `colorCount` is 1). The centre is the points' centroid
// until GdipSetPathGradientCenterPoint. Null for fewer than 3 points.
GpBrush* GdipCreatePathGradient(const GpPointF* points, int count, const ARGB* surround,
                                int colorCount, ARGB center);
// A new path gradient over the ellipse in the rectangle; one surround colour. Null for a
// rectangle without width or height.
GpBrush* GdipCreateEllipsePathGradient(GpRectF rect, ARGB surround, ARGB center);
// Sets the centre point of a path gradient.
void GdipSetPathGradientCenterPoint(GpBrush* brush, GpPointF center);
// The colour the brush shows at (x, y), for tests and for one-pixel fills.
ARGB GdipBrushColorAt(const GpBrush* brush, float x, float y);
// Frees a GDI+ brush; null is ignored.
void GdipDeleteBrush(GpBrush* brush);

} // namespace plat
