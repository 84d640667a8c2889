/*
 * Turns the grid's size into pane recipes for the arrangements of the play window. No state is
 * kept, so a plan depends only on its arguments. The layout functions cut fixed shares from the
 * frame, give remainders to other panes and report the board's room as free width and height.
 * LayoutAllWindowsWithTutor reworks the plan of LayoutAllWindows, and both profile layouts choose
 * their shape by ProfileFits. ForMode stands apart and only maps a window mode to an arrangement
 * and a tool bar.
 */
#include "app/playwindow/window/playquarnlayouts.h"

#include <algorithm>

namespace QuarnLayout {

namespace {

// A share of a length, cut towards zero.
int Share(double share, int length) {
    // The fraction is dropped: 0.55 of 1001 is 550. Callers therefore subtract shares from the
    // whole to get the last pane, which takes up the lost pixel.
    return static_cast<int>(share * length);
}

Recipe Pane(int width, int height, std::vector<Placement> neighbours) {
    return {width, height, std::move(neighbours)};
}

// The profile's height, capped at its largest.
int ProfileHeight(int height) {
    return std::min(height, kProfileMaxHeight);
}

} // namespace

// The result points into this plan's own list, so it is valid only while the plan lives and its
// panes are not changed.
const PanePlan* Plan::Find(const std::string& key) const {
    for (const PanePlan& pane : panes)
        if (pane.key == key)
            return &pane;
    return nullptr;
}

int SideWidth(const Frame& f) {
    // The board is square below its bars, so it needs H - s of the width and the column gets the
    // rest. With W 1200, H 800 and s 40 the column is 440 and the board 760. The minimum of 100
    // keeps the column usable when the grid is narrow or tall.
    return std::max(100, f.width + f.barHeight - f.height);
}

Plan LayoutBigNotation(const Frame& f) {
    const int a = Share(0.55, f.width);
    // The cap at H - 120 leaves the engine pane, which takes the remaining height, at least 120.
    // With W 1200, H 800 and s 40, a is 660 and t is min(494, 680) = 494, so the engine gets 540
    // by 306.
    const int t = std::min(f.width - a - 6 - f.barHeight, f.height - 120);
    Plan plan;
    plan.panes = {
        {"Clock", Pane(a, f.clockHeight, {{"GFS", "R"}, {"Nota", "D"}, {"Eng0", "D"}})},
        {"Nota", Pane(a, f.height - f.clockHeight, {{"GFS", "R"}, {"Clock", "U"}, {"Eng0", "D"}})},
        {"Eng0", Pane(f.width - a, f.height - t, {{"GFS", "U"}, {"Clock", "L"}, {"Nota", "L"}})}};
    plan.shown = {"Clock", "Nota", "Eng0"};
    plan.freeWidth = f.width - a;
    plan.freeHeight = t;
    return plan;
}

Plan LayoutBigBoard(const Frame& f) {
    const int d = SideWidth(f);
    // The engine takes 40% of the height under the clock and the notation the rest. With H 800 and
    // a clock of 60 that is 296 and 444, which together with the clock fill the 800.
    const int r = Share(0.4, f.height - f.clockHeight);
    Plan plan;
    plan.panes = {{"Clock", Pane(d, f.clockHeight, {{"GFS", "L"}, {"Nota", "D"}, {"Eng0", "D"}})},
                  {"Nota", Pane(d, f.height - r - f.clockHeight,
                                {{"GFS", "L"}, {"Clock", "U"}, {"Eng0", "D"}})},
                  {"Eng0", Pane(d, r, {{"GFS", "L"}, {"Clock", "U"}, {"Nota", "U"}})}};
    plan.shown = {"Clock", "Nota", "Eng0"};
    plan.freeWidth = f.width - d;
    plan.freeHeight = f.height;
    return plan;
}

Plan LayoutBigEngine(const Frame& f) {
    const int h = Share(0.5, f.height);
    // An odd height gives its extra pixel to the upper part: 801 splits into 400 for the engine
    // and 401 above it. The same k is the side of the board's square room, and the notation gets
    // the width beside it. This plan places no clock.
    const int k = f.height - h;
    Plan plan;
    plan.panes = {{"Nota", Pane(f.width - k, k, {{"GFS", "L"}, {"Eng0", "D"}})},
                  {"Eng0", Pane(f.width, h, {{"GFS", "U"}, {"Nota", "U"}})}};
    plan.shown = {"Nota", "Eng0"};
    plan.freeWidth = k;
    plan.freeHeight = k;
    plan.variationBoard = true;
    return plan;
}

Plan LayoutAllWindows(const Frame& f) {
    const int e = f.height - f.clockHeight;
    const int b = Share(0.5, e);
    // The profile gets what the two shares leave, about 15%. With e 741 the notation has 370, the
    // engine 259 and the profile 112.
    const int g = Share(0.35, e);
    int right = f.width / 2;
    int left = f.width - right;
    int board = left - f.barHeight;
    // On a wide grid the board's height is limited so that the chat below keeps 80, and the width
    // saved goes to the right column. With W 2000, H 800 and s 40 the board would be 960 high; it
    // becomes 720, left 760 and right 1240.
    if (board > f.height - 80) {
        board = f.height - 80;
        left = f.height - 80 + f.barHeight;
        right = f.width - (f.height - 80) - f.barHeight;
    }
    Plan plan;
    // The order of this list matters: LayoutAllWindowsWithTutor changes the entries by index.
    // Neighbours may name panes that this plan does not place, such as "EngText" and "MvTutor".
    plan.panes = {{"Clock", Pane(right, f.clockHeight,
                                 {{"GFS", "L"},
                                  {"Chat", "L"},
                                  {"Nota", "D"},
                                  {"EvProf", "D"},
                                  {"EngText", "D"},
                                  {"Eng0", "D"},
                                  {"MvTutor", "R"}})},
                  {"Nota", Pane(right, b,
                                {{"GFS", "L"},
                                 {"Chat", "L"},
                                 {"Clock", "U"},
                                 {"EvProf", "D"},
                                 {"EngText", "D"},
                                 {"Eng0", "D"},
                                 {"MvTutor", "R"}})},
                  {"EvProf", Pane(right, e - g - b,
                                  {{"GFS", "L"},
                                   {"Chat", "L"},
                                   {"Clock", "U"},
                                   {"Nota", "U"},
                                   {"Eng0", "D"},
                                   {"EngText", "D"},
                                   {"MvTutor", "R"}})},
                  {"Eng0", Pane(right, g,
                                {{"GFS", "L"},
                                 {"Chat", "L"},
                                 {"Clock", "U"},
                                 {"Nota", "U"},
                                 {"EvProf", "U"},
                                 {"EngText", "U"},
                                 {"MvTutor", "R"}})},
                  {"Chat", Pane(left, f.height - board,
                                {{"GFS", "U"},
                                 {"Clock", "R"},
                                 {"Nota", "R"},
                                 {"EvProf", "R"},
                                 {"EngText", "R"},
                                 {"Eng0", "R"},
                                 {"MvTutor", "R"}})}};
    plan.shown = {"Clock", "Nota", "EvProf", "Eng0", "Chat"};
    plan.freeWidth = left;
    plan.freeHeight = board;
    return plan;
}

Plan LayoutAllWindowsWithTutor(const Frame& f, bool tutorExists) {
    const int e = f.height - f.clockHeight;
    const int b = Share(0.5, e);
    const int g = Share(0.35, e);
    // Three columns: m for the notation side, o for the tutor and col for the board. The last
    // takes the remainder, so the widths add up to W: 1000 gives 333, 333 and 334.
    int m = f.width / 3;
    int o = (f.width - m) / 2;
    int col = f.width - o - m;
    int board = col - f.barHeight;
    if (board > f.height - 80) {
        board = f.height - 80;
        // The same limit on the board's height as in LayoutAllWindows, with the spare width split
        // evenly between the two side columns. With W 2400, H 800 and s 40 the board is 720, m and
        // o are 820 and col is 760; an odd pixel would go to col.
        m = (f.width - f.height - f.barHeight + 80) / 2;
        o = m;
        col = f.width - 2 * m;
    }
    // Indices 0 to 4 are the clock, notation, profile, engine and chat. The heights of the clock,
    // notation and engine carry over because they depend only on the frame's height and clock; the
    // widths are replaced.
    Plan plan = LayoutAllWindows(f);
    plan.panes[0].recipe.width = m;
    plan.panes[1].recipe.width = m;
    plan.panes[2].recipe = Pane(m, e - g - b,
                                {{"GFS", "L"},
                                 {"Chat", "L"},
                                 {"Clock", "U"},
                                 {"Nota", "U"},
                                 {"Eng0", "D"},
                                 {"MvTutor", "R"},
                                 {"EngText", "D"}});
    plan.panes[3].recipe.width = m;
    plan.panes[4].recipe.width = col;
    plan.panes[4].recipe.height = f.height - board;
    plan.panes.push_back({"MvTutor", Pane(o, f.height - board,
                                          {{"Chat", "L"},
                                           {"Clock", "L"},
                                           {"Nota", "L"},
                                           {"EvProf", "L"},
                                           {"EngText", "L"},
                                           {"Eng0", "L"}})});
    // Without a tutor its pane is still placed and its column still taken from the width; only the
    // shown list leaves it out.
    if (tutorExists)
        plan.shown.push_back("MvTutor");
    plan.freeWidth = col;
    plan.freeHeight = board;
    return plan;
}

Plan LayoutRatedGame(const Frame& f, bool showSerious) {
    const int d = SideWidth(f);
    const int upper = Share(0.7, f.height - f.clockHeight);
    Plan plan;
    plan.panes = {
        {"Clock", Pane(d, f.clockHeight, {{"GFS", "L"}, {"Nota", "D"}, {"Serious", "D"}})},
        {"Nota",
         Pane(d, f.height - f.clockHeight, {{"GFS", "L"}, {"Clock", "U"}, {"Serious", "D"}})}};
    plan.shown = {"Clock", "Nota"};
    if (showSerious) {
        // Unlike the tutor, this pane is not placed at all when it is not shown, so Find then
        // gives null. It gets what the 70% share leaves: H 800 with a clock of 59 makes upper 518
        // and this pane 223.
        plan.panes.push_back({"Serious", Pane(d, f.height - upper - f.clockHeight,
                                              {{"GFS", "L"}, {"Clock", "U"}, {"Nota", "U"}})});
        plan.shown.push_back("Serious");
    }
    plan.freeWidth = f.width - d;
    plan.freeHeight = f.height;
    return plan;
}

Plan LayoutBook(const Frame& f) {
    const int a = Share(0.55, f.width);
    Plan plan;
    plan.panes = {{"Book", Pane(a, f.height, {{"GFS", "L"}})}};
    plan.shown = {"Book"};
    plan.freeWidth = f.width - a;
    plan.freeHeight = f.height;
    return plan;
}

bool ProfileFits(const Frame& f) {
    // The board's column width plus the bars is the height the board needs. It may take at most
    // 65% of H, which leaves 35% or more for the engine below. With H 800 the limit is 520: W 1000
    // and s 30 need 480 and fit, W 1200 needs 570 and does not.
    return 0.65 * f.height >= f.width - Share(0.55, f.width) + f.barHeight;
}

Plan LayoutProfile(const Frame& f) {
    const int a = Share(0.55, f.width);
    const int bw = f.width - a;
    const int bs = bw + f.barHeight;
    Plan plan;
    plan.shown = {"Nota", "Eng0", "EvProf"};
    if (ProfileFits(f)) {
        // The engine gets the height left under the board and its bars. With W 1000, H 800 and s
        // 30, bs is 480, the engine 320 high and the profile 72.
        const int e = f.height - bs;
        const int p = ProfileHeight(Share(0.15, bs));
        plan.panes = {{"Nota", Pane(a, f.height, {{"GFS", "L"}, {"Eng0", "L"}, {"EvProf", "D"}})},
                      {"Eng0", Pane(bw, e, {{"GFS", "U"}, {"Nota", "R"}, {"EvProf", "R"}})},
                      {"EvProf", Pane(a, p, {{"GFS", "L"}, {"Nota", "U"}, {"Eng0", "L"}})}};
        plan.freeWidth = bw;
        plan.freeHeight = f.height - e;
        return plan;
    }
    // The board is too tall for an engine below it, so the engine moves under the notation and
    // only the flat profile shares the board's column. With W 1200 and H 800 the engine is 280
    // high, the profile's 168 is capped at 160 and the board keeps 640.
    const int e = Share(0.35, f.height);
    const int p = ProfileHeight(Share(0.6, e));
    plan.panes = {{"Nota", Pane(a, f.height - e, {{"GFS", "L"}, {"Eng0", "D"}, {"EvProf", "L"}})},
                  {"Eng0", Pane(a, e, {{"GFS", "L"}, {"Nota", "U"}, {"EvProf", "L"}})},
                  {"EvProf", Pane(bw, p, {{"GFS", "U"}, {"Nota", "R"}, {"Eng0", "R"}})}};
    plan.freeWidth = bw;
    plan.freeHeight = f.height - p;
    return plan;
}

Plan LayoutMatchWithProfile(const Frame& f) {
    const int a = Share(0.55, f.width);
    const int bs = f.width - a + f.barHeight;
    const bool fits = ProfileFits(f);
    // When it fits, the engine runs across the full width under the board; otherwise it takes 35%
    // of the height in the notation's column.
    const int g = fits ? f.height - bs : Share(0.35, f.height);
    const int p = ProfileHeight(fits ? Share(0.15, bs) : Share(0.6, g));
    const int n = f.height - (fits ? p : g) - f.clockHeight;
    Plan plan;
    if (fits)
        plan.panes = {
            {"Clock",
             Pane(a, f.clockHeight,
                  {{"GFS", "L"}, {"Nota", "D"}, {"EvProf", "D"}, {"EngText", "D"}, {"Eng0", "D"}})},
            {"Nota",
             Pane(
                 a, n,
                 {{"GFS", "L"}, {"Clock", "U"}, {"EvProf", "D"}, {"EngText", "D"}, {"Eng0", "D"}})},
            {"EvProf",
             Pane(a, p,
                  {{"GFS", "L"}, {"Clock", "U"}, {"Nota", "U"}, {"Eng0", "D"}, {"EngText", "D"}})},
            {"Eng0", Pane(f.width, g,
                          {{"GFS", "U"},
                           {"Clock", "U"},
                           {"Nota", "U"},
                           {"EvProf", "U"},
                           {"EngText", "U"}})}};
    else
        plan.panes = {
            {"Clock",
             Pane(a, f.clockHeight,
                  {{"GFS", "L"}, {"Nota", "D"}, {"EvProf", "L"}, {"EngText", "D"}, {"Eng0", "D"}})},
            {"Nota",
             Pane(
                 a, n,
                 {{"GFS", "L"}, {"Clock", "U"}, {"EvProf", "L"}, {"EngText", "D"}, {"Eng0", "D"}})},
            {"EvProf", Pane(f.width - a, p, {{"GFS", "U"}, {"Eng0", "R"}, {"EngText", "R"}})},
            {"Eng0", Pane(a, g,
                          {{"GFS", "L"},
                           {"Clock", "U"},
                           {"Nota", "U"},
                           {"EvProf", "L"},
                           {"EngText", "D"}})}};
    plan.shown = {"Nota", "Clock", "Eng0", "EvProf"};
    plan.freeWidth = f.width - a;
    // In the fitting shape this is exactly bs, the board with its bars; in the other it ends level
    // with the top of the engine pane.
    plan.freeHeight = f.height - g;
    return plan;
}

ModeLayout ForMode(int mode) {
    ModeLayout layout;
    // Only mode 3 keeps the notation's tabs; unknown modes hide them as well.
    layout.hideNotationTabs = mode != 3;
    switch (mode) {
    case 2:
        layout.arrangement = ModeArrangement::EngineMatch;
        layout.onlyToolBar = 7;
        break;
    case 3:
        layout.arrangement = ModeArrangement::Book;
        layout.onlyToolBar = 8;
        break;
    case 4:
        layout.arrangement = ModeArrangement::Profile;
        layout.onlyToolBar = 8;
        break;
    case 5:
        layout.arrangement = ModeArrangement::Analysis;
        layout.onlyToolBar = 8;
        break;
    case 6:
        layout.arrangement = ModeArrangement::MatchWithProfile;
        layout.onlyToolBar = 7;
        break;
    // Modes outside 2 to 6 keep the defaults: no arrangement and the frame's bars untouched.
    default:
        break;
    }
    return layout;
}

} // namespace QuarnLayout
