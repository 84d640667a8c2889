#include "app/shell/frames/tournamenttablewin.h"

#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/nationflags.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"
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
// Pixels the wheel scrolls per notch of 120.
constexpr double kWheelStep = 0.4;
// The label of the game count after the title.
constexpr std::int32_t kMsgGameCountLabel = 421;
// The mark of a game still running, drawn highlighted.
constexpr char kRunningMark = '?';

// Whether the text is a whole number.
bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isdigit(c) != 0 || c == ' ';
    });
}

} // namespace

// The pane's texts measured off screen: the table's face at the pane's font size, in the
// weight of the table font asked for.
class TournamentTableWin::PaneMeasure : public TableMeasure {
public:
    explicit PaneMeasure(const TournamentTableWin& pane)
        : pane_(pane), device_(static_cast<plat::HDC>(nullptr)) {}

    int TextWidth(const SString& text, const TableFont& font) const override {
        Select(font);
        return device_.GetTextSize(text, 0, StringToEnd).Width();
    }
    int LineHeight(const TableFont& font) const override {
        Select(font);
        return device_.GetTextSize(SString("0"), 0, StringToEnd).Height();
    }

private:
    void Select(const TableFont& font) const { device_.ChangeFont(pane_.PaneFont(font)); }

    const TournamentTableWin& pane_;
    mutable VirtualDevice device_;
};

// Paints a table that has its own layout on the pane, moved by the pane's offset; measures as
// the pane's measure does.
class TournamentTableWin::PaneDevice : public TableDevice {
public:
    explicit PaneDevice(TournamentTableWin& pane)
        : pane_(pane), dx_(-pane.GetOffsetX()), dy_(-pane.GetOffsetY()) {}

    int TextWidth(const SString& text, const TableFont& font) const override {
        return pane_.measure_->TextWidth(text, font);
    }
    int LineHeight(const TableFont& font) const override {
        return pane_.measure_->LineHeight(font);
    }
    void DrawText(int x, int y, const SString& text, const TableFont& font) override {
        pane_.ChangeFont(pane_.PaneFont(font));
        pane_.DrawTextA(Point(x + dx_, y + dy_), text, 0, StringToEnd);
    }
    void DrawLine(int x1, int y1, int x2, int y2) override {
        pane_.ChangePen(Pen(kGridLine, 1, 0));
        pane_.DrawLine(Point(x1 + dx_, y1 + dy_), Point(x2 + dx_, y2 + dy_));
    }
    void DrawFlag(int x, int y, int nation, int size) override {
        const Bitmap picture =
            GetFlagBitmapWithColor(Nation(nation), kBackground, size <= SmallFlagSize);
        pane_.DrawBitmap(Point(x + dx_, y + dy_), Size(size, size), picture);
    }

private:
    TournamentTableWin& pane_;
    int dx_;
    int dy_;
};

TournamentTableWin::TournamentTableWin(Window* parent, int fontSize)
    : Window(parent, 0, 0), fontSize_(fontSize), measure_(std::make_unique<PaneMeasure>(*this)) {
    ChangeBackgroundBrush(Brush(kBackground));
}

TournamentTableWin::~TournamentTableWin() = default;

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

Font TournamentTableWin::PaneFont(const TableFont& font) const {
    // The title's font stands as much larger than the pane's size as it is than the normal
    // font.
    const int normal = table_ ? table_->GetStyle().normalFont.height : 0;
    const int size =
        normal > 0 && font.height > normal ? fontSize_ * font.height / normal : fontSize_;
    Font chosen = TextFont(font.weight > 400, size);
    chosen.ChangeColor(Color(static_cast<ColorName>(font.colorName)));
    return chosen;
}

bool TournamentTableWin::ShowsOwnLayout() const {
    return table_ && table_->HasTable() && table_->HasOwnLayout();
}

bool TournamentTableWin::ShowsTable() const {
    return grid_ != nullptr || ShowsOwnLayout();
}

void TournamentTableWin::MeasureSize() {
    grid_.reset();
    playerOfText_.clear();
    if (!table_ || !table_->HasTable())
        return;
    // A font size changed since the last measuring is measured anew.
    table_->ResetCachedSize();
    if (table_->HasOwnLayout()) {
        table_->MeasureSize(*measure_);
        return;
    }
    playerOfText_ = table_->PlayerOfText();
    grid_ = table_->LayOutGrid(*measure_);
}

int TournamentTableWin::FlagSize() const {
    return table_ ? table_->FlagSize() : 0;
}

void TournamentTableWin::SelectFont(const TableFont& font) {
    Font chosen(font.face, font.height);
    chosen.ChangeWeight(font.weight);
    chosen.ChangeColor(Color(static_cast<ColorName>(font.colorName)));
    ChangeFont(chosen);
}

SString TournamentTableWin::TitleText() const {
    SString text = table_->GetTitle();
    text += "   ";
    text += SString(std::to_string(table_->GetManager().GetYear()).c_str());
    return text;
}

int TournamentTableWin::MeasureTitle() {
    if (!table_)
        return 0;
    SelectFont(table_->GetStyle().titleFont);
    return GetTextSize(TitleText(), 0, StringToEnd).Width();
}

int TournamentTableWin::DrawTitle(int x, int y) {
    const int width = MeasureTitle();
    DrawTextA(Point(x, y), TitleText(), 0, StringToEnd);
    ChangeFont(TextFont(false, fontSize_));
    return width;
}

void TournamentTableWin::DrawGameCount(int x, int y) {
    const SString count = SString(" (") + GetPlainMessageText(kMsgGameCountLabel) + " " +
                          SString(std::to_string(table_->GetManager().GetGameCount()).c_str()) +
                          ")";
    ChangeFont(TextFont(false, fontSize_));
    DrawTextA(Point(x, y), count, 0, StringToEnd);
}

void TournamentTableWin::DrawPlayer(int x, int y, int playerId) {
    const CTournamentPlayer& player = table_->GetManager().GetPlayer(playerId);
    const int flag = FlagSize();
    if (player.nation != 0 && flag > 0) {
        const Bitmap picture =
            GetFlagBitmapWithColor(Nation(player.nation), kBackground, flag <= SmallFlagSize);
        DrawBitmap(Point(x, y + 2), Size(flag, flag), picture);
        x += flag + Tournament::kFlagGap;
    }
    ChangeFont(TextFont(true, fontSize_));
    DrawTextA(Point(x, y), table_->GetManager().GetPlayerText(playerId), 0, StringToEnd);
    ChangeFont(TextFont(false, fontSize_));
}

void TournamentTableWin::DrawRating(int x, int y, int standing) {
    const std::int32_t rating = table_->GetManager().GetPlayerElo(standing);
    if (rating != 0)
        DrawTextA(Point(x, y), SString(std::to_string(rating).c_str()), 0, StringToEnd);
}

int TournamentTableWin::DrawMark(int x, int y, char mark, bool highlight) {
    const char text[] = {mark, 0};
    if (highlight) {
        Font font = TextFont(false, fontSize_);
        font.ChangeColor(Color(static_cast<ColorName>(table_->GetStyle().highlightFont.colorName)));
        ChangeFont(font);
    }
    DrawTextA(Point(x, y), SString(text), 0, StringToEnd);
    const int width = GetTextSize(SString(text), 0, StringToEnd).Width();
    if (highlight)
        ChangeFont(TextFont(false, fontSize_));
    return width;
}

int TournamentTableWin::GetOffsetX() const {
    const int width = GetOutputSizePixel().Width();
    if (!ShowsTable())
        return scrollX_;
    const int tableWidth = table_->MeasureSize(*measure_).first;
    return tableWidth > width ? scrollX_ : (tableWidth - width) / 2;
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
    if (!ShowsTable()) {
        ChangeFont(TextFont(false, fontSize_));
        DrawTextA(Point(kMessageX, kMessageY), message_, 0, StringToEnd);
        return;
    }
    if (ShowsOwnLayout()) {
        PaneDevice device(*this);
        table_->DrawTable(device, true);
        return;
    }
    DrawTable(true);
}

CRectangle TournamentTableWin::ClipRect() const {
    const Size size = GetOutputSizePixel();
    return CRectangle(0, 0, size.Width(), size.Height());
}

CRectangle TournamentTableWin::VisibleRect() const {
    const CRectangle clip = ClipRect();
    return CRectangle(clip.Left() + GetOffsetX(), clip.Top() + GetOffsetY(),
                      clip.Right() + GetOffsetX(), clip.Bottom() + GetOffsetY());
}

void TournamentTableWin::DrawTable(bool visibleOnly) {
    const TableGrid& grid = *grid_;
    const int dx = -GetOffsetX();
    const int dy = -GetOffsetY();
    const int height = grid.GetRowHeight();
    const int textTop = TableGrid::kRowSpacing / 2;
    const CRectangle visible = VisibleRect();
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const std::vector<std::string>& fields = grid.GetRow(row);
        const int top = grid.GetRowY(row);
        if (visibleOnly && (top + height < visible.Top() || top > visible.Bottom()))
            continue;
        const int y = top + dy;
        if (row == 0) {
            // The title with the year and the number of games.
            // The count stands on the title's base line.
            const int x = TableGrid::kMargin + dx;
            const int titleY = y + textTop - 2;
            const int width = DrawTitle(x, titleY);
            const int titleHeight = [&] {
                SelectFont(table_->GetStyle().titleFont);
                return GetTextSize(TitleText(), 0, StringToEnd).Height();
            }();
            ChangeFont(TextFont(false, fontSize_));
            const int countHeight = GetTextSize(SString("0"), 0, StringToEnd).Height();
            DrawGameCount(x + width, titleY + titleHeight - countHeight);
            continue;
        }
        if (!grid.IsCellRow(row)) {
            // Lines spanning the table in the plain font.
            ChangeFont(TextFont(false, fontSize_));
            DrawTextA(Point(TableGrid::kMargin + dx, y + textTop), SString(fields.front().c_str()),
                      0, StringToEnd);
            continue;
        }
        const int left = grid.GetColumnX(0) + dx;
        const int right = grid.GetColumnX(static_cast<int>(fields.size())) + dx;
        const bool heading = row == grid.GetHeadingRow();
        if (heading)
            Erase(kHeadingBackground, CRectangle(left, y, right, y + height));
        DrawCellTexts(fields, y + textTop, dx, heading);
        ChangePen(Pen(kGridLine, 1, 0));
        DrawLine(Point(left, y), Point(right, y));
        DrawLine(Point(left, y + height), Point(right, y + height));
        for (std::size_t field = 0; field <= fields.size(); ++field) {
            const int x = grid.GetColumnX(static_cast<int>(field)) + dx;
            DrawLine(Point(x, y), Point(x, y + height));
        }
    }
}

int TournamentTableWin::TableHeight() const {
    return table_->MeasureSize(*measure_).second;
}

void TournamentTableWin::DrawCellTexts(const std::vector<std::string>& fields, int y, int dx,
                                       bool heading) {
    const TableGrid& grid = *grid_;
    // A ranked row (its first field a rank) shows its standing's rating after the name.
    const std::string& first = fields.front();
    const int standing = IsNumber(first) ? std::atoi(first.c_str()) - 1 : -1;
    ChangeFont(TextFont(heading, fontSize_));
    for (std::size_t field = 0; field < fields.size(); ++field) {
        const std::string& text = fields[field];
        int x = grid.GetColumnX(static_cast<int>(field)) + dx + TableGrid::kPadding;
        if (heading || text.empty()) {
            DrawTextA(Point(x, y), SString(text.c_str()), 0, StringToEnd);
            continue;
        }
        // An unrated participant shows no rating.
        if (text == Tournament::kUnratedText)
            continue;
        if (const auto player = playerOfText_.find(text); player != playerOfText_.end()) {
            DrawPlayer(x, y, player->second);
            continue;
        }
        if (standing >= 0 && field == 2 && IsNumber(text) &&
            std::atoi(text.c_str()) == table_->GetManager().GetPlayerElo(standing)) {
            DrawRating(x, y, standing);
            continue;
        }
        for (const char mark : text)
            x += DrawMark(x, y, mark, mark == kRunningMark);
    }
}

bool TournamentTableWin::IsTableOfManyTeams() const {
    return table_ && (table_->GetKindFlags() & KindTeams) != 0 &&
           table_->GetManager().GetPlayerCount() > 2;
}

std::vector<std::int32_t> TournamentTableWin::GamesAt(int x, int y, double& across) const {
    if (ShowsOwnLayout()) {
        // The first of the games under the point opens.
        across = 0;
        return table_->GamesAt(*measure_, x + GetOffsetX(), y + GetOffsetY());
    }
    if (!grid_ || !table_)
        return {};
    const TableGrid::Hit hit = grid_->HitTestCell(x + GetOffsetX(), y + GetOffsetY());
    if (hit.row < 0 || grid_->GetRow(hit.row)[static_cast<std::size_t>(hit.field)].empty())
        return {};
    across = hit.across;
    return table_->GamesInTextCell(hit.row, hit.field);
}

std::vector<std::int32_t> TournamentTableWin::SelectTeamAt(int x, int y) const {
    double across = 0;
    return IsTableOfManyTeams() ? GamesAt(x, y, across) : std::vector<std::int32_t>{};
}

void TournamentTableWin::DoubleClickAt(int x, int y) {
    if (IsTableOfManyTeams()) {
        const std::vector<std::int32_t> games = SelectTeamAt(x, y);
        if (!games.empty() && teamLink_)
            teamLink_(games);
        return;
    }
    double across = 0;
    const std::vector<std::int32_t> games = GamesAt(x, y, across);
    if (!games.empty() && cellLink_)
        cellLink_(games, across);
}

void TournamentTableWin::MouseButtonDown(const MouseEvent& event) {
    if (event.GetClicks() == 2)
        DoubleClickAt(event.GetPosPixel().X(), event.GetPosPixel().Y());
}

bool TournamentTableWin::MouseWheel(const MouseEvent& event) {
    if (!ShowsTable())
        return false;
    const int room = TableHeight() - GetOutputSizePixel().Height();
    if (room <= 0)
        return false;
    const int moved = scrollY_ - static_cast<int>(kWheelStep * event.GetWheelDelta());
    scrollY_ = std::clamp(moved, 0, room);
    Invalidate();
    return false;
}
