/*
 * Prints a game's evaluation profile as a one-page chart: bars for the evaluations, a curve of
 * thinking times for each side, and a strip showing how much of the largest range is in use.
 * PrintProfile runs the job through the shared PrintManager, taking text and point sizes from the
 * measuring printer and drawing on the current device. The static helpers work out ranges, label
 * spacing and bars from plain numbers without touching a device. Evaluations and times share the
 * middle line as zero but have separate scales.
 */
#include "app/printing/profileprinter.h"

#include "app/chess/evalscore.h"
#include "app/chess/evaluationarr.h"
#include "app/core/texts/messagecatalog.h"
#include "app/printing/pagesetup.h"
#include "app/printing/printmanager.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t kProfileJobMessage = 186;
constexpr int kProfileFontPoints = 9;
constexpr std::int16_t kProfileBoldWeight = 700;
// The largest evaluation range in centipawns; the smallest.
constexpr int kLargestProfileRange = 1600;
constexpr int kSmallestProfileRange = 200;
// Times below one second draw no curves.
constexpr int kShortestCurveTime = 100;

// A colour from 8-bit channels.
Color Rgb(unsigned red, unsigned green, unsigned blue) {
    // Color takes 16-bit channels, so each 8-bit value moves to the upper byte.
    return Color(red << 8, green << 8, blue << 8);
}

int RoundedPixel(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

ProfilePrinter::ProfilePrinter(PrintManager& manager) : manager_(manager) {}

// Returns the full span from the lowest to the highest value shown, so each side of the axis gets
// half. A largest score of 130 gives (260 + 100) / 100 = 3, hence 300 and 150 per side. Below the
// upper limit the half always exceeds the largest score; from 800 on, the range stays at 1600 and
// scores are cut off.
int ProfilePrinter::EvaluationRange(const EvaluationArr& evaluations, int plies) {
    int largest = -1;
    for (int ply = 0; ply <= plies; ++ply) {
        const std::int32_t score = evaluations.GetEntry(ply).ToScore();
        if (score != EvalScore::kNoValue)
            largest = std::max(largest, std::abs(score));
    }
    // No ply has a value, so the smallest range stands in.
    if (largest < 0)
        return kSmallestProfileRange;
    return std::clamp(100 * ((2 * largest + 100) / 100), kSmallestProfileRange,
                      kLargestProfileRange);
}

int ProfilePrinter::TimeRange(const std::vector<std::int32_t>& times, int plies) {
    std::int32_t longest = 0;
    for (int ply = 0; ply <= plies && ply < static_cast<int>(times.size()); ++ply)
        longest = std::max(longest, times[static_cast<std::size_t>(ply)]);
    if (longest < kShortestCurveTime)
        return 0;
    // Rounds to the next multiple of 50 above the longest time, so 120 gives 150 and 150 gives
    // 200, and the curves stay below the top edge.
    return 50 * ((longest + 50) / 50);
}

int ProfilePrinter::LabelStep(int labelWidth, int plies, int plotWidth) {
    // The number of moves that one label's width covers. With labels 120 wide on a plot of 2000,
    // 80 plies give 2 and a step of 2, 160 plies give 4 and a step of 5, and 400 plies give 12 and
    // a step of 20.
    const int j = static_cast<int>(labelWidth * plies * 0.5 / std::max(1, plotWidth));
    if (j < 3)
        return 2;
    if (j < 5)
        return 5;
    return (j + 9) / 10 * 10;
}

std::vector<ProfilePrinter::Bar> ProfilePrinter::Bars(const EvaluationArr& evaluations, int plies,
                                                      int range, int chartHeight, int left,
                                                      double step) {
    std::vector<Bar> bars;
    const int half = range / 2;
    for (int ply = 0; ply < plies; ++ply) {
        const std::int32_t score = evaluations.GetEntry(ply).ToScore();
        if (score == EvalScore::kNoValue)
            continue;
        const int clamped = std::clamp<int>(score, -half, half);
        // The height keeps the sign of the score: 100 in a range of 300 on a chart 600 high gives
        // 200 of the 300 pixels above the axis. Scores too small for one pixel come out as 0 and
        // get no bar.
        const int height = clamped * chartHeight / std::max(1, range);
        if (height == 0)
            continue;
        bars.push_back(
            {ply, left + RoundedPixel((ply + 1) * step), height, std::abs(clamped) == half});
    }
    return bars;
}

ColorName ProfilePrinter::BarColor(const Bar& bar) {
    // Tested before the sign, so a cut-off score is yellow for either side.
    if (bar.clamped)
        return ColorYellow;
    return bar.height > 0 ? ColorDarkGreen : ColorRed;
}

int ProfilePrinter::PrintProfile(const EvaluationArr& evaluations,
                                 const std::vector<std::int32_t>& times, int plies, int page) {
    const int started = manager_.StartPrintJob(GetPlainMessageText(kProfileJobMessage));
    // Only 1 means a running job. These exits come before the requested page is set, so there is
    // nothing to put back.
    if (started != 1)
        return started < 0 ? -1 : 0;
    manager_.SetRequestedPage(page);
    manager_.BeginPage();
    manager_.SetTextFont(SString("Arial"), kProfileFontPoints);
    Printer& measuring = manager_.MeasuringPrinter();
    OutputDevice& device = manager_.CurrentDevice();
    const PageSetup& setup = manager_.Setup();
    const auto points = [&measuring](int n) { return measuring.GetWidthPixel(n); };
    const auto pointsDown = [&measuring](int n) { return measuring.GetHeightPixel(n); };
    // The 6 points taken off here return as the gap before the scale strip, whose right edge thus
    // falls on the edge of the content area.
    const int width = setup.contentWidth - points(6);
    const int height = std::max(1, std::min(setup.contentHeight, width / 4));
    const int strip = height / 16;
    const int plotWidth = width - strip;
    const int x0 = setup.contentLeft;
    const int top = setup.contentTop;
    const int middle = top + height / 2;
    const int range = EvaluationRange(evaluations, plies);
    const int timeRange = TimeRange(times, plies);
    // Two steps more than there are plies leave a free step before the first bar and room after
    // the last.
    const double step = static_cast<double>(plotWidth) / (plies + 2);
    // One pixel wider than the rounded step, so neighbouring bars leave no gap when their
    // positions round differently.
    const int barWidth = 1 + std::max(1, static_cast<int>(step + 0.5));
    const Pen thin(Color(0u, 0u, 0u), 1, 0);

    // The scale strip right of the plot: the share of the largest range the chart uses.
    const int stripX = x0 + points(6) + plotWidth;
    const int stripY = top + pointsDown(2);
    device.ChangePen(thin);
    device.ChangeFillInBrush(Brush(Rgb(255, 255, 224)));
    device.DrawRect(CRectangle(Point(stripX, stripY), Size(strip, height)));
    // The band fills the strip from the bottom: a range of 400 on a height of 800 starts at 600
    // and covers the lowest quarter. The lines below mark eighths, 200 centipawns each.
    const int bandTop = height * (kLargestProfileRange - range) / kLargestProfileRange;
    device.ChangeFillInBrush(Brush(Rgb(128, 255, 255)));
    device.DrawRect(CRectangle(Point(stripX, stripY + bandTop), Size(strip, height - bandTop)));
    for (int k = 1; k <= 7; ++k)
        device.DrawLine(Point(stripX, stripY + k * height / 8),
                        Point(stripX + strip, stripY + k * height / 8));

    // The axes and the move numbers.
    device.DrawLine(Point(x0, middle), Point(x0 + plotWidth, middle));
    device.DrawLine(Point(x0, top + height), Point(x0, top));
    const int labelWidth =
        measuring.GetTextSize(SString("1234"), 0, StringToEnd).Width() + points(5);
    const int labelStep = LabelStep(labelWidth, plies, plotWidth);
    for (int move = labelStep; move < labelStep + plies / 2; move += labelStep) {
        // Two plies make a move, so number 10 stands 20 steps along, where the bar of ply index 19
        // begins.
        const int x = x0 + RoundedPixel(2.0 * move * plotWidth / (plies + 2));
        SString number;
        number += move;
        const int numberWidth = measuring.GetTextSize(number, 0, StringToEnd).Width();
        device.DrawTextA(Point(x - numberWidth / 2, middle + pointsDown(4)), number, 0,
                         StringToEnd);
        device.DrawLine(Point(x, middle + pointsDown(3)), Point(x, middle - pointsDown(3)));
    }

    // The evaluation bars, from the axis upwards for White's advantage.
    Font bold = manager_.TextFont();
    // The bars carry no text; the bold font is for the two scale labels written after them.
    bold.ChangeWeight(kProfileBoldWeight);
    manager_.SelectFont(bold);
    device.ChangeFont(bold);
    device.ChangePen(Pen(Color(0u, 0u, 0u), 1, 5));
    for (const Bar& bar : Bars(evaluations, plies, range, height, x0, step)) {
        device.ChangeFillInBrush(Brush(Color(BarColor(bar))));
        // A rectangle needs its upper edge and a positive height, so a negative bar starts at the
        // axis and hangs down.
        const int barTop = bar.height > 0 ? middle - bar.height : middle;
        device.DrawRect(CRectangle(Point(bar.x, barTop), Size(barWidth, std::abs(bar.height))));
    }

    // The time curves, one per side, from the start of the axis.
    if (timeRange != 0) {
        for (int side = 0; side < 2; ++side) {
            device.ChangePen(
                Pen(side == 0 ? Color(ColorBlue) : Color(0u, 0u, 0u), barWidth >= 5 ? 2 : 1, 0));
            Point last(x0, middle);
            // Even ply indexes form the first curve and odd ones the second, each joined across
            // the other side's plies.
            for (int ply = side; ply < plies; ply += 2) {
                // The list of times may be shorter than the game; missing entries count as 0 and
                // bring the curve back to the axis.
                const std::int32_t time =
                    ply < static_cast<int>(times.size()) ? times[static_cast<std::size_t>(ply)] : 0;
                // Times rise from the axis over the upper half only: 75 in a range of 150 on a
                // height of 800 lies 200 pixels up. The product is formed in 64 bits so that long
                // times do not overflow.
                const Point next(x0 + RoundedPixel((ply + 1) * step) + barWidth - points(2),
                                 middle - static_cast<int>(static_cast<std::int64_t>(time) *
                                                           height / 2 / timeRange));
                device.DrawLine(last, next);
                last = next;
            }
        }
        SString seconds;
        seconds += timeRange / 100;
        seconds += "s";
        device.DrawTextA(Point(x0 + points(4), top), seconds, 0, StringToEnd);
    }
    device.ChangePen(thin);
    SString centipawns;
    // Half the range is the score at the chart's top edge, where this label stands.
    centipawns += range / 2;
    centipawns += "cp";
    const int rangeWidth = measuring.GetTextSize(centipawns, 0, StringToEnd).Width();
    device.DrawTextA(Point(x0 + plotWidth - rangeWidth, top), centipawns, 0, StringToEnd);
    manager_.EndPage();
    manager_.JobPrinter()->EndJob();
    // The manager outlives this call, so the page asked for here must not stay set for its next
    // job.
    manager_.SetRequestedPage(0);
    return 0;
}
