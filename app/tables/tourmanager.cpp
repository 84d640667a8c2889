/*
 * Collects the games of an event from a database selection or a server event, totals them into
 * standings and picks the kind of table that fits the pairings. The loaders call Init, then fill
 * the player and game lists through AddPlayer and AddGame; BuildTable turns these into standings,
 * and CreateTable analyses the pairings, computes tie-breaks and builds the table, so the calls
 * must come in that order. A player id is a position in the player list and stays fixed, while a
 * standing's index changes with each sort. Scores are kept in half points throughout. Two free
 * functions at the end run the whole sequence and write the result as HTML.
 */
#include "app/tables/tourmanager.h"

#include "app/chess/gameheader.h"
#include "app/core/texts/textutils.h"
#include "app/db/database/database.h"
#include "app/db/selection/gameselection.h"
#include "app/html/htmltextfile.h"
#include "app/tables/kosystemtournament.h"
#include "app/tables/multitournament.h"
#include "app/tables/openteamtournament.h"
#include "app/tables/opentournament.h"
#include "app/tables/ribbenteamtournament.h"
#include "app/tables/roundrobintournament.h"
#include "app/tables/servereventtable.h"
#include "app/tables/simultantournament.h"
#include "app/tables/tablestyle.h"
#include "app/tables/teamtournament.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

// Games per pair that the match-length histogram counts.
constexpr int kMatchLengths = 20;
// Evaluation symbols whose index a game without a result keeps.
constexpr int kEvaluationSymbols = 16;
// The bit of the tournament's second flags byte that ranks team tables by board points.
constexpr unsigned kBoardPointsFirst = 0x400;
constexpr int kFirstNameLength = 20;

// The half points the side scored: 2, 1, 0; -1 for a game without a result.
int HalfPoints(const TourGame& game, bool white) {
    // Codes from 3 upwards carry an evaluation instead of a score. The codes 0 to 2 are already
    // White's half points, so Black gets the complement: code 2 gives White 2 and Black 0, code 1
    // gives 1 to each.
    if (game.result < 0 || game.result > 2)
        return -1;
    return white ? game.result : 2 - game.result;
}

// A team as a participant: its name, and its number as a Roman numeral when above 1.
RZPlayer TeamName(const RZTeam& team) {
    // The whole text goes into the last name and the first name stays empty, so two teams of one
    // club differ in their key only by the numeral.
    SString name = team.Name;
    if (team.Number > 1) {
        name += " ";
        name += RomanNumeralText(static_cast<int>(team.Number));
    }
    return RZPlayer(name, SString());
}

// The result code stored for a game: 0, 1 or 2, or 3 + 4 x the game's evaluation symbol.
int PackedResult(const GameHeader& header) {
    // The preset 3 stands for no result. An evaluation of 5 is stored as 3 + 4 * 5 = 23, and one
    // of 16 or more falls back to plain 3. Since these codes are all above 2, HalfPoints gives
    // them no score.
    std::uint8_t result = 3;
    std::uint8_t evaluation = 0;
    std::uint8_t qualifier = 0;
    header.GetResultInfo(result, evaluation, qualifier);
    if (result <= 2)
        return result;
    return evaluation < kEvaluationSymbols ? 3 + 4 * evaluation : 3;
}

bool IsGameRecord(const GameHeader& header) {
    return header.record.Kind() == HeaderRecord::KindGame;
}

} // namespace

CTourManager::CTourManager() = default;

CTourManager::~CTourManager() = default;

SString CTourManager::GetTournamentName() const {
    return tournament.GetEventName();
}

int CTourManager::GetYear() const {
    // The date is packed with the day in the low 5 bits, the month in the next 4 and the year
    // above them. 15 March 2024 is 2024 * 512 + 3 * 32 + 15 = 1036399, and shifting by 9 gives
    // 2024 again.
    return static_cast<int>(tournament.Date >> 9);
}

bool CTourManager::Init(int gameCapacity, int playerCapacity, int highestRound) {
    // Drops the previous event and reserves room for the new one. The capacities are taken over
    // only after all allocations have succeeded; on failure the large lists are released and the
    // caller gets false.
    try {
        games.clear();
        games.reserve(static_cast<std::size_t>(gameCapacity));
        // One element more than the highest value, because index 0 is used too: it counts the
        // pairs that did not meet.
        pairHistogram.assign(static_cast<std::size_t>(highestRound + 1), 0);
        opponentsMet.assign(static_cast<std::size_t>(playerCapacity), 0);
        gamesPlayed.assign(static_cast<std::size_t>(playerCapacity), 0);
        players.clear();
        playerIds.clear();
        standings.clear();
        standingIndex.clear();
    } catch (const std::bad_alloc&) {
        games = {};
        pairHistogram = {};
        opponentsMet = {};
        gamesPlayed = {};
        return false;
    }
    maxGames = gameCapacity;
    maxPlayers = playerCapacity;
    histogramSize = highestRound + 1;
    return true;
}

void CTourManager::AddGame(int white, int black, int result, int resultExtra, int round,
                           int subRound, bool marked, std::int32_t gameNumber) {
    // A game beyond the capacity given to Init is dropped without notice, so the loaders pass the
    // full game count there.
    if (GetGameCount() >= maxGames)
        return;
    TourGame game;
    game.white = static_cast<std::int16_t>(white);
    game.black = static_cast<std::int16_t>(black);
    game.result = static_cast<std::int16_t>(result);
    game.resultExtra = static_cast<std::uint8_t>(resultExtra);
    game.round = static_cast<std::int16_t>(round);
    game.subRound = static_cast<std::int16_t>(subRound);
    game.marked = marked ? 1 : 0;
    game.gameNumber = gameNumber;
    games.push_back(game);
}

std::string CTourManager::NameKey(const RZPlayer& name) {
    std::string key = name.GetLastName().GetStr();
    // The separator keeps different splits of the same letters apart: \"Ab\" + \"c\" and \"A\" +
    // \"bc\" would otherwise share one key and become one player.
    key += '\x01';
    key += name.GetFirstName().GetStr();
    return key;
}

int CTourManager::FindPlayer(const RZPlayer& name) const {
    const auto found = playerIds.find(NameKey(name));
    return found == playerIds.end() ? -1 : found->second;
}

int CTourManager::AddPlayer(const RZPlayer& name, int rating, int nation) {
    // Names identify players, so a second call with a known name returns the old id and keeps the
    // rating and nation of the first one. This lookup comes before the capacity test: a full list
    // still finds its members and answers -1 only to new names.
    std::string key = NameKey(name);
    if (const auto found = playerIds.find(key); found != playerIds.end())
        return found->second;
    if (GetPlayerCount() >= maxPlayers)
        return -1;
    auto player = std::make_unique<CTournamentPlayer>();
    player->rating = static_cast<std::int16_t>(rating);
    player->nation = static_cast<std::uint8_t>(nation);
    player->name = name;
    players.push_back(std::move(player));
    // The player is already in the list here, so the count less one is the new id. Map and list
    // must grow together, or later lookups would point at the wrong player.
    playerIds.emplace(std::move(key), GetPlayerCount() - 1);
    return GetPlayerCount() - 1;
}

void CTourManager::SetPlayerAddition(int id, const SString& text) {
    if (id >= 0 && id < GetPlayerCount())
        players[static_cast<std::size_t>(id)]->addition = text;
}

// Reads the selection up to twice: a first pass decides whether teams or players are listed, and
// the second enters the games. The mode has to be settled beforehand, since a change midway would
// mix teams and players in one list.
bool CTourManager::LoadGames(Database& database, GameSelection& selection) {
    const int count = selection.Count();
    if (!Init(count, std::clamp(count, kMinPlayers, kMaxPlayers), kDatabaseHighestRound))
        return false;
    GameHeader header;
    // The first game's header supplies the tournament for the whole table, including its name and
    // type. LoadHeader returns 0 on success.
    const std::int32_t first = selection.First();
    if (database.LoadHeader(first, &header) == 0)
        tournament = header.tournament;
    // A team event lists teams only when every one of its games names both teams.
    for (std::int32_t game = selection.First(); teamMode && selection.HasMore();
         game = selection.Next()) {
        // Unreadable entries, records that are not games and games of another tournament have no
        // say in the choice. A single game with a missing team index ends the loop through its
        // condition.
        if (database.LoadHeader(game, &header) != 0 || !IsGameRecord(header) ||
            header.tournament != tournament)
            continue;
        if (header.GetWhiteTeamIndex() == -1 || header.GetBlackTeamIndex() == -1)
            teamMode = false;
    }
    // The low five bits of Type hold the kind of event; higher bits are flags, such as the one
    // RanksBelow reads, and must be masked out before comparing.
    const bool teamEvent = (tournament.Type & 0x1F) == TournamentTeam;
    // Only a team event lists teams: the games of other events are between players.
    if (!teamEvent)
        teamMode = false;
    for (std::int32_t game = selection.First(); selection.HasMore(); game = selection.Next()) {
        if (database.LoadHeader(game, &header) != 0 || !IsGameRecord(header))
            continue;
        int white = -1;
        int black = -1;
        if (header.tournament.IsTeamEvent() && teamMode) {
            // Teams have no rating here, so 0 is passed. Repeated team names meet in AddPlayer and
            // share one id, which makes all board games of a match count for the team.
            white = AddPlayer(TeamName(header.whiteTeam), 0, header.whiteTeam.Country);
            black = AddPlayer(TeamName(header.blackTeam), 0, header.blackTeam.Country);
        } else {
            white = AddPlayer(header.whitePlayer, header.GetWhiteElo(), 0);
            black = AddPlayer(header.blackPlayer, header.GetBlackElo(), 0);
        }
        // A full player list ends the load; the games entered so far remain in the manager.
        if (white < 0 || black < 0)
            return false;
        // In a team event listed by players, the team name goes along as an addition to each
        // player. Each later game overwrites it, so the last one read decides.
        if (teamEvent && !teamMode) {
            SetPlayerAddition(white, header.whiteTeam.Name);
            SetPlayerAddition(black, header.blackTeam.Name);
        }
        std::uint8_t result = 3;
        std::uint8_t evaluation = 0;
        std::uint8_t qualifier = 0;
        // PackedResult fetches the result for itself; this call is needed for the qualifier, whose
        // low six bits go into the game.
        header.GetResultInfo(result, evaluation, qualifier);
        AddGame(white, black, PackedResult(header), qualifier & 0x3F, header.GetRound(),
                header.GetSubRound(), selection.IsMarked(game), game);
    }
    return true;
}

bool CTourManager::LoadServerEvent(const ServerEventTable& event) {
    // The extra player slot is for a participant outside the event's own list, whom the side
    // lambda below enters under the name that GetPlayerName returns.
    if (!Init(event.GetGameCount(), event.GetPlayerCount() + 1, event.GetRoundCount()))
        return false;
    const std::time_t now = std::time(nullptr);
    const std::tm* today = std::localtime(&now);
    // Today's date in the packed form that GetYear unpacks. The C library counts years from 1900
    // and months from 0, hence the two corrections.
    const auto date = static_cast<std::uint32_t>(((today->tm_year + 1900) << 9) |
                                                 ((today->tm_mon + 1) << 5) | today->tm_mday);
    tournament = RZTournament(event.name, SString("Ardenix Server"), date);
    static constexpr int kTypeOfSystem[] = {TournamentAllPlayAll, TournamentKnockout,
                                            TournamentSwiss,      TournamentScheveningen,
                                            TournamentMatch,      TournamentNone};
    // An unknown system number counts as Swiss, which also keeps the array access in range. A team
    // event overrides the choice just below.
    int type =
        event.system >= 0 && event.system <= 5 ? kTypeOfSystem[event.system] : TournamentSwiss;
    teamMode = event.teamEvent;
    if (teamMode)
        type = TournamentTeam;
    // Replaces only the kind in the low five bits, so the flags above them survive.
    tournament.Type = static_cast<std::uint16_t>((tournament.Type & ~0x1Fu) | type);
    const bool swiss = event.system == ServerEventTable::Swiss;
    const int playerCount = event.GetPlayerCount();
    // Turns a pairing's index into a player id. In team mode the player's team is entered instead,
    // so all members of a team end up under one id; an index outside the list gets a name without
    // rating or nation.
    auto side = [&](int index) {
        if (index >= 0 && index < playerCount) {
            const ServerEventTable::Player& player = event.players[static_cast<std::size_t>(index)];
            if (teamMode)
                return AddPlayer(RZPlayer(player.team, SString()), 0, 0);
            return AddPlayer(RZPlayer(player.name), player.rating, player.nation);
        }
        return AddPlayer(RZPlayer(event.GetPlayerName(index)), 0, 0);
    };
    std::int32_t running = 1;
    for (int r = 0; r < event.GetRoundCount(); ++r) {
        const ServerEventTable::Round& round = event.rounds[static_cast<std::size_t>(r)];
        // A round without a number of its own takes its position, counted from 1: the third entry
        // becomes round 3.
        const int roundValue = round.number != 0 ? round.number : r + 1;
        for (const auto& group : round.groups) {
            for (const ServerEventTable::Pairing& pairing : group) {
                // A Swiss event keeps a pairing with one listed player, so a point from a round
                // without an opponent still counts, and drops it only when both sides lie beyond
                // the list. Other systems skip whatever IsByePairing reports.
                const bool bothBeyond =
                    pairing.white >= playerCount && pairing.black >= playerCount;
                if (swiss ? bothBeyond : event.IsByePairing(&pairing))
                    continue;
                const int white = side(pairing.white);
                const int black = side(pairing.black);
                if (white < 0 || black < 0)
                    continue;
                // The number advances only for pairings handed to AddGame, so skipped ones leave
                // no gaps.
                AddGame(white, black, pairing.result, pairing.flag ? 1 : 0, roundValue, 0, false,
                        running++);
            }
        }
    }
    return true;
}

// Returns a player's standing and creates an empty one on first request. The reference points into
// a vector: a later call that adds a standing can move the elements, so use it before asking for
// another player.
TourStanding& CTourManager::StandingOf(int id) {
    if (id >= static_cast<int>(standingIndex.size()))
        standingIndex.resize(static_cast<std::size_t>(id) + 1, -1);
    int& index = standingIndex[static_cast<std::size_t>(id)];
    if (index < 0) {
        TourStanding standing;
        standing.playerId = static_cast<std::int16_t>(id);
        standings.push_back(standing);
        index = static_cast<int>(standings.size()) - 1;
    }
    return standings[static_cast<std::size_t>(index)];
}

void CTourManager::IndexStandings() {
    // Needed after each reordering of the standings, because StandingOf goes through this index
    // and would otherwise return another player's row. Ids without a standing are left at -1.
    std::fill(standingIndex.begin(), standingIndex.end(), -1);
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const auto id = static_cast<std::size_t>(standings[i].playerId);
        if (id >= standingIndex.size())
            standingIndex.resize(id + 1, -1);
        standingIndex[id] = static_cast<int>(i);
    }
}

// Builds an n by n matrix in which row i, column j holds the half points i scored against j, or -1
// when the two have no game with a result. The -1 keeps \"lost every game\" (0) apart from \"did
// not play\".
std::vector<std::int16_t> CTourManager::HeadToHead() const {
    const auto n = static_cast<std::size_t>(GetPlayerCount());
    std::vector<std::int16_t> cells(n * n, -1);
    for (const TourGame& game : games) {
        const int half = HalfPoints(game, true);
        if (half < 0)
            continue;
        std::int16_t& forward =
            cells[static_cast<std::size_t>(game.white) * n + static_cast<std::size_t>(game.black)];
        std::int16_t& backward =
            cells[static_cast<std::size_t>(game.black) * n + static_cast<std::size_t>(game.white)];
        // The maximum turns the initial -1 into 0 before adding. A win and then a draw for the row
        // player give 2 + 1 = 3 forward and 0 + 1 = 1 backward.
        forward = static_cast<std::int16_t>(std::max<int>(forward, 0) + half);
        backward = static_cast<std::int16_t>(std::max<int>(backward, 0) + 2 - half);
    }
    return cells;
}

// Awards match points per pair, measured against the usual match length. A match of L games is
// worth 2 * L half points, so L half points is an even score, and the length can be compared
// directly with a side's half points.
void CTourManager::ComputeMatchPoints(const std::vector<std::int16_t>& cells) {
    const int n = GetPlayerCount();
    auto cell = [&](int row, int column) {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(n) +
                     static_cast<std::size_t>(column)];
    };
    // The usual match length: the most common number of games per pair, the smallest on ties.
    std::vector<int> lengths(kMatchLengths, 0);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (cell(i, j) >= 0 && cell(j, i) >= 0) {
                // Each scored game adds two half points to the two cells together, so half their
                // sum is the number of games: 3 and 1 mean two games. Matches of 20 games or more
                // are left out of the histogram.
                const int length = (cell(i, j) + cell(j, i)) / 2;
                if (length < kMatchLengths)
                    ++lengths[static_cast<std::size_t>(length)];
            }
    int usual = 0;
    for (int length = 1; length < kMatchLengths; ++length)
        if (lengths[static_cast<std::size_t>(length)] > lengths[static_cast<std::size_t>(usual)])
            usual = length;
    if (lengths[static_cast<std::size_t>(usual)] == 0)
        usual = 0;
    // Points are booked on both sides, as won for one player and as lost for the other, because
    // RanksBelow compares the two totals separately.
    auto award = [this](int winner, int loser, int points) {
        StandingOf(winner).matchPointsWon += static_cast<std::int16_t>(points);
        StandingOf(loser).matchPointsLost += static_cast<std::int16_t>(points);
    };
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (cell(i, j) < 0 || cell(j, i) < 0)
                continue;
            const int mine = cell(i, j);
            const int theirs = cell(j, i);
            if (mine != theirs) {
                const int winner = mine > theirs ? i : j;
                const int loser = mine > theirs ? j : i;
                // With a usual length of 2, a 3-1 gives the winner 2 points. A single won game is
                // 2-0, where the best side only equals the usual length, so it earns 1.
                const int best = std::max(mine, theirs);
                if (best > usual)
                    award(winner, loser, 2);
                else if (best == usual)
                    award(winner, loser, 1);
            } else if (mine == usual) {
                // An even match of usual length gives each side one point won and one lost. A
                // shorter even one, such as a single draw where two games are usual, gives
                // nothing.
                award(i, j, 1);
                award(j, i, 1);
            }
        }
}

void CTourManager::BuildTable() {
    // Starting from empty lists makes a repeated call safe to total from zero; the loaded games
    // themselves are not changed.
    standings.clear();
    standingIndex.clear();
    for (const TourGame& game : games) {
        for (const bool white : {true, false}) {
            // The standing is fetched before the result is looked at, so a player whose games all
            // lack a result still gets a row with zero points. The tie-break code relies on every
            // player of a game having one.
            TourStanding& standing = StandingOf(white ? game.white : game.black);
            const int half = HalfPoints(game, white);
            if (half < 0)
                continue;
            standing.score = static_cast<std::int16_t>(standing.score + half);
            standing.medianBase = static_cast<std::int16_t>(standing.medianBase + half);
            ++standing.gamesScored;
        }
    }
    // Comes last, since match points are added to the standings created above.
    ComputeMatchPoints(HeadToHead());
}

// Derives from the games how often each pair met, how many opponents and games each player had,
// and whether three players all met each other. The format tests below read these numbers, so
// CreateTable calls this first. Games without a result count as well.
void CTourManager::AnalysePairings() {
    const auto n = static_cast<std::size_t>(GetPlayerCount());
    std::vector<std::int16_t> met;
    try {
        met.assign(n * n, 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (const TourGame& game : games) {
        // Written in both directions, so a lookup works whichever player had White.
        ++met[static_cast<std::size_t>(game.white) * n + static_cast<std::size_t>(game.black)];
        ++met[static_cast<std::size_t>(game.black) * n + static_cast<std::size_t>(game.white)];
    }
    // Element k counts the pairs that met exactly k times. For a single round robin of 6 players,
    // element 1 becomes 15 and the others 0.
    std::fill(pairHistogram.begin(), pairHistogram.end(), 0);
    opponentsMet.assign(std::max(opponentsMet.size(), n), 0);
    gamesPlayed.assign(std::max(gamesPlayed.size(), n), 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const int count = met[i * n + j];
            if (count < static_cast<int>(pairHistogram.size()))
                ++pairHistogram[static_cast<std::size_t>(count)];
            if (count > 0) {
                ++opponentsMet[i];
                ++opponentsMet[j];
                gamesPlayed[i] = static_cast<std::int16_t>(gamesPlayed[i] + count);
                gamesPlayed[j] = static_cast<std::int16_t>(gamesPlayed[j] + count);
            }
        }
    // No triangle: no three players met each other pairwise.
    noTriangle = true;
    auto opponent = [](const TourGame& game, int player) {
        return game.white == player ? game.black : game.white;
    };
    // Takes two games that share a player and looks at the other two participants: if A met B and
    // A met C, a game between B and C closes the triangle. The effort grows with the square of the
    // number of games, so both loops stop at the first one found.
    for (std::size_t g = 0; g < games.size() && noTriangle; ++g)
        for (std::size_t h = g + 1; h < games.size() && noTriangle; ++h)
            for (const int player : {games[g].white, games[g].black}) {
                if (games[h].white != player && games[h].black != player)
                    continue;
                const int a = opponent(games[g], player);
                const int b = opponent(games[h], player);
                if (a != b && met[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)])
                    noTriangle = false;
            }
}

// Estimates how many times everybody played everybody, or returns 0 when the pairings stray too
// far from such a schedule. The tolerance is a percentage.
int CTourManager::EstimateCycles(int tolerance) const {
    if (pairHistogram.size() < 2)
        return 0;
    std::int64_t count = pairHistogram[1];
    int cycles = 1;
    for (int k = 2; k < static_cast<int>(pairHistogram.size()); ++k) {
        const std::int32_t entry = pairHistogram[static_cast<std::size_t>(k)];
        // Normally the most common number of meetings wins, the smaller one on ties. From a
        // tolerance of 95, the highest number that occurs at all is taken.
        if (entry > count || (tolerance >= 95 && entry > 0)) {
            count = entry;
            cycles = k;
        }
    }
    // Sums, over all pairs, how many games each is away from the estimate. With 10 players, one
    // cycle and tolerance 10, the limit is 1 * 10 * 100 / 100 = 10: eight missing games still
    // pass, eleven do not. The products are 64 bits wide to leave room for large events.
    std::int64_t deviation = 0;
    for (int k = 0; k < static_cast<int>(pairHistogram.size()); ++k)
        deviation += static_cast<std::int64_t>(std::abs(cycles - k)) *
                     pairHistogram[static_cast<std::size_t>(k)];
    const std::int64_t n = GetPlayerCount();
    return deviation <= static_cast<std::int64_t>(cycles) * tolerance * n * n / 100 ? cycles : 0;
}

bool CTourManager::IsAllPlayAll(int& cycles, int tolerance, int* completeness) {
    const int n = GetPlayerCount();
    // At least 1, so that the divisions below also work with no player or a single one.
    const int pairs = n < 2 ? 1 : n * (n - 1) / 2;
    cycles = GetGameCount() / pairs;
    // With a fixed type only the stored kind decides, and the cycles are rounded up: 6 players
    // have 15 pairs, so 20 games give 2. The completeness is not written on this path.
    if (typeFixed) {
        if (GetGameCount() % pairs != 0)
            ++cycles;
        return GetTournamentType() == TournamentAllPlayAll;
    }
    // If the games divide evenly among the pairs, the schedule may be complete, and the tolerance
    // drops to 0 so that every pair must have met equally often. Sixteen games for 6 players are
    // no multiple of 15 and keep the caller's tolerance.
    if (n > 1 && GetGameCount() % pairs == 0) {
        if (completeness)
            *completeness = 3;
        if (tolerance < 95)
            tolerance = 0;
    } else if (completeness) {
        *completeness = 0;
    }
    if (n > kMaxAllPlayAllPlayers)
        return false;
    cycles = EstimateCycles(tolerance);
    if (cycles > 0 && completeness && tolerance != 0)
        *completeness = 2;
    return cycles > 0;
}

// Recognises one player facing all the others, who each have the same number of games. A fixed
// type answers at once and leaves both output values as the caller set them.
bool CTourManager::IsSimul(int& master, int& gamesPerGuest) const {
    if (typeFixed && GetTournamentType() == TournamentSimul)
        return true;
    const int n = GetPlayerCount();
    // Without players there is no master; -1 in both outputs marks that.
    if (n == 0) {
        master = -1;
        gamesPerGuest = -1;
        return true;
    }
    master = 0;
    for (int i = 1; i < n; ++i)
        if (gamesPlayed[static_cast<std::size_t>(i)] >
            gamesPlayed[static_cast<std::size_t>(master)])
            master = i;
    const int masterGames = gamesPlayed[static_cast<std::size_t>(master)];
    int guestGames = -1;
    for (int i = 0; i < n; ++i) {
        if (i == master)
            continue;
        const int played = gamesPlayed[static_cast<std::size_t>(i)];
        if (guestGames >= 0 && played != guestGames)
            return false;
        guestGames = played;
    }
    gamesPerGuest = guestGames;
    // Every game of the master uses up one game of a guest. If the master's games equal those of
    // all guests together, no guest played another: 20 guests with one game each need a master
    // with 20.
    return (n - 1) * guestGames == masterGames;
}

// Recognises a match of two sides in which nearly everyone has a single opponent. It allows for a
// few exceptions, such as a substitute who takes over a board.
bool CTourManager::IsTeamMatch() const {
    if (typeFixed && GetTournamentType() == TournamentTeam)
        return true;
    const int n = GetPlayerCount();
    if (n < 2)
        return false;
    int single = 0;
    for (int i = 0; i < n; ++i)
        if (opponentsMet[static_cast<std::size_t>(i)] == 1)
            ++single;
    // Up to three players may have had several opponents or none.
    if (single < n - 3)
        return false;
    const int half = n / 2;
    // Games per board, rounded up: 8 players form 4 boards, so 8 games mean 2 for each. The test
    // for fewer than two players above keeps the divisor from being 0.
    const int boards = (GetGameCount() + half - 1) / half;
    for (int i = 0; i < n; ++i)
        if (gamesPlayed[static_cast<std::size_t>(i)] == boards)
            --single;
    // Two sides: every game between them.
    std::vector<int> side(static_cast<std::size_t>(n), 0);
    // Sorts players into sides 1 and 2 as the games come; 0 means not yet placed, and 3 minus a
    // side is the opposite one. A game between two players of the same side rules out a team
    // match.
    for (const TourGame& game : games) {
        int& white = side[static_cast<std::size_t>(game.white)];
        int& black = side[static_cast<std::size_t>(game.black)];
        if (white == 0 && black == 0) {
            white = 1;
            black = 2;
        } else if (white == 0) {
            white = 3 - black;
        } else if (black == 0) {
            black = 3 - white;
        } else if (white == black) {
            return false;
        }
    }
    return single >= -1 && single <= 1;
}

bool CTourManager::IsSchevening(int* largestOpponentCount) const {
    if (typeFixed && GetTournamentType() == TournamentScheveningen)
        return true;
    // The count is optional; CreateTable passes null because it needs only the verdict.
    if (largestOpponentCount) {
        *largestOpponentCount = 0;
        for (int i = 0; i < GetPlayerCount(); ++i)
            *largestOpponentCount =
                std::max<int>(*largestOpponentCount, opponentsMet[static_cast<std::size_t>(i)]);
    }
    // When two groups play only across, no three players can all have met, so a triangle excludes
    // this format. The reverse does not hold, which is why CreateTable also asks for the stored
    // type.
    return noTriangle;
}

bool CTourManager::IsKnockout() {
    if (typeFixed && GetTournamentType() == TournamentKnockout)
        return true;
    // GetHighestRound also returns 0 when a game lacks its round, and without rounds the field
    // cannot be followed from one to the next.
    const int rounds = GetHighestRound();
    if (rounds == 0)
        return false;
    const auto n = static_cast<std::size_t>(GetPlayerCount());
    const auto width = static_cast<std::size_t>(rounds + 1);
    playedInRound.assign(n * width, 0);
    roundParticipants.assign(width, 0);
    for (const TourGame& game : games)
        for (const int player : {game.white, game.black}) {
            // The flag counts a player once per round, however many games the match had. Rows are
            // rounds + 1 wide, so the round number can serve directly as the column.
            std::uint8_t& played = playedInRound[static_cast<std::size_t>(player) * width +
                                                 static_cast<std::size_t>(game.round)];
            if (!played) {
                played = 1;
                ++roundParticipants[static_cast<std::size_t>(game.round)];
            }
        }
    if (rounds <= 2)
        return false;
    auto count = [this](int round) { return roundParticipants[static_cast<std::size_t>(round)]; };
    // The field must halve towards the final: 8, 4 and 2 participants pass. From four rounds on,
    // one more step back is compared, as in 16, 8, 4, 2. One or two rounds are too few to tell.
    bool halves =
        count(rounds) == count(rounds - 1) / 2 && count(rounds - 1) == count(rounds - 2) / 2;
    if (rounds >= 4)
        halves = halves && count(rounds - 2) == count(rounds - 3) / 2;
    return halves;
}

// Tries the formats from the most specific to the open table, which takes whatever is left. The
// order matters, since a pairing pattern can fit several tests: a match between two players can
// pass as all-play-all and as a simul, and the first of these wins.
std::unique_ptr<Tournament> CTourManager::CreateTable(const TableStyle& style) {
    AnalysePairings();
    std::unique_ptr<Tournament> table;
    int cycles = 0;
    if (IsAllPlayAll(cycles, style.tolerance, nullptr)) {
        if (teamMode) {
            table = std::make_unique<RibbenTeamTournament>(cycles, *this, style);
        } else {
            // Tie-breaks are filled in before the table is constructed and computed, with a
            // different pair of codes for round robins and for open events.
            ComputeTieBreaks(style.roundRobinTieBreak1, style.roundRobinTieBreak2);
            table = std::make_unique<RoundRobinTournament>(cycles, *this, style);
        }
    } else if (int master = 0, gamesPerGuest = 0; IsSimul(master, gamesPerGuest)) {
        // IsSimul reports a player id, but the table expects the position in the standings.
        table = std::make_unique<SimultanTournament>(StandingIndexOf(master), gamesPerGuest, *this,
                                                     style);
    } else if (!teamMode && IsTeamMatch() && GetTournamentType() == TournamentTeam) {
        table = std::make_unique<TeamTournament>(*this, style);
    } else if (IsSchevening(nullptr) && GetTournamentType() == TournamentScheveningen) {
        ComputeTieBreaks(style.roundRobinTieBreak1, style.roundRobinTieBreak2);
        table = std::make_unique<MultiTournament>(*this, style);
    } else if (IsKnockout() || GetTournamentType() == TournamentKnockout) {
        table = std::make_unique<KoSystemTournament>(*this, style);
    } else if (teamMode) {
        table = std::make_unique<OpenTeamTournament>(*this, style);
    } else {
        ComputeTieBreaks(style.swissTieBreak1, style.swissTieBreak2);
        table = std::make_unique<OpenTournament>(*this, style);
    }
    table->Compute();
    return table;
}

// Adds one tie-break to either field of the standings. All kinds use the same scale of 4 units per
// full point, which keeps halves of half points whole.
void CTourManager::AddTieBreak(std::int32_t code, bool second) {
    auto value = [second](TourStanding& standing) -> std::int16_t& {
        return second ? standing.tieBreak2 : standing.tieBreak1;
    };
    auto gain = [&](int id, int amount) {
        std::int16_t& field = value(StandingOf(id));
        field = static_cast<std::int16_t>(field + amount);
    };
    switch (code) {
    case TieBreakBuchholz:
        for (const TourGame& game : games) {
            // Each game adds the opponent's score. An opponent with 3.5 points has a score of 7,
            // which gives 14, or 4 * 3.5. Opponents met twice count twice, and the game's own
            // result plays no part.
            gain(game.white, 2 * StandingOf(game.black).score);
            gain(game.black, 2 * StandingOf(game.white).score);
        }
        break;
    case TieBreakBuchholzSum:
        // Sums the opponents' first tie-break, so it makes sense only as the second one, after the
        // first is complete. As a first code it would read the field it is still writing, and it
        // leaves the value at 0 instead.
        if (!second)
            break;
        for (const TourGame& game : games) {
            gain(game.white, StandingOf(game.black).tieBreak1);
            gain(game.black, StandingOf(game.white).tieBreak1);
        }
        break;
    case TieBreakMedianBuchholz: {
        // Each player's highest and lowest value are dropped; a single game leaves 0.
        std::vector<int> highest(standings.size(), std::numeric_limits<int>::min());
        std::vector<int> lowest(standings.size(), std::numeric_limits<int>::max());
        std::vector<int> counted(standings.size(), 0);
        auto remember = [&](int id, int amount) {
            gain(id, amount);
            // The position comes from the address of the standing. This depends on BuildTable
            // having created all rows: a new one here would lie beyond the three lists sized
            // above.
            const auto index = static_cast<std::size_t>(&StandingOf(id) - standings.data());
            highest[index] = std::max(highest[index], amount);
            lowest[index] = std::min(lowest[index], amount);
            ++counted[index];
        };
        for (const TourGame& game : games) {
            remember(game.white, 2 * StandingOf(game.black).medianBase);
            remember(game.black, 2 * StandingOf(game.white).medianBase);
        }
        for (std::size_t i = 0; i < standings.size(); ++i) {
            std::int16_t& field = value(standings[i]);
            // With one game the highest and lowest are the same value and would be subtracted
            // twice. With opponents' bases of 6, 4 and 3 the sum is 12 + 8 + 6 = 26, and 26 - 12 -
            // 6 leaves 8.
            if (counted[i] == 1)
                field = 0;
            else if (counted[i] > 1)
                field = static_cast<std::int16_t>(field - highest[i] - lowest[i]);
        }
        break;
    }
    case TieBreakProgressive: {
        // Determined here because GetHighestRound returns 0 as soon as one game has no round,
        // while this tie-break just leaves such games out.
        int highestRound = 0;
        for (const TourGame& game : games)
            highestRound = std::max<int>(highestRound, game.round);
        for (const TourGame& game : games) {
            if (game.round < 1)
                continue;
            // A result counts in the running total of its own round and of each later one. In a
            // five-round event a win in round 2 has weight 5 - 2 + 1 = 4 and adds 16.
            const int weight = highestRound - game.round + 1;
            if (game.result == 2)
                gain(game.white, 4 * weight);
            else if (game.result == 0)
                gain(game.black, 4 * weight);
            else if (game.result == 1) {
                gain(game.white, 2 * weight);
                gain(game.black, 2 * weight);
            }
        }
        break;
    }
    case TieBreakSonnebornBerger:
        for (const TourGame& game : games) {
            const int whiteScore = StandingOf(game.white).score;
            const int blackScore = StandingOf(game.black).score;
            // A win brings the opponent's full score and a draw half of it. Beating someone with 3
            // points, a score of 6, adds 12; drawing adds 6.
            if (game.result == 2)
                gain(game.white, 2 * blackScore);
            else if (game.result == 0)
                gain(game.black, 2 * whiteScore);
            else if (game.result == 1) {
                gain(game.white, blackScore);
                gain(game.black, whiteScore);
            }
        }
        break;
    case TieBreakWins:
        for (const TourGame& game : games) {
            if (game.result == 2)
                gain(game.white, 4);
            else if (game.result == 0)
                gain(game.black, 4);
        }
        break;
    case TieBreakBlackWins:
        for (const TourGame& game : games)
            if (game.result == 0)
                gain(game.black, 4);
        break;
    default:
        break;
    }
}

void CTourManager::ComputeTieBreaks(std::int32_t code1, std::int32_t code2) {
    // AddTieBreak only adds, so both fields must start at 0 when a table is created again. The
    // first code has to be finished before the second, which may build on it.
    for (TourStanding& standing : standings) {
        standing.tieBreak1 = 0;
        standing.tieBreak2 = 0;
    }
    AddTieBreak(code1, false);
    AddTieBreak(code2, true);
}

// Tells whether a belongs strictly below b; equal standings give false in both directions, as
// sorting requires.
bool CTourManager::RanksBelow(const TourStanding& a, const TourStanding& b,
                              bool useMatchPoints) const {
    // The names are compared the other way round because a later name ranks lower, which puts the
    // list in alphabetical order.
    if (sortMode == kSortByName)
        return GetPlayerText(b.playerId) < GetPlayerText(a.playerId);
    const bool boardPointsFirst = (tournament.Type & kBoardPointsFirst) != 0;
    // Without the flag, match points decide before the score. More points won ranks higher, more
    // points lost ranks lower, and the score settles the rest.
    if (useMatchPoints && !boardPointsFirst) {
        if (a.matchPointsWon != b.matchPointsWon)
            return a.matchPointsWon < b.matchPointsWon;
        if (a.matchPointsLost != b.matchPointsLost)
            return a.matchPointsLost > b.matchPointsLost;
        return a.score < b.score;
    }
    if (a.score != b.score)
        return a.score < b.score;
    // With the flag set, the score has already been compared and match points only break its ties.
    // The second tie-break and the rating are used only in tables without match points.
    if (useMatchPoints) {
        if (a.matchPointsWon != b.matchPointsWon)
            return a.matchPointsWon < b.matchPointsWon;
        if (a.matchPointsLost != b.matchPointsLost)
            return a.matchPointsLost > b.matchPointsLost;
        return a.tieBreak1 < b.tieBreak1;
    }
    if (a.tieBreak1 != b.tieBreak1)
        return a.tieBreak1 < b.tieBreak1;
    if (a.tieBreak2 != b.tieBreak2)
        return a.tieBreak2 < b.tieBreak2;
    return GetPlayer(a.playerId).rating < GetPlayer(b.playerId).rating;
}

// Sorts the rows from first to last, both included, best first. A range outside the standings or
// with fewer than two rows is left alone.
void CTourManager::SortPlayers(int first, int last, bool useMatchPoints) {
    if (first < 0 || last >= static_cast<int>(standings.size()) || first >= last)
        return;
    // The arguments are swapped so that the better standing comes first, and the stable sort keeps
    // full ties in their previous order.
    std::stable_sort(standings.begin() + first, standings.begin() + last + 1,
                     [&](const TourStanding& a, const TourStanding& b) {
                         return RanksBelow(b, a, useMatchPoints);
                     });
    IndexStandings();
}

// Expects a player id, unlike GetPlayerName and GetPlayerElo, which take a position in the
// standings. An id out of range yields an empty text.
SString CTourManager::GetPlayerText(int id) const {
    if (id < 0 || id >= GetPlayerCount())
        return SString();
    return GetPlayer(id).name.GetName(kFirstNameLength);
}

SString CTourManager::GetPlayerAddition(int id) const {
    if (id < 0 || id >= GetPlayerCount())
        return SString();
    return GetPlayer(id).addition;
}

std::int32_t CTourManager::GetPlayerElo(int index) const {
    if (index < 0 || index >= static_cast<int>(standings.size()))
        return 0;
    return GetPlayer(standings[static_cast<std::size_t>(index)].playerId).rating;
}

SString CTourManager::GetPlayerName(int index) const {
    if (index < 0 || index >= static_cast<int>(standings.size()))
        return SString();
    return GetPlayerText(standings[static_cast<std::size_t>(index)].playerId);
}

int CTourManager::GetHighestRound() const {
    int highest = 0;
    for (const TourGame& game : games) {
        // One game without a round makes the rounds useless for the whole event, so the answer is
        // 0 even if others have one.
        if (game.round == 0 || game.round == -1)
            return 0;
        highest = std::max<int>(highest, game.round);
    }
    return highest;
}

// Counts characters, whereas MeasureNameColumn asks the given function for the width of the same
// texts.
int CTourManager::LongestName() const {
    int longest = 0;
    for (int id = 0; id < GetPlayerCount(); ++id)
        longest = std::max<int>(longest, static_cast<int>(GetPlayerText(id).Len()));
    return longest;
}

int CTourManager::MeasureNameColumn(const TextWidth& width) const {
    int widest = 0;
    for (int id = 0; id < GetPlayerCount(); ++id)
        widest = std::max(widest, width(GetPlayerText(id)));
    return widest;
}

int CTourManager::MeasureScoreColumn(const TextWidth& width, int& widestNumber,
                                     int& longestNumber) const {
    int widest = 0;
    widestNumber = 0;
    longestNumber = 0;
    for (const TourStanding& standing : standings) {
        char text[32];
        // A score of 7 half points from 5 games is measured as \"3.5 / 5\". The second text holds
        // only the whole points, here \"3\", and supplies both outputs.
        std::snprintf(text, sizeof text, "%2.1f / %d", standing.score / 2.0, standing.gamesScored);
        widest = std::max(widest, width(SString(text)));
        std::snprintf(text, sizeof text, "%d", standing.score / 2);
        widestNumber = std::max(widestNumber, width(SString(text)));
        longestNumber = std::max(longestNumber, static_cast<int>(std::strlen(text)));
    }
    return widest;
}

// Writes the table for a selection of games; an empty selection or an event without a name
// produces no output.
void WriteTournamentTable(Database& database, GameSelection& selection, CHtmlTextFile& html) {
    if (selection.Count() == 0)
        return;
    CTourManager manager;
    manager.LoadGames(database, selection);
    if (manager.GetTournamentName().Len() == 0)
        return;
    manager.BuildTable();
    const TableStyle style(12);
    manager.CreateTable(style)->WriteHtmlTable(html);
}

void PublishServerEventTable(const ServerEventTable& event, CHtmlTextFile& html) {
    if (event.GetGameCount() < 1)
        return;
    CTourManager manager;
    manager.LoadServerEvent(event);
    if (manager.GetTournamentName().Len() == 0)
        return;
    manager.BuildTable();
    TableStyle style(event.GetPlayerCount() > 9 ? 8 : 10);
    style.tolerance = 10;
    style.noCache = true;
    style.showFlags = event.showFlags;
    style.swissTieBreak1 = TieBreakProgressive;
    style.swissTieBreak2 = TieBreakMedianBuchholz;
    // Must precede CreateTable: IsAllPlayAll then goes by the announced kind of event rather than
    // by how the pairings happen to look.
    manager.SetTypeFixed(true);
    std::unique_ptr<Tournament> table = manager.CreateTable(style);
    SString subtitle("(TD: ");
    subtitle += event.director;
    subtitle += ", Time: ";
    subtitle += event.timeControl;
    if (event.system == ServerEventTable::Swiss) {
        subtitle += ", ";
        subtitle += event.GetRoundCount();
        subtitle += " rounds";
    }
    subtitle += ")";
    table->SetSubtitle(subtitle);
    // Without script pages the plain table goes straight to the caller's page. Otherwise that page
    // gets the script version, and the plain table is written to a file of its own.
    if (!event.scriptPages) {
        table->WriteHtmlTable(html);
        return;
    }
    table->WriteScriptTable(html);
    CHtmlTextFile plain;
    plain.SetName(SString("PlainHtml"));
    table->WriteHtmlTable(plain);
    DirEntry wanted;
    // The named string keeps the text alive while its pointer and length are passed on.
    const std::string page = plain.GetText();
    plain.CreateOutputFile(SString(page.c_str(), 0, static_cast<unsigned>(page.size()), true), 0,
                           wanted);
}
