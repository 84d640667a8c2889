#pragma once
// The column edges of the opening-tree pane's header and list, measured from text widths, and
// the rules that choose a sort key from a header click and grey out a rarely played move.
#include <functional>

// The right edges of the columns, in pixels from the list's left side.
struct TreeColumns {
    // Measures the edges: space is the width of " " in the font table, width() that of a text
    // in the pane's font; without ratings ("Elos" off) the "%" column takes the room of the
    // "Av" and "Perf" columns.
    static TreeColumns Measure(int space, const std::function<int(const char*)>& width,
                               bool ratings);
    // The sort key of a click at x: 0 inside "N", 2 "Av", 3 "Perf", 4 "Fact", 5 "Prob", 6 right
    // of "Prob", 1 anywhere else (the move and "%" columns and the edges themselves).
    int SortKeyAt(int x, bool ratings) const;

    int move = 0;
    int n = 0;
    int percent = 0;
    int average = 0;
    int performance = 0;
    int fact = 0;
    int prob = 0;
    int share = 0;
};

// Whether a move's percentage is drawn grey: played in fewer than 2 % of the list's games and in
// fewer than 40 games.
bool IsRarelyPlayed(unsigned games, unsigned listGames);
