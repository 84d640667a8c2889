/*
 * Computes pane arrangements from plain numbers, without touching a window. In a returned Plan the
 * lists run in parallel: recipes[i] describes the pane that goes into slots[i], so both must be
 * changed together and in the same order. Where panes stand beside the board, their width and the
 * board's width add up to the frame's width.
 */
#include "app/playwindow/window/playlayoutpresets.h"

#include <algorithm>

namespace PlayLayout {

namespace {

// A product truncated to whole pixels.
int ShareOf(double share, int length) {
    // The cast cuts toward zero: 0.55 of 1001 is 550.55 and gives 550.
    return static_cast<int>(share * length);
}

} // namespace

int ClockHeight(int clockType) {
    if (clockType == kClockTypeDigitalBoth)
        return 120;
    if (clockType == kClockTypeAnalogue)
        return 140;
    return 90;
}

// With an odd width the extra pixel goes to the right part. A frame of 1000 by 600 with bars of 20
// gives 500, 500 and a board of 480, under the limit of 520. At a width of 1400 the board would be
// 680, so it is cut to 520, the right part shrinks to 540 and the left grows to 860. The cut
// leaves at least 80 pixels of height beside the board for another pane.
Halves Halve(const Frame& frame) {
    Halves halves;
    halves.left = frame.width / 2;
    halves.right = frame.width - halves.left;
    halves.board = halves.right - frame.barHeight;
    if (halves.board > frame.height - 80) {
        halves.board = frame.height - 80;
        halves.right = halves.board + frame.barHeight;
        halves.left = frame.width - halves.right;
    }
    return halves;
}

int CompactSide(const Frame& frame) {
    // Leaves the board square below its bars: 1000 by 700 with bars of 20 gives 320, and the
    // remaining 680 equals 700 less 20.
    return std::max(100, frame.width + frame.barHeight - frame.height);
}

Plan NotationPlan(const Frame& f) {
    const int a = ShareOf(0.55, f.width);
    return {{{a, f.clockHeight, {{"GFS", "R"}, {"Nota", "D"}}},
             {a, f.height - f.clockHeight, {{"GFS", "R"}, {"Clock", "U"}}}},
            f.width - a,
            f.height,
            {kClockSlot, kNotationSlot}};
}

Plan BoardPlan(const Frame& f) {
    return {{{f.width, f.clockHeight, {{"GFS", "D"}}}},
            f.width,
            f.height - f.clockHeight,
            {kClockSlot}};
}

Plan ChatPlan(const Frame& f) {
    const Halves h = Halve(f);
    return {{{h.left, f.clockHeight, {{"GFS", "L"}, {"Chat", "L"}, {"Nota", "D"}}},
             {h.left, f.height - f.clockHeight, {{"GFS", "L"}, {"Chat", "L"}, {"Clock", "U"}}},
             {h.right, f.height - h.board, {{"GFS", "U"}, {"Clock", "R"}, {"Nota", "R"}}}},
            h.right,
            h.board,
            {kClockSlot, kNotationSlot, kChatSlot}};
}

Plan AnalysisPlan(const Frame& f) {
    const Halves h = Halve(f);
    const int c = f.clockHeight;
    return {{{h.right,
              c,
              {{"GFS", "D"}, {"Chat", "D"}, {"Nota", "D"}, {"Eng0", "R"}, {"Analysis", "R"}}},
             {h.left,
              h.board,
              {{"GFS", "L"}, {"Clock", "L"}, {"Eng0", "D"}, {"Nota", "L"}, {"Chat", "L"}}},
             {h.right,
              ShareOf(0.3, f.height - c),
              {{"GFS", "U"}, {"Chat", "D"}, {"Clock", "U"}, {"Eng0", "R"}, {"Analysis", "R"}}},
             {h.left,
              ShareOf(0.25, f.height),
              {{"GFS", "L"}, {"Chat", "L"}, {"Clock", "L"}, {"Nota", "L"}, {"Analysis", "U"}}},
             {h.right,
              f.height - h.board,
              {{"GFS", "U"}, {"Clock", "U"}, {"Nota", "U"}, {"Analysis", "R"}, {"Eng0", "R"}}}},
            h.right,
            h.board,
            {kClockSlot, kAnalysisSlot, kNotationSlot, kEngineSlot, kChatSlot}};
}

Plan CompactPlan(const Frame& f) {
    const int x = CompactSide(f);
    return {{{x, f.clockHeight, {{"GFS", "L"}, {"Nota", "D"}}},
             {x, f.height - f.clockHeight, {{"GFS", "L"}, {"Clock", "U"}}}},
            f.width - x,
            f.height,
            {kClockSlot, kNotationSlot}};
}

Plan EnginePlan(const Frame& f) {
    const int a = ShareOf(0.55, f.width);
    // The height a square board as wide as the right part needs, with its bars. At 1000 by 800 and
    // bars of 20 it is 470, within the limit of 520, so the notation fills the left column and the
    // engine gets the 330 pixels under the board.
    const int d = f.width - a + f.barHeight;
    if (d <= 0.65 * f.height) {
        const int e = f.height - d;
        return {{{a, f.height, {{"GFS", "L"}, {"Eng0", "L"}}},
                 {f.width - a, e, {{"GFS", "U"}, {"Nota", "R"}}}},
                f.width - a,
                f.height - e,
                {kNotationSlot, kEngineSlot}};
    }
    // The board is too tall to leave room below it, as at 1000 by 600, where 470 exceeds 390. The
    // engine then goes under the notation in the left column.
    const int e = ShareOf(0.35, f.height);
    return {
        {{a, f.height - e, {{"GFS", "L"}, {"Eng0", "D"}}}, {a, e, {{"GFS", "L"}, {"Nota", "U"}}}},
        f.width - a,
        f.height - e,
        {kNotationSlot, kEngineSlot}};
}

Plan BoardOnlyPlan(const Frame& f) {
    const int x = CompactSide(f);
    return {{{x, f.height, {{"GFS", "L"}}}}, f.width - x, f.height, {kNotationSlot}};
}

} // namespace PlayLayout
