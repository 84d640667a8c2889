#pragma once
// ReplayFunction: the replay script's named functions, each under the name the script gives it:
// those of the library (replay.js), which the generator writes part by part into the script
// files and whose entry points pages call (button bars, onLoad, links and wrappers), and those
// the generator writes per page; the library's layout as a table of its functions and the part
// each belongs to; and the button bar of a replayed game as a table of its buttons and the step
// each one plays. The library's small helpers (square names, image names) are not listed: they
// go with the part of the function before them.
#include <string_view>

enum class ReplayFunction {
    // The library (replay.js).
    Init,
    CountAnchorLinks,
    SyncPicture,
    MF_5,
    MB_5,
    GoStart,
    GoEnd,
    MF,
    MB,
    GMS2,
    GMS,
    gm,
    gmn,
    gm_sub,
    GenerateVarWindow,
    Countdown,
    Fen2Position,
    LoadNextPage,
    Start,
    // Written per page by the generator.
    InitGames,
    MoveForwardAnim,
    // The board frame's wrappers of the frame version.
    g0,
    GoStart0,
    MB_50,
    MB0,
    MF0,
    MF_50,
    GoEnd0,
};

// The function's name in the script.
const char* ReplayFunctionName(ReplayFunction function);

// One function of the library and the part of the library it opens or belongs to. The generator
// writes the parts apart: the first (the board, the steps and the move texts) into every page
// that replays, the second (the variation window) when the page offers it, the third (the
// countdown) when the page refreshes, the fourth (the frame version's start) into frame pages.
struct ReplayLibraryFunction {
    ReplayFunction function;
    int part;
};

// The library's functions in the order the library defines them.
constexpr ReplayLibraryFunction kReplayLibrary[] = {
    {ReplayFunction::Init, 1},
    {ReplayFunction::CountAnchorLinks, 1},
    {ReplayFunction::SyncPicture, 1},
    {ReplayFunction::MF_5, 1},
    {ReplayFunction::MB_5, 1},
    {ReplayFunction::GoStart, 1},
    {ReplayFunction::GoEnd, 1},
    {ReplayFunction::MF, 1},
    {ReplayFunction::MB, 1},
    {ReplayFunction::GMS2, 1},
    {ReplayFunction::GMS, 1},
    {ReplayFunction::gm, 1},
    {ReplayFunction::gmn, 1},
    {ReplayFunction::gm_sub, 1},
    {ReplayFunction::GenerateVarWindow, 2},
    {ReplayFunction::Countdown, 3},
    {ReplayFunction::Fen2Position, 4},
    {ReplayFunction::LoadNextPage, 4},
    {ReplayFunction::Start, 4},
};

// The part of the library that the script line opens: the part of the listed function the line
// defines ("function NAME("), 0 for any other line.
int ReplayLibraryPartOpenedBy(std::string_view scriptLine);

// One button of a replayed game's bar.
struct ReplayButton {
    // The kind the page writer numbers it by: 0 start, 5 back five, 3 back, 2 forward,
    // 4 forward five, 1 end.
    int kind;
    // The button's text (already HTML); the end button's German text apart.
    const char* label;
    const char* germanLabel;
    // The library's step it plays, and the board frame's wrapper of that step.
    ReplayFunction step;
    ReplayFunction frameWrapper;
    // Whether a page of embedded games calls its game's wrapper (the step's name and the game's
    // number) rather than the step itself.
    bool perGameWrapper;
    // Whether a key and a double click press it too (the steps that are pressed repeatedly).
    bool repeats;
};

// The bar's buttons from left to right.
constexpr ReplayButton kReplayButtons[] = {
    {0, "Start", "Start", ReplayFunction::GoStart, ReplayFunction::GoStart0, false, false},
    {5, " &lt;&lt; ", " &lt;&lt; ", ReplayFunction::MB_5, ReplayFunction::MB_50, true, true},
    {3, " &lt; ", " &lt; ", ReplayFunction::MB, ReplayFunction::MB0, true, true},
    {2, " &gt; ", " &gt; ", ReplayFunction::MF, ReplayFunction::MF0, true, true},
    {4, " &gt;&gt; ", " &gt;&gt; ", ReplayFunction::MF_5, ReplayFunction::MF_50, true, true},
    {1, "End", "Ende", ReplayFunction::GoEnd, ReplayFunction::GoEnd0, false, false},
};
