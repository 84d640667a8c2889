/*
 * Keeps one evaluation per ply and paints them as a chart of bars, with lines for search depth and
 * move time. Recording only stores; painting follows when the redraw timer fires or an option
 * changes. GetShown picks the range of plies and Step the column width, and the painting and the
 * click handling both rely on these two, so a click finds the column that was drawn. The game is
 * asked for through a callback each time and may be absent, which leaves just the axis.
 */
#include "app/playwindow/quarnwin/evaluationprofile.h"

#include "app/chess/gamecursor.h"
#include "app/core/texts/messagecatalog.h"
#include "app/printing/profileprinter.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"

#include <algorithm>
#include <vector>

namespace {

plat::UINT CheckedFlag(bool on) {
    return on ? plat::MF_CHECKED : 0u;
}

} // namespace

EvaluationProfile::EvaluationProfile(Window* parent, std::function<GameCursor*()> cursorSource)
    : InGridWindow(parent, GetUiMessageText(kMsgTitle, true), 0), cursor(std::move(cursorSource)) {
    // The timer is only set up here; StartRedrawTimer starts it.
    redraw.ChangeTimeout(kRedrawMs);
    redraw.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&EvaluationProfile::OnRedraw)));
}

EvaluationProfile::~EvaluationProfile() {
    // The timer's link points to this object, so it is stopped before the members go.
    redraw.Stop();
}

bool EvaluationProfile::RecordEvaluation(int ply, const EvalScore& score) {
    if (ply < 0 || ply >= EvaluationArr::kSize)
        return false;
    EvalScore& stored = evaluations.GetEntry(ply);
    // Kind -1 marks an entry without an evaluation, which takes any score. Otherwise equal depth
    // replaces: over a stored depth of 18, a 17 is refused and another 18 is stored.
    if (stored.kind != -1 && stored.depth > score.depth)
        return false;
    stored = score;
    return true;
}

int EvaluationProfile::GetPlies() const {
    GameCursor* game = cursor ? cursor() : nullptr;
    // The cap keeps every ply below the returned count a valid index into the evaluations, however
    // long the game is.
    return game ? std::min(game->GetLineLength(), EvaluationArr::kSize) : 0;
}

void EvaluationProfile::Clear() {
    evaluations.Clear();
    Invalidate();
}

long EvaluationProfile::OnRedraw(void*) {
    Invalidate();
    return 0;
}

EvaluationProfile::Shown EvaluationProfile::GetShown() {
    const int plies = GetPlies();
    if (!options.zoom)
        return {0, plies};
    GameCursor* game = cursor ? cursor() : nullptr;
    const int current = std::clamp(game ? game->GetPly() : 0, 0, plies);
    // The range is half open: last itself has no bar. With 100 plies and the current one at 50
    // this gives 20 to 80; at ply 10 it is cut to 0 to 40.
    return {std::max(0, current - kZoomHalf), std::min(plies, current + kZoomHalf)};
}

double EvaluationProfile::Step(const Shown& shown) {
    // One column more than there are plies leaves room at both edges, as marks stand at the
    // columns' right ends: 40 plies on 820 pixels get 20 each, the first mark at 20 and the last
    // at 800. It also keeps the divisor above zero for an empty range.
    return static_cast<double>(GetClientSize().Width()) / (shown.last - shown.first + 1);
}

void EvaluationProfile::PaintClient() {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    const int middle = origin.Y() + client.Height() / 2;
    ChangePen(Pen(Color(ColorGray), 1, 0));
    DrawLine(Point(origin.X(), middle), Point(origin.X() + client.Width(), middle));
    const Shown shown = GetShown();
    // An empty range leaves the axis alone.
    if (shown.last <= shown.first)
        return;
    const double step = Step(shown);
    if (options.bars)
        PaintBars(shown, step, middle);
    const auto depth = [this](int ply) { return DepthAt(ply); };
    // The lines come after the bars and so lie over them; within a side, depth is drawn over time.
    for (int side = 0; side < 2; ++side) {
        if (options.timeLines && moveTime)
            PaintSideLine(side, shown, step, moveTime,
                          side == 0 ? kWhiteTimeColour : kBlackTimeColour);
        if (options.depthLines)
            PaintSideLine(side, shown, step, depth,
                          side == 0 ? kWhiteDepthColour : kBlackDepthColour);
    }
}

std::int32_t EvaluationProfile::DepthAt(int ply) const {
    const EvalScore& entry = evaluations.GetEntry(ply);
    // An evaluated ply with a negative depth counts as 0, since negative results mean "no value"
    // to PaintSideLine.
    return entry.kind == -1 ? -1 : std::max<std::int32_t>(0, entry.depth);
}

void EvaluationProfile::PaintBars(const Shown& shown, double step, int middle) {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    const int range = ProfilePrinter::EvaluationRange(evaluations, shown.last);
    // The bar is a pixel narrower than its column, so neighbours stay apart, but never thinner
    // than one pixel.
    const int width = std::max(1, static_cast<int>(step) - 1);
    // The bars of plies 0 to last, shifted so that the first shown ply takes the first column.
    const int left = origin.X() - static_cast<int>(shown.first * step + 0.5);
    for (const ProfilePrinter::Bar& bar :
         ProfilePrinter::Bars(evaluations, shown.last, range, client.Height(), left, step)) {
        if (bar.ply < shown.first)
            continue;
        const Color colour(ProfilePrinter::BarColor(bar));
        ChangePen(Pen(colour, 1, 0));
        ChangeFillInBrush(Brush(colour));
        // A rectangle needs its upper edge: a positive bar starts its height above the axis, a
        // negative one at the axis and reaches down.
        const int top = bar.height > 0 ? middle - bar.height : middle;
        DrawRect(CRectangle(Point(bar.x - width / 2, top), Size(width, std::abs(bar.height))));
    }
}

void EvaluationProfile::PaintSideLine(int side, const Shown& shown, double step,
                                      const std::function<std::int32_t(int ply)>& value,
                                      ColorName colour) {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    // Starting at 1 prevents a division by zero when every value is 0 or missing. The loop covers
    // both sides' plies, so White's and Black's lines share one scale.
    std::int32_t largest = 1;
    for (int ply = shown.first; ply < shown.last; ++ply)
        largest = std::max(largest, value(ply));
    std::vector<Point> points;
    // Even plies belong to side 0, odd ones to side 1. From first 21, side 0 starts at 22 and side
    // 1 at 21, then each takes every second ply.
    for (int ply = shown.first + ((shown.first % 2) != side ? 1 : 0); ply < shown.last; ply += 2) {
        const std::int32_t at = value(ply);
        // A ply without a value adds no point, so the line runs straight from the point before it
        // to the one after.
        if (at < 0)
            continue;
        const int x = origin.X() + static_cast<int>((ply - shown.first + 1) * step + 0.5);
        // The value 0 lies on the bottom row and the largest one row below the top. At height 102
        // with largest 20, a value of 10 gives 101 - 50 = 51. The product is formed in 64 bits so
        // that large times cannot overflow it.
        const int y =
            origin.Y() + client.Height() - 1 -
            static_cast<int>(static_cast<std::int64_t>(at) * (client.Height() - 2) / largest);
        points.emplace_back(x, y);
    }
    ChangePen(Pen(Color(colour), 1, 0));
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawLine(points[i - 1], points[i]);
}

std::unique_ptr<RZPopupMenu> EvaluationProfile::CreateContextMenu() const {
    auto menu = std::make_unique<RZPopupMenu>();
    // The switches need AppendMenu for its flags; the close item has no state to show.
    menu->AppendMenu(CheckedFlag(options.bars), kBarsCommand,
                     GetUiMessageText(kMsgBars, true).GetStr());
    menu->AppendMenu(CheckedFlag(options.timeLines), kTimeLinesCommand,
                     GetUiMessageText(kMsgTimeLines, true).GetStr());
    menu->AppendMenu(CheckedFlag(options.depthLines), kDepthLinesCommand,
                     GetUiMessageText(kMsgDepth, true).GetStr());
    menu->AppendMenu(CheckedFlag(options.zoom), kZoomCommand,
                     GetUiMessageText(kMsgZoom, true).GetStr());
    menu->AddSeparator();
    menu->AppendItem(kCloseCommand, GetUiMessageText(kMsgClose, true));
    return menu;
}

void EvaluationProfile::ShowContextMenu(const Point& point) {
    CreateContextMenu()->Track(GetHWND(), OutputToScreenPixel(point));
}

bool EvaluationProfile::ProcessMenuCommand(unsigned long command) {
    if (command == kBarsCommand)
        options.bars = !options.bars;
    else if (command == kTimeLinesCommand)
        options.timeLines = !options.timeLines;
    else if (command == kDepthLinesCommand)
        options.depthLines = !options.depthLines;
    else if (command == kZoomCommand)
        options.zoom = !options.zoom;
    else
        return InGridWindow::ProcessMenuCommand(command);
    Invalidate();
    return true;
}

int EvaluationProfile::PlyAtX(int x) {
    const Shown shown = GetShown();
    // This check precedes the division by Step, which would be zero for a pane without width.
    if (shown.last <= shown.first || GetClientSize().Width() <= 0)
        return -1;
    // With first 20 and a step of 10, a click at 34 rounds to 3 and gives 23. The nearest bar, at
    // 30, is that of ply 22, and 23 is the position after its move. Clicks outside the chart are
    // clamped to the shown range.
    const int nearest = static_cast<int>((x - GetClientOrigin().X()) / Step(shown) + 0.5);
    return std::clamp(shown.first + nearest, shown.first, shown.last);
}

void EvaluationProfile::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight()) {
        InGridWindow::MouseButtonDown(event);
        return;
    }
    const int ply = PlyAtX(event.GetPosPixel().X());
    // PlyAtX answers -1 when no plies are shown, and the callback may be unset; either way the
    // click does nothing.
    if (ply >= 0 && gotoPly)
        gotoPly(ply);
}
