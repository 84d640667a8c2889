#pragma once
// Plain geometric values: integer points, sizes, pairs and ranges, a 3D point, the inclusive
// integer rectangle CRectangle and the exclusive floating-point rectangle FRectangle.
// All are small values copied by value, without heap storage or virtual operations.
#include "framework/base/sstring.h"
#include "platform/window/gdiobject.h"

#include <cstdint>

// The far-edge marker of an empty side of a rectangle.
inline constexpr std::int32_t RECT_EMPTY = INT32_MIN;

// An integer point; the default constructor leaves both numbers unset.
class Point {
public:
    // Leaves x and y unset, so that arrays of points cost nothing to create.
    Point() {}
    // The point (x, y).
    Point(int x, int y) : x(x), y(y) {}
    // Copies the platform point.
    Point(const plat::CPoint& p) : x(p.x), y(p.y) {}

    // The x coordinate.
    int X() const { return x; }
    // The x coordinate, for changing it.
    int& X() { return x; }
    // The y coordinate.
    int Y() const { return y; }
    // The y coordinate, for changing it.
    int& Y() { return y; }

    // Adds p componentwise.
    Point& operator+=(const Point& p);
    // Subtracts p componentwise.
    Point& operator-=(const Point& p);
    // Multiplies both numbers by f.
    Point& operator*=(int f);
    // Divides both numbers by d, truncating; a divisor of 0 changes nothing.
    Point& operator/=(int d);

    // This y is greater than p's (a y axis pointing up).
    bool IsAbove(const Point& p) const { return y > p.y; }
    // This y is less than p's.
    bool IsBelow(const Point& p) const { return y < p.y; }
    // This x is less than p's.
    bool IsLeft(const Point& p) const { return x < p.x; }
    // This x is greater than p's.
    bool IsRight(const Point& p) const { return x > p.x; }
    // The squared distance to p as a 32-bit integer.
    int GetSqDistance(const Point& p) const;

    // The GDI+ integer point (x, y).
    operator plat::GpPoint() const { return plat::GpPoint{x, y}; }
    // The platform point (x, y).
    operator plat::POINT() const { return plat::POINT{x, y}; }

    // Both numbers equal.
    bool operator==(const Point& p) const { return x == p.x && y == p.y; }

private:
    std::int32_t x;
    std::int32_t y;
};

// An integer size; the default constructor leaves both numbers unset.
class Size {
public:
    // Leaves width and height unset.
    Size() {}
    // The size (width, height).
    Size(int width, int height) : width(width), height(height) {}
    // Copies the platform size.
    Size(const plat::CSize& s) : width(s.cx), height(s.cy) {}

    // The width.
    int Width() const { return width; }
    // The width, for changing it.
    int& Width() { return width; }
    // The height.
    int Height() const { return height; }
    // The height, for changing it.
    int& Height() { return height; }

    // Adds s componentwise.
    Size& operator+=(const Size& s);
    // Multiplies both numbers by f.
    Size& operator*=(int f);
    // A copy with both numbers multiplied by f.
    Size operator*(int f) const;
    // Multiplies both numbers by f as doubles, truncating.
    Size& operator*=(double f);
    // A copy with both numbers multiplied by f as doubles, truncated.
    Size operator*(double f) const;
    // Divides both numbers by d, truncating; a divisor of 0 changes nothing.
    Size& operator/=(int d);
    // A copy divided by d; a divisor of 0 gives an unchanged copy.
    Size operator/(int d) const;

    // Width times height.
    double GetArea() const { return double(width) * double(height); }
    // The lesser of width and height.
    int GetMinSide() const { return width < height ? width : height; }
    // The greater of width and height.
    int GetMaxSide() const { return width > height ? width : height; }
    // The offset that centres this size within outer.
    Point CenterWithin(const Size& outer) const;
    // Scales to height h keeping the aspect; nothing changes with height 0. Returns a copy.
    Size ScaleToHeight(int h);

    // Both numbers equal.
    bool operator==(const Size& s) const { return width == s.width && height == s.height; }

private:
    std::int32_t width;
    std::int32_t height;
};

// Two integers a and b; default (0, 0).
class Pair {
public:
    // (0, 0).
    Pair() = default;
    // (a, b).
    Pair(int a, int b) : a(a), b(b) {}
    // The first number.
    int A() const { return a; }
    // The first number, for changing it.
    int& A() { return a; }
    // The second number.
    int B() const { return b; }
    // The second number, for changing it.
    int& B() { return b; }
    // 1 when both numbers are equal, else 0.
    int operator==(const Pair& p) const { return a == p.a && b == p.b ? 1 : 0; }
    // 1 when a number differs, else 0.
    int operator!=(const Pair& p) const { return a == p.a && b == p.b ? 0 : 1; }

private:
    std::int32_t a = 0;
    std::int32_t b = 0;
};

// An inclusive integer range min..max; default (0, 0).
class Range {
public:
    // (0, 0).
    Range() = default;
    // (min, max).
    Range(int min, int max) : min(min), max(max) {}
    // The lower end.
    int Min() const { return min; }
    // The lower end, for changing it.
    int& Min() { return min; }
    // The upper end.
    int Max() const { return max; }
    // The upper end, for changing it.
    int& Max() { return max; }
    // max - min + 1.
    int Len() const { return max - min + 1; }
    // min <= n <= max.
    bool IsInside(int n) const { return min <= n && n <= max; }
    // Whether min or max is not 0.
    bool IsSet() const { return min != 0 || max != 0; }
    // Swaps min and max when max < min.
    void Justify();

private:
    std::int32_t min = 0;
    std::int32_t max = 0;
};

// A 3D point of doubles; default (0, 0, 0).
class Point3D {
public:
    // (0, 0, 0).
    Point3D() = default;
    // (x, y, z).
    Point3D(double x, double y, double z) : x(x), y(y), z(z) {}
    // Coordinates.
    double x = 0;
    double y = 0;
    double z = 0;
    // All three coordinates equal.
    bool operator==(const Point3D& p) const { return x == p.x && y == p.y && z == p.z; }
};

// A point of doubles; default (0, 0).
struct FPoint {
    double x = 0;
    double y = 0;
    // Both coordinates equal exactly.
    bool operator==(const FPoint& p) const { return x == p.x && y == p.y; }
};

// A size of doubles; default (0, 0).
struct FSize {
    double width = 0;
    double height = 0;
    // Both numbers equal exactly.
    bool operator==(const FSize& s) const { return width == s.width && height == s.height; }
};

// An integer rectangle with inclusive right and bottom edges; RECT_EMPTY in a far edge
// marks that side empty. Right may be less than left (a mirrored rectangle).
class CRectangle {
public:
    // The empty rectangle (0, 0, RECT_EMPTY, RECT_EMPTY).
    CRectangle() = default;
    // The four edges in this order.
    CRectangle(int left, int top, int right, int bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    // Top-left from the first point, bottom-right from the second.
    CRectangle(const Point& topLeft, const Point& bottomRight);
    // Top-left from the point, far edges from the size (0 gives an empty side).
    CRectangle(const Point& topLeft, const Size& size);
    // The platform rectangle's four numbers unchanged.
    CRectangle(const plat::CRect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    // The four numbers unchanged as a platform rectangle.
    operator plat::CRect() const { return plat::CRect(left, top, right, bottom); }

    // Left edge.
    int Left() const { return left; }
    // Left edge, for changing it.
    int& Left() { return left; }
    // Top edge.
    int Top() const { return top; }
    // Top edge, for changing it.
    int& Top() { return top; }
    // Right edge (inclusive).
    int Right() const { return right; }
    // Right edge, for changing it.
    int& Right() { return right; }
    // Bottom edge (inclusive).
    int Bottom() const { return bottom; }
    // Bottom edge, for changing it.
    int& Bottom() { return bottom; }

    // (left, top).
    Point TopLeft() const { return Point(left, top); }
    // (right, top); an empty right gives left.
    Point TopRight() const;
    // (left, bottom); an empty bottom gives top.
    Point BottomLeft() const;
    // (right, bottom), with empty edges replaced by left and top.
    Point BottomRight() const;
    // The inclusive width; 0 for an empty side, negative when mirrored.
    int GetWidth() const;
    // The inclusive height; 0 for an empty side, negative when mirrored.
    int GetHeight() const;
    // Width and height.
    Size GetSize() const { return Size(GetWidth(), GetHeight()); }
    // Right or bottom is RECT_EMPTY.
    bool IsEmpty() const { return right == RECT_EMPTY || bottom == RECT_EMPTY; }
    // All four fields equal.
    bool operator==(const CRectangle& r) const;
    // A field differs.
    bool operator!=(const CRectangle& r) const { return !(*this == r); }

    // The centre; (left, top) when empty.
    Point Center() const;
    // The middle of the top edge; (left, top) when empty.
    Point TopCenter() const;
    // The middle of the bottom edge; (left, top) when empty.
    Point BottomCenter() const;
    // The middle of the left edge; (left, top) when empty.
    Point LeftCenter() const;
    // The middle of the right edge; (left, top) when empty.
    Point RightCenter() const;

    // Moves the top-left to p, keeping the size; returns the former top-left.
    Point ChangePos(const Point& p);
    // Sets the far edges from s by the size rule; returns the former size.
    Size ChangeSize(const Size& s);
    // Sets the width, keeping the height.
    void SetWidth(int w);
    // Sets the height, keeping the width.
    void SetHeight(int h);
    // Shifts all edges; empty edges stay empty.
    void Move(int dx, int dy);
    // Grows by dx and dy in total, half on each side (truncated); empty edges stay empty.
    void Inflate(int dx, int dy);
    // Turns a mirrored rectangle the right way round.
    void Justify();

    // Whether p lies inside; false when empty.
    bool IsInside(const Point& p) const;
    // Whether r's top-left and bottom-right lie inside.
    bool IsInside(const CRectangle& r) const;
    // Whether the intersection with r is not empty.
    bool IsOver(const CRectangle& r) const;
    // Becomes the union with r; returns this rectangle.
    CRectangle& Union(const CRectangle& r);
    // Becomes the intersection with r (empty when they do not meet); returns this rectangle.
    CRectangle& Intersection(const CRectangle& r);
    // The union with r, on a copy.
    CRectangle GetUnion(const CRectangle& r) const;
    // The intersection with r, on a copy.
    CRectangle GetIntersection(const CRectangle& r) const;

    // "l=.., r=.., t=.., b=.., WID=.., HGT=.." with raw edge differences.
    SString GetStr() const;

private:
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = RECT_EMPTY;
    std::int32_t bottom = RECT_EMPTY;
};

// A rectangle of doubles with exclusive right and bottom edges; -2147483648.0 in a far edge
// marks that side empty.
class FRectangle {
public:
    // The empty rectangle.
    FRectangle() = default;
    // The four edges in this order.
    FRectangle(double left, double top, double right, double bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    // From the top-left and bottom-right corners.
    FRectangle(const FPoint& topLeft, const FPoint& bottomRight);
    // From the top-left and a size; a width or height of exactly 0 gives an empty side.
    FRectangle(const FPoint& topLeft, const FSize& size);
    // The inclusive rectangle widened to exclusive edges; empty sides stay empty.
    explicit FRectangle(const CRectangle& r);

    // Left edge.
    double Left() const { return left; }
    // Left edge, for changing it.
    double& Left() { return left; }
    // Top edge.
    double Top() const { return top; }
    // Top edge, for changing it.
    double& Top() { return top; }
    // Right edge (exclusive).
    double Right() const { return right; }
    // Right edge, for changing it.
    double& Right() { return right; }
    // Bottom edge (exclusive).
    double Bottom() const { return bottom; }
    // Bottom edge, for changing it.
    double& Bottom() { return bottom; }

    // (left, top).
    FPoint TopLeft() const { return FPoint{left, top}; }
    // (right, top); an empty right gives left.
    FPoint TopRight() const;
    // (left, bottom); an empty bottom gives top.
    FPoint BottomLeft() const;
    // (right, bottom) with empty edges replaced by left and top.
    FPoint BottomRight() const;
    // right - left; 0 for an empty side.
    double GetWidth() const;
    // As GetWidth.
    double Width() const { return GetWidth(); }
    // bottom - top; 0 for an empty side.
    double GetHeight() const;
    // As GetHeight.
    double Height() const { return GetHeight(); }
    // Width and height.
    FSize GetSize() const { return FSize{GetWidth(), GetHeight()}; }
    // Right or bottom is the empty marker.
    bool IsEmpty() const;

    // Each edge plus 0.5, truncated; empty sides give RECT_EMPTY.
    CRectangle GetRectangle() const;
    // The inclusive integer rectangle the exclusive edges enclose (tolerance 0.01).
    CRectangle GetBoundingRect() const;
    // The GDI+ float rectangle (left, top, width, height).
    plat::GpRectF GetRectF() const;

    // All edges multiplied by f; empty sides stay empty.
    FRectangle operator*(double f) const;
    // Shifts by p; empty sides stay empty.
    FRectangle& operator+=(const FPoint& p);
    // Shifts by (dx, dy); empty sides stay empty.
    void Move(double dx, double dy);
    // Moves the edges apart by dx / 2 and dy / 2 each; empty sides stay empty.
    void Inflate(double dx, double dy);
    // Moves by the whole part of the position, leaving only its fraction.
    void MoveToFloor();

    // All four edges equal exactly.
    bool operator==(const FRectangle& r) const;
    // An edge differs.
    bool operator!=(const FRectangle& r) const { return !(*this == r); }
    // "(l, t)/(r, b)" with two decimals each.
    SString GetStr() const;

private:
    double left = 0;
    double top = 0;
    double right = -2147483648.0;
    double bottom = -2147483648.0;
};
