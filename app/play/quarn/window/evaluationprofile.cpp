/*
 * Draws the chart of a game in two stages: Redraw lets the model compute a layout for the client
 * size and paints the columns and then the frame into an off-screen device, and PaintClient only
 * copies that device to the window. DrawColumns and DrawFrame read the stored layout, so
 * ComputeLayout has to run before them. Commands and resizing call Redraw directly, while the
 * model reaches it through a callback. Clicks are turned back into plies by the same model that
 * placed the columns.
 */
#include "app/play/quarn/window/evaluationprofile.h"

#include "app/chess/gamecursor.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/clockwindows/windowclocktimer.h"
#include "app/play/playgamekernel.h"
#include "framework/draw/brush.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/pen.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/inputevent.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Pen styles of the platform: solid, and no line.
constexpr unsigned kSolid = 0;
constexpr unsigned kNoLine = 5;
// The font of the labels.
constexpr const char* kFontName = "Arial";
constexpr int kFontHeight = 9;
constexpr std::int16_t kBold = 700;

// The chart's colours (the named colours 0, 2, 9, 12 and 14 of the colour table).
const Color kBlack(0u, 0u, 0u);
// Each 8-bit channel value is passed one byte higher, so 128 becomes 32768.
const Color kGreen(0u, 128u << 8, 0u);
const Color kBlue(0u, 0u, 255u << 8);
const Color kRed(255u << 8, 0u, 0u);
const Color kYellow(255u << 8, 255u << 8, 0u);
const Color kWhite(255u << 8, 255u << 8, 255u << 8);

// The last point of one of the four lines, per side.
struct LinePoints {
    // Odd and even plies belong to different sides; separate end points keep the two lines from
    // joining.
    Point odd;
    Point even;
};

} // namespace

EvaluationProfile::EvaluationProfile(Window* parent, GameDocument::PlayGameKernel& kernel)
    : InGridWindow(parent, GetMessageText(kTitleMessage), 0), kernel(kernel),
      model(std::make_unique<WindowClockTimer>()) {
    model.isVisible = [this] { return IsVisible(); };
    model.redraw = [this] { Redraw(); };
}

// The timer stops before the callbacks are cleared, because both callbacks capture this pane and
// must not run while it is being destroyed.
EvaluationProfile::~EvaluationProfile() {
    model.GetTimer().Stop();
    model.redraw = nullptr;
    model.isVisible = nullptr;
}

// The clock's figures add up per side, so the move's own time is the difference from the same
// side's previous ply: 600 at ply 6 and 250 at ply 4 give 350. Plies 0 and 1 have no predecessor
// and count from zero; unrecorded plies and negative differences give 0.
std::int32_t EvaluationProfile::TimeAt(int ply) {
    ChessClock& clock = kernel.GetClock();
    if (ply < 0 || ply >= clock.RecordedCount())
        return 0;
    const std::int32_t before = ply >= 2 ? clock.UsedOnPly(ply - 2) : 0;
    return std::max(0, clock.UsedOnPly(ply) - before);
}

void EvaluationProfile::Redraw() {
    if (!IsVisible())
        return;
    if (!device) {
        // A colour device like the window's (a plain memory device is monochrome).
        device = std::make_unique<VirtualDevice>(*this);
        device->ChangeBackgroundBrush(Brush(kWhite));
    }
    const Size size = GetClientSize();
    // Without a drawable area or a device of that size the method ends before the layout is
    // recomputed.
    if (size.Width() <= 0 || size.Height() <= 0 || !device->SetOutputSize(size, true))
        return;
    model.ComputeLayout(kernel.GetCursor().GetLineLength(), size.Width(), size.Height(),
                        [this](int ply) { return TimeAt(ply); });
    DrawColumns();
    DrawFrame();
    // This only requests a paint; PaintClient does the copying later.
    Invalidate();
}

void EvaluationProfile::DrawColumns() {
    const EvaluationProfileModel::Layout& layout = model.GetLayout();
    const EvaluationArr& entries = model.GetEntries();
    // All four lines start at the left edge on the middle axis.
    LinePoints depth{Point(layout.left, layout.middle), Point(layout.left, layout.middle)};
    LinePoints time = depth;
    const bool thin = model.options.bars && layout.barWidth < 5;
    // Joins the ply to the same side's last point. A zero value at an unchanged height is not
    // drawn, as it would only cover the axis, but the end point still moves on so that the next
    // segment starts at the right column. A fall back to zero is drawn.
    const auto segment = [&](LinePoints& points, int ply, int y, bool zero) {
        Point& last = ply % 2 != 0 ? points.odd : points.even;
        const Point next(model.ColumnX(ply) + layout.barWidth - 2, y);
        if (!(zero && y == last.Y())) {
            device->ChangePen(Pen(ply % 2 != 0 ? kBlack : kBlue,
                                  static_cast<std::int16_t>(thin ? 1 : 2), kSolid));
            device->DrawLine(last, next);
        }
        last = next;
    };
    for (int ply = layout.first; ply < layout.last && ply < EvaluationArr::kSize; ++ply) {
        const EvalScore& entry = entries.GetEntry(ply);
        // Kind -1 marks a ply without an evaluation: it gets no bar or depth segment, but its time
        // is still drawn.
        const bool empty = entry.kind == -1;
        if (model.options.bars && !empty) {
            const std::int32_t half = layout.scale / 2;
            // Half the scale fills half the height. With scale 800 and height 100 a score of 200
            // gives 25 pixels, and 400 or more gives 50 and the yellow limit colour.
            const std::int32_t v = std::clamp(entry.ToScore(), -half, half);
            const int h = layout.height * v / layout.scale;
            if (h != 0) {
                const bool limit = v == half || v == -half;
                // Without the perspective set, bars below the axis are red; with it set, those
                // above are.
                const bool red = (h < 0) == !model.GetPerspective();
                const Color fill = limit ? kYellow : red ? kRed : kGreen;
                device->ChangeFillInBrush(Brush(fill));
                device->ChangePen(Pen(fill, 1, kNoLine));
                const int x = model.ColumnX(ply);
                // An upward bar ends on the axis row and a downward one starts just below it: with
                // the middle at 50, h = 25 covers rows 26 to 50 and h = -25 rows 51 to 75.
                device->DrawRect(CRectangle(Point(x, layout.middle + 1 - std::max(h, 0)),
                                            Size(layout.barWidth, std::abs(h))));
            }
        }
        if (model.options.depthLines && layout.depthScale != 0 && !empty) {
            const int d = entry.depth;
            // Depth runs downwards and time upwards, which keeps the two pairs of lines apart.
            // Depth 10 on a scale of 20 lies 25 pixels below the middle at height 100.
            segment(depth, ply, layout.middle + (d * layout.height / 2) / layout.depthScale,
                    d == 0);
        }
        if (model.options.timeLines && layout.timeScale != 0) {
            const std::int32_t used = TimeAt(ply);
            segment(time, ply, layout.middle - (used * layout.height / 2) / layout.timeScale,
                    used == 0);
        }
    }
}

void EvaluationProfile::DrawFrame() {
    const EvaluationProfileModel::Layout& layout = model.GetLayout();
    const int left = layout.left;
    const int right = left + layout.plotWidth;
    device->ChangePen(Pen(kBlack, 1, kSolid));
    device->DrawLine(Point(left, layout.middle), Point(right, layout.middle));
    device->DrawLine(Point(left, layout.height + 2), Point(left, 2));

    const int gaugeLeft = right + 6;
    const int gaugeRight = right + layout.gaugeWidth + 6;
    device->ChangePen(Pen(kBlack, 0, kSolid));
    device->ChangeFillInBrush(Brush(Color(255u << 8, 255u << 8, 224u << 8)));
    device->DrawRect(CRectangle(gaugeLeft, 2, gaugeRight, layout.height + 2));
    device->ChangeFillInBrush(Brush(Color(128u << 8, 255u << 8, 255u << 8)));
    // The filled part grows with the scale: the largest scale fills the gauge, and each full 100
    // less lowers the level by a sixteenth of the height. At height 160, a scale 400 below the
    // largest gives 4 * 160 / 16 + 2 = 42.
    const int level =
        ((EvaluationProfileModel::kLargestScale - layout.scale) / 100) * layout.height / 16 + 2;
    device->DrawRect(CRectangle(gaugeLeft, level, gaugeRight, layout.height + 2));
    for (int i = 2; i <= 14; i += 2) {
        const int y = i * layout.height / 16 + 2;
        device->DrawLine(Point(gaugeLeft, y), Point(gaugeRight, y));
    }

    Font font(SString(kFontName), kFontHeight);
    font.ChangeTransparent(true);
    font.ChangeColor(kBlack);
    device->ChangeFont(font);
    const Size client = device->GetOutputSizePixel();
    const int w = device->GetTextSize(SString("1234"), 0, 4).Width() + 5;
    // The number of moves, two plies each, that one label's width covers. It is rounded up to a
    // step of 2, 5 or a multiple of 10: 80 plies with w = 30 on 400 pixels give v = 3 and step 5,
    // while v = 12 gives 20.
    const int v = static_cast<int>((layout.last - layout.first) * 0.5 * w / layout.plotWidth);
    const int step = v <= 2 ? 2 : v < 6 ? 5 : (v + 9) / 10 * 10;
    // Labels keep one step away from both ends of the visible range.
    for (int n = step + layout.first / 2; n <= layout.last / 2 - step; n += step) {
        const int x = model.ColumnX(2 * n) - layout.barWidth;
        const SString number(n);
        const int width = device->GetTextSize(number, 0, number.Len()).Width();
        device->DrawTextA(Point(x - width / 2, client.Height() - 12), number, 0, number.Len());
        device->DrawLine(Point(x, layout.middle - 3), Point(x, layout.middle + 3));
    }

    font.ChangeWeight(kBold);
    device->ChangeFont(font);
    // The time scale is in hundredths, so this shows whole seconds, rounded down.
    const SString seconds = SString(layout.timeScale / 100) + "s";
    device->DrawTextA(Point(left + 4, 3), seconds, 0, seconds.Len());
    const SString centipawns = SString(layout.scale / 2) + "cp";
    const int cpWidth = device->GetTextSize(centipawns, 0, centipawns.Len()).Width();
    device->DrawTextA(Point(right - cpWidth, 3), centipawns, 0, centipawns.Len());
    if (model.options.depthLines && layout.depthScale != 0) {
        const SString plies = SString(layout.depthScale) + "ply";
        device->DrawTextA(Point(left + 4, layout.height - 12), plies, 0, plies.Len());
    }

    // The marker uses blue for side 0, the colour of the even plies' lines.
    const int marker = model.ColumnX(model.GetCurrentPly());
    device->ChangePen(Pen(model.GetCurrentSide() == 0 ? kBlue : kBlack, 2, kSolid));
    device->DrawLine(Point(marker, 6), Point(marker, 2));
}

void EvaluationProfile::PaintClient() {
    if (!IsVisible() || !device)
        return;
    const Size size = device->GetOutputSizePixel();
    // Source and target sizes are equal, so the chart is copied without scaling.
    DrawOutDev(GetInsetOrigin(), size, Point(0, 0), size, *device, 255);
}

void EvaluationProfile::Resize() {
    InGridWindow::Resize();
    // The redraw below already covers whatever a pending timer would have drawn.
    model.GetTimer().Stop();
    Redraw();
}

void EvaluationProfile::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight()) {
        InGridWindow::MouseButtonDown(event);
        return;
    }
    // The chart is painted from the inset origin, so the pointer's position is made relative to it
    // first. A negative ply means that no column was hit.
    const int ply = model.PlyAtX(event.GetPosPixel().X() - GetInsetOrigin().X());
    if (ply >= 0)
        kernel.GotoMove(ply);
}

void EvaluationProfile::ExecutePaneCommand(int command) {
    switch (command) {
    case kBars:
        model.options.bars = !model.options.bars;
        break;
    case kTimeLines:
        model.options.timeLines = !model.options.timeLines;
        break;
    case kDepthLines:
        model.options.depthLines = !model.options.depthLines;
        break;
    case kZoom:
        model.options.zoom = !model.options.zoom;
        break;
    case kClose:
        // Redraw still runs on this pane after the link returns, so the receiver has to keep it
        // alive until then.
        closeLink.Call(this);
        break;
    default:
        // An unknown command changes nothing and skips the redraw.
        return;
    }
    Redraw();
}
