/*
 * Keeps the drawing objects behind the handles: each pen, brush, font, region or bitmap is a heap
 * object derived from its handle struct, so a handle is the object's own address and a static_cast
 * leads back to its data. Creation stores plain descriptions, and the ...ToQt functions turn them
 * into Qt values when a caller draws, with defaults for null handles. Objects belong to the caller
 * until DeleteObject, except the shared stock set, which that function leaves alone. Bitmaps hold
 * 32-bit premultiplied pixels whatever depth they report, so bit data is converted on the way in
 * and out. Gradient brushes are a separate type with their own delete function, and can be asked
 * for one colour or turned into a Qt brush.
 */
#include "platform/window/gdiobject.h"

#include "platform/window/gdiobject_qt.h"
#include "platform/window/picturememory_qt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

struct PenObject final : HPEN__ {
    LOGPEN description;
};

struct BrushObject final : HBRUSH__ {
    LOGBRUSH description;
    // A copy owned by the brush, so the bitmap it came from may change or be deleted afterwards.
    QImage pattern; // set for pattern brushes
};

struct FontObject final : HFONT__ {
    LOGFONT description;
};

struct RegionObject final : HRGN__ {
    // Qt stores inclusive edges while the API's right and bottom are exclusive; ToQRect and
    // GetRgnBox convert between the two.
    QRegion pixels;
};

struct BitmapObject final : HBITMAP__ {
    // The creators here all produce ARGB32_Premultiplied; the casts of scan lines to QRgb rely on
    // that 32-bit layout.
    QImage image;
    // The depth reported to callers. It does not change how the pixels are stored: a 1-bit bitmap
    // also has 32-bit pixels in image.
    int bitsPerPixel = 32;
};

// Holds no colours: the stock palette only needs an address that can be handed out and recognised.
struct PaletteObject final : HPALETTE__ {};

QColor ArgbToQColor(ARGB argb) {
    // Alpha is the top byte and is not premultiplied: 0x80FF0000 becomes red 255 with alpha 128.
    return QColor(int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF), int(argb >> 24));
}

PenObject* MakeStockPen(UINT style, COLORREF color) {
    auto* pen = new PenObject;
    pen->description.lopnStyle = style;
    pen->description.lopnWidth.x = 1;
    pen->description.lopnColor = color;
    return pen;
}

BrushObject* MakeStockBrush(UINT style, COLORREF color) {
    auto* brush = new BrushObject;
    brush->description.lbStyle = style;
    brush->description.lbColor = color;
    return brush;
}

// The font of a context without a selected font: the layer's 16-pixel default face.
FontObject* MakeStockFont() {
    auto* font = new FontObject;
    font->description.lfHeight = -16;
    return font;
}

// The stock objects, made on first use and never freed.
struct StockObjects {
    FontObject* systemFont = MakeStockFont();
    BrushObject* whiteBrush = MakeStockBrush(BS_SOLID, 0xFFFFFF);
    BrushObject* blackBrush = MakeStockBrush(BS_SOLID, 0);
    BrushObject* nullBrush = MakeStockBrush(BS_NULL, 0);
    PenObject* whitePen = MakeStockPen(PS_SOLID, 0xFFFFFF);
    PenObject* blackPen = MakeStockPen(PS_SOLID, 0);
    PenObject* nullPen = MakeStockPen(PS_NULL, 0);
    PaletteObject* palette = new PaletteObject;
};

StockObjects& Stock() {
    // Only the pointer is static, so no destructor runs at exit and stock handles stay valid while
    // other statics are being destroyed.
    static StockObjects* stock = new StockObjects;
    return *stock;
}

// The 64-bit parameters keep the product from overflowing: 100000 x 100000 is 10,000,000,000, too
// large for a 32-bit int, and is compared correctly here.
bool SizeInRange(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width * height <= MaxBitmapPixels;
}

bool KnownDepth(UINT bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

BitmapObject* AsBitmap(HBITMAP bitmap) {
    return static_cast<BitmapObject*>(bitmap);
}

// Returns null when no picture could be made. Callers check the size with SizeInRange before they
// come here.
BitmapObject* NewBitmap(int width, int height, int bitsPerPixel) {
    auto* object = new BitmapObject;
    object->image = NewPicture(width, height, QImage::Format_ARGB32_Premultiplied);
    if (object->image.isNull()) {
        delete object;
        return nullptr;
    }
    // qRgb sets alpha to 255, so a bitmap made without bits is opaque black rather than
    // transparent.
    object->image.fill(qRgb(0, 0, 0));
    object->bitsPerPixel = bitsPerPixel;
    return object;
}

// Reads pixel x of a row of device-dependent bits of the given depth (top-down rows).
QRgb ReadDdbPixel(const BYTE* row, int x, int bits) {
    switch (bits) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        return (row[x / 8] >> (7 - x % 8) & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    case 24:
        // Colour bytes lie in the order blue, green, red. The 32-bit case below skips the fourth
        // byte, and the pixel becomes opaque.
        return qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    case 32:
        return qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    case 8:
        return qRgb(row[x], row[x], row[x]);
    default:
        return qRgb(0, 0, 0);
    }
}

// Reads pixel x of a DIB row through the colour table where the depth has one.
bool ReadDibPixel(const BYTE* row, int x, int bits, const RGBQUAD* colors, int colorCount,
                  QRgb* out) {
    // Depths up to 8 only pick an index here and share the table lookup at the end; 24 and 32 bits
    // return their colour directly. An unhandled depth returns false and leaves out untouched.
    int index = 0;
    switch (bits) {
    case 1:
        index = row[x / 8] >> (7 - x % 8) & 1;
        break;
    case 4:
        // Two pixels share a byte, the even one in the high half: x = 3 reads the low four bits of
        // byte 1.
        index = row[x / 2] >> (x % 2 ? 0 : 4) & 0xF;
        break;
    case 8:
        index = row[x];
        break;
    case 24:
        *out = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
        return true;
    case 32:
        *out = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
        return true;
    default:
        return false;
    }
    // Pixel data may name an entry past a short colour table; such a pixel turns black instead of
    // reading beyond the table.
    if (index >= colorCount) {
        *out = qRgb(0, 0, 0);
        return true;
    }
    *out = qRgb(colors[index].rgbRed, colors[index].rgbGreen, colors[index].rgbBlue);
    return true;
}

int RegionKind(const QRegion& region) {
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRect ToQRect(int left, int top, int right, int bottom) {
    // Right and bottom are exclusive, QRect's are inclusive: (0, 0, 10, 5) gives a 10 x 5
    // rectangle whose right() is 9. Equal edges give a width or height of 0, which isValid()
    // rejects.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Whether any pixel of the image lets what lies under it show through.
bool AnyTranslucent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        // Needs a 32-bit format. Premultiplication changes the colour bytes but not alpha, so the
        // stored value can be tested as it is.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

} // namespace

// ---- Objects in general ----

bool IsStockObject(HGDIOBJ object) {
    // Compares addresses, so an equal-looking object made by a caller does not count. A member
    // added to StockObjects must be added here too, or DeleteObject would free an object that is
    // still shared.
    const StockObjects& s = Stock();
    return object == s.whiteBrush || object == s.blackBrush || object == s.nullBrush ||
           object == s.whitePen || object == s.blackPen || object == s.nullPen ||
           object == s.palette || object == s.systemFont;
}

bool DeleteObject(HGDIOBJ object) {
    if (object == nullptr)
        return false;
    // Deleting a stock object succeeds without effect, so callers can delete whatever handle they
    // hold. The delete goes through the base type, which therefore needs a virtual destructor for
    // the QImage or QRegion inside to be released.
    if (!IsStockObject(object))
        delete object;
    return true;
}

HGDIOBJ GetStockObject(int index) {
    // The handles stay owned by the stock set; an unknown index gives null.
    StockObjects& s = Stock();
    switch (index) {
    case WHITE_BRUSH:
        return s.whiteBrush;
    case BLACK_BRUSH:
        return s.blackBrush;
    case NULL_BRUSH:
        return s.nullBrush;
    case WHITE_PEN:
        return s.whitePen;
    case BLACK_PEN:
        return s.blackPen;
    case NULL_PEN:
        return s.nullPen;
    case DEFAULT_PALETTE:
        return s.palette;
    case SYSTEM_FONT:
        return s.systemFont;
    default:
        return nullptr;
    }
}

// ---- Pens ----

HPEN CreatePen(unsigned style, int width, COLORREF color) {
    LOGPEN description;
    description.lopnStyle = style;
    // Only x carries the width; PenToQt does not look at y.
    description.lopnWidth.x = width;
    description.lopnColor = color;
    return CreatePenIndirect(description);
}

HPEN CreatePenIndirect(const LOGPEN& description) {
    auto* pen = new PenObject;
    pen->description = description;
    return pen;
}

bool GetObject(HPEN pen, LOGPEN* description) {
    if (pen == nullptr || description == nullptr)
        return false;
    *description = static_cast<PenObject*>(pen)->description;
    return true;
}

QPen PenToQt(HPEN pen) {
    // A context with no pen selected draws with a black one-pixel line.
    if (pen == nullptr)
        return QPen(Qt::black, 1);
    const LOGPEN& d = static_cast<PenObject*>(pen)->description;
    if (d.lopnStyle == PS_NULL)
        return QPen(Qt::NoPen);
    // Widths below 1 are raised to 1. Qt treats a width of 0 as a cosmetic pen that stays one
    // pixel wide under any scaling, whereas a width of 1 scales with the painter.
    QPen result(ToQColor(d.lopnColor), std::max<LONG>(d.lopnWidth.x, 1));
    // Indexed by the style number, so the order must follow the PS_ values 0 to 4; later styles
    // fall back to a solid line.
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine};
    result.setStyle(d.lopnStyle < 5 ? styles[d.lopnStyle] : Qt::SolidLine);
    return result;
}

// ---- Brushes ----

HBRUSH CreateSolidBrush(COLORREF color) {
    // The style keeps LOGBRUSH's default; CreateBrushIndirect makes it BS_SOLID as long as that
    // default is not BS_NULL.
    LOGBRUSH description;
    description.lbColor = color;
    return CreateBrushIndirect(description);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& description) {
    auto* brush = new BrushObject;
    brush->description = description;
    // Every style but the null one becomes solid. A LOGBRUSH brings no picture into this object,
    // so a pattern style kept here would make BrushToQt use an empty texture.
    if (description.lbStyle != BS_NULL)
        brush->description.lbStyle = BS_SOLID;
    return brush;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    if (bitmap == nullptr)
        return nullptr;
    auto* brush = new BrushObject;
    brush->description.lbStyle = BS_PATTERN;
    brush->pattern = AsBitmap(bitmap)->image.copy();
    return brush;
}

HBRUSH CreateDIBPatternBrushPt(const BYTE* packedDib, std::size_t size) {
    // The fields read below end at byte 35, so 40 bytes cover every u32 and byte access before
    // biSize itself has been checked.
    if (packedDib == nullptr || size < 40)
        return nullptr;
    // Builds the little-endian value byte by byte, so the data needs no alignment and the host's
    // byte order does not matter.
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(packedDib[at]) | std::uint32_t(packedDib[at + 1]) << 8 |
               std::uint32_t(packedDib[at + 2]) << 16 | std::uint32_t(packedDib[at + 3]) << 24;
    };
    BITMAPINFOHEADER header;
    header.biSize = u32(0);
    header.biWidth = LONG(u32(4));
    // The cast restores the sign: a negative height means that the rows are stored from the top
    // down.
    header.biHeight = LONG(u32(8));
    header.biPlanes = WORD(packedDib[12] | packedDib[13] << 8);
    header.biBitCount = WORD(packedDib[14] | packedDib[15] << 8);
    header.biCompression = u32(16);
    header.biClrUsed = u32(32);
    // Longer headers are accepted; the colour table is then taken to start after biSize bytes, not
    // after 40.
    if (header.biSize < 40 || header.biSize > size)
        return nullptr;
    // Zero means a full table for depths up to 8. A 4-bit picture with a 40-byte header has 16
    // entries of 4 bytes, so its pixels start at 40 + 64 = 104.
    std::size_t colorCount = header.biClrUsed;
    if (colorCount == 0 && header.biBitCount <= 8)
        colorCount = std::size_t(1) << header.biBitCount;
    // Tested before the table is allocated or read. The limit of 256 also keeps the size sum small
    // enough not to overflow.
    if (colorCount > 256 || header.biSize + colorCount * 4 > size)
        return nullptr;
    std::vector<RGBQUAD> colors(colorCount);
    for (std::size_t i = 0; i < colorCount; ++i) {
        const BYTE* entry = packedDib + header.biSize + i * 4;
        colors[i] = RGBQUAD{entry[0], entry[1], entry[2], entry[3]};
    }
    std::size_t offset = header.biSize + colorCount * 4;
    // Passes only the bytes left after header and table, so that CreateDIBitmap can check the rows
    // against what is really there.
    HBITMAP bitmap = CreateDIBitmap(header, colors.data(), packedDib + offset, size - offset);
    if (bitmap == nullptr)
        return nullptr;
    HBRUSH brush = CreatePatternBrush(bitmap);
    // The brush has its own copy of the picture, so the temporary bitmap can go.
    DeleteObject(bitmap);
    return brush;
}

bool GetObject(HBRUSH brush, LOGBRUSH* description) {
    if (brush == nullptr || description == nullptr)
        return false;
    *description = static_cast<BrushObject*>(brush)->description;
    return true;
}

bool IsHollowBrush(HBRUSH brush) {
    // A null handle is not hollow: BrushToQt paints white for it.
    return brush != nullptr && static_cast<BrushObject*>(brush)->description.lbStyle == BS_NULL;
}

QBrush BrushToQt(HBRUSH brush) {
    if (brush == nullptr)
        return QBrush(Qt::white);
    auto* object = static_cast<BrushObject*>(brush);
    switch (object->description.lbStyle) {
    case BS_NULL:
        return QBrush(Qt::NoBrush);
    case BS_PATTERN:
        return QBrush(object->pattern);
    default:
        return QBrush(ToQColor(object->description.lbColor));
    }
}

// ---- Fonts ----

HFONT CreateFontIndirect(const LOGFONT* description) {
    if (description == nullptr)
        return nullptr;
    auto* font = new FontObject;
    font->description = *description;
    // Forces an end on the face name, because the caller's array may be filled to its last
    // character; at most LF_FACESIZE - 1 characters remain.
    font->description.lfFaceName[LF_FACESIZE - 1] = '\0';
    return font;
}

bool GetObject(HFONT font, LOGFONT* description) {
    if (font == nullptr || description == nullptr)
        return false;
    *description = static_cast<FontObject*>(font)->description;
    return true;
}

// ---- Regions ----

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto* region = new RegionObject;
    // Corners may come in any order: (10, 0, 0, 5) gives the same region as (0, 0, 10, 5).
    QRect rect = ToQRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                         std::max(top, bottom));
    // A rectangle without area still yields a valid handle, holding an empty region.
    if (rect.isValid())
        region->pixels = QRegion(rect);
    return region;
}

HRGN CreateRectRgnIndirect(const RECT& rect) {
    return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    auto* region = new RegionObject;
    // Fewer than three points enclose nothing, so the region stays empty, but the caller still
    // gets a handle to delete.
    if (points != nullptr && count >= 3) {
        QPolygon polygon;
        for (int i = 0; i < count; ++i)
            polygon << QPoint(points[i].x, points[i].y);
        region->pixels = QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    }
    return region;
}

QRegion RegionToQt(HRGN region) {
    // Null reads as an empty region, which lets PtInRegion and RectInRegion answer false without a
    // check of their own.
    return region == nullptr ? QRegion() : static_cast<RegionObject*>(region)->pixels;
}

void SetRegionFromQt(HRGN region, const QRegion& pixels) {
    if (region != nullptr)
        static_cast<RegionObject*>(region)->pixels = pixels;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    // src2 may be null for RGN_COPY alone, which does not use it.
    if (dest == nullptr || src1 == nullptr || (mode != RGN_COPY && src2 == nullptr))
        return ERROR;
    // Works on values and stores the result last, so dest may be the same handle as src1 or src2,
    // and an unknown mode leaves dest as it was.
    QRegion a = RegionToQt(src1);
    QRegion b = RegionToQt(src2);
    QRegion result;
    switch (mode) {
    case RGN_AND:
        result = a.intersected(b);
        break;
    case RGN_OR:
        result = a.united(b);
        break;
    case RGN_XOR:
        result = a.xored(b);
        break;
    case RGN_DIFF:
        result = a.subtracted(b);
        break;
    case RGN_COPY:
        result = a;
        break;
    default:
        return ERROR;
    }
    SetRegionFromQt(dest, result);
    return RegionKind(result);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    if (region == nullptr)
        return ERROR;
    auto* object = static_cast<RegionObject*>(region);
    object->pixels.translate(dx, dy);
    return RegionKind(object->pixels);
}

bool PtInRegion(HRGN region, int x, int y) {
    return RegionToQt(region).contains(QPoint(x, y));
}

bool RectInRegion(HRGN region, const RECT& rect) {
    QRect r = ToQRect(rect.left, rect.top, rect.right, rect.bottom);
    // An empty or reversed rectangle is invalid and touches nothing; unlike CreateRectRgn, this
    // does not swap the edges.
    return r.isValid() && RegionToQt(region).intersects(r);
}

int GetRgnBox(HRGN region, RECT* box) {
    if (region == nullptr || box == nullptr)
        return ERROR;
    QRegion pixels = RegionToQt(region);
    // The inclusive bounds get 1 added below to become exclusive again: a region made from (0, 0,
    // 10, 5) has right() 9 and reports 10. An empty region reports all zeros.
    QRect bounds = pixels.boundingRect();
    *box = pixels.isEmpty()
               ? RECT{}
               : RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    return RegionKind(pixels);
}

bool EqualRgn(HRGN a, HRGN b) {
    // Two null handles do not count as equal.
    return a != nullptr && b != nullptr && RegionToQt(a) == RegionToQt(b);
}

bool SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    if (region == nullptr)
        return false;
    // Goes through a temporary region so that swapped and empty edges are treated just as in
    // CreateRectRgn; the caller's handle stays the same.
    HRGN rect = CreateRectRgn(left, top, right, bottom);
    SetRegionFromQt(region, RegionToQt(rect));
    DeleteObject(rect);
    return true;
}

// ---- Bitmaps ----

std::int64_t DIBRowBytes(int width, int bitCount) {
    // Out-of-range input gives -1, which callers must test before they use the result as a size.
    if (width < 0 || bitCount <= 0 || bitCount > 32 || width > (1 << 24))
        return -1;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 units, so 12
    // bytes.
    return (std::int64_t(bitCount) * width + 31) / 32 * 4;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    UINT depth = planes * bitsPerPixel;
    if (!SizeInRange(width, height) || !KnownDepth(depth))
        return nullptr;
    BitmapObject* object = NewBitmap(width, height, int(depth));
    // Covers two results: null when the picture could not be made, and a black bitmap when the
    // caller supplied no bits.
    if (object == nullptr || bits == nullptr)
        return object;
    const auto* source = static_cast<const BYTE*>(bits);
    // These rows are padded to 2 bytes, not 4 as in a DIB: 3 pixels of 24 bits take (72 + 15) / 16
    // * 2 = 10 bytes. No size is passed in, so bits must hold height times this many bytes.
    std::int64_t rowBytes = (std::int64_t(width) * depth + 15) / 16 * 2;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(object->image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = ReadDdbPixel(source + y * rowBytes, x, int(depth));
    }
    return object;
}

HBITMAP CreateScreenBitmap(int width, int height) {
    return CreateBitmap(width, height, 1, 32, nullptr);
}

HBITMAP NewScreenBitmap(QImage image) {
    return NewImageBitmap(std::move(image), 32);
}

HBITMAP NewImageBitmap(QImage image, int bitsPerPixel) {
    // The depth is only recorded as the one to report; the pixels are not reduced to it.
    if (image.isNull() || !KnownDepth(UINT(bitsPerPixel)))
        return nullptr;
    auto* object = new BitmapObject;
    // An image the caller gives up is converted in its own memory where the formats allow.
    object->image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    object->bitsPerPixel = bitsPerPixel;
    return object;
}

HBITMAP CreateDIBitmap(const BITMAPINFOHEADER& header, const RGBQUAD* colors, const BYTE* bits,
                       std::size_t bitsSize) {
    std::int64_t width = header.biWidth;
    // Widened before abs, because the lowest 32-bit value has no positive counterpart in 32 bits.
    std::int64_t height = std::abs(std::int64_t(header.biHeight));
    int depth = header.biBitCount;
    if (!SizeInRange(width, height) || header.biCompression != BI_RGB || bits == nullptr ||
        !(depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32))
        return nullptr;
    std::int64_t rowBytes = DIBRowBytes(int(width), depth);
    // Every row counts with its padding: a 3 x 2 picture of 24 bits needs 24 bytes, not 18.
    if (rowBytes < 0 || std::uint64_t(rowBytes * height) > bitsSize)
        return nullptr;
    // Zero used colours means the full table, 2 to the power of the depth. The colors array must
    // hold that many entries; depths above 8 need none.
    int colorCount = depth <= 8 ? int(header.biClrUsed ? header.biClrUsed : 1u << depth) : 0;
    if (colorCount > 256 || (colorCount > 0 && colors == nullptr))
        return nullptr;
    // The result reports 32 bits whatever depth the header had, since the colours are already
    // resolved.
    BitmapObject* object = NewBitmap(int(width), int(height), 32);
    if (object == nullptr)
        return nullptr;
    bool bottomUp = header.biHeight > 0;
    for (int y = 0; y < height; ++y) {
        // A positive height means that the bottom row comes first: with 3 rows, image row 0 is
        // read from stored row 2.
        const BYTE* row = bits + (bottomUp ? height - 1 - y : y) * rowBytes;
        auto* line = reinterpret_cast<QRgb*>(object->image.scanLine(y));
        // The result can be ignored because the depth was checked above, so each pixel gets
        // written.
        for (int x = 0; x < width; ++x)
            ReadDibPixel(row, x, depth, colors, colorCount, &line[x]);
    }
    return object;
}

HBITMAP CopyBitmap(HBITMAP bitmap) {
    if (bitmap == nullptr)
        return nullptr;
    auto* copy = new BitmapObject;
    copy->image = AsBitmap(bitmap)->image.copy();
    copy->bitsPerPixel = AsBitmap(bitmap)->bitsPerPixel;
    return copy;
}

bool GetObject(HBITMAP bitmap, BITMAP* description) {
    if (bitmap == nullptr || description == nullptr)
        return false;
    const BitmapObject* object = AsBitmap(bitmap);
    *description = BITMAP{};
    description->bmWidth = object->image.width();
    description->bmHeight = object->image.height();
    description->bmBitsPixel = WORD(object->bitsPerPixel);
    // Uses the 2-byte row padding that CreateBitmap reads: 10 pixels of 1 bit give 2 bytes.
    description->bmWidthBytes =
        LONG((std::int64_t(description->bmWidth) * object->bitsPerPixel + 15) / 16 * 2);
    return true;
}

int GetDIBits(HBITMAP bitmap, const BITMAPINFOHEADER& header, RGBQUAD* colors, BYTE* bits) {
    if (bitmap == nullptr || bits == nullptr)
        return 0;
    const QImage& image = AsBitmap(bitmap)->image;
    int depth = header.biBitCount;
    int height = int(std::abs(std::int64_t(header.biHeight)));
    // The header must match the bitmap's size exactly, as nothing is scaled or cropped. bits must
    // have room for every padded row; 0 is returned on failure.
    if (header.biWidth != image.width() || height != image.height() ||
        !(depth == 1 || depth == 24 || depth == 32) || (depth == 1 && colors == nullptr))
        return 0;
    if (depth == 1) {
        // The caller's table is overwritten to match the bits set below: 0 is black, 1 is white.
        colors[0] = RGBQUAD{0, 0, 0, 0};
        colors[1] = RGBQUAD{255, 255, 255, 0};
    }
    std::int64_t rowBytes = DIBRowBytes(image.width(), depth);
    if (rowBytes < 0)
        return 0;
    // A picture drawn without alpha keeps 0 in a 32-bit pixel's fourth byte, as GDI leaves it;
    // one that has any translucent pixel gives every pixel's alpha there.
    const bool withAlpha = depth == 32 && AnyTranslucent(image);
    bool bottomUp = header.biHeight > 0;
    for (int y = 0; y < height; ++y) {
        BYTE* row = bits + (bottomUp ? height - 1 - y : y) * rowBytes;
        // Clears the padding bytes, and also the 1-bit pixels, because the loop below sets bits
        // but does not reset them.
        std::memset(row, 0, std::size_t(rowBytes));
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Stored colours are scaled by alpha and must be restored for the output: red 64 at
            // alpha 128 comes out as about 128.
            QRgb pixel = qUnpremultiply(line[x]);
            if (depth == 1) {
                // Brightness 128 and above becomes white, 127 black. For x = 10 the mask is 0x80
                // >> 2 = 0x20 in byte 1.
                if (qGray(pixel) >= 128)
                    row[x / 8] |= BYTE(0x80 >> (x % 8));
            } else {
                BYTE* out = row + x * (depth / 8);
                out[0] = BYTE(qBlue(pixel));
                out[1] = BYTE(qGreen(pixel));
                out[2] = BYTE(qRed(pixel));
                if (depth == 32)
                    out[3] = withAlpha ? BYTE(qAlpha(pixel)) : 0;
            }
        }
    }
    return height;
}

COLORREF GetBitmapPixel(HBITMAP bitmap, int x, int y) {
    if (bitmap == nullptr || !AsBitmap(bitmap)->image.valid(x, y))
        return CLR_INVALID;
    return ToColorRef(qUnpremultiply(AsBitmap(bitmap)->image.pixel(x, y)));
}

bool SetBitmapPixel(HBITMAP bitmap, int x, int y, COLORREF color) {
    if (bitmap == nullptr || !AsBitmap(bitmap)->image.valid(x, y))
        return false;
    // rgb() is opaque, and an opaque colour has the same value premultiplied, so it can be stored
    // directly.
    AsBitmap(bitmap)->image.setPixel(x, y, ToQColor(color).rgb());
    return true;
}

HBITMAP StretchToBitmap(HBITMAP source, int width, int height, int x, int y, int drawWidth,
                        int drawHeight, COLORREF background) {
    BitmapObject* target = SizeInRange(width, height) ? NewBitmap(width, height, 32) : nullptr;
    if (target == nullptr)
        return nullptr;
    // The background shows wherever the drawn rectangle does not reach and through translucent
    // source pixels. A null source or an empty draw size leaves just this fill.
    target->image.fill(ToQColor(background));
    if (source != nullptr && drawWidth > 0 && drawHeight > 0) {
        QPainter painter(&target->image);
        painter.drawImage(QRect(x, y, drawWidth, drawHeight), AsBitmap(source)->image);
    }
    return target;
}

bool CopyBitmapArea(HBITMAP dest, int dx, int dy, int w, int h, HBITMAP source, int sx, int sy,
                    COLORREF key) {
    if (dest == nullptr || source == nullptr)
        return false;
    QImage& to = AsBitmap(dest)->image;
    const QImage& from = AsBitmap(source)->image;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Each pixel is checked against both pictures, so areas that reach outside either one
            // are clipped and negative offsets do no harm.
            if (!from.valid(sx + x, sy + y) || !to.valid(dx + x, dy + y))
                continue;
            QRgb pixel = from.pixel(sx + x, sy + y);
            // The key is compared with the unpremultiplied colour, and matching pixels leave the
            // destination as it was; CLR_NONE switches this off. Other pixels are stored with
            // their alpha, replacing rather than blending.
            if (key != CLR_NONE && ToColorRef(qUnpremultiply(pixel)) == key)
                continue;
            to.setPixel(dx + x, dy + y, pixel);
        }
    }
    return true;
}

bool FillBitmapArea(HBITMAP bitmap, int x, int y, int w, int h, COLORREF color) {
    if (bitmap == nullptr)
        return false;
    QImage& image = AsBitmap(bitmap)->image;
    // Clips once, so the loops stay inside the image; with no overlap the rectangle is empty and
    // they do not run.
    QRect area = QRect(x, y, w, h).intersected(image.rect());
    QRgb pixel = ToQColor(color).rgb();
    for (int row = area.top(); row <= area.bottom(); ++row)
        for (int column = area.left(); column <= area.right(); ++column)
            image.setPixel(column, row, pixel);
    return true;
}

QImage* BitmapImage(HBITMAP bitmap) {
    // Points into the bitmap object, which keeps ownership: the pointer is dead once the bitmap is
    // deleted.
    return bitmap == nullptr ? nullptr : &AsBitmap(bitmap)->image;
}

int BitmapBitsPerPixel(HBITMAP bitmap) {
    return bitmap == nullptr ? 0 : AsBitmap(bitmap)->bitsPerPixel;
}

// ---- GDI+ brushes ----

struct GpBrush {
    // Selects which group of fields below is in use.
    bool path = false;
    // Linear gradients.
    GpPointF from;
    GpPointF to;
    ARGB a = 0;
    ARGB b = 0;
    int wrapMode = WrapModeTile;
    // Path gradients.
    std::vector<GpPointF> points;
    // Holds at least one colour and at most one per point; PathColorAt starts again from the first
    // when there are fewer than points.
    std::vector<ARGB> surround;
    GpPointF center;
    ARGB centerColor = 0;
};

namespace {

// Blends the four bytes separately, alpha included, and expects t from 0 to 1 so that no byte
// spills into the next. Between 0x00 and 0xFF, t = 0.5 gives 127.5, rounded to 128.
ARGB Mix(ARGB a, ARGB b, double t) {
    ARGB result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = double(a >> shift & 0xFF);
        double cb = double(b >> shift & 0xFF);
        result |= ARGB(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return result;
}

ARGB LinearColorAt(const GpBrush& brush, float x, float y) {
    double dx = brush.to.X - brush.from.X;
    double dy = brush.to.Y - brush.from.Y;
    // Projects the point onto the line between the ends, so colour is constant across it. From (0,
    // 0) to (10, 0), x = 12 gives t = 1.2, which tiling turns into 0.2 and other modes clamp to 1.
    // The division needs distinct ends, which GdipCreateLineBrush ensures.
    double t = ((x - brush.from.X) * dx + (y - brush.from.Y) * dy) / (dx * dx + dy * dy);
    t = brush.wrapMode == WrapModeTile ? t - std::floor(t) : std::clamp(t, 0.0, 1.0);
    return Mix(brush.a, brush.b, t);
}

// The path colour at (x, y): the triangle of the centre and one edge that holds the point
// gives how far it lies towards that edge and where along it.
ARGB PathColorAt(const GpBrush& brush, float x, float y) {
    const std::size_t n = brush.points.size();
    const double px = x - brush.center.X;
    const double py = y - brush.center.Y;
    for (std::size_t i = 0; i < n; ++i) {
        const GpPointF& p = brush.points[i];
        const GpPointF& q = brush.points[(i + 1) % n];
        double ax = p.X - brush.center.X, ay = p.Y - brush.center.Y;
        double bx = q.X - brush.center.X, by = q.Y - brush.center.Y;
        double det = ax * by - ay * bx;
        // The centre lies in line with this edge, so the triangle is flat and the division below
        // would fail.
        if (std::abs(det) < 1e-9)
            continue;
        // Solves point = s * a + t * b, measured from the centre. With corners at (10, 0) and (0,
        // 10), the point (2.5, 2.5) gives s = t = 0.25: f = 0.5 lies halfway out, and t / f = 0.5
        // halfway along the edge.
        double s = (px * by - py * bx) / det;
        double t = (ax * py - ay * px) / det;
        // A negative share means that the point lies in another sector. The small tolerance keeps
        // points on a line shared by two triangles from being missed by both.
        if (s < -1e-9 || t < -1e-9)
            continue;
        double f = s + t;
        // At the centre itself t / f would be 0 / 0.
        if (f <= 1e-12)
            return brush.centerColor;
        ARGB edge = Mix(brush.surround[i % brush.surround.size()],
                        brush.surround[(i + 1) % n % brush.surround.size()], t / f);
        // Beyond the outline f exceeds 1 and is cut off, so the edge colour continues outwards.
        return Mix(brush.centerColor, edge, std::min(f, 1.0));
    }
    // Reached when no sector holds the point, as can happen after the centre has been moved
    // outside the outline.
    return brush.surround.empty() ? brush.centerColor : brush.surround[0];
}

} // namespace

GpBrush* GdipCreateLineBrush(GpPointF from, GpPointF to, ARGB a, ARGB b, int wrapMode) {
    // Equal ends give no direction and would make LinearColorAt divide by zero.
    if (from.X == to.X && from.Y == to.Y)
        return nullptr;
    auto* brush = new GpBrush;
    brush->from = from;
    brush->to = to;
    brush->a = a;
    brush->b = b;
    brush->wrapMode = wrapMode;
    return brush;
}

GpBrush* GdipCreatePathGradient(const GpPointF* points, int count, const ARGB* surround,
                                int colorCount, ARGB center) {
    if (points == nullptr || count < 3 || surround == nullptr || colorCount < 1)
        return nullptr;
    auto* brush = new GpBrush;
    brush->path = true;
    brush->points.assign(points, points + count);
    // Colours beyond the number of points are dropped; both arrays are copied, so the caller's may
    // go away.
    brush->surround.assign(surround, surround + std::min(colorCount, count));
    brush->centerColor = center;
    double sx = 0, sy = 0;
    for (const GpPointF& p : brush->points)
        sx += p.X, sy += p.Y;
    // The centre starts as the average of the corners: (0, 0), (6, 0) and (0, 6) give (2, 2).
    // GdipSetPathGradientCenterPoint can move it later.
    brush->center = GpPointF{float(sx / count), float(sy / count)};
    return brush;
}

GpBrush* GdipCreateEllipsePathGradient(GpRectF rect, ARGB surround, ARGB center) {
    if (rect.Width <= 0 || rect.Height <= 0)
        return nullptr;
    // The ellipse is approximated by a polygon of this many corners, so the sector search of path
    // gradients serves it too.
    constexpr int Steps = 64;
    std::vector<GpPointF> points(Steps);
    double cx = rect.X + rect.Width / 2.0, cy = rect.Y + rect.Height / 2.0;
    for (int i = 0; i < Steps; ++i) {
        double angle = 2 * M_PI * i / Steps;
        points[i] = GpPointF{float(cx + rect.Width / 2.0 * std::cos(angle)),
                             float(cy + rect.Height / 2.0 * std::sin(angle))};
    }
    // One surround colour is enough, as the lookup repeats it for each corner.
    return GdipCreatePathGradient(points.data(), Steps, &surround, 1, center);
}

void GdipSetPathGradientCenterPoint(GpBrush* brush, GpPointF center) {
    if (brush != nullptr)
        brush->center = center;
}

ARGB GdipBrushColorAt(const GpBrush* brush, float x, float y) {
    // Zero is fully transparent, so a missing brush adds no colour.
    if (brush == nullptr)
        return 0;
    return brush->path ? PathColorAt(*brush, x, y) : LinearColorAt(*brush, x, y);
}

void GdipDeleteBrush(GpBrush* brush) {
    delete brush;
}

QBrush GpBrushToQt(const GpBrush* brush) {
    if (brush == nullptr)
        return QBrush(Qt::NoBrush);
    if (!brush->path) {
        QLinearGradient gradient(brush->from.X, brush->from.Y, brush->to.X, brush->to.Y);
        gradient.setColorAt(0, ArgbToQColor(brush->a));
        gradient.setColorAt(1, ArgbToQColor(brush->b));
        // Repeat and pad match the fraction and the clamp in LinearColorAt, so painting and single
        // colour queries agree.
        gradient.setSpread(brush->wrapMode == WrapModeTile ? QGradient::RepeatSpread
                                                           : QGradient::PadSpread);
        return QBrush(gradient);
    }
    // A path gradient is rendered once over its bounds and used as a texture there.
    float minX = brush->points[0].X, maxX = minX, minY = brush->points[0].Y, maxY = minY;
    for (const GpPointF& p : brush->points) {
        minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
    int left = int(std::floor(minX)), top = int(std::floor(minY));
    // The extra 1 keeps the outermost pixels inside the texture: x from 0 to 9.5 gives left 0 and
    // width 11.
    int width = int(std::ceil(maxX)) - left + 1, height = int(std::ceil(maxY)) - top + 1;
    // Very large bounds would need a very large texture; such a brush paints nothing instead.
    if (!SizeInRange(width, height))
        return QBrush(Qt::NoBrush);
    // Not premultiplied, unlike the bitmaps, because GdipBrushColorAt returns plain ARGB values.
    // The half pixel added below samples each pixel at its centre.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = GdipBrushColorAt(brush, float(left + x) + 0.5f, float(top + y) + 0.5f);
    }
    QBrush result(image);
    // A texture starts at the painter's origin by default; the shift puts its first pixel at the
    // corner of the bounds, where it was sampled.
    result.setTransform(QTransform::fromTranslate(left, top));
    return result;
}

} // namespace plat
