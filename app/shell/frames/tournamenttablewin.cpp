#include "app/shell/frames/tournamenttablewin.h"

#include "app/core/nations/nationtable.h"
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
#include "platform/window/accessibility.h"

#include <algorithm>
#include <string>

namespace {

// A colour of 8-bit parts.
Color Rgb(unsigned long red, unsigned long green, unsigned long blue) {
    return Color(red | green << 8 | blue << 16);
}

// The pane's background and the colour of the table's lines.
const Color kBackground = Rgb(248, 246, 240);
const Color kGridLine = Rgb(150, 150, 160);
// Pixels the wheel scrolls per notch of 120.
constexpr double kWheelStep = 0.4;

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

// Paints the table on the pane, moved by the pane's offset; measures as the pane's measure
// does and shows the part of the table the pane's clip rectangle holds.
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
    TableRect VisibleRect() const override {
        const CRectangle visible = pane_.VisibleRect();
        return {visible.Left(), visible.Top(), visible.Right(), visible.Bottom()};
    }

private:
    TournamentTableWin& pane_;
    int dx_;
    int dy_;
};

// Reads the texts of the rows the pane shows, as painting the table places them: each text
// with its place on the pane, for the rows a screen reader reads.
class TournamentTableWin::PaneReader : public TableDevice {
public:
    // One text drawn, its rectangle on the pane.
    struct Text {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        std::string text;
    };

    explicit PaneReader(const TournamentTableWin& pane)
        : pane_(pane), dx_(-pane.GetOffsetX()), dy_(-pane.GetOffsetY()) {}

    int TextWidth(const SString& text, const TableFont& font) const override {
        return pane_.measure_->TextWidth(text, font);
    }
    int LineHeight(const TableFont& font) const override {
        return pane_.measure_->LineHeight(font);
    }
    void DrawText(int x, int y, const SString& text, const TableFont& font) override {
        if (text.Len() == 0)
            return;
        texts_.push_back({x + dx_, y + dy_, x + dx_ + TextWidth(text, font),
                          y + dy_ + LineHeight(font), text.GetStr()});
    }
    void DrawLine(int, int, int, int) override {}
    void DrawFlag(int, int, int, int) override {}
    TableRect VisibleRect() const override {
        const CRectangle visible = pane_.VisibleRect();
        return {visible.Left(), visible.Top(), visible.Right(), visible.Bottom()};
    }

    // The rows of the texts on the pane from the top: a text whose middle lies within a row's
    // height belongs to it; a row's texts stand from left to right, one blank between two
    // apart.
    std::vector<plat::AccessibleItem> Rows() {
        std::stable_sort(texts_.begin(), texts_.end(), [](const Text& a, const Text& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        std::vector<std::vector<Text>> rows;
        for (const Text& text : texts_) {
            const int middle = (text.top + text.bottom) / 2;
            if (rows.empty() || middle >= rows.back().front().bottom)
                rows.emplace_back();
            rows.back().push_back(text);
        }
        std::vector<plat::AccessibleItem> items;
        for (std::vector<Text>& row : rows) {
            std::stable_sort(row.begin(), row.end(),
                             [](const Text& a, const Text& b) { return a.left < b.left; });
            plat::AccessibleItem item;
            item.role = plat::AccessibleRole::ListItem;
            item.rect = plat::RECT{row.front().left, row.front().top, row.front().right,
                                   row.front().bottom};
            for (const Text& text : row) {
                // Parts drawn edge to edge (a score's whole points and its half) read as one
                // word.
                if (!item.name.empty() && text.left > item.rect.right)
                    item.name += ' ';
                item.name += text.text;
                item.rect.left = std::min<plat::LONG>(item.rect.left, text.left);
                item.rect.top = std::min<plat::LONG>(item.rect.top, text.top);
                item.rect.right = std::max<plat::LONG>(item.rect.right, text.right);
                item.rect.bottom = std::max<plat::LONG>(item.rect.bottom, text.bottom);
            }
            // The title and the lines below the table are drawn wherever the table is
            // scrolled: only rows on the pane are read.
            const Size size = pane_.GetOutputSizePixel();
            if (item.rect.bottom > 0 && item.rect.top < size.Height() && item.rect.right > 0 &&
                item.rect.left < size.Width())
                items.push_back(std::move(item));
        }
        return items;
    }

private:
    const TournamentTableWin& pane_;
    int dx_;
    int dy_;
    std::vector<Text> texts_;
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
    plat::NotifyWinEvent(plat::EVENT_OBJECT_REORDER, GetHWND(), plat::OBJID_CLIENT,
                         plat::CHILDID_SELF);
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
    chosen.ChangeItalic(font.italic);
    chosen.ChangeColor(Color(static_cast<ColorName>(font.colorName)));
    return chosen;
}

bool TournamentTableWin::ShowsTable() const {
    return table_ && table_->HasTable();
}

void TournamentTableWin::MeasureSize() {
    if (!ShowsTable())
        return;
    // A font size changed since the last measuring is measured anew.
    table_->ResetCachedSize();
    table_->MeasureSize(*measure_);
}

int TournamentTableWin::FlagSize() const {
    return table_ ? table_->FlagSize() : 0;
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
    PaneDevice device(*this);
    table_->DrawTable(device, true);
}

bool TournamentTableWin::DescribeAccessible(plat::AccessibleQuery& query) {
    if (!ShowsTable()) {
        query.role = plat::AccessibleRole::StaticText;
        query.name = message_.GetStr();
        return true;
    }
    query.role = plat::AccessibleRole::List;
    query.name = "Cross table";
    PaneReader reader(*this);
    table_->DrawTable(reader, true);
    query.items = reader.Rows();
    return true;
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

int TournamentTableWin::TableHeight() const {
    return table_->MeasureSize(*measure_).second;
}

bool TournamentTableWin::IsTableOfManyTeams() const {
    return table_ && (table_->GetKindFlags() & KindTeams) != 0 &&
           table_->GetManager().GetPlayerCount() > 2;
}

std::vector<std::int32_t> TournamentTableWin::GamesAt(int x, int y) const {
    if (!ShowsTable())
        return {};
    return table_->GamesAt(*measure_, x + GetOffsetX(), y + GetOffsetY());
}

std::vector<std::int32_t> TournamentTableWin::SelectTeamAt(int x, int y) const {
    return IsTableOfManyTeams() ? GamesAt(x, y) : std::vector<std::int32_t>{};
}

void TournamentTableWin::DoubleClickAt(int x, int y) {
    if (IsTableOfManyTeams()) {
        const std::vector<std::int32_t> games = SelectTeamAt(x, y);
        if (!games.empty() && teamLink_)
            teamLink_(games);
        return;
    }
    // The first of the games under the point opens.
    const std::vector<std::int32_t> games = GamesAt(x, y);
    if (!games.empty() && cellLink_)
        cellLink_(games);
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
