/*
 * Represents an area as a rectangle, a polygon or a set of polygons in counted storage that copies
 * share, where null storage stands for the empty region. Intersect and Move call MakePrivate
 * before changing anything, so other holders keep the old shape. Rectangles are cut directly,
 * whereas the polygon kinds keep their points and gather the cuts in a separate clip rectangle
 * that GetClipRect returns.
 */
#include "framework/draw/region.h"

#include <algorithm>
#include <memory>
#include <variant>

// The shape of a region with its kind, clipping rectangle and count of holders.
struct Region::Storage {
    int refCount = 1;
    RegionType kind = REGION_EMPTY;
    // The alternative held must match `kind`, because std::get throws on a mismatch. The
    // constructors fill the fields by position, so their order counts.
    std::variant<CRectangle, CPolygon, CPolyPolygon> shape;
    bool clipSet = false;
    CRectangle clip;
};

namespace {

// Widens the bounds (l, t, r, b) to take in the polygon's points.
void Gather(const CPolygon& polygon, int& l, int& t, int& r, int& b) {
    for (unsigned i = 0; i < polygon.GetSize(); ++i) {
        Point p = polygon.GetPoint(i);
        l = std::min(l, p.X());
        t = std::min(t, p.Y());
        r = std::max(r, p.X());
        b = std::max(b, p.Y());
    }
}

CPolygon Moved(const CPolygon& polygon, int dx, int dy) {
    CPolygon result(polygon);
    // The copy shares its points until the first result[i] detaches it, so the source polygon
    // stays unmoved.
    for (unsigned i = 0; i < result.GetSize(); ++i)
        result[i] += Point(dx, dy);
    return result;
}

} // namespace

Region::Region(const CRectangle& rect) {
    if (rect.IsEmpty())
        return;
    storage = new Storage{1, REGION_RECTANGLE, rect, false, CRectangle()};
}

Region::Region(const CPolygon& polygon)
    : storage(new Storage{1, REGION_POLYGON, polygon, false, CRectangle()}) {}

Region::Region(const CPolyPolygon& polyPolygon)
    : storage(new Storage{1, REGION_POLYPOLYGON, polyPolygon, false, CRectangle()}) {}

Region::Region(const Region& other) : storage(other.storage) {
    if (storage != nullptr)
        ++storage->refCount;
}

Region& Region::operator=(const Region& other) {
    if (storage != other.storage) {
        if (other.storage != nullptr)
            ++other.storage->refCount;
        Release();
        storage = other.storage;
    }
    return *this;
}

Region::~Region() {
    Release();
}

void Region::Release() {
    if (storage != nullptr && --storage->refCount == 0)
        delete storage;
    storage = nullptr;
}

void Region::MakePrivate() {
    if (storage == nullptr || storage->refCount == 1)
        return;
    auto* copy = new Storage(*storage);
    // The copy took over the old count, but has this region as its only holder.
    copy->refCount = 1;
    --storage->refCount;
    storage = copy;
}

RegionType Region::GetType() const {
    return storage == nullptr ? REGION_EMPTY : storage->kind;
}

CRectangle Region::GetBoundRect() const {
    if (storage == nullptr)
        return CRectangle();
    if (storage->kind == REGION_RECTANGLE)
        return std::get<CRectangle>(storage->shape);
    // The extremes start from the origin, so the bounds always take in (0, 0).
    int l = 0, t = 0, r = 0, b = 0;
    if (storage->kind == REGION_POLYGON) {
        Gather(std::get<CPolygon>(storage->shape), l, t, r, b);
    } else {
        const auto& polys = std::get<CPolyPolygon>(storage->shape);
        for (int i = 0; i < polys.Count(); ++i)
            Gather(polys.GetObjectA(unsigned(i)), l, t, r, b);
    }
    // The clip rectangle does not narrow these bounds. Points (10, 10) and (30, 20) give (0, 0,
    // 30, 20).
    return CRectangle(l, t, r, b);
}

void Region::Intersect(const CRectangle& r) {
    if (storage == nullptr)
        return;
    MakePrivate();
    if (storage->kind == REGION_RECTANGLE) {
        auto& rect = std::get<CRectangle>(storage->shape);
        // Intersection cuts `rect` in place; with nothing left the region goes back to null
        // storage, the empty state.
        if (rect.Intersection(r).IsEmpty())
            Release();
        return;
    }
    if (storage->clipSet) {
        // Later cuts narrow the first: x from 0 to 100 cut with 50 to 200 leaves 50 to 100.
        storage->clip.Intersection(r);
    } else {
        storage->clip = r;
        storage->clipSet = true;
    }
}

void Region::Move(int dx, int dy) {
    if (storage == nullptr)
        return;
    MakePrivate();
    switch (storage->kind) {
    case REGION_RECTANGLE: {
        auto& rect = std::get<CRectangle>(storage->shape);
        if (!rect.IsEmpty())
            rect.Move(dx, dy);
        break;
    }
    case REGION_POLYGON: {
        auto& polygon = std::get<CPolygon>(storage->shape);
        polygon = Moved(polygon, dx, dy);
        break;
    }
    case REGION_POLYPOLYGON: {
        auto& polys = std::get<CPolyPolygon>(storage->shape);
        // GetObjectA returns copies, so moving those would not reach the set; a new one is built
        // in the same order and assigned.
        CPolyPolygon moved;
        for (int i = 0; i < polys.Count(); ++i)
            moved.Insert(Moved(polys.GetObjectA(unsigned(i)), dx, dy), unsigned(i));
        polys = moved;
        break;
    }
    default:
        break;
    }
}

CRectangle Region::GetClipRect() const {
    return storage != nullptr && storage->clipSet ? storage->clip : CRectangle();
}

bool Region::operator==(const Region& other) const {
    if (storage == other.storage)
        return true;
    // Different kinds are unequal even if they outline the same area.
    if (storage == nullptr || other.storage == nullptr || storage->kind != other.storage->kind)
        return false;
    return storage->shape == other.storage->shape;
}

// Each successful call makes a new platform object that the region does not keep, so releasing it
// falls to the caller.
plat::HRGN Region::CreateHRGN() const {
    if (storage == nullptr || storage->kind != REGION_RECTANGLE)
        return nullptr;
    const auto& r = std::get<CRectangle>(storage->shape);
    return plat::CreateRectRgn(r.Left(), r.Top(), r.Right(), r.Bottom());
}
