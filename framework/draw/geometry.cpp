/*
 * Does the arithmetic of points, sizes and rectangles in whole pixels and in floating point.
 * CRectangle stores inclusive edges, so its far edge is near + size - 1, while FRectangle stores
 * the plain sum; the conversions between them allow for that one pixel. In both, a side without
 * extent has a marker as its far edge, and code that moves, scales or reads edges must test for
 * the marker first. Edges may also be reversed for negative sizes, which Justify puts in order.
 */
#include "framework/draw/geometry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The far edge for a size n from the near edge: n > 0 gives near + n - 1, n < 0 near + n + 1,
// 0 the empty marker.
std::int32_t FarEdge(std::int32_t nearEdge, int n) {
    if (n == 0)
        return RECT_EMPTY;
    // From 10, size 5 gives the far edge 14 and size -5 gives 6; both cover five pixels.
    return n > 0 ? nearEdge + n - 1 : nearEdge + n + 1;
}

// The inclusive extent from near to far; 0 for an empty far edge.
int Extent(std::int32_t nearEdge, std::int32_t farEdge) {
    if (farEdge == RECT_EMPTY)
        return 0;
    int d = farEdge - nearEdge;
    // Reverses FarEdge: 10 to 14 gives 5 and 10 to 6 gives -5. Equal edges give 1, so 0 is left to
    // mean an empty side.
    return d >= 0 ? d + 1 : d - 1;
}

// Adds d to an edge unless it is the empty marker.
void ShiftEdge(std::int32_t& edge, int d) {
    if (edge != RECT_EMPTY)
        edge += d;
}

// Marks an empty side of an FRectangle. The value is a power of two and exact in a double, so
// comparing with == is reliable as long as no arithmetic touches it.
constexpr double FEmpty = -2147483648.0;

void ShiftEdge(double& edge, double d) {
    if (edge != FEmpty)
        edge += d;
}

// Accepts the bounds in either order and counts both ends, as reversed rectangles need.
bool Between(int v, int a, int b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

} // namespace

// ---- Point ----

Point& Point::operator+=(const Point& p) {
    x += p.x;
    y += p.y;
    return *this;
}

Point& Point::operator-=(const Point& p) {
    x -= p.x;
    y -= p.y;
    return *this;
}

Point& Point::operator*=(int f) {
    x *= f;
    y *= f;
    return *this;
}

// A zero divisor leaves the point unchanged.
Point& Point::operator/=(int d) {
    if (d != 0) {
        x /= d;
        y /= d;
    }
    return *this;
}

// Unsigned arithmetic avoids signed overflow, and a negative difference still squares correctly:
// (0,0) to (3,4) gives 25. The result is the true square only while it stays below 2^31, since it
// wraps in 32 bits.
int Point::GetSqDistance(const Point& p) const {
    std::uint32_t dx = std::uint32_t(x) - std::uint32_t(p.x);
    std::uint32_t dy = std::uint32_t(y) - std::uint32_t(p.y);
    return std::int32_t(dx * dx + dy * dy);
}

// ---- Size ----

Size& Size::operator+=(const Size& s) {
    width += s.width;
    height += s.height;
    return *this;
}

Size& Size::operator*=(int f) {
    width *= f;
    height *= f;
    return *this;
}

Size Size::operator*(int f) const {
    Size result(*this);
    return result *= f;
}

// The conversion cuts towards zero: a width of 5 times 0.5 becomes 2.
Size& Size::operator*=(double f) {
    width = int(width * f);
    height = int(height * f);
    return *this;
}

Size Size::operator*(double f) const {
    Size result(*this);
    return result *= f;
}

Size& Size::operator/=(int d) {
    if (d != 0) {
        width /= d;
        height /= d;
    }
    return *this;
}

Size Size::operator/(int d) const {
    Size result(*this);
    return result /= d;
}

// Gives the offset of this size inside the outer one: 4 by 2 within 10 by 10 gives (3,4). A size
// larger than the outer one gives negative offsets.
Point Size::CenterWithin(const Size& outer) const {
    return Point((outer.width - width) / 2, (outer.height - height) / 2);
}

Size Size::ScaleToHeight(int h) {
    if (height != 0) {
        // The width must be computed before height is overwritten, as the ratio needs the old
        // height: 200 by 100 scaled to height 50 becomes 100 by 50. A zero height has no ratio and
        // leaves the size alone.
        width = int(double(h) / double(height) * double(width));
        height = h;
    }
    return *this;
}

// ---- Range ----

void Range::Justify() {
    if (max < min)
        std::swap(min, max);
}

// ---- CRectangle ----

CRectangle::CRectangle(const Point& topLeft, const Point& bottomRight)
    : left(topLeft.X()), top(topLeft.Y()), right(bottomRight.X()), bottom(bottomRight.Y()) {}

CRectangle::CRectangle(const Point& topLeft, const Size& size)
    : left(topLeft.X()), top(topLeft.Y()), right(FarEdge(topLeft.X(), size.Width())),
      bottom(FarEdge(topLeft.Y(), size.Height())) {}

// An empty side falls back to its near edge here and in the other corner getters, so the marker
// never comes out as a coordinate.
Point CRectangle::TopRight() const {
    return Point(right == RECT_EMPTY ? left : right, top);
}

Point CRectangle::BottomLeft() const {
    return Point(left, bottom == RECT_EMPTY ? top : bottom);
}

Point CRectangle::BottomRight() const {
    return Point(right == RECT_EMPTY ? left : right, bottom == RECT_EMPTY ? top : bottom);
}

int CRectangle::GetWidth() const {
    return Extent(left, right);
}

int CRectangle::GetHeight() const {
    return Extent(top, bottom);
}

bool CRectangle::operator==(const CRectangle& r) const {
    return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
}

Point CRectangle::Center() const {
    if (IsEmpty())
        return TopLeft();
    // Halving the difference instead of the sum keeps large coordinates from overflowing. Edges 10
    // and 13 give 11.
    return Point(left + (right - left) / 2, top + (bottom - top) / 2);
}

Point CRectangle::TopCenter() const {
    if (IsEmpty())
        return TopLeft();
    // Works for reversed edges too: left 20 and right 10 give 10 + 5 = 15, and the smaller y is
    // the upper edge.
    return Point(std::min(left, right) + std::abs((right - left) / 2), std::min(top, bottom));
}

Point CRectangle::BottomCenter() const {
    if (IsEmpty())
        return TopLeft();
    return Point(std::min(left, right) + std::abs((right - left) / 2), std::max(top, bottom));
}

Point CRectangle::LeftCenter() const {
    if (IsEmpty())
        return TopLeft();
    return Point(std::min(left, right), top + (bottom - top) / 2);
}

Point CRectangle::RightCenter() const {
    if (IsEmpty())
        return TopLeft();
    return Point(std::max(left, right), top + (bottom - top) / 2);
}

Point CRectangle::ChangePos(const Point& p) {
    Point former = TopLeft();
    Move(p.X() - left, p.Y() - top);
    return former;
}

// The top left corner stays fixed. A zero width or height turns that far edge into the marker.
Size CRectangle::ChangeSize(const Size& s) {
    Size former = GetSize();
    right = FarEdge(left, s.Width());
    bottom = FarEdge(top, s.Height());
    return former;
}

void CRectangle::SetWidth(int w) {
    // The height passes through Extent and FarEdge unchanged, so an empty height stays empty.
    ChangeSize(Size(w, GetHeight()));
}

void CRectangle::SetHeight(int h) {
    ChangeSize(Size(GetWidth(), h));
}

void CRectangle::Move(int dx, int dy) {
    left += dx;
    top += dy;
    ShiftEdge(right, dx);
    ShiftEdge(bottom, dy);
}

// The amounts are totals shared by two sides, and the halves are cut to whole pixels: dx = 5 moves
// each side by 2 and widens by 4. An empty side stays empty, though its near edge moves.
void CRectangle::Inflate(int dx, int dy) {
    left -= dx / 2;
    top -= dy / 2;
    ShiftEdge(right, dx / 2);
    ShiftEdge(bottom, dy / 2);
}

void CRectangle::Justify() {
    // The marker is no position, so it must not be swapped into left or top.
    if (right != RECT_EMPTY && right < left)
        std::swap(left, right);
    if (bottom != RECT_EMPTY && bottom < top)
        std::swap(top, bottom);
}

bool CRectangle::IsInside(const Point& p) const {
    return !IsEmpty() && Between(p.X(), left, right) && Between(p.Y(), top, bottom);
}

// Two opposite corners are enough, as both shapes are aligned to the axes. For an empty r the
// corners fall back to near edges, so it can still count as inside.
bool CRectangle::IsInside(const CRectangle& r) const {
    return IsInside(r.TopLeft()) && IsInside(r.BottomRight());
}

bool CRectangle::IsOver(const CRectangle& r) const {
    return !GetIntersection(r).IsEmpty();
}

CRectangle& CRectangle::Union(const CRectangle& r) {
    if (r.IsEmpty())
        return *this;
    if (IsEmpty())
        return *this = r;
    // Taking all four edges per axis handles reversed input and leaves the result in order. Empty
    // rectangles were dealt with above, so no marker enters the comparison.
    int l = std::min({left, right, r.left, r.right});
    int rt = std::max({left, right, r.left, r.right});
    int t = std::min({top, bottom, r.top, r.bottom});
    int b = std::max({top, bottom, r.top, r.bottom});
    *this = CRectangle(l, t, rt, b);
    return *this;
}

CRectangle& CRectangle::Intersection(const CRectangle& r) {
    if (IsEmpty())
        return *this;
    if (r.IsEmpty())
        return *this = CRectangle();
    // The max and min below need ordered edges, so both sides are justified, r in a copy because
    // it is const. As edges are inclusive, 0 to 10 and 10 to 20 share one column, 10 to 10, of
    // width 1.
    CRectangle other(r);
    Justify();
    other.Justify();
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
    if (right < left || bottom < top)
        *this = CRectangle();
    return *this;
}

CRectangle CRectangle::GetUnion(const CRectangle& r) const {
    CRectangle result(*this);
    return result.Union(r);
}

CRectangle CRectangle::GetIntersection(const CRectangle& r) const {
    CRectangle result(*this);
    return result.Intersection(r);
}

SString CRectangle::GetStr() const {
    // The differences wrap around in 32 bits, also for an empty side.
    std::int32_t wid = std::int32_t(std::uint32_t(right) - std::uint32_t(left));
    // WID and HGT are plain edge differences, so edges 10 and 14 print 4 where GetWidth gives 5.
    std::int32_t hgt = std::int32_t(std::uint32_t(bottom) - std::uint32_t(top));
    char text[128];
    std::snprintf(text, sizeof text, "l=%d, r=%d, t=%d, b=%d, WID=%d, HGT=%d", int(left),
                  int(right), int(top), int(bottom), int(wid), int(hgt));
    return SString(text);
}

// ---- FRectangle ----

FRectangle::FRectangle(const FPoint& topLeft, const FPoint& bottomRight)
    : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}

FRectangle::FRectangle(const FPoint& topLeft, const FSize& size)
    : left(topLeft.x), top(topLeft.y), right(size.width == 0 ? FEmpty : topLeft.x + size.width),
      bottom(size.height == 0 ? FEmpty : topLeft.y + size.height) {}

// The inclusive far edge moves out by one to keep the extent: pixels 10 to 14 become 10.0 to 15.0,
// width 5.0.
FRectangle::FRectangle(const CRectangle& r)
    : left(r.Left()), top(r.Top()), right(r.Right() == RECT_EMPTY ? FEmpty : r.Right() + 1.0),
      bottom(r.Bottom() == RECT_EMPTY ? FEmpty : r.Bottom() + 1.0) {}

FPoint FRectangle::TopRight() const {
    return FPoint{right == FEmpty ? left : right, top};
}

FPoint FRectangle::BottomLeft() const {
    return FPoint{left, bottom == FEmpty ? top : bottom};
}

FPoint FRectangle::BottomRight() const {
    return FPoint{right == FEmpty ? left : right, bottom == FEmpty ? top : bottom};
}

double FRectangle::GetWidth() const {
    return right == FEmpty ? 0 : right - left;
}

double FRectangle::GetHeight() const {
    return bottom == FEmpty ? 0 : bottom - top;
}

bool FRectangle::IsEmpty() const {
    return right == FEmpty || bottom == FEmpty;
}

// Adding 0.5 before the cut rounds non-negative edges to the nearest integer. The far edge is
// rounded as it stands, so 10.0 to 15.0 becomes 10 to 15.
CRectangle FRectangle::GetRectangle() const {
    return CRectangle(int(left + 0.5), int(top + 0.5),
                      right == FEmpty ? RECT_EMPTY : int(right + 0.5),
                      bottom == FEmpty ? RECT_EMPTY : int(bottom + 0.5));
}

// Turns the far edge back into an inclusive one: 10.0 to 15.0 gives 10 to 14, undoing the
// constructor from CRectangle. The 0.01 also absorbs small errors, so a left edge of 10.995 counts
// as 11.
CRectangle FRectangle::GetBoundingRect() const {
    return CRectangle(int(left + 0.01), int(top + 0.01),
                      right == FEmpty ? RECT_EMPTY : int(right - 0.01),
                      bottom == FEmpty ? RECT_EMPTY : int(bottom - 0.01));
}

plat::GpRectF FRectangle::GetRectF() const {
    return plat::GpRectF{float(left), float(top), float(GetWidth()), float(GetHeight())};
}

FRectangle FRectangle::operator*(double f) const {
    // The marker is passed on unscaled, because a scaled one would no longer be recognised as
    // empty.
    return FRectangle(left * f, top * f, right == FEmpty ? FEmpty : right * f,
                      bottom == FEmpty ? FEmpty : bottom * f);
}

FRectangle& FRectangle::operator+=(const FPoint& p) {
    Move(p.x, p.y);
    return *this;
}

void FRectangle::Move(double dx, double dy) {
    left += dx;
    top += dy;
    ShiftEdge(right, dx);
    ShiftEdge(bottom, dy);
}

void FRectangle::Inflate(double dx, double dy) {
    left -= dx / 2;
    top -= dy / 2;
    ShiftEdge(right, dx / 2);
    ShiftEdge(bottom, dy / 2);
}

// Takes the whole part off the position and keeps the fraction and the size: left 12.75 becomes
// 0.75. With the 0.01 tolerance, 12.995 counts as 13 and ends just below zero.
void FRectangle::MoveToFloor() {
    double dx = double(std::int64_t(left + 0.01));
    double dy = double(std::int64_t(top + 0.01));
    Move(-dx, -dy);
}

bool FRectangle::operator==(const FRectangle& r) const {
    return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
}

SString FRectangle::GetStr() const {
    char text[160];
    std::snprintf(text, sizeof text, "(%4.2f, %4.2f)/(%4.2f, %4.2f)", left, top, right, bottom);
    return SString(text);
}
