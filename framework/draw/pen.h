#pragma once
// Pen: a cheap handle to a shared line description (style, colour, width); the platform pen is
// made on first use.
#include "framework/draw/color.h"
#include "platform/window/gdiobject.h"

#include <cstdint>

// How lines are drawn; shared among copies.
class Pen {
public:
    // No record.
    Pen() = default;
    // A pen of the colour, width and platform style (0 solid, 5 no line).
    Pen(const Color& color, std::int16_t width, unsigned style);
    // A black pen of width 1 and the style.
    explicit Pen(unsigned style);
    // Takes the platform pen without owning it and copies its style, width and colour.
    explicit Pen(plat::HPEN pen);
    // Shares the record.
    Pen(const Pen& other);
    // Shares the other's record, releasing this one's.
    Pen& operator=(const Pen& other);
    // Releases the record; the last holder frees an owned handle.
    ~Pen();

    // Both without record, or both with equal style, colour and width.
    bool operator==(const Pen& other) const;
    // Not operator==.
    bool operator!=(const Pen& other) const { return !(*this == other); }

    // The colour; white without a record.
    Color GetColor() const;
    // The style; 0 without a record.
    unsigned GetStyle() const;
    // The width; 0 without a record.
    std::int16_t GetWidth() const;
    // Whether the pen has a record.
    bool IsValid() const { return record != nullptr; }
    // The platform pen: stock pens for "no line" and thin black; made on first use.
    plat::HPEN GethPen();

private:
    struct ImpPen;
    void Release();

    ImpPen* record = nullptr;
};
