/*
 * Builds the games of round robin, gauntlet, knockout and Swiss events and stores them in a
 * database without a result. The static schedule functions work on participant positions, the
 * indexes into the setup's participants and ratings, while the Write functions hand their output
 * to WriteGames, which turns positions back into players. For a later knockout or Swiss round,
 * ReadGames turns stored headers into positions, results and round numbers, so the database
 * carries the state from round to round. Results must be entered there before the next round is
 * asked for.
 */
#include "app/matches/tournamentscheduler.h"

#include "app/chess/gameheader.h"
#include "app/chess/pairingtable.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"

#include <algorithm>
#include <string>

namespace {

// Result code of a game whose result is not known yet.
constexpr int kResultUnknown = 3;

// Points of White for a result code (2 a win, 1 a draw); Black has 2 minus these.
int WhitePoints(int result) {
    // The code already equals White's points. Callers must sort out kResultUnknown first, as 3
    // would give White 3 points and Black -1.
    return result;
}

// Orders positions by key, highest first; equal keys keep their order.
void SortByKey(std::vector<int>& order, const std::vector<long long>& key) {
    // The values in order index key, so key needs an entry for each of them. Stability makes ties
    // fall back to the order passed in, which keeps seeding repeatable.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] > key[b]; });
}

// The positions 0 .. n - 1.
std::vector<int> Positions(std::size_t n) {
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = static_cast<int>(i);
    return order;
}

// Room a rating takes beside the points in the Swiss order key.
constexpr long long kRatingRoom = 1LL << 32;

// The position of the player in the field, -1 when it is not a participant.
int PositionOf(const TournamentSetup& setup, const RZPlayer& player) {
    // A player entered twice is found at the first position. Readers must test for -1 before using
    // the answer as an index.
    for (int i = 0; i < setup.Count(); ++i)
        if (setup.participants[i] == player)
            return i;
    return -1;
}

} // namespace

std::vector<int> TournamentScheduler::RatingOrder(const std::vector<int>& ratings) {
    std::vector<int> order = Positions(ratings.size());
    SortByKey(order, std::vector<long long>(ratings.begin(), ratings.end()));
    return order;
}

std::vector<int> TournamentScheduler::KnockoutBracket(int n) {
    if (n < 2)
        return {};
    int size = 2;
    // The smaller seed of each first-round pair is below size / 2 and so below n, which means that
    // a pair can lack one player but not both.
    while (size < n)
        size *= 2;
    std::vector<int> list{0, 1};
    // Each pass doubles the bracket: a seed v is joined by its mirror, so the two add up to 2 *
    // length - 1. From 0 1 the first pass makes 0 3 2 1, and the second makes 0 7 4 3 2 5 6 1. The
    // two best seeds stay in opposite halves.
    while (static_cast<int>(list.size()) < size) {
        const int length = static_cast<int>(list.size());
        std::vector<int> doubled;
        doubled.reserve(2 * list.size());
        for (int k = 0; k < length; ++k) {
            const int v = list[k];
            const int mirror = 2 * length - 1 - v;
            // At odd places the mirror goes first, which puts the better seed second in its pair
            // there. As the first of a pair has White in the first game, this alternates the
            // colour of the better seeds.
            doubled.push_back(k % 2 == 0 ? v : mirror);
            doubled.push_back(k % 2 == 0 ? mirror : v);
        }
        list = std::move(doubled);
    }
    return list;
}

std::vector<ScheduledGame> TournamentScheduler::RoundRobinGames(const TournamentSetup& setup) {
    const int n = setup.Count();
    std::vector<ScheduledGame> games;
    if (n < 2)
        return games;
    RoundRobinTable table;
    table.InitRoundRobin(n);
    // With an odd field one participant rests in each round, so a cycle takes n rounds instead of
    // n - 1.
    const int perCycle = n % 2 == 0 ? n - 1 : n;
    std::vector<Pairing> pairs(table.GetPlaces() / 2);
    // The index runs on through the cycles instead of restarting, so the table receives a distinct
    // round number in each cycle.
    for (int i = 0; i < perCycle * setup.cycles; ++i) {
        table.RoundPairings(i, pairs.data(), setup.swapColours);
        for (const Pairing& pair : pairs) {
            // A position of n or more is the filler place of an odd field; its opponent has a bye
            // and no game is made.
            if (pair.first >= n || pair.second >= n)
                continue;
            ScheduledGame game{pair.first, pair.second};
            if (setup.numberByCycle && setup.cycles < 2) {
                game.round = i + 1;
            } else if (setup.numberByCycle) {
                // With several cycles the round is the cycle and the sub-round is the round within
                // it: for 4 players and 2 cycles, i = 4 gives round 2, sub-round 2.
                game.round = i / perCycle + 1;
                game.subRound = i % perCycle + 1;
            }
            game.day = setup.oneRoundADay ? i : 0;
            games.push_back(game);
        }
    }
    return games;
}

std::vector<ScheduledGame> TournamentScheduler::GauntletGames(int n, int cycles) {
    std::vector<ScheduledGame> games;
    for (int c = 0; c < cycles; ++c) {
        for (int i = 1; i < n; ++i) {
            // The colour alternates along the opponents and flips with each cycle: against
            // participant 1, participant 0 has White in cycle 0 and Black in cycle 1.
            ScheduledGame game = (i + c) % 2 == 1 ? ScheduledGame{0, i} : ScheduledGame{i, 0};
            if (cycles < 2) {
                game.round = i;
            } else {
                game.round = c + 1;
                game.subRound = i;
            }
            games.push_back(game);
        }
    }
    return games;
}

std::vector<ScheduledGame>
TournamentScheduler::KnockoutFirstRoundGames(const std::vector<int>& ratings, int cycles) {
    const int n = static_cast<int>(ratings.size());
    const std::vector<int> order = RatingOrder(ratings);
    const std::vector<int> bracket = KnockoutBracket(n);
    std::vector<ScheduledGame> games;
    for (int c = 0; c < cycles; ++c) {
        // The cycle loop is outside, so the first games of all the matches come before the second
        // games.
        for (std::size_t k = 0; k + 1 < bracket.size(); k += 2) {
            const int a = bracket[k];
            const int b = bracket[k + 1];
            // Seeds from n upwards are empty places, so the other seed has a bye. KnockoutMatches
            // later rebuilds these byes from the same ratings, which must therefore not change the
            // seeding in between.
            if (a >= n || b >= n)
                continue;
            // The bracket holds seeds, not positions; order translates seed 0 into the position of
            // the highest rated participant, and so on.
            const int playerA = order[a];
            const int playerB = order[b];
            ScheduledGame game =
                c % 2 == 0 ? ScheduledGame{playerA, playerB} : ScheduledGame{playerB, playerA};
            game.round = 1;
            game.subRound = c + 1;
            games.push_back(game);
        }
    }
    return games;
}

std::vector<ScheduledGame>
TournamentScheduler::SwissFirstRoundGames(const std::vector<int>& ratings) {
    const int n = static_cast<int>(ratings.size());
    const std::vector<int> order = RatingOrder(ratings);
    // With an odd field the lowest rated participant is left without a game: for 5 players, seeds
    // 0 and 1 meet seeds 2 and 3, and seed 4 rests.
    const int half = n / 2;
    std::vector<ScheduledGame> games;
    for (int i = 0; i < half; ++i) {
        const int a = order[i];
        const int b = order[half + i];
        ScheduledGame game = i % 2 == 1 ? ScheduledGame{a, b} : ScheduledGame{b, a};
        game.round = 1;
        games.push_back(game);
    }
    return games;
}

std::vector<KnockoutMatch>
TournamentScheduler::KnockoutMatches(const std::vector<int>& ratings,
                                     const std::vector<PlayedGame>& games) {
    const int n = static_cast<int>(ratings.size());
    std::vector<KnockoutMatch> matches;
    if (games.empty())
        return matches;
    // The last stored game sets the round to evaluate, so games must arrive in the order the
    // rounds were written.
    const int lastRound = games.back().round;
    for (const PlayedGame& game : games) {
        // Positions of -1 are players outside the field. Games without a result add neither points
        // nor a game to the count.
        if (game.round < lastRound || game.white < 0 || game.black < 0 ||
            game.result == kResultUnknown)
            continue;
        const int white = WhitePoints(game.result);
        // Both colour arrangements belong to the same match, since colours change from game to
        // game.
        auto match = std::find_if(matches.begin(), matches.end(), [&](const KnockoutMatch& m) {
            return (m.playerA == game.white && m.playerB == game.black) ||
                   (m.playerA == game.black && m.playerB == game.white);
        });
        if (match == matches.end()) {
            matches.push_back(
                KnockoutMatch{game.white, game.black, white, 2 - white, game.round, 1});
            continue;
        }
        // Points follow the player, not the colour. If A wins with White and then loses with
        // Black, the second game has result 2 for B as White, so A gets 2 - 2 = 0 and the match
        // stands 2 to 2.
        match->pointsA += match->playerA == game.white ? white : 2 - white;
        match->pointsB += match->playerA == game.white ? 2 - white : white;
        ++match->gamesPlayed;
    }
    if (lastRound == 1) {
        const std::vector<int> order = RatingOrder(ratings);
        const std::vector<int> bracket = KnockoutBracket(n);
        for (std::size_t k = 0; k + 1 < bracket.size(); k += 2) {
            const int a = bracket[k];
            const int b = bracket[k + 1];
            // Equal answers mean that both seeds exist and the match was played; only a pair with
            // one empty place becomes a bye.
            if ((a >= n) == (b >= n))
                continue;
            // A bye counts as a 2 to 0 win, so it cannot look drawn and its player advances like
            // any other winner.
            matches.push_back(KnockoutMatch{order[a < n ? a : b], -1, 2, 0, 1, 1});
        }
    }
    return matches;
}

std::vector<ScheduledGame>
TournamentScheduler::NextKnockoutGames(const std::vector<int>& ratings, int cycles,
                                       const std::vector<PlayedGame>& games, bool& tieBreaks) {
    tieBreaks = false;
    std::vector<ScheduledGame> next;
    if (games.empty())
        return next;
    const int lastRound = games.back().round;
    const std::vector<KnockoutMatch> matches = KnockoutMatches(ratings, games);
    for (const KnockoutMatch& match : matches) {
        // A bye has no opponent to play a tie-break against, hence the test for a negative player
        // B.
        if (match.round != lastRound || match.playerB < 0 || match.pointsA != match.pointsB)
            continue;
        // Player A had White in the first counted game, so the parity of the games played
        // continues the alternation: after one drawn game B has White, after two A has it again.
        ScheduledGame game = match.gamesPlayed % 2 == 0
                                 ? ScheduledGame{match.playerA, match.playerB}
                                 : ScheduledGame{match.playerB, match.playerA};
        // Keeping the round number makes the next call add the tie-break to the same match, so its
        // points decide between the two players or lead to another tie-break.
        game.round = lastRound;
        game.subRound = match.gamesPlayed + 1;
        next.push_back(game);
    }
    // One drawn match holds back the whole next round, because its winner is still needed for the
    // pairing.
    if (!next.empty()) {
        tieBreaks = true;
        return next;
    }
    // Equal points would go to player B, but drawn matches have already caused a return above.
    const auto winner = [](const KnockoutMatch& m) {
        return m.pointsA > m.pointsB ? m.playerA : m.playerB;
    };
    // Neighbouring matches supply the two opponents. After the final a single match is left,
    // nothing is paired, and the empty list tells the caller that the event has ended.
    for (std::size_t k = 0; matches.size() > 1 && k + 1 < matches.size(); k += 2) {
        const int first = winner(matches[k]);
        const int second = winner(matches[k + 1]);
        for (int j = 0; j < cycles; ++j) {
            ScheduledGame game =
                j % 2 == 0 ? ScheduledGame{second, first} : ScheduledGame{first, second};
            game.round = lastRound + 1;
            game.subRound = j + 1;
            next.push_back(game);
        }
    }
    return next;
}

// Only the first unpaired participant of the order is tried at each depth: every complete
// pairing pairs it, so trying the later ones as well finds no other answer, it only repeats
// the failing search.
bool TournamentScheduler::FindPairing(int depth, int n, std::vector<int>& pairNumbers,
                                      const MetTable& met, const std::vector<int>& order,
                                      long& steps) {
    // Pair numbers run from 1 to n / 2, one for each depth, so going past the last one means that
    // the pairing is complete.
    if (depth > n / 2)
        return true;
    std::size_t i = 0;
    // Zero marks an unpaired participant, which is why the first call must start at depth 1 with
    // pairNumbers all zero.
    while (i < order.size() && pairNumbers[order[i]] != 0)
        ++i;
    if (i == order.size())
        return false;
    const int q = order[i];
    // Partners are tried from the nearest in the standings downwards, so the first pairing found
    // keeps similar scores together where earlier meetings allow it.
    for (std::size_t j = i + 1; j < order.size(); ++j) {
        const int r = order[j];
        if (pairNumbers[r] != 0 || met.HaveMet(q, r))
            continue;
        // The budget is shared by the whole recursion through the reference. With 3 steps three
        // pairs can be tried; the fourth makes the count negative, and each level still open then
        // fails at its next try.
        if (--steps < 0)
            return false;
        pairNumbers[q] = pairNumbers[r] = depth;
        if (FindPairing(depth + 1, n, pairNumbers, met, order, steps))
            return true;
        // Undoing the pair frees both for other combinations, and leaves pairNumbers as it was on
        // entry when the search fails.
        pairNumbers[q] = pairNumbers[r] = 0;
    }
    return false;
}

SwissRound TournamentScheduler::NextSwissGames(int cycles, const std::vector<int>& ratings,
                                               const std::vector<PlayedGame>& games) {
    SwissRound next;
    const int n = static_cast<int>(ratings.size());
    const int half = n / 2;
    // Fewer than two participants leave the outcome at Over, and the division by half below is
    // avoided.
    if (half == 0)
        return next;
    // Each full round stores half games, so 4 games among 5 players mean 2 rounds. Unplayed games
    // count here too.
    const int played = static_cast<int>(games.size()) / half;
    if (played >= cycles)
        return next;
    MetTable met(n);
    std::vector<int> points(n, 0), whiteGames(n, 0), gameCount(n, 0);
    std::vector<bool> hadBye(n, false);
    for (const PlayedGame& game : games) {
        if (game.white < 0 || game.black < 0)
            continue;
        // The meeting and the colours are recorded before the result is looked at, so a game
        // without a result still prevents a rematch.
        met.Mark(game.white, game.black);
        ++whiteGames[game.white];
        ++gameCount[game.white];
        ++gameCount[game.black];
        if (game.result == kResultUnknown)
            continue;
        points[game.white] += WhitePoints(game.result);
        points[game.black] += 2 - WhitePoints(game.result);
    }
    // In an odd field, a participant with fewer games than rounds played has had the bye. It is
    // worth 1 point, the same as a draw.
    for (int p = 0; n % 2 == 1 && p < n; ++p) {
        if (gameCount[p] >= played)
            continue;
        ++points[p];
        hadBye[p] = true;
        ++gameCount[p];
    }
    // Points weigh more than any rating, as two int ratings differ by less than 2^32: 3 points
    // with 1500 rank above 2 points with 2700. The rating only separates equal points.
    std::vector<long long> key(n);
    for (int p = 0; p < n; ++p)
        key[p] = points[p] * kRatingRoom + ratings[p];
    std::vector<int> order = Positions(n);
    SortByKey(order, key);
    if (n % 2 == 1) {
        // The bye goes to the lowest in the standings who has not had one; if nobody else
        // qualifies, the leader gets it. Removing that entry leaves an even number to pair.
        int bye = order.size() > 1 ? n - 1 : 0;
        while (bye > 0 && hadBye[order[bye]])
            --bye;
        order.erase(order.begin() + bye);
    }
    std::vector<int> pairNumbers(n, 0);
    long steps = kPairingStepLimit;
    // Failure covers both an exhausted search and a spent step budget; the caller cannot tell them
    // apart.
    if (!FindPairing(1, n, pairNumbers, met, order, steps)) {
        next.outcome = SwissRound::NoPairing;
        return next;
    }
    next.outcome = SwissRound::Paired;
    for (int number = 1; number <= half; ++number) {
        std::vector<int> pair;
        // Walking the standings puts the higher placed player at pair[0].
        for (int p : order)
            if (pairNumbers[p] == number)
                pair.push_back(p);
        if (pair.size() != 2)
            continue;
        // The lower placed player gets White only with strictly fewer White games so far; at equal
        // counts the higher placed one has it.
        ScheduledGame game = whiteGames[pair[1]] < whiteGames[pair[0]]
                                 ? ScheduledGame{pair[1], pair[0]}
                                 : ScheduledGame{pair[0], pair[1]};
        game.round = played + 1;
        next.games.push_back(game);
    }
    return next;
}

SString TournamentScheduler::NumberedTitle(const SString& title, int count) {
    std::string text(static_cast<const char*>(title));
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9')
        --end;
    // Digits are dropped only together with a dash before them: "Open-3" with count 4 becomes
    // "Open-4", while "Open 12" with count 1 becomes "Open 12-1".
    if (end < text.size() && end > 0 && text[end - 1] == '-')
        text.resize(end - 1);
    const std::string suffix = "-" + std::to_string(count);
    // A full-width title gives up its end to the number, which would else be cut away.
    const std::size_t room = kTitleWidth - suffix.size();
    if (text.size() > room)
        text.resize(room);
    return SString((text + suffix).c_str());
}

// ---- the database side ----

int TournamentScheduler::WriteRoundRobin(const TournamentSetup& setup) {
    if (setup.Count() == 0)
        return kNoParticipants;
    WriteGames(setup, RoundRobinGames(setup));
    return kWritten;
}

int TournamentScheduler::WriteGauntlet(const TournamentSetup& setup) {
    if (setup.Count() == 0)
        return kNoParticipants;
    WriteGames(setup, GauntletGames(setup.Count(), setup.cycles));
    return kWritten;
}

int TournamentScheduler::WriteKnockoutFirstRound(const TournamentSetup& setup) {
    if (setup.Count() == 0)
        return kNoParticipants;
    WriteGames(setup, KnockoutFirstRoundGames(Ratings(setup), setup.cycles));
    return kWritten;
}

int TournamentScheduler::WriteSwissFirstRound(const TournamentSetup& setup) {
    if (setup.Count() == 0)
        return kNoParticipants;
    WriteGames(setup, SwissFirstRoundGames(Ratings(setup)));
    return kWritten;
}

void TournamentScheduler::MakeTitleUnique(RZTournament& tournament) {
    // The title stays untouched if it is free at once. Otherwise each try replaces the previous
    // number, so the suffixes do not pile up.
    for (int count = 1; TournamentExists(tournament); ++count)
        tournament.SetTitle(NumberedTitle(tournament.Title, count));
}

bool TournamentScheduler::WriteNextKnockoutRound(const TournamentSetup& setup, int firstGame,
                                                 int& added) {
    bool tieBreaks = false;
    const std::vector<ScheduledGame> games =
        NextKnockoutGames(Ratings(setup), setup.cycles, ReadGames(firstGame, setup), tieBreaks);
    // An empty schedule returns before the database is opened for writing.
    if (games.empty() || !WriteGames(setup, games))
        return false;
    // The count is added to the caller's total, and only once the games are stored; games of a
    // regular new round leave it unchanged.
    if (tieBreaks)
        added += static_cast<int>(games.size());
    return true;
}

bool TournamentScheduler::WriteNextSwissRound(const TournamentSetup& setup, int firstGame) {
    const SwissRound round =
        NextSwissGames(setup.cycles, Ratings(setup), ReadGames(firstGame, setup));
    // Only a failed pairing is reported to the user; an event that is over returns false silently.
    if (round.outcome == SwissRound::NoPairing) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowError(SString(kPairingFailedText));
        return false;
    }
    return round.outcome == SwissRound::Paired && WriteGames(setup, round.games);
}

std::vector<int> TournamentScheduler::Ratings(const TournamentSetup& setup) {
    std::vector<int> ratings(setup.Count());
    for (int i = 0; i < setup.Count(); ++i)
        ratings[i] = setup.RatingOf(i);
    return ratings;
}

bool TournamentScheduler::WriteGames(const TournamentSetup& setup,
                                     const std::vector<ScheduledGame>& games) {
    if (database.OpenForWriting() != 0)
        return false;
    for (const ScheduledGame& scheduled : games) {
        RZGame game;
        game.body.ResetToVariant(0);
        GameHeader& header = game.header;
        // Positions index the participants directly, so schedules must have dropped their byes
        // before they get here.
        header.whitePlayer = setup.participants[scheduled.white];
        header.blackPlayer = setup.participants[scheduled.black];
        header.SetWhiteElo(static_cast<std::uint16_t>(setup.RatingOf(scheduled.white)));
        header.SetBlackElo(static_cast<std::uint16_t>(setup.RatingOf(scheduled.black)));
        header.tournament = setup.tournament;
        header.source = setup.source;
        header.SetResult(kResultUnknown);
        // Round and sub-round are narrowed to a byte each, so they must stay within 255 for the
        // next round to read back the number that was scheduled.
        header.SetRoundAndSubRound(static_cast<std::uint8_t>(scheduled.round),
                                   static_cast<std::uint8_t>(scheduled.subRound));
        // Each game starts afresh from the tournament's date, so the day offsets do not add up
        // from game to game.
        PackedDate date(setup.tournament.Date);
        if (scheduled.day > 0)
            date.AddDays(static_cast<std::uint16_t>(scheduled.day));
        header.SetDate(static_cast<std::int32_t>(date.GetWord()));
        // One past the current count appends the game. The count is read anew each time, as it has
        // to grow with every stored game.
        if (database.ReplaceGame(database.GetGameCount() + 1, &game) != 0)
            return false;
    }
    return true;
}

std::vector<PlayedGame> TournamentScheduler::ReadGames(int firstGame,
                                                       const TournamentSetup& setup) {
    std::vector<PlayedGame> games;
    GameHeader first;
    if (database.LoadHeader(firstGame, &first) != 0)
        return games;
    for (int n = firstGame; n <= database.GetGameCount(); ++n) {
        GameHeader header;
        // Games of other tournaments may lie in between and are skipped. The rest keep their
        // database order, on which KnockoutMatches relies to find the last round.
        if (database.LoadHeader(n, &header) != 0 || header.tournament != first.tournament)
            continue;
        std::uint8_t round = 0, subRound = 0;
        header.GetRoundAndSubRound(round, subRound);
        games.push_back(PlayedGame{PositionOf(setup, header.whitePlayer),
                                   PositionOf(setup, header.blackPlayer), header.GetResult(),
                                   round});
    }
    return games;
}

bool TournamentScheduler::TournamentExists(const RZTournament& tournament) {
    // Game numbers start at 1. A header that cannot be loaded does not count as a match.
    for (int n = 1; n <= database.GetGameCount(); ++n) {
        GameHeader header;
        if (database.LoadHeader(n, &header) == 0 && header.tournament == tournament)
            return true;
    }
    return false;
}
