#pragma once
// The layout presets of the play window as numbers: each preset arranges the pane grid from
// recipes, one recipe per pane it places, each with a size and the sides of the panes it lies
// against, and gives the board's area what is left. The window applies the plan to its grid;
// the plan itself depends only on the grid's size, the clock height and the board bars.
#include <string>
#include <vector>

namespace PlayLayout {

// Clock types of the "ClockType" setting that change the clock pane's height.
inline constexpr int kClockTypeAnalogue = 1;
inline constexpr int kClockTypeDigitalBoth = 2;

// The height of the clock pane of every preset: 120 for clock type 2, 140 for type 1, 90
// otherwise.
int ClockHeight(int clockType);

// One placement of a recipe: the pane key and the side it lies on ("L", "R", "U", "D").
struct Placement {
    std::string key;
    std::string side;
};

// A recipe: its size and its placements in order.
struct Recipe {
    int width = 0;
    int height = 0;
    std::vector<Placement> placements;
};

// Grid slots the presets place: the clock, the notation, the chat, the analysis board and the
// main engine pane.
inline constexpr int kClockSlot = 2;
inline constexpr int kNotationSlot = 0;
inline constexpr int kChatSlot = 13;
inline constexpr int kAnalysisSlot = 15;
inline constexpr int kEngineSlot = 26;

// A preset's arrangement: the recipes in order, the size left for the board's area, and the
// slot of the pane each recipe places.
struct Plan {
    std::vector<Recipe> recipes;
    int boardWidth = 0;
    int boardHeight = 0;
    std::vector<int> slots;
};

// What every preset computes from: the grid's width and height, the clock height and the
// height of the board area's bars (0 when it has none).
struct Frame {
    int width = 0;
    int height = 0;
    int clockHeight = 0;
    int barHeight = 0;
};

// The halving of the chat and analysis presets: the left part c, the right part R and the
// board part P, P cut to the height less 80.
struct Halves {
    int left = 0;
    int right = 0;
    int board = 0;
};
Halves Halve(const Frame& frame);

// The width of the compact and board-only presets' side: the larger of 100 and W + B - H.
int CompactSide(const Frame& frame);

// The presets.
Plan NotationPlan(const Frame& frame);
Plan BoardPlan(const Frame& frame);
Plan ChatPlan(const Frame& frame);
Plan AnalysisPlan(const Frame& frame);
Plan CompactPlan(const Frame& frame);
Plan EnginePlan(const Frame& frame);
Plan BoardOnlyPlan(const Frame& frame);

} // namespace PlayLayout
