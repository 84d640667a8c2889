/*
 * Keeps each line description in a record that copies of a pen share and count, so copying only
 * raises a counter. The constructors fill the record, and GethPen turns it into a platform pen on
 * first request and caches the handle there for every sharer. Release, reached from the destructor
 * and from assignment, drops one share and frees the record with the last.
 */
#include "framework/draw/pen.h"

// The shared line description.
struct Pen::ImpPen {
    unsigned style = plat::PS_SOLID;
    Color color = Color(0ul);
    std::int16_t width = 1;
    plat::HPEN handle = nullptr;
    bool ownsHandle = false;
    // Counts the holders beyond the first: 0 means one holder, 2 means three.
    std::int16_t owners = 0;
};

Pen::Pen(const Color& color, std::int16_t width, unsigned style) : record(new ImpPen) {
    record->style = style;
    record->color = color;
    record->width = width;
}

Pen::Pen(unsigned style) : record(new ImpPen) {
    record->style = style;
}

Pen::Pen(plat::HPEN pen) : record(new ImpPen) {
    plat::LOGPEN d;
    // On failure the record keeps its defaults, a solid black line of width 1 with no handle, so
    // GethPen later supplies a stock pen.
    if (!plat::GetObject(pen, &d))
        return;
    record->handle = pen;
    record->style = d.lopnStyle;
    record->width = std::int16_t(d.lopnWidth.x);
    record->color = Color(static_cast<unsigned long>(d.lopnColor));
}

Pen::Pen(const Pen& other) : record(other.record) {
    if (record != nullptr)
        ++record->owners;
}

Pen& Pen::operator=(const Pen& other) {
    if (record != other.record) {
        if (other.record != nullptr)
            ++other.record->owners;
        Release();
        record = other.record;
    }
    return *this;
}

Pen::~Pen() {
    Release();
}

void Pen::Release() {
    if (record == nullptr)
        return;
    if (record->owners > 0) {
        --record->owners;
    } else {
        // Stock pens and handles passed in by a caller are not owned, so they outlive the record.
        if (record->ownsHandle)
            plat::DeleteObject(record->handle);
        delete record;
    }
    record = nullptr;
}

bool Pen::operator==(const Pen& other) const {
    if (record == nullptr || other.record == nullptr)
        return record == other.record;
    return record->style == other.record->style && record->color == other.record->color &&
           record->width == other.record->width;
}

Color Pen::GetColor() const {
    return record == nullptr ? Color() : record->color;
}

unsigned Pen::GetStyle() const {
    return record == nullptr ? 0 : record->style;
}

std::int16_t Pen::GetWidth() const {
    return record == nullptr ? 0 : record->width;
}

plat::HPEN Pen::GethPen() {
    if (record == nullptr)
        record = new ImpPen;
    if (record->handle != nullptr)
        return record->handle;
    if (record->style == plat::PS_NULL) {
        record->handle = static_cast<plat::HPEN>(plat::GetStockObject(plat::NULL_PEN));
    } else if (record->style == plat::PS_SOLID && record->width <= 1 &&
               static_cast<unsigned long>(record->color) == 0) {
        // Solid black of width 0 or 1 lands here; width 2 goes to CreatePen.
        record->handle = static_cast<plat::HPEN>(plat::GetStockObject(plat::BLACK_PEN));
    } else {
        record->handle = plat::CreatePen(record->style, record->width,
                                         plat::COLORREF(static_cast<unsigned long>(record->color)));
        record->ownsHandle = true;
    }
    return record->handle;
}
