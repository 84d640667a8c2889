// The match of one stored game and the search loop on a real native database.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/gamereplaybuffer.h"
#include "app/db/search/filerzgi.h"
#include "app/db/search/searchjob.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/searchtestgames.h"
#include "app/db/tests/searchwatch.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace {

// Player, year and result formulas repeat after 4, 3 and 6 games, so games n and n + 12 carry
// equal header fields and 36 games make three full rounds.
constexpr int kGames = 36;
// One name stands in both lists, at white index 0 and black index 1, which lets the player test
// tell a search in either colour from one for White only. In game 4 it is on both sides.
const char* const kWhite[] = {"Vandrell, Mira", "Oster, Kai", "Tolvarin, Ida", "Kessler, Jan"};
const char* const kBlack[] = {"Brandt, Ola", "Vandrell, Mira", "Nyberg, Sven"};

// The header fields of generated game n (1-based).
int WhiteOf(int n) {
    return n % 4;
}
int BlackOf(int n) {
    return n % 3;
}
int YearOf(int n) {
    return 1990 + n % 6;
}
int ResultOf(int n) {
    // 0 is a win for Black, 1 a draw and 2 a win for White, as the result flags in the tests below
    // pair them. Games 2 and 3 give 1, games 4 and 5 give 2, games 6 and 7 give 0.
    return (n / 2) % 3;
}

// Game kGames + 1 is Fool's mate, game kGames + 2 a game that castles.
class DatabaseSearch : public ::testing::Test {
protected:
    // Runs before each test, so a test may delete games or replace the index without affecting the
    // others. The append order matters: the tests identify a game by its number n.
    void SetUp() override {
        db = std::make_unique<RzgDatabase>(dir.SPath("search.rzh"), true, false);
        ASSERT_EQ(db->openError, 0);
        for (int n = 1; n <= kGames; ++n) {
            RZGame game = rzgtest::MakeGame(static_cast<unsigned>(n), 20 + n, n % 2 == 0);
            Label(game, n);
            ASSERT_EQ(db->AppendGame(&game), 0) << n;
        }
        RZGame mate = searchtest::FoolsMate();
        // The two special games follow the same formulas, so the predicates cover them too. Game
        // 37 gets 1991 and a win for Black, game 38 gets 1992 and a draw.
        Label(mate, kGames + 1);
        ASSERT_EQ(db->AppendGame(&mate), 0);
        RZGame castles = searchtest::CastlingGame();
        Label(castles, kGames + 2);
        ASSERT_EQ(db->AppendGame(&castles), 0);
        db->CloseFiles();
    }

    // Must run before AppendGame, because it changes only the game in memory. It replaces whatever
    // players, date and result the generator gave.
    static void Label(RZGame& game, int n) {
        game.header.whitePlayer = RZPlayer(SString(kWhite[WhiteOf(n)]));
        game.header.blackPlayer = RZPlayer(SString(kBlack[BlackOf(n)]));
        game.header.SetDate(searchtest::YearDate(YearOf(n)));
        game.header.SetResult(ResultOf(n));
    }

    // The games 1 to count for which the predicate holds, ascending.
    static std::vector<int> GamesWhere(const std::function<bool(int)>& holds) {
        std::vector<int> games;
        // Runs over all 38 games, the two special ones included.
        for (int n = 1; n <= kGames + 2; ++n) {
            if (holds(n))
                games.push_back(n);
        }
        return games;
    }

    // Keeps the order in which the job holds its hits, so comparing with an expected list checks
    // the order as well as the games.
    static std::vector<int> Hits(const SearchJob& job) {
        std::vector<int> hits;
        for (int i = 0; i < job.GetHitCount(); ++i)
            hits.push_back(*job.hits.At(i));
        return hits;
    }

    // Fits only scans that run to the end, since it also expects 100 percent. Tests that stop
    // early or restrict the candidates set up their own job.
    std::vector<int> SearchHits(const GameSearchMask& mask) {
        SearchJob job(mask);
        searchtest::WatchedSearch(*db, job);
        EXPECT_EQ(job.percentage, 100);
        return Hits(job);
    }

    static GameSearchMask HeaderMask() {
        GameSearchMask mask;
        mask.gameDataOn = 1;
        return mask;
    }

    // Members are destroyed in reverse order, so the database goes before the directory that holds
    // its files.
    ScratchDir dir;
    std::unique_ptr<RzgDatabase> db;
};

TEST_F(DatabaseSearch, PlayerNamesInEitherColour) {
    GameSearchMask mask = HeaderMask();
    mask.players.Set("Vandrell", "", "", "", true, false);
    // Game 1 matches through Black and game 8 through White; game 4 matches on both sides but is
    // expected once.
    EXPECT_EQ(SearchHits(mask),
              GamesWhere([](int n) { return WhiteOf(n) == 0 || BlackOf(n) == 1; }));
    // With the colours respected, game 1 drops out while games 4 and 8 stay.
    mask.players.ignoreColours = 0;
    EXPECT_EQ(SearchHits(mask), GamesWhere([](int n) { return WhiteOf(n) == 0; }));
}

TEST_F(DatabaseSearch, YearRangeAndResult) {
    GameSearchMask mask = HeaderMask();
    mask.yearOn = 1;
    mask.yearMin = 1992;
    mask.yearMax = 1993;
    mask.resultFlags = GameSearchMask::kResultWhiteWins | GameSearchMask::kResultDraw;
    // Both year limits are inclusive. They select the games with n % 6 of 2 or 3, such as 2, 3, 8
    // and 9, up to the castling game 38.
    EXPECT_EQ(SearchHits(mask), GamesWhere([](int n) {
                  return YearOf(n) >= 1992 && YearOf(n) <= 1993 && ResultOf(n) != 0;
              }));
}

TEST_F(DatabaseSearch, BothPlayersNamed) {
    GameSearchMask mask = HeaderMask();
    mask.players.Set("Oster", "Kai", "Brandt", "", false, false);
    const std::vector<int> expected =
        GamesWhere([](int n) { return WhiteOf(n) == 1 && BlackOf(n) == 0; });
    // The predicate holds for games 9, 21 and 33. Without this check, two empty lists would
    // compare equal and the test would prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(SearchHits(mask), expected);
}

TEST_F(DatabaseSearch, JobListRestrictsTheCandidates) {
    GameSearchMask mask = HeaderMask();
    mask.resultFlags = GameSearchMask::kResultBlackWins;
    SearchJob job(mask);
    job.games = std::make_unique<SortedLONGArr>();
    // The numbers are deliberately out of order: the job is expected to visit them as listed, not
    // ascending.
    for (int n : {30, 2, 7, 12, 13, 33})
        job.games->Append(n);
    searchtest::WatchedSearch(*db, job);
    std::vector<int> expected;
    for (int n : {30, 2, 7, 12, 13, 33}) {
        if (ResultOf(n) == 0)
            expected.push_back(n);
    }
    // Games 2 and 33 are draws, which leaves 30, 7, 12 and 13 in that order.
    EXPECT_EQ(Hits(job), expected);
}

// Records each hit it is shown and answers false on the hit that reaches the limit. With a limit
// of 3 the answers are true, true, false.
class StopAfter : public SearchObserver {
public:
    explicit StopAfter(int limit) : limit_(limit) {}
    bool OnHit(RZGame& game, int value) override {
        games.push_back(game.header.gameNumber);
        values.push_back(value);
        return static_cast<int>(games.size()) < limit_;
    }
    std::vector<int> games;
    std::vector<int> values;

private:
    int limit_;
};

TEST_F(DatabaseSearch, ObserverThatRefusesStopsTheScan) {
    GameSearchMask mask = HeaderMask();
    mask.players.Set("Tolvarin", "", "", "", false, false);
    SearchJob job(mask);
    StopAfter observer(3);
    job.observer = &observer;
    searchtest::WatchedSearch(*db, job);
    const std::vector<int> all = GamesWhere([](int n) { return WhiteOf(n) == 2; });
    // Ten games match, 2, 6, 10 and so on up to 38. More than three are needed, or the scan could
    // end by itself and not through the observer.
    ASSERT_GT(all.size(), 3u);
    const std::vector<int> firstThree(all.begin(), all.begin() + 3);
    // The hit on which the observer refuses still counts: the job keeps 2, 6 and 10, not just the
    // first two.
    EXPECT_EQ(Hits(job), firstThree);
    EXPECT_EQ(observer.games, firstThree);
    // A match on header fields alone reports the value 0, so 0 is a hit and has to be told apart
    // from kNoMatch.
    EXPECT_EQ(observer.values, std::vector<int>(3, 0));
    EXPECT_LT(job.percentage, 100);
}

TEST_F(DatabaseSearch, FinalPositionAndPatternOnStoredGames) {
    GameSearchMask mask;
    mask.mateOn = 1;
    // Fool's mate is found; a generated game may also end in front of a mate within two
    // plies, which counts as well. The castling game ends far from any mate.
    const std::vector<int> mates = SearchHits(mask);
    EXPECT_NE(std::find(mates.begin(), mates.end(), kGames + 1), mates.end());
    EXPECT_EQ(std::find(mates.begin(), mates.end(), kGames + 2), mates.end());

    GameSearchMask pattern;
    pattern.position.Clear();
    pattern.position.firstMove = 1;
    // Each shift sets the single bit of one square. Together the three entries ask for white
    // pieces on g1, f3 and f1 in the same position, which the castling game reaches and Fool's
    // mate does not.
    pattern.position.groups[0][PositionPattern::WhiteLookFor][1] = std::uint64_t{1}
                                                                   << searchtest::Square("g1");
    pattern.position.groups[0][PositionPattern::WhiteLookFor][3] = std::uint64_t{1}
                                                                   << searchtest::Square("f3");
    pattern.position.groups[0][PositionPattern::WhiteLookFor][5] = std::uint64_t{1}
                                                                   << searchtest::Square("f1");
    pattern.positionOn = 1;
    GameReplayBuffer info;
    RZGame work;
    // A position match reports a value of its own, here 7, unlike the 0 of a header match.
    EXPECT_EQ(db->MatchGame(&pattern, &info, &work, kGames + 2), 7);
    EXPECT_EQ(db->MatchGame(&pattern, &info, &work, kGames + 1), kNoMatch);
    pattern.gameDataOn = 1;
    pattern.resultFlags = GameSearchMask::kResultWhiteWins;
    // Header and position must both match. Game 38 has result 38 / 2 % 3 = 1, a draw, so asking
    // for a win for White turns the 7 into kNoMatch.
    EXPECT_EQ(db->MatchGame(&pattern, &info, &work, kGames + 2),
              ResultOf(kGames + 2) == 2 ? 7 : kNoMatch);
}

// The final-position test formats no move texts, which no criterion reads; a kept hit, the game
// as shown later, has them.
TEST_F(DatabaseSearch, MateSearchWritesNoMoveTextsButKeptHitsHaveThem) {
    GameSearchMask mask;
    mask.mateOn = 1;
    GameReplayBuffer info;
    RZGame work;
    ASSERT_NE(db->MatchGame(&mask, &info, &work, kGames + 1), kNoMatch);
    // Guards the loop below, which reads four nodes.
    ASSERT_EQ(work.body.mainLine.count, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(work.body.mainLine.nodes[i].text, "") << i;
    // The moves themselves are there although the node texts are empty: the notation can still be
    // produced from the body on request.
    EXPECT_NE(std::string_view(work.body.ToNotationText(0, 4, false).GetStr()).find("h4"),
              std::string_view::npos);

    SearchJob job(mask);
    // 38 is the number of games in the database and so the most hits this search can give.
    job.hits.SetKeeper(kGames + 2);
    searchtest::WatchedSearch(*db, job);
    const auto& kept = job.hits.GetKeptGames();
    // Searched by number, because generated games may be among the mates as well and the position
    // of game 37 in the list is not fixed.
    const auto mate = std::find_if(kept.begin(), kept.end(), [](const auto& hit) {
        return hit.game.header.gameNumber == kGames + 1;
    });
    // Must stop the test here, as the lines below dereference the iterator.
    ASSERT_NE(mate, kept.end());
    ASSERT_EQ(mate->game.body.mainLine.count, 4);
    EXPECT_NE(std::string_view(mate->game.body.mainLine.nodes[3].text).find("h4"),
              std::string_view::npos);
}

// Receives the job through the untyped link argument and checks that each call brings a higher
// percentage than the last. As the count starts at 0, even the first call must report at least 1.
class ProgressCounter : public LinkHdl {
public:
    long OnProgress(void* argument) {
        const auto* job = static_cast<SearchJob*>(argument);
        EXPECT_GT(job->percentage, last);
        last = job->percentage;
        ++calls;
        return 0;
    }
    int calls = 0;
    std::int32_t last = 0;
};

TEST_F(DatabaseSearch, ProgressLinkSeesRisingPercentages) {
    SearchJob job{GameSearchMask()};
    ProgressCounter counter;
    // The link stores a pointer to a member of the base class, hence the cast. It is valid only
    // together with an object that really is a ProgressCounter, and the counter has to live until
    // the search is over.
    job.progress = Link(&counter, static_cast<Link::Function>(&ProgressCounter::OnProgress));
    searchtest::WatchedSearch(*db, job);
    EXPECT_EQ(counter.last, 100);
    // At least 18 reports are expected for the 38 games. The upper bound follows from the
    // handler's check: whole percentages that rise strictly from above 0 to 100 allow no more than
    // 100 calls.
    EXPECT_GE(counter.calls, kGames / 2);
    EXPECT_LE(counter.calls, 100);
}

TEST_F(DatabaseSearch, EmptyMaskFindsEveryGame) {
    EXPECT_EQ(SearchHits(GameSearchMask()), GamesWhere([](int) { return true; }));
}

// Body masks that the booster pre-filters: the booster's candidates and the scan behind them
// find what testing every game one by one finds.
TEST_F(DatabaseSearch, BoosterCandidatesThenScanFindWhatTheFullScanFinds) {
    GameSearchMask pattern;
    pattern.position.Clear();
    pattern.position.firstMove = 1;
    pattern.position.groups[0][PositionPattern::WhiteLookFor][1] = std::uint64_t{1}
                                                                   << searchtest::Square("g1");
    pattern.positionOn = 1;
    GameSearchMask noQueens;
    noQueens.materialOn = 1;
    noQueens.material.queensMaxA = noQueens.material.queensMaxB = 0;
    noQueens.material.minPlies = 1;
    for (GameSearchMask* mask : {&pattern, &noQueens}) {
        // One buffer and one work game serve all 38 calls, so anything left over from one game
        // that affected the next would falsify the expected list.
        GameReplayBuffer info;
        RZGame work;
        const std::vector<int> expected =
            GamesWhere([&](int n) { return db->MatchGame(mask, &info, &work, n) != kNoMatch; });
        EXPECT_EQ(SearchHits(*mask), expected);
    }
}

TEST_F(DatabaseSearch, GamePositionsComeFromTheHeaderWhereTheIndexHasNone) {
    ASSERT_EQ(db->SetDeleted(3, true), 0);
    SortedLONGArr numbers;
    for (int n : {1, 3, 5})
        numbers.Append(n);
    std::vector<std::int64_t> expected;
    for (int n : {1, 3, 5}) {
        GameHeader header;
        ASSERT_EQ(db->ReadHeaderRecord(n, &header), 0);
        // A deleted game answers -1 but keeps its place, so the result still lines up with the
        // numbers asked for: position of 1, -1, position of 5.
        expected.push_back(n == 3 ? -1 : header.GetGamePosition());
    }
    // Closed last, so that the positions asked for next have to come from the headers.
    db->CloseBoosterIndex();
    EXPECT_EQ(db->GetGamePositions(numbers, false), expected);
}

// A game the booster's index holds, the last one included, takes the index's position; an entry
// of 0 (a position beyond 32 bits) and a game past the index take their header's.
TEST_F(DatabaseSearch, GamePositionsComeFromTheIndexWhereItHoldsOne) {
    db->CloseBoosterIndex();
    // Replaces the index by a new one with entries for games 1 and 2 only. This covers three
    // cases: an entry of 0, a real entry, and game 3 beyond the last one.
    db->boosterIndex = std::make_unique<FileRzgi>(dir.SPath("search.rzh"), SString("rzgi"), true);
    ASSERT_EQ(db->boosterIndex->Set(1, 0), 0);
    ASSERT_EQ(db->boosterIndex->Set(2, 777), 0);
    ASSERT_EQ(db->boosterIndex->GetLastGame(), 2);
    SortedLONGArr numbers;
    std::vector<std::int64_t> expected;
    for (int n : {1, 2, 3}) {
        numbers.Append(n);
        GameHeader header;
        ASSERT_EQ(db->ReadHeaderRecord(n, &header), 0);
        // Positions above 0 ensure that an index entry of 0 passed through unchanged would show as
        // a difference.
        ASSERT_GT(header.GetGamePosition(), 0);
        // 777 is an invented position, so finding it in the result shows that the index was used
        // for game 2.
        expected.push_back(n == 2 ? 777 : header.GetGamePosition());
    }
    EXPECT_EQ(db->GetGamePositions(numbers, false), expected);
}

// The observer answers true, so only the stop request can end the scan. The hit during which it is
// made is still recorded.
TEST_F(DatabaseSearch, AStopRequestEndsTheScanAfterTheCurrentGame) {
    class StopOnFirstHit : public SearchObserver {
    public:
        explicit StopOnFirstHit(RzgDatabase& db) : db_(db) {}
        bool OnHit(RZGame&, int) override {
            db_.RequestSearchStop();
            return true;
        }

    private:
        RzgDatabase& db_;
    };
    SearchJob job{GameSearchMask()};
    StopOnFirstHit observer(*db);
    job.observer = &observer;
    int hits = 0;
    // Starts at game 5 with a mask that matches every game; without the stop, the scan would go on
    // to later hits.
    db->ScanGames(5, job, hits, false, nullptr);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Hits(job), std::vector<int>{5});
}

} // namespace
