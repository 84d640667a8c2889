#include "app/shell/frames/tournamenttablewin.h"

#include "app/tables/tournament.h"
#include "framework/draw/brush.h"
#include "framework/draw/color.h"
#include "framework/draw/pen.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/inputevent.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// A colour of 8-bit parts.
Color Rgb(unsigned long red, unsigned long green, unsigned long blue) {
    return Color(red | green << 8 | blue << 16);
}

// The pane's background and the grid's colours.
const Color kBackground = Rgb(248, 246, 240);
const Color kHeadingBackground = Rgb(222, 228, 240);
const Color kGridLine = Rgb(150, 150, 160);
// Blank pixels above and below a row's text.
constexpr int kRowSpacing = 8;
// Pixels the wheel scrolls per notch of 120.
constexpr double kWheelStep = 0.4;

} // namespace

TournamentTableWin::TournamentTableWin(Window* parent, int fontSize)
    : Window(parent, 0, 0), fontSize_(fontSize) {
    ChangeBackgroundBrush(Brush(kBackground));
}

void TournamentTableWin::ShowTable(Tournament* table, const SString& message) {
    table_ = table;
    message_ = message;
    scrollX_ = 0;
    scrollY_ = 0;
    MeasureSize();
    Invalidate();
}

void TournamentTableWin::SetFontSize(int size) {
    fontSize_ = size;
    MeasureSize();
    Invalidate();
}

Font TournamentTableWin::TextFont(bool bold, int size) const {
    Font font(SString(kTableFace), size);
    font.ChangeWeight(bold ? 700 : 400);
    font.ChangeColor(Color(ColorBlack));
    return font;
}

void TournamentTableWin::MeasureSize() {
    grid_.reset();
    if (!table_ || !table_->HasTable())
        return;
    std::string text;
    table_->WriteTextTable(&text, true);
    // Measured off screen in bold, the weight of the headings and names, so that every text
    // fits.
    VirtualDevice device(static_cast<plat::HDC>(nullptr));
    device.ChangeFont(TextFont(true, fontSize_));
    const int rowHeight = device.GetTextSize(SString("0"), 0, StringToEnd).Height() + kRowSpacing;
    grid_ = std::make_unique<TableGrid>(
        text,
        [&device](const std::string& field) {
            return device.GetTextSize(SString(field.c_str()), 0, StringToEnd).Width();
        },
        rowHeight, table_->TextHeadingShift());
}

int TournamentTableWin::GetOffsetX() const {
    const int width = GetOutputSizePixel().Width();
    if (!grid_ || grid_->GetWidth() > width)
        return scrollX_;
    return (grid_->GetWidth() - width) / 2;
}

int TournamentTableWin::GetOffsetY() const {
    return scrollY_;
}

void TournamentTableWin::Resize() {
    scrollX_ = 0;
    scrollY_ = 0;
    Invalidate();
}

void TournamentTableWin::Paint(const CRectangle&) {
    const Size size = GetOutputSizePixel();
    Erase(kBackground, CRectangle(0, 0, size.Width(), size.Height()));
    if (!grid_) {
        ChangeFont(TextFont(false, fontSize_));
        DrawTextA(Point(kMessageX, kMessageY), message_, 0, StringToEnd);
        return;
    }
    DrawTable(true);
}

CRectangle TournamentTableWin::ClipRect() const {
    const Size size = GetOutputSizePixel();
    return CRectangle(0, 0, size.Width(), size.Height());
}

void TournamentTableWin::DrawTable(bool visibleOnly) {
    const TableGrid& grid = *grid_;
    const int dx = -GetOffsetX();
    const int dy = -GetOffsetY();
    const int height = grid.GetRowHeight();
    const int textTop = kRowSpacing / 2;
    const CRectangle visible = ClipRect();
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const std::vector<std::string>& fields = grid.GetRow(row);
        const int y = grid.GetRowY(row) + dy;
        if (visibleOnly && (y + height < visible.Top() || y > visible.Bottom()))
            continue;
        if (!grid.IsCellRow(row)) {
            // The title in bold, other lines spanning the table in the plain font.
            ChangeFont(TextFont(row == 0, fontSize_ + (row == 0 ? 2 : 0)));
            DrawTextA(Point(TableGrid::kMargin + dx, y + textTop - (row == 0 ? 2 : 0)),
                      SString(fields.front().c_str()), 0, StringToEnd);
            continue;
        }
        const int left = grid.GetColumnX(0) + dx;
        const int right = grid.GetColumnX(static_cast<int>(fields.size())) + dx;
        const bool heading = row == grid.GetHeadingRow();
        if (heading)
            Erase(kHeadingBackground, CRectangle(left, y, right, y + height));
        // A ranked row's name (the field after its rank) stands out in bold.
        const bool ranked = !fields.front().empty() &&
                            std::isdigit(static_cast<unsigned char>(fields.front().front()));
        for (std::size_t field = 0; field < fields.size(); ++field) {
            ChangeFont(TextFont(heading || (ranked && field == 1), fontSize_));
            const int x = grid.GetColumnX(static_cast<int>(field)) + dx + TableGrid::kPadding;
            DrawTextA(Point(x, y + textTop), SString(fields[field].c_str()), 0, StringToEnd);
        }
        ChangePen(Pen(kGridLine, 1, 0));
        DrawLine(Point(left, y), Point(right, y));
        DrawLine(Point(left, y + height), Point(right, y + height));
        for (std::size_t field = 0; field <= fields.size(); ++field) {
            const int x = grid.GetColumnX(static_cast<int>(field)) + dx;
            DrawLine(Point(x, y), Point(x, y + height));
        }
    }
}

void TournamentTableWin::DoubleClickAt(int x, int y) {
    if (!grid_ || !table_ || !cellLink_)
        return;
    const TableGrid::Hit hit = grid_->HitTestCell(x + GetOffsetX(), y + GetOffsetY());
    if (hit.row < 0 || grid_->GetRow(hit.row)[static_cast<std::size_t>(hit.field)].empty())
        return;
    const std::vector<std::int32_t> games = table_->GamesInTextCell(hit.row, hit.field);
    if (!games.empty())
        cellLink_(games, hit.across);
}

void TournamentTableWin::MouseButtonDown(const MouseEvent& event) {
    if (event.GetClicks() == 2)
        DoubleClickAt(event.GetPosPixel().X(), event.GetPosPixel().Y());
}

bool TournamentTableWin::MouseWheel(const MouseEvent& event) {
    if (!grid_)
        return false;
    const int room = grid_->GetHeight() - GetOutputSizePixel().Height();
    if (room <= 0)
        return false;
    const int moved = scrollY_ - static_cast<int>(kWheelStep * event.GetWheelDelta());
    scrollY_ = std::clamp(moved, 0, room);
    Invalidate();
    return false;
}
