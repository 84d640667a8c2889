#include "app/online/connectionquality.h"

#include "framework/draw/brush.h"
#include "framework/draw/geometry.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/pen.h"

#include <iterator>

namespace {

// A row of a lookup table: from this bound up to the next row's bound.
struct PointsRow {
    int from;
    int points;
};

constexpr PointsRow kLagPoints[] = {{0, 3},   {1, 0},    {80, 1},   {150, 2},   {300, 3},  {500, 4},
                                    {800, 5}, {1000, 6}, {2000, 8}, {3000, 10}, {5000, 15}};
constexpr PointsRow kRPoints[] = {{0, 0}, {200, 1}};

struct ColorRow {
    int from;
    unsigned red;
    unsigned green;
};

constexpr ColorRow kIndexColors[] = {{0, 0, 255},  {1, 0, 220},   {2, 0, 180},   {3, 0, 150},
                                     {4, 70, 120}, {5, 255, 255}, {6, 220, 127}, {7, 200, 70},
                                     {8, 180, 0},  {10, 210, 0},  {15, 255, 0}};

// The last row whose bound is at most the value (the first row for values below all bounds).
template <typename Row, std::size_t N> const Row& LookUp(const Row (&table)[N], int value) {
    const Row* found = &table[0];
    for (const Row& row : table)
        if (row.from <= value)
            found = &row;
    return *found;
}

// The bar's size and its distance from the cell's left edge.
constexpr int kBarWidth = 14;
constexpr int kBarHeight = 6;
constexpr int kBarLeft = 8;

} // namespace

SString ConnectionQuality::GetLagText() const {
    if (GetLagByte() == kLagOverflow)
        return "> 7 sec";
    SString text;
    text.Format("%.2fs", GetLagMs() / 1000.0);
    return text;
}

int ConnectionQuality::GetLagPoints() const {
    return LookUp(kLagPoints, GetLagMs()).points;
}

int ConnectionQuality::GetRPoints() const {
    return LookUp(kRPoints, GetR()).points;
}

Color ConnectionQuality::GetColor() const {
    const ColorRow& row = LookUp(kIndexColors, GetIndex());
    // The 16-bit channels keep their high byte: value * 255 / 256.
    return Color::FromRgb16(row.red * 255, row.green * 255, 0);
}

int ConnectionQuality::GetSortKey() const {
    return GetLagMs() + GetIndex() * 100000 + GetR() / 10;
}

void ConnectionQuality::DrawBar(OutputDevice& device, const CRectangle& cell) const {
    const Point topLeft(cell.Left() + kBarLeft, cell.Top() + (cell.GetHeight() - kBarHeight) / 2);
    const Color color = GetColor();
    device.ChangePen(Pen(color, 1, 0));
    device.ChangeFillInBrush(Brush(color));
    device.DrawRect(CRectangle(topLeft, Size(kBarWidth, kBarHeight)));
}

SString ConnectionQuality::GetDebugText() const {
    SString text;
    text.Format("%dms,r=%d, i=%d", GetLagMs(), GetR(), GetIndex());
    return text;
}
