/*
 * Turns a selection of games into a fresh set of rated players, with BuildStartList running the
 * steps in order. CollectPairings builds a graph in which the list owns the players and their
 * opponent entries point at each other by plain pointers. Sorting the list therefore leaves the
 * links intact, but a player may be destroyed only after the others have dropped their entries for
 * him. The kept flags steer the pruning and the game counts, and the group numbers then limit each
 * iteration to players connected by games. One feedback object carries titles and cancel answers
 * through the long steps.
 */
#include "app/dbservices/elostartlist.h"

#include "app/chess/gameheader.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/numbers/eloperformance.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/files/sortedlongarr.h"
#include "app/dbservices/elolist.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace {

constexpr int kStartNoResult = 3;
constexpr int kStartWhiteWon = 2;
constexpr double kDefaultStartRating = 2350;
// The messages: too few games, the operation's text, the pruning's title.
constexpr std::int32_t kMsgTooFewGames = 1751;
constexpr std::int32_t kMsgBuildingStartList = 566;
constexpr std::int32_t kMsgPruning = 1752;
constexpr int kKeepPasses = 4;
constexpr int kPruneRounds = 10;
constexpr std::int32_t kEnoughGames = 20;
constexpr int kMaxIterations = 50;
// A score is held off the ends, where the rating difference would be unbounded.
constexpr double kLowestFraction = 0.02;
constexpr double kHighestFraction = 0.98;
// The user's cancel is asked at most this often during grouping and iteration.
constexpr auto kPollInterval = std::chrono::milliseconds(250);

// Asks the feedback for a cancel when the poll interval has passed since the last question.
class ThrottledPoll {
public:
    // Only a reference is held, so the feedback must outlive the poll. The clock starts at
    // construction, so short computations finish without asking at all.
    explicit ThrottledPoll(const StartListFeedback& polled) : feedback(polled) {}
    bool Cancelled() {
        const auto now = std::chrono::steady_clock::now();
        if (now - last < kPollInterval)
            return false;
        last = now;
        // A total of 0 marks a pure question: the progress function set up in BuildStartList then
        // asks for a cancel without moving the progress.
        return feedback.Cancelled(0, 0);
    }

private:
    const StartListFeedback& feedback;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

IterationItem& FindOrAddIterationItem(IterationList& players,
                                      std::unordered_map<std::int32_t, IterationItem*>& byNumber,
                                      std::int32_t number, const RZPlayer& record,
                                      double startRating) {
    // A new number gets an empty slot, which is filled below. The returned reference points to the
    // item on the heap, so it stays valid when the list grows for the next player.
    IterationItem*& slot = byNumber[number];
    if (!slot) {
        auto item = std::make_unique<IterationItem>();
        item->playerNumber = number;
        item->rating = item->newRating = startRating;
        item->lastName = record.GetLastName();
        item->firstName = record.GetFirstName();
        slot = item.get();
        players.push_back(std::move(item));
    }
    return *slot;
}

void SortIterationByGames(IterationList& players) {
    // The order rests on the kept flags, as CountGames leaves out games against dropped opponents.
    // Players with equal counts keep their present order.
    std::stable_sort(players.begin(), players.end(),
                     [](const auto& a, const auto& b) { return MoreGamesIteration(*a, *b); });
}

} // namespace

void IterationItem::AddResult(IterationItem& opponent, std::int32_t halfPoints,
                              std::int32_t games) {
    // One entry per opponent, found by address: a win and a draw against the same player become 3
    // half points in 2 games.
    for (OpponentItem& item : opponents)
        if (item.opponent == &opponent) {
            item.score += halfPoints;
            item.games += games;
            return;
        }
    opponents.push_back(OpponentItem{&opponent, halfPoints, games});
}

std::int32_t IterationItem::CountGames() const {
    std::int32_t games = 0;
    for (const OpponentItem& item : opponents)
        if (item.opponent->kept)
            games += item.games;
    return games;
}

void IterationItem::UpdateKeep() {
    // Can only set the flag, never clear it. A player who lost every game against kept opponents
    // gains nothing here.
    for (const OpponentItem& item : opponents)
        if (item.score > 0 && item.opponent->kept) {
            kept = true;
            return;
        }
}

void IterationItem::RemoveUnkeptOpponents() {
    std::erase_if(opponents, [](const OpponentItem& item) { return !item.opponent->kept; });
}

bool MoreGamesIteration(const IterationItem& a, const IterationItem& b) {
    return a.CountGames() > b.CountGames();
}

double AverageGameRating(Database& database, const SortedLONGArr& games,
                         const StartListFeedback& feedback) {
    std::int64_t sum = 0;
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < games.GetCount(); ++i) {
        GameHeader header;
        if (database.ReadHeader(*games.At(i), &header) == 0 && header.GetResult() < kStartNoResult)
            for (std::int32_t rating : {header.GetWhiteElo(), header.GetBlackElo()})
                if (rating > 0) {
                    sum += rating;
                    ++count;
                }
        if (feedback.Cancelled(i, games.GetCount()))
            return kDefaultStartRating;
    }
    // This counts ratings, not games, and a game can supply two: of 100 games, 13 with both
    // players rated give 26 and pass the limit of 25. An empty selection fails the test, so there
    // is no division by zero.
    if (count > games.GetCount() / 4)
        return static_cast<double>(sum) / count;
    return kDefaultStartRating;
}

bool CollectPairings(Database& database, const SortedLONGArr& games, IterationList& players,
                     double startRating, const StartListFeedback& feedback) {
    std::unordered_map<std::int32_t, IterationItem*> byNumber;
    for (std::int32_t i = 0; i < games.GetCount(); ++i) {
        GameHeader header;
        // Games without a result, with an unknown player or with the same player on both sides are
        // left out.
        if (database.LoadHeader(*games.At(i), &header) == 0 &&
            header.GetResult() < kStartNoResult && header.GetWhitePlayerIndex() >= 0 &&
            header.GetBlackPlayerIndex() >= 0 &&
            header.GetWhitePlayerIndex() != header.GetBlackPlayerIndex()) {
            IterationItem& white = FindOrAddIterationItem(
                players, byNumber, header.GetWhitePlayerIndex(), header.whitePlayer, startRating);
            IterationItem& black = FindOrAddIterationItem(
                players, byNumber, header.GetBlackPlayerIndex(), header.blackPlayer, startRating);
            // The result code is White's score in half points. Both sides are recorded, so every
            // link runs both ways, and AssignGroups relies on that.
            white.AddResult(black, header.GetResult(), 1);
            black.AddResult(white, kStartWhiteWon - header.GetResult(), 1);
        }
        if (feedback.Cancelled(i, games.GetCount()))
            return false;
    }
    return true;
}

std::int32_t PruneGameBound(std::int32_t players, std::int32_t gamesPerPlayer) {
    // 50 players give 5, or 3 if there are only 3 games per player. 1999 players give 31, cut to
    // 15, while 2000 give 31, cut to 30.
    auto bound = static_cast<std::int32_t>(0.5 * std::sqrt(2.0 * players + 0.25));
    bound = std::min(bound, players >= 2000 ? 30 : 15);
    bound = std::min(bound, gamesPerPlayer);
    return std::max(bound, 1);
}

// The quarter with the most games forms the core, and others join by scoring against kept players.
// Rounds then drop players with too few games, since each loss lowers the counts of those left.
// Here true means cancelled, the reverse of CollectPairings and IterateGroup.
bool PruneIterationPlayers(IterationList& players, std::int32_t gameCount,
                           const StartListFeedback& feedback) {
    SortIterationByGames(players);
    const std::size_t core = players.size() / 4;
    for (std::size_t i = 0; i < players.size(); ++i)
        players[i]->kept = i < core;
    // A player kept early in a pass can already bring in those after him; one placed before him
    // has to wait for the next pass.
    for (int pass = 0; pass < kKeepPasses; ++pass)
        for (std::size_t i = core; i < players.size(); ++i)
            players[i]->UpdateKeep();
    // Taken once from the size before pruning, so this limit stays fixed while the bound follows
    // the shrinking list.
    const std::int32_t gamesPerPlayer =
        players.empty() ? 0 : gameCount / static_cast<std::int32_t>(players.size());
    for (int round = 0; round < kPruneRounds; ++round) {
        if (feedback.Cancelled(round, kPruneRounds))
            return true;
        const std::int32_t bound =
            PruneGameBound(static_cast<std::int32_t>(players.size()), gamesPerPlayer);
        for (auto& player : players) {
            const std::int32_t games = player->CountGames();
            // Twenty games are enough under any bound. This matters only from 2000 players up,
            // where the bound can reach 30 and a player with 22 games still stays.
            if (games < bound && games < kEnoughGames)
                player->kept = false;
        }
        feedback.Title(GetPlainMessageText(kMsgPruning));
        // Must run for all players before the erase below, because it reads the flag through
        // pointers to players who are about to be destroyed.
        for (auto& player : players)
            player->RemoveUnkeptOpponents();
        const std::size_t before = players.size();
        std::erase_if(players, [](const auto& player) { return !player->kept; });
        // If nobody was dropped, the counts and the bound are the same as before, so another round
        // would change nothing.
        if (players.size() == before)
            break;
    }
    return false;
}

// Expects every group number to be 0. With games A-B, B-C and D-E, the first three players form
// group 1 and the last two group 2.
void AssignGroups(IterationList& players, std::int32_t& groupCount) {
    groupCount = 0;
    for (std::size_t start = 0; start < players.size(); ++start) {
        if (players[start]->group != 0)
            continue;
        const std::int32_t group = ++groupCount;
        players[start]->group = group;
        // Passes from the group's first player on until a pass adds nobody.
        for (bool added = true; added;) {
            added = false;
            // Players before the start already belong to finished groups. A member may add someone
            // placed before him in the list, which is why one pass is not always enough.
            for (std::size_t i = start; i < players.size(); ++i) {
                if (players[i]->group != group)
                    continue;
                for (OpponentItem& item : players[i]->opponents)
                    if (item.opponent->group == 0) {
                        item.opponent->group = group;
                        added = true;
                    }
            }
        }
    }
}

double GroupMeanRating(const IterationList& players, std::int32_t group) {
    double sum = 0;
    std::int32_t count = 0;
    for (const auto& player : players)
        if (player->group == group) {
            sum += player->rating;
            ++count;
        }
    return count == 0 ? 0 : sum / count;
}

// Each round first computes all performances from the ratings of the previous round and only then
// moves the ratings, so the players' order has no influence. A cancel returns at once and leaves
// the round count unset.
bool IterateGroup(IterationList& players, std::int32_t group, double target,
                  const StartListFeedback& feedback, std::int32_t* roundsRun) {
    ThrottledPoll poll(feedback);
    int round = 0;
    for (; round < kMaxIterations; ++round) {
        if (round % 10 == 0)
            feedback.Title(SString("Iteration: ") + SString(round + 1));
        for (auto& player : players) {
            if (player->group != group)
                continue;
            std::int32_t games = 0;
            std::int32_t halfPoints = 0;
            double ratingSum = 0;
            for (const OpponentItem& item : player->opponents) {
                games += item.games;
                halfPoints += item.score;
                ratingSum += item.games * item.opponent->rating;
            }
            if (games > 0) {
                // The score is halved into points: 5 half points in 4 games give 0.625, and a
                // clean sweep is held at 0.98.
                const double fraction =
                    std::clamp(halfPoints / 2.0 / games, kLowestFraction, kHighestFraction);
                const auto sum = static_cast<std::int64_t>(ratingSum + 0.5);
                player->newRating = EloDifference(fraction) + static_cast<double>(sum) / games;
            }
            if (poll.Cancelled())
                return false;
        }
        double squares = 0;
        std::int32_t members = 0;
        for (auto& player : players)
            if (player->group == group) {
                // Going only halfway stops ratings from swinging: two players at 2300 and 2400 who
                // drew would swap ratings every round, but this way both land on 2350.
                player->rating = (player->rating + player->newRating) / 2;
                const double d = player->rating - player->newRating;
                squares += d * d;
                ++members;
            }
        const double q = members == 0 ? 0 : squares / members;
        // Games fix only the differences between ratings, so the whole group is moved by one
        // amount to bring its mean back to the target.
        const double shift = target - GroupMeanRating(players, group);
        if (shift != 0)
            for (auto& player : players)
                if (player->group == group)
                    player->rating += shift;
        // With the mean at the target before the round, the shift equals the mean of d, so this is
        // the variance of d. A movement shared by the whole group does not count, only changes
        // between its players.
        if (std::abs(q - shift * shift) < 1) {
            // The break skips the loop's own increment, so the finished round is counted here.
            ++round;
            break;
        }
    }
    feedback.Title(SString("Iterations: ") + SString(round));
    if (roundsRun)
        *roundsRun = round;
    return true;
}

int EloList::BuildStartList(Database& database, const SortedLONGArr& games) {
    FeedBackManager* manager = GetFeedBackManager();
    if (games.GetCount() < 2) {
        if (manager)
            manager->ShowError(kMsgTooFewGames);
        return kTooFewGames;
    }
    if (manager && !manager->BeginOperation(GetPlainMessageText(kMsgBuildingStartList)))
        return kTooFewGames;
    FeedBackObject progress(games.GetCount(), SString());
    StartListFeedback feedback;
    // The function refers to the local progress object, so the feedback must not be used after
    // this method ends.
    feedback.progress = [&progress](std::int32_t value, std::int32_t total) {
        return total > 0 ? progress.SetProgress(value, total, -1) : progress.IsCancelled();
    };
    feedback.title = [manager](const SString& text) {
        if (manager)
            manager->SetMainWindowTitle(text);
    };
    int result = kOk;
    const double average = AverageGameRating(database, games, feedback);
    IterationList iteration;
    tournaments.clear();
    saved = false;
    bool cancelled = !CollectPairings(database, games, iteration, average, feedback);
    if (iteration.empty()) {
        result = kNoPlayers;
    } else {
        if (!cancelled)
            cancelled = PruneIterationPlayers(iteration, games.GetCount(), feedback);
        if (!cancelled) {
            std::int32_t groups = 0;
            AssignGroups(iteration, groups);
            SortIterationByGames(iteration);
            // All ratings still equal the average at this point, so each group is held at that
            // same mean. Groups have no games in common that could set them apart.
            for (std::int32_t g = 1; g <= groups && !cancelled; ++g)
                cancelled = !IterateGroup(iteration, g, GroupMeanRating(iteration, g), feedback);
        }
        // The old players give way only when no step was cancelled and someone survived the
        // pruning.
        if (!cancelled && !iteration.empty()) {
            ClearPlayers();
            players.reserve(iteration.size());
            for (const auto& item : iteration) {
                auto player = std::make_unique<RankingItem>(
                    item->lastName, item->firstName, static_cast<std::int32_t>(item->rating));
                player->rating = static_cast<std::int32_t>(item->rating + 0.5);
                player->playerNumber = item->playerNumber;
                // The game count becomes the weight of the start rating in EloList::Recompute,
                // where 20 start games weigh as much as 5 counted ones.
                player->countedGames = player->startGames = item->CountGames();
                players.push_back(std::move(player));
            }
            SortByRating();
            RebuildNameIndex();
        }
    }
    // Finished and cancelled runs both come through here, so the operation begun above is closed.
    // An early return added in between would leave it open.
    if (manager) {
        manager->SetMainWindowTitle(SString());
        manager->EndOperation();
    }
    saved = false;
    return result;
}
