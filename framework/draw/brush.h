#pragma once
// Brush: a cheap handle to a shared fill description (colour and style, or a bitmap pattern);
// the platform brush is made on first use.
#include "framework/draw/color.h"
#include "platform/window/gdiobject.h"

#include <cstdint>

class Texture;

// Fill styles; every other value fills solid.
enum BrushStyle : int {
    BrushStyleNull = 0,     // nothing is filled
    BrushStyleSolid = 1,    // solid colour
    BrushStyleSparse = 8,   // 8 x 8 pattern, rows 0x88 and 0x22
    BrushStyleHalftone = 9, // 8 x 8 pattern, rows 0x55 and 0xAA
};

// How areas are filled; shared among copies.
class Brush {
public:
    // No record.
    Brush() = default;
    // A brush of the colour and style.
    Brush(const Color& color, BrushStyle style = BrushStyleSolid);
    // A solid brush of the platform brush's colour; the platform brush is not kept.
    explicit Brush(plat::HBRUSH brush);
    // A bitmap texture gives a pattern brush of the bitmap; any other a solid brush of the
    // texture's colour.
    explicit Brush(const Texture& texture);
    // Shares the record.
    Brush(const Brush& other);
    // Shares the other's record, releasing this one's.
    Brush& operator=(const Brush& other);
    // Releases the record; the last holder frees what it owns.
    ~Brush();

    // The colour; white without a record.
    Color GetColor() const;
    // The style; solid without a record.
    BrushStyle GetStyle() const;
    // The platform brush; made on first use.
    plat::HBRUSH GetOrCreatePCBrush();

private:
    struct ImpBrush;
    void Release();
    ImpBrush& Record();

    ImpBrush* record = nullptr;
};

// The 8 x 8 monochrome pattern of a brush style (9 or 8) as a new 1-bit bitmap; each row one
// 16-bit word whose low byte holds the pixels. The library's globals hold one of each.
plat::HBITMAP CreateBrushPatternBitmap(BrushStyle style);
