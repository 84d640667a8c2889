#pragma once
// The per-player totals of an engine-assistance run over many games and their summary lines:
// "Name: Points = 1.5 from 2 games. av=0.8/3, avBV=12.0, q= 64%".
#include "app/analysis/cheating/cheatinggameresult.h"
#include "framework/base/sstring.h"

#include <vector>

struct CheatingPlayerTotals {
    SString name;
    double points = 0;      // the sum of the positive level scores
    double averageLoss = 0; // the sum of the average losses of the counted games
    double quote = 0;       // the sum of the weighted quotes of the counted games
    int games = 1;          // games with a positive level score, at least 1
    int countedGames = 1;   // 1 plus the games with a non-zero weighted quote
};

class CheatingPlayerSummary {
public:
    // Adds White's and then Black's figures of a game.
    void Add(const CheatingGameResult& result);
    // The player's line, or "unknown: " and the name.
    SString FormatPlayer(const SString& name) const;
    // One line per player, ordered by points per game ascending, appended to the list.
    void WriteSorted(std::vector<SString>& out) const;
    const std::vector<CheatingPlayerTotals>& GetPlayers() const { return players; }

private:
    void AddSide(const CheatingGameResult::Side& side);
    static SString Format(const CheatingPlayerTotals& totals);

    std::vector<CheatingPlayerTotals> players;
};
