/*
 * Adds up the players' figures over many games and turns the sums into text lines. Add passes both
 * sides of a game to AddSide, which finds the player by name or appends a new entry, so the list
 * keeps the order of first appearance. The entries hold sums and counts; averages are formed only
 * when a line is written or sorted.
 */
#include "app/analysis/cheating/cheatingplayersummary.h"

#include <algorithm>
#include <cstdio>

namespace {

double Quotient(double value, int divisor) {
    return divisor == 0 ? 0.0 : value / divisor;
}

} // namespace

void CheatingPlayerSummary::AddSide(const CheatingGameResult::Side& side) {
    for (CheatingPlayerTotals& totals : players) {
        if (!(totals.name == side.player))
            continue;
        // A level of 0 or below adds neither points nor a game. Levels 2.0, 0 and 1.0 give 3.0
        // points from 2 games, an average of 1.5.
        if (side.levelScore > 0) {
            totals.games += 1;
            totals.points += side.levelScore;
        }
        // A quote of 0 leaves the loss out too, since both averages share countedGames as divisor.
        if (side.weightedQuote != 0) {
            totals.quote += side.weightedQuote;
            totals.countedGames += 1;
            totals.averageLoss += side.averageLoss;
        }
        return;
    }
    // A player's first game enters without these tests; the default counts of 1 stand for it.
    CheatingPlayerTotals totals;
    totals.name = side.player;
    totals.points = std::max(side.levelScore, 0.0);
    totals.averageLoss = side.averageLoss;
    totals.quote = side.weightedQuote;
    players.push_back(totals);
}

void CheatingPlayerSummary::Add(const CheatingGameResult& result) {
    AddSide(result.sides[0]);
    AddSide(result.sides[1]);
}

SString CheatingPlayerSummary::Format(const CheatingPlayerTotals& totals) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "%s: Points = %.1f from %d games. av=%.1f/%d, avBV=%.1f, q=%3.0f%%",
                  totals.name.GetStr(), Quotient(totals.points, totals.games), totals.games,
                  Quotient(totals.points, totals.countedGames), totals.countedGames,
                  Quotient(totals.averageLoss, totals.countedGames),
                  Quotient(totals.quote, totals.countedGames));
    return SString(line);
}

SString CheatingPlayerSummary::FormatPlayer(const SString& name) const {
    for (const CheatingPlayerTotals& totals : players)
        if (totals.name == name)
            return Format(totals);
    return SString("unknown: ") + name;
}

void CheatingPlayerSummary::WriteSorted(std::vector<SString>& out) const {
    // Sorting a copy leaves players in its order, and the stable sort keeps that order among equal
    // averages.
    std::vector<CheatingPlayerTotals> sorted = players;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CheatingPlayerTotals& a, const CheatingPlayerTotals& b) {
                         return Quotient(a.points, a.games) < Quotient(b.points, b.games);
                     });
    for (const CheatingPlayerTotals& totals : sorted)
        out.push_back(Format(totals));
}
