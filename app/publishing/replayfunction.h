#pragma once
// ReplayFunction: the replay script's functions that the generator writes calls or
// definitions of into pages and script files (button bars, onLoad, links and wrappers), each
// under the name the script gives it; and the button bar of a replayed game as a table of its
// buttons and the step each one plays. The script's own helpers, which only the script calls,
// are not listed.
enum class ReplayFunction {
    // The library (replay.js).
    Init,
    GMS,
    gm,
    Countdown,
    LoadNextPage,
    Start,
    GoStart,
    MB_5,
    MB,
    MF,
    MF_5,
    GoEnd,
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
