#pragma once
// The arrangements of the product's play window as numbers: each gives the recipe of every pane
// it places (its size and the sides of its neighbours), the panes it shows, the size left to
// the board (the free space "GFS") and whether the main engine pane shows its variation board.
// They depend only on the grid's size W x H, the clock height c and the height s of the board
// area's bars. ApplyModeLayout's choice by window mode is ModeLayout.
#include "app/playwindow/window/playlayoutpresets.h"

#include <string>
#include <vector>

namespace QuarnLayout {

using PlayLayout::Frame;
using PlayLayout::Placement;
using PlayLayout::Recipe;

// One placed pane: its grid key and its recipe.
struct PanePlan {
    std::string key;
    Recipe recipe;
};

// An arrangement: the placed panes in order, the keys shown, the free space and the engine
// pane's variation board.
struct Plan {
    std::vector<PanePlan> panes;
    std::vector<std::string> shown;
    int freeWidth = 0;
    int freeHeight = 0;
    bool variationBoard = false;
    // The placed pane of the key; null when the plan does not place it.
    const PanePlan* Find(const std::string& key) const;
};

// The width of the side column: W + s - H, at least 100.
int SideWidth(const Frame& frame);
// The highest the evaluation profile gets.
inline constexpr int kProfileMaxHeight = 160;

Plan LayoutBigNotation(const Frame& frame);
Plan LayoutBigBoard(const Frame& frame);
Plan LayoutBigEngine(const Frame& frame);
Plan LayoutAllWindows(const Frame& frame);
// The move tutor is shown only when it exists.
Plan LayoutAllWindowsWithTutor(const Frame& frame, bool tutorExists);
// The stake pane only with showSerious.
Plan LayoutRatedGame(const Frame& frame, bool showSerious);
Plan LayoutBook(const Frame& frame);
// Whether the profile layouts stack the panes beside the board: 0.65 x H >= W - 0.55 W + s.
bool ProfileFits(const Frame& frame);
Plan LayoutProfile(const Frame& frame);
Plan LayoutMatchWithProfile(const Frame& frame);

// The arrangements a window mode switches to.
enum class ModeArrangement { None, EngineMatch, Book, Profile, Analysis, MatchWithProfile };

// What a window mode does after storing the arrangement: its arrangement, whether the
// notation's tabs are hidden, and the tool bar the frame shows alone (-1: the frame is left
// as it is; 8: no tool bar, the info bar alone).
struct ModeLayout {
    ModeArrangement arrangement = ModeArrangement::None;
    bool hideNotationTabs = true;
    int onlyToolBar = -1;
};
ModeLayout ForMode(int mode);

} // namespace QuarnLayout
