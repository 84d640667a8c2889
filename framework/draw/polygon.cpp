/*
 * Implements point sequences whose copies share one counted storage until one of them is changed.
 * The changing methods call MakePrivate first, which duplicates the points if anyone else holds
 * them. CPolyPolygon repeats the scheme one level up: its own counted storage owns heap-held
 * CPolygon objects, which in turn share their points, so a set can be detached without copying a
 * single point. The storage pointer is never null, so no method tests for it.
 */
#include "framework/draw/polygon.h"

#include "framework/base/container.h"

#include <algorithm>
#include <memory>

// ---- PolygonCore ----

template <class P>
PolygonCore<P>::PolygonCore(unsigned n, bool zero) : storage(new PolygonStorage<P>) {
    // The parentheses in new P[n]() value-initialise the points; without them a type with no
    // initialising constructor holds indeterminate values until written.
    storage->points = zero ? new P[n]() : new P[n];
    storage->count = n;
}

template <class P>
PolygonCore<P>::PolygonCore(unsigned n, const P* points) : PolygonCore(n, false) {
    std::copy(points, points + n, storage->points);
}

template <class P> PolygonCore<P>::PolygonCore(const PolygonCore& other) : storage(other.storage) {
    ++storage->refCount;
}

template <class P> PolygonCore<P>& PolygonCore<P>::operator=(const PolygonCore& other) {
    if (storage != other.storage) {
        ++other.storage->refCount;
        ReleaseStorage();
        storage = other.storage;
    }
    return *this;
}

template <class P> PolygonCore<P>::~PolygonCore() {
    ReleaseStorage();
}

template <class P> void PolygonCore<P>::ReleaseStorage() {
    if (--storage->refCount == 0) {
        delete[] storage->points;
        delete storage;
    }
}

// Only a sole holder may write in place. Otherwise the points are copied and the old storage lives
// on for the remaining holders, so its count cannot reach zero here.
template <class P> void PolygonCore<P>::MakePrivate() {
    if (storage->refCount == 1)
        return;
    auto* copy = new PolygonStorage<P>;
    copy->points = new P[storage->count];
    copy->count = storage->count;
    std::copy(storage->points, storage->points + storage->count, copy->points);
    --storage->refCount;
    storage = copy;
}

template <class P> void PolygonCore<P>::Resize(unsigned n, bool zero) {
    if (n == 0)
        return;
    // Detaching comes first because the old array is deleted below, and other holders would be
    // left pointing at freed points. Shrinking 5 points to 3 keeps points 0 to 2; growing 3 to 5
    // copies three and leaves the last two as `zero` decides.
    MakePrivate();
    P* points = zero ? new P[n]() : new P[n];
    std::copy(storage->points, storage->points + std::min(n, storage->count), points);
    delete[] storage->points;
    storage->points = points;
    storage->count = n;
}

// The reference points into the storage itself, so the next Resize invalidates it. With 5 points,
// index 7 hands out point 0, and a write there changes the first point.
template <class P> P& PolygonCore<P>::PointRef(unsigned i) {
    MakePrivate();
    return storage->points[i < storage->count ? i : 0];
}

template <class P> bool PolygonCore<P>::Equals(const PolygonCore& other) const {
    if (storage == other.storage)
        return true;
    return storage->count == other.storage->count &&
           std::equal(storage->points, storage->points + storage->count, other.storage->points);
}

// The member templates are defined in this source file, so a further point type needs its own
// instantiation line here to link.
template class PolygonCore<Point>;
template class PolygonCore<FPoint>;
template class PolygonCore<Point3D>;

// ---- CPolygon, FPolygon, CPolygon3D ----

CPolygon::CPolygon(unsigned n) : PolygonCore(n, false) {}

CPolygon::CPolygon(unsigned n, const Point* points) : PolygonCore(n, points) {}

CPolygon::CPolygon(const CRectangle& rect) : PolygonCore(rect.IsEmpty() ? 16 : 5, false) {
    if (rect.IsEmpty())
        return;
    Point* p = storage->points;
    p[0] = rect.TopLeft();
    p[1] = rect.TopRight();
    p[2] = rect.BottomRight();
    p[3] = rect.BottomLeft();
    // Repeating the first corner closes the outline, hence 5 points for 4 corners.
    p[4] = rect.TopLeft();
}

void CPolygon::ChangePoint(const Point& p, unsigned i) {
    // An ignored index still detaches the storage, as the range check comes after.
    MakePrivate();
    if (i < storage->count)
        storage->points[i] = p;
}

FPolygon::FPolygon(unsigned n) : PolygonCore(n, true) {}

FPolygon::FPolygon(unsigned n, const FPoint* points) : PolygonCore(n, points) {}

FPolygon::FPolygon(const FRectangle& rect) : PolygonCore(rect.IsEmpty() ? 16 : 5, true) {
    if (rect.IsEmpty())
        return;
    FPoint* p = storage->points;
    p[0] = rect.TopLeft();
    p[1] = rect.TopRight();
    p[2] = rect.BottomRight();
    p[3] = rect.BottomLeft();
    p[4] = rect.TopLeft();
}

void FPolygon::ChangePoint(const FPoint& p, unsigned i) {
    MakePrivate();
    if (i < storage->count)
        storage->points[i] = p;
}

CPolygon3D::CPolygon3D(unsigned n) : PolygonCore(n, true) {}

CPolygon3D::CPolygon3D(unsigned n, const Point3D* points) : PolygonCore(n, points) {}

// ---- CPolyPolygon ----

// The container of heap-held polygons and its count of holders.
struct CPolyPolygon::Storage {
    Storage(std::uint16_t initial, std::uint16_t step) : polygons(initial, initial, step) {}
    Container polygons;
    std::uint16_t refCount = 1;
};

namespace {

// Casts a container entry back to its type; this holds only because nothing but CPolygon objects
// is inserted.
CPolygon* Held(const Container& polygons, unsigned i) {
    return static_cast<CPolygon*>(polygons.GetCntObject(i));
}

} // namespace

CPolyPolygon::CPolyPolygon(std::uint16_t initial, std::uint16_t step)
    : storage(new Storage(initial, step)) {}

CPolyPolygon::CPolyPolygon(const CPolygon& polygon) : CPolyPolygon() {
    storage->polygons.Insert(new CPolygon(polygon), storage->polygons.Count());
}

CPolyPolygon::CPolyPolygon(unsigned count, const unsigned* counts, const Point* points)
    : CPolyPolygon() {
    for (unsigned k = 0; k < count; ++k) {
        storage->polygons.Insert(new CPolygon(counts[k], points), storage->polygons.Count());
        // With counts {3, 4} the first polygon takes points 0 to 2 and the second 3 to 6.
        points += counts[k];
    }
}

CPolyPolygon::CPolyPolygon(const CPolyPolygon& other) : storage(other.storage) {
    ++storage->refCount;
}

CPolyPolygon& CPolyPolygon::operator=(const CPolyPolygon& other) {
    if (storage != other.storage) {
        ++other.storage->refCount;
        Release();
        storage = other.storage;
    }
    return *this;
}

CPolyPolygon::~CPolyPolygon() {
    Release();
}

void CPolyPolygon::Release() {
    if (--storage->refCount > 0)
        return;
    // The entries are plain pointers, so the polygons have to be deleted before the container that
    // lists them.
    for (unsigned i = 0; i < storage->polygons.Count(); ++i)
        delete Held(storage->polygons, i);
    delete storage;
}

void CPolyPolygon::MakePrivate() {
    if (storage->refCount == 1)
        return;
    auto* copy = new Storage(16, 16);
    // Each polygon object is cloned, since both storages will delete their own; the points stay
    // shared until one is written.
    for (unsigned i = 0; i < storage->polygons.Count(); ++i)
        copy->polygons.Insert(new CPolygon(*Held(storage->polygons, i)), i);
    --storage->refCount;
    storage = copy;
}

int CPolyPolygon::Count() const {
    return int(storage->polygons.Count());
}

CPolygon CPolyPolygon::GetObjectA(unsigned i) const {
    return *Held(storage->polygons, i);
}

void CPolyPolygon::Insert(const CPolygon& polygon, unsigned pos) {
    MakePrivate();
    storage->polygons.Insert(new CPolygon(polygon), pos);
}

CPolygon CPolyPolygon::Remove(unsigned i) {
    MakePrivate();
    // The smart pointer frees the removed object once the returned copy has been made.
    std::unique_ptr<CPolygon> taken(static_cast<CPolygon*>(storage->polygons.Remove(i)));
    return *taken;
}

CPolygon CPolyPolygon::Replace(const CPolygon& polygon, unsigned i) {
    MakePrivate();
    std::unique_ptr<CPolygon> former(
        static_cast<CPolygon*>(storage->polygons.Replace(new CPolygon(polygon), i)));
    return *former;
}

void CPolyPolygon::Clear() {
    // Without this the loop would delete polygons that other holders still list.
    MakePrivate();
    for (unsigned i = 0; i < storage->polygons.Count(); ++i)
        delete Held(storage->polygons, i);
    storage->polygons.Clear();
}

bool CPolyPolygon::operator==(const CPolyPolygon& other) const {
    return storage == other.storage || storage->polygons == other.storage->polygons;
}
