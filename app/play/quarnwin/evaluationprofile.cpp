/*
 * Charts the evaluations of a game's plies in an in-grid window, as bars around a middle line and
 * as one search-depth curve per side. Scores arrive through RecordEvaluation, which only stores
 * them; the timer's handler, Clear and the menu's switches request the repaint that shows them.
 * The game is fetched anew from the cursor source whenever its length is needed, so painting and
 * mouse hits follow the current line. Both use the same horizontal step, which must stay equal in
 * the two places.
 */
#include "app/play/quarnwin/evaluationprofile.h"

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
    redraw.ChangeTimeout(kRedrawMs);
    redraw.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&EvaluationProfile::OnRedraw)));
}

// The timer's link points at this window, so it must not fire once the members go.
EvaluationProfile::~EvaluationProfile() {
    redraw.Stop();
}

bool EvaluationProfile::RecordEvaluation(int ply, const EvalScore& score) {
    if (ply < 0 || ply >= EvaluationArr::kSize)
        return false;
    EvalScore& stored = evaluations.GetEntry(ply);
    // Kind -1 marks an empty entry. A shallower score never replaces a deeper one, an equally deep
    // one does: with depth 12 stored, 11 is refused and 12 taken.
    if (stored.kind != -1 && stored.depth > score.depth)
        return false;
    stored = score;
    return true;
}

int EvaluationProfile::GetPlies() const {
    GameCursor* game = cursor ? cursor() : nullptr;
    // The cap keeps every loop over the plies inside the array; no source or no game counts as
    // zero plies.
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

void EvaluationProfile::PaintClient() {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    const int plies = GetPlies();
    const int middle = origin.Y() + client.Height() / 2;
    ChangePen(Pen(Color(ColorGray), 1, 0));
    DrawLine(Point(origin.X(), middle), Point(origin.X() + client.Width(), middle));
    if (plies <= 0)
        return;
    // One step more than plies leaves a margin at both ends: 410 pixels and 40 plies give step 10,
    // with ply 0 at 10 and ply 39 at 400.
    const double step = static_cast<double>(client.Width()) / (plies + 1);
    if (options.bars)
        PaintBars(plies, step, middle);
    if (options.depthLines) {
        PaintDepthLine(0, plies, step);
        PaintDepthLine(1, plies, step);
    }
}

void EvaluationProfile::PaintBars(int plies, double step, int middle) {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    const int range = ProfilePrinter::EvaluationRange(evaluations, plies);
    // Leaves a one-pixel gap between bars, but never less than one pixel of width when the plies
    // crowd.
    const int width = std::max(1, static_cast<int>(step) - 1);
    for (const ProfilePrinter::Bar& bar :
         ProfilePrinter::Bars(evaluations, plies, range, client.Height(), origin.X(), step)) {
        const Color colour(ProfilePrinter::BarColor(bar));
        ChangePen(Pen(colour, 1, 0));
        ChangeFillInBrush(Brush(colour));
        // Positive bars rise from the middle, negative ones hang below it: with middle 100, height
        // 30 starts at 70, height -30 at 100.
        const int top = bar.height > 0 ? middle - bar.height : middle;
        DrawRect(CRectangle(Point(bar.x - width / 2, top), Size(width, std::abs(bar.height))));
    }
}

void EvaluationProfile::PaintDepthLine(int side, int plies, double step) {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    // Starting at 1 keeps the division below valid. Each side is scaled to its own deepest search,
    // so the two curves' heights are not comparable.
    int deepest = 1;
    for (int ply = side; ply < plies; ply += 2)
        if (evaluations.GetEntry(ply).kind != -1)
            deepest = std::max<int>(deepest, evaluations.GetEntry(ply).depth);
    std::vector<Point> points;
    for (int ply = side; ply < plies; ply += 2) {
        const EvalScore& entry = evaluations.GetEntry(ply);
        // Plies without a score are skipped, and the curve joins their neighbours directly.
        if (entry.kind == -1)
            continue;
        const int x = origin.X() + static_cast<int>((ply + 1) * step + 0.5);
        // With height 202 and deepest 20, depth 20 lies at 1, depth 10 at 101 and depth 0 at 201
        // from the top.
        const int y = origin.Y() + client.Height() - 1 -
                      std::max<int>(0, entry.depth) * (client.Height() - 2) / deepest;
        points.emplace_back(x, y);
    }
    ChangePen(Pen(Color(side == 0 ? kWhiteDepthColour : kBlackDepthColour), 1, 0));
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawLine(points[i - 1], points[i]);
}

std::unique_ptr<RZPopupMenu> EvaluationProfile::CreateContextMenu() const {
    auto menu = std::make_unique<RZPopupMenu>();
    menu->AppendMenu(CheckedFlag(options.bars), kBarsCommand,
                     GetUiMessageText(kMsgBars, true).GetStr());
    menu->AppendMenu(CheckedFlag(options.depthLines), kDepthLinesCommand,
                     GetUiMessageText(kMsgDepth, true).GetStr());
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
    else if (command == kDepthLinesCommand)
        options.depthLines = !options.depthLines;
    else
        return InGridWindow::ProcessMenuCommand(command);
    Invalidate();
    return true;
}

int EvaluationProfile::PlyAtX(int x) {
    const int plies = GetPlies();
    const int width = GetClientSize().Width();
    if (plies <= 0 || width <= 0)
        return -1;
    const double step = static_cast<double>(width) / (plies + 1);
    // Ply p is drawn at (p + 1) steps, so the result counts plies played: at step 10, x = 10 gives
    // 1, the position after ply 0. The clamp allows 0 for the start and the full count for the
    // end.
    const int nearest = static_cast<int>((x - GetClientOrigin().X()) / step + 0.5);
    return std::clamp(nearest, 0, plies);
}

void EvaluationProfile::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight()) {
        InGridWindow::MouseButtonDown(event);
        return;
    }
    const int ply = PlyAtX(event.GetPosPixel().X());
    if (ply >= 0 && gotoPly)
        gotoPly(ply);
}
