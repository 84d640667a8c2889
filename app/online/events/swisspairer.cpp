/*
 * Turns the results of earlier rounds into the next round's pairs. Prepare or PrepareTeams
 * rebuilds the entries in index order and enters the rounds into them; Pair then sorts them, cuts
 * the participants into score groups and runs PairPass with a rising pass number until one search
 * completes. From the sort on, an entry's position and its index differ: groups, pairedPositions
 * and the search use positions, while history and pairs hold indexes. The paired flags stay set
 * after a success, so the entries must be prepared anew before the next Pair.
 */
#include "app/online/events/swisspairer.h"

#include "app/online/events/playercollector.h"
#include "app/online/events/tournamentround.h"

#include <algorithm>

namespace {

// Points of a game for White (or Black when asBlack); 0 for a game without a result.
std::int32_t SwissGamePoints(std::int32_t result, bool asBlack) {
    if (!HasGameResult(result))
        return 0;
    // The result already counts White's half points: 2 gives White 2 and Black 0, 1 gives both 1.
    return asBlack ? 2 - result : result;
}

} // namespace

// Rounds must be entered in playing order, because colourRun depends on the latest colours: +1,
// +1, -1 takes it through 1, 2, -1 and leaves a colourBalance of 1. A bye changes neither, so a
// run continues across it.
void SwissEntry::Enter(std::int32_t round, std::int32_t colour, std::int32_t points,
                       std::int32_t opponent) {
    if (round >= 0 && round < static_cast<std::int32_t>(history.size()))
        history[static_cast<std::size_t>(round)] = SwissHistoryEntry{colour, points, opponent};
    score += points;
    if (opponent < 0) {
        ++byes;
        return;
    }
    colourBalance += colour;
    if (colour > 0 && colourRun > 0)
        ++colourRun;
    else if (colour < 0 && colourRun < 0)
        --colourRun;
    else
        colourRun = colour;
}

// Compares indexes, not sorted positions; byes and rounds without a game hold -1, which is no
// entry's index.
std::int32_t SwissEntry::Meetings(std::int32_t other) const {
    std::int32_t count = 0;
    for (const SwissHistoryEntry& round : history)
        count += round.opponent == other ? 1 : 0;
    return count;
}

void SwissPairer::Prepare(const PlayerCollector& players,
                          const std::vector<TournamentRound>& rounds, std::int32_t historyLength) {
    // Entry i must be player i while the rounds are entered, since the pairings address entries by
    // player index.
    entries.assign(static_cast<std::size_t>(players.GetCount()), SwissEntry{});
    roundCount = historyLength;
    const std::int32_t n = players.GetCount();
    for (std::int32_t i = 0; i < n; ++i) {
        SwissEntry& entry = entries[static_cast<std::size_t>(i)];
        entry.history.assign(static_cast<std::size_t>(std::max(historyLength, 0)),
                             SwissHistoryEntry{});
        entry.index = i;
        entry.takingPart = players.TakesPart(i) ? 1 : 0;
    }
    const auto real = [n](std::int32_t index) { return index >= 0 && index < n; };
    for (std::int32_t j = 0; j < historyLength && j < static_cast<std::int32_t>(rounds.size());
         ++j) {
        for (const TournamentPairing& pairing : rounds[static_cast<std::size_t>(j)].pairings) {
            const bool white = real(pairing.white);
            const bool black = real(pairing.black);
            // A game without a result gives no points, yet it still counts as a meeting and a
            // colour for both players.
            if (white && black) {
                entries[static_cast<std::size_t>(pairing.white)].Enter(
                    j, +1, SwissGamePoints(pairing.result, false), pairing.black);
                entries[static_cast<std::size_t>(pairing.black)].Enter(
                    j, -1, SwissGamePoints(pairing.result, true), pairing.white);
            } else if (white) {
                // A seat facing no listed player is a bye worth 2 half points, as much as a win.
                entries[static_cast<std::size_t>(pairing.white)].Enter(j, 0, 2, -1);
            } else if (black) {
                entries[static_cast<std::size_t>(pairing.black)].Enter(j, 0, 2, -1);
            }
        }
    }
}

void SwissPairer::PrepareTeams(const TeamCollector& teams, const PlayerCollector& players,
                               const std::vector<TournamentRound>& rounds,
                               std::int32_t historyLength) {
    entries.assign(static_cast<std::size_t>(teams.GetCount()), SwissEntry{});
    roundCount = historyLength;
    for (std::int32_t t = 0; t < teams.GetCount(); ++t) {
        SwissEntry& entry = entries[static_cast<std::size_t>(t)];
        entry.history.assign(static_cast<std::size_t>(std::max(historyLength, 0)),
                             SwissHistoryEntry{});
        entry.index = t;
        entry.takingPart = teams.GetTeam(t)->TakesPart() ? 1 : 0;
    }
    for (std::int32_t j = 0; j < historyLength && j < static_cast<std::int32_t>(rounds.size()); ++j)
        for (std::int32_t t = 0; t < teams.GetCount(); ++t)
            AddTeamRound(teams, players, rounds[static_cast<std::size_t>(j)], j, t);
}

// Adds up the team's boards into one match result. It must run before the entries are sorted,
// because entries[t] is taken to be team t.
void SwissPairer::AddTeamRound(const TeamCollector& teams, const PlayerCollector& players,
                               const TournamentRound& round, std::int32_t j, std::int32_t t) {
    const std::int32_t n = players.GetCount();
    const auto real = [n](std::int32_t index) { return index >= 0 && index < n; };
    const auto teamOf = [&](std::int32_t index) {
        return real(index) ? players.GetTeam(index) - 1 : -1;
    };
    std::int32_t opponent = -1;
    std::int32_t ownSum = 0;
    std::int32_t opponentSum = 0;
    bool firstBoardFound = false;
    std::int32_t colour = 0;
    bool bye = false;
    const TeamEntry* team = teams.GetTeam(t);
    for (const TournamentPairing& pairing : round.pairings) {
        const bool empty = !real(pairing.white) || !real(pairing.black);
        for (const bool asWhite : {true, false}) {
            const std::int32_t own = asWhite ? pairing.white : pairing.black;
            const std::int32_t other = asWhite ? pairing.black : pairing.white;
            if (!real(own) || teamOf(own) != t)
                continue;
            if (opponent < 0 && teamOf(other) >= 0)
                opponent = teamOf(other);
            // A board against an empty seat counts only while no real opponent was met.
            if (opponent >= 0 && !real(other))
                continue;
            const std::int32_t w = empty ? 2 : SwissGamePoints(pairing.result, !asWhite);
            ownSum += w;
            opponentSum += 2 - w;
            // The team's player at place 0 stands for the whole match: his board sets the colour,
            // and an empty seat opposite him makes the round a bye.
            if (!firstBoardFound && team && team->IndexOf(own) == 0) {
                firstBoardFound = true;
                colour = asWhite ? -1 : +1;
                bye = empty;
            }
        }
    }
    if (!firstBoardFound)
        return;
    SwissEntry& entry = entries[static_cast<std::size_t>(t)];
    entry.boardPoints += ownSum;
    // A bye is worth 2 whatever the boards add up to, while ownSum has already gone into
    // boardPoints, the sort key after the score.
    if (bye) {
        entry.Enter(j, 0, 2, -1);
        return;
    }
    // Board sums become match points: 5 to 3 gives 2, 4 to 4 gives 1, 3 to 5 gives 0.
    const std::int32_t points = ownSum > opponentSum ? 2 : ownSum == opponentSum ? 1 : 0;
    entry.Enter(j, colour, points, opponent);
}

void SwissPairer::SortEntries() {
    // Participants come first, so that positions 0 to takingPart - 1 are the whole field for the
    // search. The index as last key leaves no ties, which makes the order repeatable although
    // std::sort is not stable.
    std::sort(entries.begin(), entries.end(), [](const SwissEntry& a, const SwissEntry& b) {
        if (a.takingPart != b.takingPart)
            return a.takingPart > b.takingPart;
        if (a.score != b.score)
            return a.score > b.score;
        if (a.boardPoints != b.boardPoints)
            return a.boardPoints > b.boardPoints;
        return a.index < b.index;
    });
    takingPart = 0;
    for (const SwissEntry& entry : entries)
        takingPart += entry.takingPart;
}

void SwissPairer::BuildGroups(std::int32_t r) {
    groups.clear();
    const auto capacity = static_cast<std::size_t>(2 * r + 4);
    for (std::int32_t i = 0; i < takingPart; ++i) {
        SwissEntry& entry = entries[static_cast<std::size_t>(i)];
        // A full group array takes the rest of the field into its last group.
        if (groups.empty() || (groups.back().score != entry.score && groups.size() < capacity))
            groups.push_back(ScoreGroup{entry.score, i, i, 0});
        groups.back().last = i;
        entry.group = static_cast<std::int32_t>(groups.size()) - 1;
    }
    // Positions 0 to 4 give middle 2: 0 and 1 are the upper half, 2 to 4 the lower, which takes
    // the extra entry of an odd group.
    for (ScoreGroup& group : groups)
        group.middle = (group.first + group.last + 1) / 2;
}

bool SwissPairer::Pair(std::int32_t r) {
    SortEntries();
    BuildGroups(r);
    // One budget serves all passes, so a pass that spends it ends the whole attempt.
    steps = kStepLimit;
    // Pass 1 allows no repeated meeting and no second bye, pass 2 allows one of each. With r
    // rounds entered no two entries have met more than r times, so pass r + 1 leaves just the
    // colour rules.
    for (pass = 1; pass <= r + 1; ++pass) {
        if (PairPass()) {
            SortPairs();
            return true;
        }
        if (steps <= 0)
            break;
    }
    pass = std::min(pass, r + 1);
    pairs.clear();
    pairedPositions.clear();
    for (SwissEntry& entry : entries)
        entry.paired = 0;
    return false;
}

bool SwissPairer::PairPass() {
    pairs.clear();
    pairedPositions.clear();
    if (takingPart % 2 == 0)
        return PairNext(true);
    for (std::int32_t i = takingPart - 1; i >= 0 && steps > 0; --i) {
        SwissEntry& entry = entries[static_cast<std::size_t>(i)];
        if (entry.byes >= pass)
            continue;
        entry.paired = 1;
        pairs.emplace_back(entry.index, kNoOpponent);
        // The -1 keeps pairedPositions as long as pairs. UnmakePair never reaches this element,
        // since each PairNext takes back only the pairs it made itself.
        pairedPositions.emplace_back(i, -1);
        if (PairNext(true))
            return true;
        pairs.clear();
        pairedPositions.clear();
        entry.paired = 0;
    }
    return false;
}

// Pairs one entry, then calls itself for the rest from the other end of the order, so the
// recursion goes about half the field deep. A false return leaves pairs and flags as they were on
// entry, which lets the caller go on with its next candidate.
bool SwissPairer::PairNext(bool top) {
    if (--steps <= 0)
        return false;
    std::int32_t b = -1;
    if (top) {
        for (std::int32_t i = 0; i < takingPart && b < 0; ++i)
            if (!entries[static_cast<std::size_t>(i)].paired)
                b = i;
    } else {
        for (std::int32_t i = takingPart - 1; i >= 0 && b < 0; --i)
            if (!entries[static_cast<std::size_t>(i)].paired)
                b = i;
    }
    if (b < 0)
        return true;
    // 1: paired to the end; 0: try the next candidate; -1: the search is used up.
    const auto attempt = [&](std::int32_t c) {
        if (!CanPair(b, c))
            return 0;
        MakePair(b, c);
        if (PairNext(!top))
            return 1;
        UnmakePair();
        return steps <= 0 ? -1 : 0;
    };
    const ScoreGroup group =
        groups[static_cast<std::size_t>(entries[static_cast<std::size_t>(b)].group)];
    // The own group first: an upper-half entry from the middle down the group, then up from
    // just above the middle; a lower-half entry the other way round.
    const auto walkUp = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t c = from; c >= to; --c)
            if (const int outcome = attempt(c))
                return outcome;
        return 0;
    };
    const auto walkDown = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t c = from; c <= to; ++c)
            if (const int outcome = attempt(c))
                return outcome;
        return 0;
    };
    // In a group at positions 0 to 5 with middle 3, entry 0 tries 3, 4, 5, then 2, 1 and itself,
    // which CanPair refuses.
    int outcome = b < group.middle ? walkDown(group.middle, group.last)
                                   : walkUp(group.middle - 1, group.first);
    if (outcome == 0)
        outcome = b < group.middle ? walkUp(group.middle - 1, group.first)
                                   : walkDown(group.middle, group.last);
    // Then the neighbours just below and just above the group, further out each time.
    for (std::int32_t k = 1; outcome == 0 && (group.last + k < takingPart || group.first - k >= 0);
         ++k) {
        // For a group at 4 to 7 in a field of 12 the order is 8, 3, 9, 2, 10, 1, 11, 0.
        if (group.last + k < takingPart)
            outcome = attempt(group.last + k);
        if (outcome == 0 && group.first - k >= 0)
            outcome = attempt(group.first - k);
    }
    return outcome == 1;
}

bool SwissPairer::CanPair(std::int32_t a, std::int32_t b) const {
    if (a == b || a < 0 || b < 0 || a >= static_cast<std::int32_t>(entries.size()) ||
        b >= static_cast<std::int32_t>(entries.size()))
        return false;
    const SwissEntry& x = entries[static_cast<std::size_t>(a)];
    const SwissEntry& y = entries[static_cast<std::size_t>(b)];
    if (x.paired || y.paired)
        return false;
    const std::int32_t limit = std::max(pass, 1);
    // Both histories are asked, because AddTeamRound can enter a round for one team and leave it
    // out for the other.
    if (x.Meetings(y.index) >= limit || y.Meetings(x.index) >= limit)
        return false;
    // Two entries that both lean this far to one colour may not meet, since one of them would get
    // it again; balances of 2 and 1 still may. No pass loosens these colour rules.
    if (x.colourBalance >= 2 && y.colourBalance >= 2)
        return false;
    if (x.colourBalance <= -2 && y.colourBalance <= -2)
        return false;
    if (x.colourRun >= 2 && y.colourRun >= 2)
        return false;
    return !(x.colourRun <= -2 && y.colourRun <= -2);
}

// When neither balances nor runs decide, the lower-placed entry gets White unless its colourRun is
// positive, whichever of the two was taken first: positions 2 and 7 without any games give White
// to 7.
void SwissPairer::MakePair(std::int32_t b, std::int32_t c) {
    SwissEntry& taken = entries[static_cast<std::size_t>(b)];
    SwissEntry& candidate = entries[static_cast<std::size_t>(c)];
    const std::int32_t a = taken.colourBalance;
    const std::int32_t ar = taken.colourRun;
    const std::int32_t e = candidate.colourBalance;
    const std::int32_t er = candidate.colourRun;
    bool candidateWhite = false;
    // The tests go from the strongest claim to the weakest: a balance or run beyond 1 in size,
    // then balances of opposite sign, then runs of opposite sign. Their order matters because
    // claims can clash, such as a balance of 2 against a run of 2, and the first match decides.
    if (a > 1 || ar > 1)
        candidateWhite = true;
    else if (e < -1 || er < -1)
        candidateWhite = true;
    else if (e > 1 || er > 1 || a < -1 || ar < -1)
        candidateWhite = false;
    else if (a > 0 && e < 0)
        candidateWhite = true;
    else if (a < 0 && e > 0)
        candidateWhite = false;
    else if (ar > 0 && er < 0)
        candidateWhite = true;
    else if (ar < 0 && er > 0)
        candidateWhite = false;
    else if (c > b)
        candidateWhite = er <= 0;
    else
        candidateWhite = !(ar <= 0);
    taken.paired = 1;
    candidate.paired = 1;
    if (candidateWhite)
        pairs.emplace_back(candidate.index, taken.index);
    else
        pairs.emplace_back(taken.index, candidate.index);
    pairedPositions.emplace_back(b, c);
}

void SwissPairer::UnmakePair() {
    const auto [b, c] = pairedPositions.back();
    entries[static_cast<std::size_t>(b)].paired = 0;
    entries[static_cast<std::size_t>(c)].paired = 0;
    pairs.pop_back();
    pairedPositions.pop_back();
}

void SwissPairer::SortPairs() {
    struct Keyed {
        std::pair<std::int32_t, std::int32_t> pair;
        bool bye;
        std::int32_t high;
        std::int32_t sum;
        std::int32_t low;
    };
    // The entries stand in sorted order by now while pairs name indexes, so the scores are laid
    // out by index first.
    std::vector<std::int32_t> scores(entries.size(), 0);
    for (const SwissEntry& entry : entries)
        if (entry.index >= 0 && entry.index < static_cast<std::int32_t>(scores.size()))
            scores[static_cast<std::size_t>(entry.index)] = entry.score;
    const auto scoreOf = [&scores](std::int32_t index) {
        return index >= 0 && index < static_cast<std::int32_t>(scores.size())
                   ? scores[static_cast<std::size_t>(index)]
                   : 0;
    };
    std::vector<Keyed> keyed;
    for (const auto& pair : pairs) {
        const bool bye = pair.second == kNoOpponent;
        const std::int32_t first = scoreOf(pair.first);
        const std::int32_t second = bye ? 0 : scoreOf(pair.second);
        keyed.push_back(Keyed{pair, bye, std::max(first, second), first + second,
                              bye ? pair.first : std::min(pair.first, pair.second)});
    }
    // Pairs scoring 6-5 and 6-4 tie on the higher score, and their sums 11 and 10 put 6-5 first;
    // the smaller index settles equal sums, and a bye goes last.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        if (x.bye != y.bye)
            return !x.bye;
        if (x.high != y.high)
            return x.high > y.high;
        if (x.sum != y.sum)
            return x.sum > y.sum;
        return x.low < y.low;
    });
    // pairedPositions keeps the search order, so from here on it no longer matches pairs element
    // by element and UnmakePair must not follow.
    for (std::size_t k = 0; k < keyed.size(); ++k)
        pairs[k] = keyed[k].pair;
}
