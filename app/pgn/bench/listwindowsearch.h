#pragma once
// A search as the database window's game list runs it when the user starts one from the search
// dialog (GameListWindow::RunSearch): BeginSearch, then MatchGame of each game the database
// names as a candidate (NextSearchCandidate), then EndSearch. The benchmarks time the dialog's
// searches through these calls, on a database opened before, as the window holds it.
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/search/gamesearchmask.h"

#include <vector>

namespace listwindowsearch {

// The games the mask finds in the database, in game order.
inline std::vector<int> SearchAsTheListDoes(Database& database, GameSearchMask& mask) {
    std::vector<int> found;
    RZGame work;
    GameReplayBuffer info;
    const int start = database.BeginSearch(&mask);
    const int count = database.GetGameCount();
    for (int n = start; n != kNoCandidate && n <= count; n = database.NextSearchCandidate(n + 1))
        if (database.MatchGame(&mask, &info, &work, n) != kNoMatch)
            found.push_back(n);
    database.EndSearch();
    return found;
}

} // namespace listwindowsearch
