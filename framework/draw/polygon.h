#pragma once
// Point sequences with shared, reference-counted storage and copy on write: CPolygon (integer
// points), FPolygon (double points), CPolygon3D (3D points) and CPolyPolygon (an ordered set
// of CPolygon).
#include "framework/draw/geometry.h"

#include <cstdint>

class Container;

// The storage shared among copies of one polygon.
template <class P> struct PolygonStorage {
    P* points = nullptr;
    unsigned refCount = 1;
    unsigned count = 0;
};

// The shared-storage core of the three polygon classes, over the point type P.
template <class P> class PolygonCore {
public:
    // Copies share the storage.
    PolygonCore(const PolygonCore& other);
    // Shares the other's storage, releasing this one's.
    PolygonCore& operator=(const PolygonCore& other);
    // Releases the storage; the last holder frees it.
    ~PolygonCore();

    // The number of points.
    unsigned GetSize() const { return storage->count; }
    // The number of points.
    int Count() const { return int(storage->count); }
    // A copy of point i; an index at or past the count gives point 0.
    P GetPoint(unsigned i) const { return storage->points[i < storage->count ? i : 0]; }
    // The stored point array itself, for reading; writing through it reaches every copy.
    const P* GetPointArr() const { return storage->points; }

protected:
    // n points, value-initialised when `zero` is set.
    PolygonCore(unsigned n, bool zero);
    // n points copied from `points`.
    PolygonCore(unsigned n, const P* points);
    // Drops this holder's share; the last holder frees the storage.
    void ReleaseStorage();
    // Gives this polygon storage of its own.
    void MakePrivate();
    // Replaces the storage by n points keeping the first min(count, n); 0 is ignored.
    void Resize(unsigned n, bool zero);
    // Point i (point 0 past the count), after making the storage private.
    P& PointRef(unsigned i);
    // Same storage, or same count and equal points.
    bool Equals(const PolygonCore& other) const;

    PolygonStorage<P>* storage;
};

// A polygon of integer points.
class CPolygon : public PolygonCore<Point> {
public:
    // n points, not initialised.
    explicit CPolygon(unsigned n = 16);
    // n points copied from `points`.
    CPolygon(unsigned n, const Point* points);
    // The closed outline (5 points) of a non-empty rectangle; 16 points for an empty one.
    explicit CPolygon(const CRectangle& rect);

    // A copy of point i (point 0 past the count).
    Point operator[](unsigned i) const { return GetPoint(i); }
    // Point i for changing (point 0 past the count), after making the storage private.
    Point& operator[](unsigned i) { return PointRef(i); }
    // Sets point i; an index past the count is ignored.
    void ChangePoint(const Point& p, unsigned i);
    // Resizes to n points keeping the first ones; n = 0 is ignored.
    void ChangeSize(unsigned n) { Resize(n, false); }
    // Same storage, or same count and equal points.
    bool operator==(const CPolygon& other) const { return Equals(other); }
    // Not operator==.
    bool operator!=(const CPolygon& other) const { return !Equals(other); }

    // Points of the storage, for the poly-polygon that shares it.
    PolygonStorage<Point>* GetStorage() const { return storage; }
};

// A polygon of double points.
class FPolygon : public PolygonCore<FPoint> {
public:
    // n points at (0, 0).
    explicit FPolygon(unsigned n = 16);
    // n points copied from `points`.
    FPolygon(unsigned n, const FPoint* points);
    // The closed outline (5 points) of a non-empty rectangle; 16 points for an empty one.
    explicit FPolygon(const FRectangle& rect);

    // A copy of point i (point 0 past the count).
    FPoint operator[](unsigned i) const { return GetPoint(i); }
    // Point i for changing (point 0 past the count), after making the storage private.
    FPoint& operator[](unsigned i) { return PointRef(i); }
    // Sets point i; an index past the count is ignored.
    void ChangePoint(const FPoint& p, unsigned i);
    // Resizes to n points keeping the first ones, new ones at (0, 0); n = 0 is ignored.
    void ChangeSize(unsigned n) { Resize(n, true); }
    // Same storage, or same count and exactly equal points.
    bool operator==(const FPolygon& other) const { return Equals(other); }
    // Not operator==.
    bool operator!=(const FPolygon& other) const { return !Equals(other); }
};

// A polygon of 3D points.
class CPolygon3D : public PolygonCore<Point3D> {
public:
    // n points at (0, 0, 0).
    explicit CPolygon3D(unsigned n = 16);
    // n points copied from `points`.
    CPolygon3D(unsigned n, const Point3D* points);
};

// An ordered set of CPolygon sharing their points with the polygons they were made from.
class CPolyPolygon {
public:
    // Empty; the container gets `initial` as block and first size and `step` as growth.
    explicit CPolyPolygon(std::uint16_t initial = 16, std::uint16_t step = 16);
    // Holding that one polygon.
    explicit CPolyPolygon(const CPolygon& polygon);
    // Polygon k takes the next counts[k] points of `points`.
    CPolyPolygon(unsigned count, const unsigned* counts, const Point* points);
    // Shares the storage.
    CPolyPolygon(const CPolyPolygon& other);
    // Shares the other's storage, releasing this one's.
    CPolyPolygon& operator=(const CPolyPolygon& other);
    // Releases the storage; the last holder frees every polygon.
    ~CPolyPolygon();

    // The number of polygons.
    int Count() const;
    // Polygon i (sharing its points); i must be less than Count().
    CPolygon GetObjectA(unsigned i) const;
    // Inserts the polygon at pos.
    void Insert(const CPolygon& polygon, unsigned pos);
    // Takes polygon i out and returns it; i must be less than Count().
    CPolygon Remove(unsigned i);
    // Puts the polygon at position i and returns the one that stood there.
    CPolygon Replace(const CPolygon& polygon, unsigned i);
    // Removes every polygon.
    void Clear();
    // Same storage, or equal containers (in practice: both empty).
    bool operator==(const CPolyPolygon& other) const;
    // Not operator==.
    bool operator!=(const CPolyPolygon& other) const { return !(*this == other); }

private:
    struct Storage;
    void MakePrivate();
    void Release();

    Storage* storage;
};
