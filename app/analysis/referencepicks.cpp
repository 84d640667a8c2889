/*
 * Picks a game in one pass: those that branch off too late are dropped, then First takes the
 * earliest one left, while the other rules turn each game into a value, a mean rating or a year,
 * and keep the highest.
 */
#include "app/analysis/referencepicks.h"

#include <algorithm>

namespace {

// The rating that stands for a missing one.
constexpr int kMissingRating = 2000;

// A missing rating counts as 2000, so 2600 against an unrated player gives (2600 + 2000) / 2 =
// 2300.
int MeanRating(const ReferenceGameInfo& game) {
    const int white = game.whiteElo > 0 ? game.whiteElo : kMissingRating;
    const int black = game.blackElo > 0 ? game.blackElo : kMissingRating;
    return (white + black) / 2;
}

// The division drops the low nine bits: 1034300 / 512 gives 2020.
int YearOf(const ReferenceGameInfo& game) {
    return game.date / 512;
}

bool SharesAPlayer(const ReferenceGameInfo& game, const SString& white, const SString& black) {
    // An empty name matches nothing, so games with missing names do not count as sharing a player.
    const auto same = [](const SString& a, const SString& b) { return a.Len() > 0 && a == b; };
    return same(game.white, white) || same(game.white, black) || same(game.black, white) ||
           same(game.black, black);
}

} // namespace

int PickReferenceGame(ReferencePick rule, const std::vector<ReferenceGameInfo>& games, int limit,
                      int lineLength, const SString& white, const SString& black) {
    const int count = std::min(limit, static_cast<int>(games.size()));
    int picked = -1;
    int best = 0;
    for (int i = 0; i < count; ++i) {
        const ReferenceGameInfo& game = games[static_cast<std::size_t>(i)];
        if (game.branchPly >= lineLength)
            continue;
        if (rule == ReferencePick::First)
            return i;
        if (game.number < 1)
            continue;
        int value = 0;
        switch (rule) {
        case ReferencePick::BestRated:
            value = MeanRating(game);
            break;
        case ReferencePick::SamePlayer:
            if (!SharesAPlayer(game, white, black))
                continue;
            [[fallthrough]];
        default:
            value = YearOf(game);
            if (value <= 0)
                continue;
        }
        if (picked < 0 || value > best) {
            picked = i;
            best = value;
        }
    }
    return picked;
}
