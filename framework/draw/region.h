#pragma once
// Region: an area made of one rectangle, one polygon or one poly-polygon, with an optional
// clipping rectangle; shared among copies with copy on write.
#include "framework/draw/geometry.h"
#include "framework/draw/polygon.h"
#include "platform/window/gdiobject.h"

#include <memory>

// The kind of a region.
enum RegionType : int {
    REGION_EMPTY = 0,
    REGION_RECTANGLE = 1,
    REGION_POLYGON = 2,
    REGION_POLYPOLYGON = 3,
};

// An area shared among copies.
class Region {
public:
    // The empty region.
    Region() = default;
    // A rectangle region; the empty region for an empty rectangle.
    explicit Region(const CRectangle& rect);
    // A polygon region sharing the polygon; never empty.
    explicit Region(const CPolygon& polygon);
    // A poly-polygon region sharing the value; never empty.
    explicit Region(const CPolyPolygon& polyPolygon);
    // Shares the storage.
    Region(const Region& other);
    // Shares the other's storage, releasing this one's.
    Region& operator=(const Region& other);
    // Releases the storage.
    ~Region();

    // Whether this is the empty region.
    bool IsEmpty() const { return storage == nullptr; }
    // The kind; REGION_EMPTY for the empty region.
    RegionType GetType() const;
    // The bounding rectangle (the clipping rectangle not counted).
    CRectangle GetBoundRect() const;
    // Cuts a rectangle region to r; a polygon region takes r as clipping rectangle.
    void Intersect(const CRectangle& r);
    // Moves the shape (not the clipping rectangle).
    void Move(int dx, int dy);
    // The clipping rectangle of a polygon region; empty when none is set.
    CRectangle GetClipRect() const;
    // Same storage, or same kind and equal shapes.
    bool operator==(const Region& other) const;
    // Not operator==.
    bool operator!=(const Region& other) const { return !(*this == other); }

    // A new platform region of a rectangle region, the four numbers as they stand; null for
    // every other region. The caller deletes it.
    plat::HRGN CreateHRGN() const;
    // The same as CreateHRGN, as the class library's region object; the caller deletes it.
    plat::HRGN CreateCRgn() const { return CreateHRGN(); }

private:
    struct Storage;
    void MakePrivate();
    void Release();

    Storage* storage = nullptr;
};
