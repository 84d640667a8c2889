// How games enter an EloList tournament by tournament, and how the list computes its players'
// ratings from the results it holds.
#include "app/chess/gameheader.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/dbservices/elolist.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

// Result codes of a game header: 0 black won, 1 draw, 2 white won, 3 and up no result.
constexpr int kRatingsNoResult = 3;
// Also the half points shared out in one game, so 2 minus the code is Black's score: a code of 0
// gives Black 2, a draw gives 1.
constexpr int kRatingsWhiteWon = 2;
// What a tournament result must reach to enter the list.
constexpr std::uint32_t kMinResultGames = 4;
constexpr double kMinResultPerformance = 2000;
// The rating a newcomer's performance is pulled towards, with the weight of one game.
constexpr std::uint32_t kNewcomerAnchor = 2150;
// The weight of one start game.
constexpr double kStartGameWeight = 0.25;
// The results a player needs, with the weight of a title's norms.
constexpr int kNormsForTitle = 3;

// A computed value as a rating: truncated toward zero and held to the 32-bit range (a damaged
// list file may carry any counts and sums); 0 for a value that is no number.
std::int32_t ToRating(double value) {
    // std::clamp lets a NaN through, and casting a NaN to an integer is undefined, so it has to be
    // caught before the cast below.
    if (!std::isfinite(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp<double>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The player numbers that occur in the games, in order of first appearance.
std::vector<std::int32_t> GetPlayersOfGames(Database& database,
                                            const std::vector<std::int32_t>& games) {
    std::vector<std::int32_t> numbers;
    std::set<std::int32_t> seen;
    for (std::int32_t game : games) {
        GameHeader header;
        if (database.ReadHeader(game, &header) != 0)
            continue;
        // A number below 0 names no player and is skipped; insert reports false for a number
        // already seen, which keeps each player once.
        for (std::int32_t number : {header.GetWhitePlayerIndex(), header.GetBlackPlayerIndex()})
            if (number >= 0 && seen.insert(number).second)
                numbers.push_back(number);
    }
    return numbers;
}

} // namespace

// Cuts the selection into runs of one tournament number and enters each run as one tournament.
// Only neighbouring games join a run, so the selection should come ordered by tournament: numbers
// 5, 5, 7, 5 give three runs, and the last game is judged apart from the first two.
void EloList::AddGames(Database& database, const SortedLONGArr& games, bool writeRatings) {
    FeedBackObject progress(games.GetCount(), SString());
    RzgDatabase* native = database.AsRzgDatabase();
    std::int32_t i = 0;
    while (i < games.GetCount()) {
        // The run: the games that follow while their tournament number stays the same.
        std::vector<std::int32_t> run;
        std::int32_t tournament = -2;
        for (; i < games.GetCount(); ++i) {
            GameHeader header;
            const std::int32_t game = *games.At(i);
            const std::int32_t number =
                database.ReadHeader(game, &header) == 0 ? header.GetTournamentIndex() : -1;
            if (!run.empty() && number != tournament)
                break;
            tournament = number;
            run.push_back(game);
        }
        // The ratings go into the headers before AddTournament takes in the run, so a game gets
        // the ratings its players had before this tournament. A provisional or missing rating
        // leaves the header's value as it was. Without a native database nothing is written.
        if (writeRatings && native) {
            for (std::int32_t game : run) {
                GameHeader header;
                if (native->LoadHeader(game, &header) != 0)
                    continue;
                bool provisional = true;
                const std::int32_t white = LookupRating(header.whitePlayer, provisional);
                if (white > 0 && !provisional)
                    header.SetWhiteElo(static_cast<std::uint16_t>(white));
                const std::int32_t black = LookupRating(header.blackPlayer, provisional);
                if (black > 0 && !provisional)
                    header.SetBlackElo(static_cast<std::uint16_t>(black));
                native->UpdateHeader(game, &header);
            }
        }
        AddTournament(database, run);
        // A cancel takes effect between runs: the run just entered stays in the list, and the
        // remaining ones are not touched.
        if (progress.SetProgress(i, games.GetCount(), -1))
            break;
    }
    SortByRating();
}

// Builds a result for each player of the run from the games against rated opponents and stores
// those that pass the limits. Ratings are recomputed once, after the loop, so the order in which
// players are handled does not change the opponents' established ratings.
void EloList::AddTournament(Database& database, const std::vector<std::int32_t>& games) {
    if (games.empty())
        return;
    for (std::int32_t number : GetPlayersOfGames(database, games)) {
        TournamentResult result;
        RZTournament tournament;
        std::int32_t repeats = 0;
        CollectPlayerGames(database, games, number, result, tournament, repeats);
        // The player's record: the names the games carry for that number.
        RZPlayer player;
        bool found = false;
        for (std::int32_t game : games) {
            GameHeader header;
            if (database.LoadHeader(game, &header) != 0)
                continue;
            if (header.GetWhitePlayerIndex() == number || header.GetBlackPlayerIndex() == number) {
                player = header.GetWhitePlayerIndex() == number ? header.whitePlayer
                                                                : header.blackPlayer;
                found = true;
                break;
            }
        }
        // The limits apply to the counted games alone, before AddPlayerResult adds any draws. The
        // score is in half points, so a single draw already makes it positive.
        if (found && result.score > 0 && result.games >= kMinResultGames &&
            result.Performance() >= kMinResultPerformance)
            AddPlayerResult(player, tournament, result, repeats);
    }
    Recompute(CurrentYear());
    SortByRating();
    saved = false;
}

// Adds up one player's games of the run. The tournament record comes from his first readable game,
// even if that game does not count. A game counts only when it is decided or drawn and the
// opponent is in the list with a positive, established rating, so four played games may give fewer
// than four counted ones.
void EloList::CollectPlayerGames(Database& database, const std::vector<std::int32_t>& games,
                                 std::int32_t player, TournamentResult& result,
                                 RZTournament& tournament, std::int32_t& repeats) {
    std::map<std::int32_t, std::int32_t> opponents;
    bool first = true;
    for (std::int32_t game : games) {
        GameHeader header;
        if (database.LoadHeader(game, &header) != 0)
            continue;
        const bool white = header.GetWhitePlayerIndex() == player;
        if (!white && header.GetBlackPlayerIndex() != player)
            continue;
        if (first) {
            tournament = header.tournament;
            first = false;
        }
        const int code = header.GetResult();
        if (code >= kRatingsNoResult)
            continue;
        const RankingItem* opponent = FindPlayer(white ? header.blackPlayer : header.whitePlayer);
        if (!opponent || opponent->IsProvisional() || opponent->rating <= 0)
            continue;
        result.games += 1;
        result.ratingSum += static_cast<std::uint32_t>(opponent->rating);
        result.score += static_cast<std::uint32_t>(white ? code : kRatingsWhiteWon - code);
        ++opponents[white ? header.GetBlackPlayerIndex() : header.GetWhitePlayerIndex()];
    }
    // The norms are settled here on the real games; the draws added later in AddPlayerResult do
    // not affect them.
    result.ComputeNorms();
    repeats = 0;
    // The largest number of counted games against one opponent: meetings of 2, 1 and 1 give 2, and
    // no counted game gives 0.
    for (const auto& [number, count] : opponents)
        repeats = std::max(repeats, count);
}

RankingItem& EloList::AddPlayerResult(const RZPlayer& player, const RZTournament& tournament,
                                      TournamentResult result, std::int32_t repeats) {
    RankingItem* item = FindPlayer(player);
    if (item) {
        // Repeated meetings count as draws against the player's own rating.
        result.games += static_cast<std::uint32_t>(repeats);
        result.ratingSum += static_cast<std::uint32_t>(repeats * item->rating);
        result.score += static_cast<std::uint32_t>(repeats);
    } else {
        const auto performance =
            static_cast<std::uint32_t>(std::max(0, ToRating(result.Performance())));
        // A performance of 2400 over 9 games gives (21600 + 2150) / 10 = 2375. The fewer the
        // games, the stronger the pull of the anchor.
        const std::uint32_t start =
            (performance * result.games + kNewcomerAnchor) / (result.games + 1);
        item = &AddPlayer(std::make_unique<RankingItem>(player.GetLastName(), player.GetFirstName(),
                                                        static_cast<std::int32_t>(start)));
    }
    // Title, place and date identify a tournament, so the first player stored creates the entry
    // and the others of the same event share its position.
    std::int32_t position = FindTournament(tournament.Title, tournament.Place, tournament.Date);
    if (position < 0) {
        auto added = std::make_unique<EloTournament>();
        added->title = tournament.Title;
        added->place = tournament.Place;
        added->flags = tournament.Type;
        added->date = tournament.Date;
        position = AddTournament(std::move(added));
    }
    item->results.push_back(EloTournamentItem{position, result});
    return *item;
}

// Computes every rating afresh from the start rating and the stored results up to the given year.
// Each result's tournament must be a valid position in the tournaments, as it is used as an index
// directly.
void EloList::Recompute(std::int32_t year) {
    for (auto& player : players) {
        RankingItem& p = *player;
        p.countedGames = 0;
        p.titleFlags = 0;
        p.SortResults(tournaments);
        // Every result takes a number j, counted or not; newer results weigh more.
        double weights = 0;
        double weighted = 0;
        int gmNorms = 0;
        int imNorms = 0;
        std::int64_t counted = 0;
        std::int64_t j = 0;
        for (const EloTournamentItem& item : p.results) {
            // The number rises before the test below, so a skipped tournament still raises the
            // weight of the results after it.
            ++j;
            const EloTournament& t = *tournaments[static_cast<std::size_t>(item.tournament)];
            if (!t.counted || t.GetYear() > year)
                continue;
            const double games = item.result.games;
            counted += item.result.games;
            weights += static_cast<double>(j) * games;
            weighted += item.result.Performance() * static_cast<double>(j) * games;
            gmNorms += (item.result.normFlags & TournamentResult::kGmNorm) != 0;
            imNorms += (item.result.normFlags & TournamentResult::kImNorm) != 0;
        }
        p.countedGames = ClampToInt32(counted);
        // Without a counted game the start rating stands, and the division by the weights below is
        // avoided.
        if (weights == 0) {
            p.rating = p.startRating;
            p.change = 0;
            continue;
        }
        const double start = p.startGames * kStartGameWeight;
        const double n = static_cast<double>(counted);
        // Results of 9 games at 2400 and then 9 at 2500 average (21600 + 45000) / 27 = 2466.67.
        // With 20 start games, weighing 5, at 2300 the rating is (44400 + 11500) / 23 = 2430.4,
        // stored as 2430.
        const std::int32_t rating =
            ToRating((n * weighted / weights + start * p.startRating) / (start + n) + 0.5);
        // The change is measured against the rating still stored, so it must come before the
        // assignment below. A second run with the same data and year gives a change of 0.
        p.change = ClampToInt32(static_cast<std::int64_t>(rating) -
                                (p.rating != 0 ? p.rating : p.startRating));
        p.rating = rating;
        if (gmNorms >= kNormsForTitle)
            p.titleFlags |= RankingItem::kGrandmaster;
        else if (imNorms >= kNormsForTitle)
            p.titleFlags |= RankingItem::kInternationalMaster;
    }
}

// A player without counted results moves by the full offset, the others only by the share of their
// start games: with 20 start games and 18 counted games, an offset of 50 adds about 11.
void EloList::AddStartOffset(std::int32_t offset) {
    for (auto& player : players)
        player->startRating = ClampToInt32(static_cast<std::int64_t>(player->startRating) + offset);
    Recompute(CurrentYear());
    saved = false;
}
