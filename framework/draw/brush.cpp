/*
 * Describes a fill in a record that copied handles share by counting, and turns it into a platform
 * brush on the first request. Constructors mostly just note colour and style; only a bitmap
 * texture gets its platform brush at once. Later requests return the brush stored in the record,
 * so copies made before or after it exists get the same one. The last handle to let go deletes
 * both brush and record.
 */
#include "framework/draw/brush.h"

#include "framework/draw/bitmap.h"
#include "framework/draw/texture.h"
#include "framework/draw/zwdrawdata.h"

// The shared fill description.
struct Brush::ImpBrush {
    plat::HBRUSH brush = nullptr;
    Color color;
    BrushStyle style = BrushStyleSolid;
    // Counts the holders beyond the first, so 0 means a single holder and two handles give 1.
    std::int16_t owners = 0;
    bool owns = true;
    PackedDIB pattern; // the packed DIB behind a pattern brush
};

namespace {

constexpr std::size_t DibColorTable = 40;

plat::HBRUSH MakePatternBrush(const PackedDIB& dib) {
    return dib.empty() ? nullptr : plat::CreateDIBPatternBrushPt(dib.data(), dib.size());
}

// The packed DIB of the style's pattern: the library's own bitmap, or a new one before the
// library has started.
PackedDIB PatternDIB(BrushStyle style) {
    if (const ZWDrawData* data = GetPZWDrawData()) {
        const Bitmap& pattern =
            style == BrushStyleSparse ? data->sparseBrushBitmap : data->checkerBrushBitmap;
        if (pattern.GetHBitmap() != nullptr)
            return pattern.CreateDIB();
    }
    // The temporary bitmap can be deleted once its pixels are copied into the DIB, which is all
    // the caller gets.
    plat::HBITMAP bits = CreateBrushPatternBitmap(style);
    PackedDIB dib = DIBFromBitmap(bits, nullptr);
    plat::DeleteObject(bits);
    return dib;
}

} // namespace

plat::HBITMAP CreateBrushPatternBitmap(BrushStyle style) {
    // 0x55 and 0xAA alternate single pixels (01010101 over 10101010), giving a checkerboard with
    // half the bits set; 0x88 and 0x22 (10001000 over 00100010) set a quarter of them.
    const std::uint8_t even = style == BrushStyleSparse ? 0x88 : 0x55;
    const std::uint8_t odd = style == BrushStyleSparse ? 0x22 : 0xAA;
    std::uint8_t rows[16] = {};
    for (int row = 0; row < 8; ++row)
        rows[row * 2] = row % 2 == 0 ? even : odd; // low byte of each 16-bit row word
    return plat::CreateBitmap(8, 8, 1, 1, rows);
}

Brush::Brush(const Color& color, BrushStyle style) : record(new ImpBrush) {
    record->color = color;
    record->style = style;
}

// The record keeps its default white when the platform cannot describe the brush.
Brush::Brush(plat::HBRUSH brush) : record(new ImpBrush) {
    plat::LOGBRUSH description;
    if (plat::GetObject(brush, &description))
        record->color = Color(static_cast<unsigned long>(description.lbColor));
}

Brush::Brush(const Texture& texture) : record(new ImpBrush) {
    if (!texture.IsBMP()) {
        record->color = texture.GetColor();
        return;
    }
    // The pattern is stored only together with a working brush. If either step fails, the record
    // stays solid white and GetOrCreatePCBrush later makes a brush from that.
    PackedDIB dib = texture.GetBitmap().CreateDIB();
    if (plat::HBRUSH brush = MakePatternBrush(dib)) {
        record->pattern = std::move(dib);
        record->brush = brush;
    }
}

Brush::Brush(const Brush& other) : record(other.record) {
    if (record != nullptr)
        ++record->owners;
}

// The new record gains its holder before the old one is released. Handles already sharing a record
// are left alone, which also covers self-assignment.
Brush& Brush::operator=(const Brush& other) {
    if (record != other.record) {
        if (other.record != nullptr)
            ++other.record->owners;
        Release();
        record = other.record;
    }
    return *this;
}

Brush::~Brush() {
    Release();
}

void Brush::Release() {
    if (record == nullptr)
        return;
    if (record->owners > 0) {
        --record->owners;
    } else {
        if (record->owns)
            plat::DeleteObject(record->brush);
        delete record;
    }
    record = nullptr;
}

Brush::ImpBrush& Brush::Record() {
    if (record == nullptr)
        record = new ImpBrush;
    return *record;
}

Color Brush::GetColor() const {
    return record == nullptr ? Color() : record->color;
}

BrushStyle Brush::GetStyle() const {
    return record == nullptr ? BrushStyleSolid : record->style;
}

// A handle without a record gets one here, so it yields a solid white brush.
plat::HBRUSH Brush::GetOrCreatePCBrush() {
    ImpBrush& r = Record();
    if (r.brush != nullptr)
        return r.brush;
    const auto color = plat::COLORREF(static_cast<unsigned long>(r.color));
    if (r.style == BrushStyleNull) {
        plat::LOGBRUSH hollow;
        plat::GetObject(static_cast<plat::HBRUSH>(plat::GetStockObject(plat::HOLLOW_BRUSH)),
                        &hollow);
        r.brush = plat::CreateBrushIndirect(hollow);
    } else if (r.style == BrushStyleSparse || r.style == BrushStyleHalftone) {
        // Pattern bits 0 take the brush colour, bits 1 stay white.
        r.pattern = PatternDIB(r.style);
        constexpr std::size_t BitCountAt = 14;
        // Only a 1-bit DIB is recoloured. Its first colour table entry, stored as blue, green, red
        // and a spare byte, is what the 0 bits show; the size test makes sure that entry is
        // present.
        if (r.pattern.size() > DibColorTable + 3 && r.pattern[BitCountAt] == 1) {
            r.pattern[DibColorTable + 0] = r.color.Get8BitBlue();
            r.pattern[DibColorTable + 1] = r.color.Get8BitGreen();
            r.pattern[DibColorTable + 2] = r.color.Get8BitRed();
        }
        r.brush = MakePatternBrush(r.pattern);
    } else {
        r.brush = plat::CreateSolidBrush(color);
    }
    r.owns = true;
    return r.brush;
}
