// The native database's own search: the header pre-filter, the booster's candidates before the
// scan, what each stage reads, and the errors that end a search with its hits kept.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/gamereplaybuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/headerprefilter.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/indexcachefile.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/searchjob.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/searchtestgames.h"
#include "app/db/tests/searchwatch.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/rztextitem.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPlayerGames = 40;
const char* const kWhites[] = {"Jones, Amy", "Smith, John", "Smithson, Anna", "Brown, Carl",
                               "Green, Dan"};
const char* const kBlacks[] = {"Taylor, Eve", "Jones, Amy", "White, Fay"};
const char* const kEvents[] = {"Hastings", "Wijk aan Zee", "Linares", "Dortmund"};

int WhiteIndex(int n) {
    return n % 5;
}
int BlackIndex(int n) {
    return n % 3;
}
int EventIndex(int n) {
    return n % 4;
}
bool Annotated(int n) {
    return n % 6 == 0;
}
int YearOfGame(int n) {
    return 1980 + n % 7;
}

// A native database that records what a search reads, and can be told to throw while reading.
class ReadCountingDatabase : public RzgDatabase {
public:
    using RzgDatabase::RzgDatabase;

    int LoadHeaderLocked(int n, GameHeader* header) override {
        headerLoads.push_back(n);
        return RzgDatabase::LoadHeaderLocked(n, header);
    }
    int LoadGameForSearch(int n, GameReplayBuffer* info, RZGame* game, int plyLimit) override {
        if (n == failingGame)
            throw std::runtime_error("damaged game");
        moveLoads.push_back(n);
        return RzgDatabase::LoadGameForSearch(n, info, game, plyLimit);
    }
    int LoadGame(int n, RZGame* game, int loadMode) override {
        moveLoads.push_back(n);
        return RzgDatabase::LoadGame(n, game, loadMode);
    }
    int ReadHeaderRecordLocked(int n, GameHeader* header) override {
        if (failRecords)
            throw std::runtime_error("damaged header");
        return RzgDatabase::ReadHeaderRecordLocked(n, header);
    }
    void ForgetReads() {
        headerLoads.clear();
        moveLoads.clear();
    }

    std::vector<int> headerLoads; // games whose header (with library items) was loaded
    std::vector<int> moveLoads;   // games whose moves were read
    int failingGame = 0;          // LoadGameForSearch of this game throws
    bool failRecords = false;     // every header record read throws
};

std::vector<int> HitsOf(const SearchJob& job) {
    std::vector<int> hits;
    for (int i = 0; i < job.GetHitCount(); ++i)
        hits.push_back(*job.hits.At(i));
    return hits;
}

// Piece types of the pattern's sets.
constexpr int kKing = 1;
constexpr int kKnight = 3;
constexpr int kPawn = 6;

// A piece of White's of the type on the square at some ply.
GameSearchMask WhitePieceOn(int type, const char* square) {
    GameSearchMask mask;
    mask.position.Clear();
    mask.position.firstMove = 1;
    mask.position.groups[0][PositionPattern::WhiteLookFor][type] = std::uint64_t{1}
                                                                   << searchtest::Square(square);
    mask.positionOn = 1;
    return mask;
}

// The games among 1 to last that the mask finds when each is tested on its own.
std::vector<int> PlainHits(RzgDatabase& db, GameSearchMask mask, int last) {
    GameReplayBuffer info;
    RZGame work;
    std::vector<int> hits;
    for (int n = 1; n <= last; ++n) {
        if (db.MatchGame(&mask, &info, &work, n) != kNoMatch)
            hits.push_back(n);
    }
    return hits;
}

GameSearchMask HeaderOnly() {
    GameSearchMask mask;
    mask.gameDataOn = 1;
    return mask;
}

// A database of games with players, events, annotators and years from the tables above.
class NativeSearch : public ::testing::Test {
protected:
    void SetUp() override {
        {
            RzgDatabase writer(Path(), true, false);
            ASSERT_EQ(writer.openError, 0);
            for (int n = 1; n <= kPlayerGames; ++n) {
                RZGame game = rzgtest::MakeGame(static_cast<unsigned>(n), 12, false);
                game.header.whitePlayer = RZPlayer(SString(kWhites[WhiteIndex(n)]));
                game.header.blackPlayer = RZPlayer(SString(kBlacks[BlackIndex(n)]));
                game.header.tournament =
                    RZTournament(SString(kEvents[EventIndex(n)]), SString("Europe"), 0);
                if (Annotated(n))
                    game.header.annotator = RZAnnotator(SString("Kasparov, Garry"));
                game.header.SetDate(searchtest::YearDate(YearOfGame(n)));
                ASSERT_EQ(writer.AppendGame(&game), 0) << n;
            }
        }
        db = std::make_unique<ReadCountingDatabase>(Path(), false, false);
        ASSERT_EQ(db->openError, 0);
    }

    SString Path() const { return dir.SPath("players.rzh"); }

    static std::vector<int> GamesWhere(const std::function<bool(int)>& holds) {
        std::vector<int> games;
        for (int n = 1; n <= kPlayerGames; ++n) {
            if (holds(n))
                games.push_back(n);
        }
        return games;
    }

    std::vector<int> Search(const GameSearchMask& mask) {
        SearchJob job(mask);
        searchtest::WatchedSearch(*db, job);
        return HitsOf(job);
    }

    ScratchDir dir;
    std::unique_ptr<ReadCountingDatabase> db;
};

struct PreFilterCase {
    const char* name;
    std::function<void(GameSearchMask&)> set;
    std::function<bool(int)> expected;
    int firstGame; // what BeginSearch answers
};

class HeaderPreFilterCases : public NativeSearch,
                             public ::testing::WithParamInterface<PreFilterCase> {};

// Each header-only mask finds its games, reads no moves and starts at the first game worth
// reading. The players, tournaments and annotators are judged by their numbers: a job that
// neither shows nor keeps its hits loads no whole header, one that keeps them loads the whole
// header of each hit and of no other game.
TEST_P(HeaderPreFilterCases, FindsTheGamesReadingOnlyTheRecordsThatCanMatch) {
    GameSearchMask mask = HeaderOnly();
    GetParam().set(mask);
    const std::vector<int> expected = GamesWhere(GetParam().expected);
    EXPECT_EQ(db->BeginSearch(&mask), GetParam().firstGame);
    db->EndSearch();
    db->ForgetReads();
    EXPECT_EQ(Search(mask), expected);
    EXPECT_TRUE(db->moveLoads.empty());
    EXPECT_TRUE(db->headerLoads.empty());

    db->ForgetReads();
    SearchJob kept(mask);
    kept.hits.SetKeeper(kPlayerGames);
    searchtest::WatchedSearch(*db, kept);
    EXPECT_EQ(HitsOf(kept), expected);
    EXPECT_EQ(db->headerLoads, expected);
    ASSERT_EQ(kept.hits.GetKeptGames().size(), expected.size());
    for (const SearchHitList::KeptGame& hit : kept.hits.GetKeptGames()) {
        const int n = hit.game.header.gameNumber;
        EXPECT_STREQ(hit.game.header.whitePlayer.GetShortName().GetStr(),
                     RZPlayer(SString(kWhites[WhiteIndex(n)])).GetShortName().GetStr())
            << n;
        EXPECT_STREQ(hit.game.header.tournament.Title.GetStr(), kEvents[EventIndex(n)]) << n;
    }
}

const PreFilterCase kPreFilterCases[] = {
    {"NamePrefix", [](GameSearchMask& m) { m.players.Set("Smith", "", "", "", true, false); },
     [](int n) { return WhiteIndex(n) == 1 || WhiteIndex(n) == 2; }, 1},
    {"QuotedNameMissesLongerNames",
     [](GameSearchMask& m) { m.players.Set("Smith\"", "", "", "", true, false); },
     [](int n) { return WhiteIndex(n) == 1; }, 1},
    {"FirstGameOfTheOnlyPlayer",
     [](GameSearchMask& m) { m.players.Set("Green", "", "", "", true, false); },
     [](int n) { return WhiteIndex(n) == 4; }, 4},
    {"Wildcard", [](GameSearchMask& m) { m.players.Set("Sm?th*n", "", "", "", true, false); },
     [](int n) { return WhiteIndex(n) == 2; }, 2},
    {"BothColours",
     [](GameSearchMask& m) { m.players.Set("Brown", "", "White", "", false, false); },
     [](int n) { return WhiteIndex(n) == 3 && BlackIndex(n) == 2; }, 2},
    {"UnknownName", [](GameSearchMask& m) { m.players.Set("Nobody", "", "", "", true, false); },
     [](int) { return false; }, kNoCandidate},
    {"Tournament", [](GameSearchMask& m) { m.tournament = SString("Linares"); },
     [](int n) { return EventIndex(n) == 2; }, 2},
    {"Annotator", [](GameSearchMask& m) { m.annotator = SString("Kasp*"); },
     [](int n) { return Annotated(n); }, 6},
};

INSTANTIATE_TEST_SUITE_P(Masks, HeaderPreFilterCases, ::testing::ValuesIn(kPreFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Header criteria on the record's own fields need no library item: no header is loaded.
TEST_F(NativeSearch, RecordFieldsAloneAreTestedFromTheRawRecord) {
    GameSearchMask mask = HeaderOnly();
    mask.yearOn = 1;
    mask.yearMin = mask.yearMax = 1983;
    EXPECT_EQ(Search(mask), GamesWhere([](int n) { return YearOfGame(n) == 1983; }));
    EXPECT_TRUE(db->headerLoads.empty());
    EXPECT_TRUE(db->moveLoads.empty());
}

// With the header verdict inverted no candidate lists are built, so the search loads all
// games starting at the first.
TEST_F(NativeSearch, InvertedHeaderTestReadsEveryGame) {
    GameSearchMask mask = HeaderOnly();
    mask.players.Set("Smith", "", "", "", true, false);
    mask.invertHeader = 1;
    EXPECT_EQ(db->BeginSearch(&mask), 1);
    db->EndSearch();
    EXPECT_EQ(Search(mask),
              GamesWhere([](int n) { return WhiteIndex(n) != 1 && WhiteIndex(n) != 2; }));
    EXPECT_EQ(db->headerLoads.size(), static_cast<std::size_t>(kPlayerGames));
}

// Every name walks the whole player library once, with wildcards or without: the header test
// finds a name anywhere in a player's last name, which no range of the library's order holds.
TEST_F(NativeSearch, EveryNameWalksTheWholePlayerLibraryOnce) {
    LibManager* libraries = db->libraries.get();
    ASSERT_NE(libraries, nullptr);
    const int players = libraries->GetLiveItemCount(1);
    GameSearchMask mask = HeaderOnly();
    for (const char* name : {"*son", "Smith"}) {
        SCOPED_TRACE(name);
        mask.players.Set(name, "", "", "", true, false);
        db->BeginSearch(&mask);
        EXPECT_EQ(db->searchMatcher->GetVisitedCount(), players);
        db->EndSearch();
        EXPECT_EQ(db->searchMatcher, nullptr);
    }
}

// The header test finds a name anywhere in a player's last name, so the search of a native
// database does too: a double name written without a comma ("Joachim-Adorjan Andras" of a real
// game of the book fixture) is found by its second part, as the same games' PGN file finds it.
TEST_F(NativeSearch, ANameInsideALongerLastNameIsFound) {
    const SString path = dir.SPath("double names.rzh");
    {
        RzgDatabase writer(path, true, false);
        ASSERT_EQ(writer.openError, 0);
        const char* const blacks[] = {"Adorjan, Andras", "Joachim-Adorjan Andras", "Hecht, Hans"};
        for (unsigned n = 0; n < std::size(blacks); ++n) {
            RZGame game = rzgtest::MakeGame(n + 1, 8, false);
            game.header.whitePlayer = RZPlayer(SString("Hecht, Hans"));
            game.header.blackPlayer = RZPlayer(SString(blacks[n]));
            ASSERT_EQ(writer.AppendGame(&game), 0) << n;
        }
    }
    RzgDatabase doubleNames(path, false, false);
    ASSERT_EQ(doubleNames.openError, 0);
    GameSearchMask mask = HeaderOnly();
    mask.players.Set("Adorjan", "", "", "", true, false);
    SearchJob job(mask);
    searchtest::WatchedSearch(doubleNames, job);
    EXPECT_EQ(HitsOf(job), (std::vector<int>{1, 2}));
    EXPECT_EQ(HitsOf(job), PlainHits(doubleNames, mask, 3));
}

// A game whose black player cannot be read from the player library is judged as a game with an
// unnamed black player: it misses a black name and still matches on its white player alone.
TEST_F(NativeSearch, AnUnreadablePlayerCountsAsUnnamed) {
    constexpr int kDamaged = 16; // Smith - Jones, like games 1 and 31
    db.reset();
    {
        FileRzh headers(Path(), "rzh", false);
        GameHeader record;
        ASSERT_EQ(headers.ReadRecord(kDamaged, record), EC_OK);
        record.record.blackPlayer = 5000; // far beyond the player library
        ASSERT_EQ(headers.WriteRecord(kDamaged, record), EC_OK);
    }
    db = std::make_unique<ReadCountingDatabase>(Path(), false, false);
    ASSERT_EQ(db->openError, 0);

    GameSearchMask both = HeaderOnly();
    both.players.Set("Smith\"", "", "Jones", "", false, false);
    EXPECT_EQ(Search(both), (std::vector<int>{1, 31}));
    GameSearchMask white = HeaderOnly();
    white.players.Set("Smith\"", "", "", "", false, false);
    EXPECT_EQ(Search(white), GamesWhere([](int n) { return WhiteIndex(n) == 1; }));
}

// Without a list, the next candidate is the next game whose stored record the pre-filter does not
// reject; a record the database writes meanwhile, into its write window, is judged as it now
// stands.
TEST_F(NativeSearch, NextCandidatePassesOverTheGamesWhoseRecordsFailAndSeesAChangedOne) {
    GameSearchMask mask = HeaderOnly();
    mask.yearOn = 1;
    mask.yearMin = mask.yearMax = 1983; // games 3, 10, 17, 24, 31, 38
    EXPECT_EQ(db->BeginSearch(&mask), 1);
    EXPECT_FALSE(db->searchListed);
    const std::pair<int, int> steps[] = {{1, 3}, {3, 3}, {4, 10}, {11, 17}, {39, kPlayerGames + 1}};
    for (const auto& [from, next] : steps)
        EXPECT_EQ(db->NextSearchCandidate(from), next) << from;
    GameHeader header;
    ASSERT_EQ(db->ReadHeader(5, &header), 0);
    header.SetDate(searchtest::YearDate(1983));
    db->SetDeferredWrite(true);
    ASSERT_EQ(db->UpdateHeader(5, &header), 0);
    EXPECT_EQ(db->NextSearchCandidate(4), 5);
    db->SetDeferredWrite(false);
    GameReplayBuffer info;
    RZGame work;
    EXPECT_EQ(db->MatchGame(&mask, &info, &work, 5), 0);
    EXPECT_EQ(db->MatchGame(&mask, &info, &work, 6), kNoMatch);
    db->EndSearch();
    EXPECT_EQ(db->NextSearchCandidate(4), 4);
}

// Header and move criteria together: the moves of a game are read only when its header passed.
TEST_F(NativeSearch, MovesAreReadOnlyForHeaderHits) {
    GameSearchMask mask = HeaderOnly();
    mask.players.Set("Green", "", "", "", true, false);
    mask.materialOn = 1;
    mask.material.minPlies = 1;
    GameReplayBuffer info;
    RZGame work;
    EXPECT_EQ(db->BeginSearch(&mask), 1);
    for (int n = 1; n <= kPlayerGames; ++n)
        db->MatchGame(&mask, &info, &work, n);
    db->EndSearch();
    for (const int n : db->moveLoads)
        EXPECT_EQ(WhiteIndex(n), 4) << n;
    EXPECT_EQ(db->searchCounters.tested, kPlayerGames);
}

// A search as the database window's list runs it: each game the database names as a candidate
// is tested, one after the other. Each candidate lies beyond the one before: a candidate that
// does not fails the test and ends the walk, which would otherwise never end.
std::vector<int> ListWindowHits(RzgDatabase& db, GameSearchMask mask) {
    GameReplayBuffer info;
    RZGame work;
    std::vector<int> hits;
    const int start = db.BeginSearch(&mask);
    for (int n = start; n != kNoCandidate && n <= db.GetGameCount();) {
        if (db.MatchGame(&mask, &info, &work, n) != kNoMatch)
            hits.push_back(n);
        const int next = db.NextSearchCandidate(n + 1);
        if (next <= n) {
            ADD_FAILURE() << "the candidate after game " << n << " is game " << next;
            break;
        }
        n = next;
    }
    db.EndSearch();
    return hits;
}

// 800 games of 40 white players ("P00" to "P39", each in every 40th game) and 41 black ones
// ("Q00" to "Q40"), ten tournaments ("T0" to "T9"), an annotator in every 50th game; "Same"
// plays both sides of games 5, 405 and 795. A player's games are few beside the database's, so
// that a search of one lists them from the library index cache.
class ListedSearch : public ::testing::Test {
public:
    static constexpr int kGames = 800;

    static bool SamePlayer(int n) { return n == 5 || n == 405 || n == 795; }
    static int White(int n) { return n % 40; }
    static int Black(int n) { return n % 41; }

protected:
    static std::string Name(char letter, int number) {
        return std::string(1, letter) + (number < 10 ? "0" : "") + std::to_string(number);
    }

    void SetUp() override {
        {
            RzgDatabase writer(Path(), true, false);
            ASSERT_EQ(writer.openError, 0);
            for (int n = 1; n <= kGames; ++n) {
                RZGame game = rzgtest::MakeGame(static_cast<unsigned>(n), 6, false);
                game.header.whitePlayer = RZPlayer(
                    SString(SamePlayer(n) ? "Same, Sam" : (Name('P', White(n)) + ", A").c_str()));
                game.header.blackPlayer = RZPlayer(
                    SString(SamePlayer(n) ? "Same, Sam" : (Name('Q', Black(n)) + ", B").c_str()));
                game.header.tournament = RZTournament(
                    SString(("T" + std::to_string(n % 10)).c_str()), SString("Europe"), 0);
                if (n % 50 == 0)
                    game.header.annotator = RZAnnotator(SString("Nunn, John"));
                game.header.SetDate(searchtest::YearDate(1980 + n % 7));
                ASSERT_EQ(writer.AppendGame(&game), 0) << n;
            }
        }
        Open();
    }
    void Open() {
        db = std::make_unique<RzgDatabase>(Path(), false, false);
        ASSERT_EQ(db->openError, 0);
    }
    SString Path() const { return dir.SPath("listed.rzh"); }
    static std::vector<int> GamesWhere(const std::function<bool(int)>& holds) {
        std::vector<int> games;
        for (int n = 1; n <= kGames; ++n)
            if (holds(n))
                games.push_back(n);
        return games;
    }
    // Whether the search of the mask lists its candidates, and which.
    bool Listed(GameSearchMask mask, std::vector<int>* candidates = nullptr) {
        db->BeginSearch(&mask);
        const bool listed = db->searchListed;
        if (candidates != nullptr)
            *candidates = db->searchCandidates;
        db->EndSearch();
        return listed;
    }
    // The library number of a player.
    std::int32_t PlayerItem(const char* name) {
        std::int32_t item = -1;
        EXPECT_EQ(db->libraries->FindItem(1, RZPlayer(SString(name)), item), 0) << name;
        return item;
    }

    ScratchDir dir;
    std::unique_ptr<RzgDatabase> db;
};

struct ListedCase {
    const char* name;
    std::function<void(GameSearchMask&)> set;
    std::function<bool(int)> expected;
    bool listed;        // the candidates come from the index cache
    int candidateGames; // how many (when listed)
};

class ListedSearchCases : public ListedSearch, public ::testing::WithParamInterface<ListedCase> {};

// A search whose header test only a game naming a collected player can pass tests the games the
// index cache lists for its items and no other, in the list window's path and in a job's scan
// alike; the hits are the games the header test accepts. A name that an unnamed side fits
// (which a text item passes), names of more players than a sixteenth of the games, a search
// without a name and an inverted one test every game.
TEST_P(ListedSearchCases, FindTheSameGamesTestingOnlyTheListedOnes) {
    GameSearchMask mask = HeaderOnly();
    GetParam().set(mask);
    const std::vector<int> expected = GamesWhere(GetParam().expected);
    std::vector<int> candidates;
    ASSERT_EQ(Listed(mask, &candidates), GetParam().listed);
    if (GetParam().listed) {
        EXPECT_EQ(static_cast<int>(candidates.size()), GetParam().candidateGames);
        EXPECT_TRUE(
            std::includes(candidates.begin(), candidates.end(), expected.begin(), expected.end()));
    }
    EXPECT_EQ(ListWindowHits(*db, mask), expected);
    EXPECT_EQ(db->searchCounters.tested,
              GetParam().listed ? GetParam().candidateGames
                                : kGames - (expected.empty() ? 0 : expected.front() - 1));
    SearchJob job(mask);
    searchtest::WatchedSearch(*db, job);
    EXPECT_EQ(HitsOf(job), expected);
}

const ListedCase kListedCases[] = {
    {"WhitePlayer", [](GameSearchMask& m) { m.players.Set("P07", "", "", "", true, false); },
     [](int n) { return !ListedSearch::SamePlayer(n) && ListedSearch::White(n) == 7; }, true, 20},
    {"EitherColour", [](GameSearchMask& m) { m.players.Set("Q13", "", "", "", true, false); },
     [](int n) { return !ListedSearch::SamePlayer(n) && ListedSearch::Black(n) == 13; }, true, 20},
    {"BothColours", // game 47 alone is P07 - Q06: the two lists share it
     [](GameSearchMask& m) { m.players.Set("P07", "", "Q06", "", false, false); },
     [](int n) { return n == 47; }, true, 39},
    {"PlayerAndYear",
     [](GameSearchMask& m) {
         m.players.Set("P07", "", "", "", true, false);
         m.yearOn = 1;
         m.yearMin = m.yearMax = 1983;
     },
     [](int n) {
         return !ListedSearch::SamePlayer(n) && ListedSearch::White(n) == 7 && n % 7 == 3;
     },
     true, 20},
    {"PlayerAndAnnotator",
     [](GameSearchMask& m) {
         m.players.Set("P10", "", "", "", true, false);
         m.annotator = SString("Nunn");
     },
     [](int n) { return ListedSearch::White(n) == 10 && n % 50 == 0; }, true, 20 + 16 - 4},
    {"OnBothSidesOfItsGames",
     [](GameSearchMask& m) { m.players.Set("Same", "", "", "", true, false); },
     [](int n) { return ListedSearch::SamePlayer(n); }, true, 3},
    {"NamesOfManyPlayers", [](GameSearchMask& m) { m.players.Set("P*", "", "", "", true, false); },
     [](int n) { return !ListedSearch::SamePlayer(n); }, false, 0},
    {"ANameAnUnnamedSideFits",
     [](GameSearchMask& m) { m.players.Set("*", "", "", "", true, false); },
     [](int) { return true; }, false, 0},
    {"TournamentAlone", [](GameSearchMask& m) { m.tournament = SString("T3"); },
     [](int n) { return n % 10 == 3; }, false, 0},
    {"Inverted",
     [](GameSearchMask& m) {
         m.players.Set("Same", "", "", "", true, false);
         m.invertHeader = 1;
     },
     [](int n) { return !ListedSearch::SamePlayer(n); }, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Masks, ListedSearchCases, ::testing::ValuesIn(kListedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The candidates one after the other: a number among them answers itself, one between them the
// next, one past the last a number beyond the last game; without a list every number itself.
TEST_F(ListedSearch, NextCandidateWalksTheListInBothStepsAndJumps) {
    GameSearchMask mask = HeaderOnly();
    mask.players.Set("Same", "", "", "", true, false);
    EXPECT_EQ(db->BeginSearch(&mask), 5);
    ASSERT_TRUE(db->searchListed);
    const std::pair<int, int> steps[] = {
        {1, 5}, {5, 5},     {6, 405},          {405, 405}, {406, 795},
        {1, 5}, {795, 795}, {796, kGames + 1}, {404, 405}, {kGames + 5, kGames + 5}};
    for (const auto& [from, next] : steps)
        EXPECT_EQ(db->NextSearchCandidate(from), next) << from;
    db->EndSearch();
    EXPECT_EQ(db->NextSearchCandidate(6), 6);
}

// A game whose record was changed behind the libraries' back no longer names a player its
// list still holds: the listed references are checked against the records, and the search tests
// every game and finds the player's games as the records name them.
TEST_F(ListedSearch, ARecordThatNoLongerNamesAListedPlayerIsFoundByTheScan) {
    constexpr int kChanged = 47; // P07 - Q06
    const std::int32_t other = PlayerItem("P08, A");
    db.reset();
    {
        FileRzh headers(Path(), "rzh", false);
        GameHeader record;
        ASSERT_EQ(headers.ReadRecord(kChanged, record), EC_OK);
        record.record.whitePlayer = other;
        ASSERT_EQ(headers.WriteRecord(kChanged, record), EC_OK);
    }
    Open();
    GameSearchMask mask = HeaderOnly();
    mask.players.Set("P07", "", "", "", true, false);
    EXPECT_FALSE(Listed(mask));
    const std::vector<int> expected =
        GamesWhere([](int n) { return n != kChanged && !SamePlayer(n) && White(n) == 7; });
    EXPECT_EQ(ListWindowHits(*db, mask), expected);
}

// A list that lost a game and holds another in its place counts as many games as the library
// says, yet names a game that is not the player's: the search tests every game.
TEST_F(ListedSearch, AListWithAForeignGameInPlaceOfItsOwnIsRefused) {
    const std::int32_t item = PlayerItem("P07, A");
    db.reset();
    {
        IndexCacheFile cache(Path(), false, SString("cib"), SString("cit"));
        cache.RemoveGame(0, item, 47);
        cache.InsertGame(0, item, 48);
    }
    Open();
    GameSearchMask mask = HeaderOnly();
    mask.players.Set("P07", "", "", "", true, false);
    EXPECT_FALSE(Listed(mask));
    EXPECT_EQ(ListWindowHits(*db, mask),
              GamesWhere([](int n) { return !SamePlayer(n) && White(n) == 7; }));
}

// A text that names the collected annotator is one of its listed references: the search still
// tests the listed games alone, the text among them, and finds the games the header test takes.
TEST_F(ListedSearch, ATextNamingTheAnnotatorIsAmongTheListedCandidates) {
    db.reset();
    {
        RzgDatabase writer(Path(), false, false);
        RZTextItem text;
        text.SetTitle(SString("Notes"), 0);
        text.SetText(SString("annotated"), 0);
        text.header.tournament = RZTournament(SString("T3"), SString("Europe"), 0);
        text.header.annotator = RZAnnotator(SString("Nunn, John"));
        ASSERT_EQ(writer.AppendTextItem(&text), 0);
    }
    Open();
    constexpr int kText = kGames + 1;
    GameSearchMask mask = HeaderOnly();
    mask.players.Set("P10", "", "", "", true, false);
    mask.annotator = SString("Nunn");
    std::vector<int> candidates;
    ASSERT_TRUE(Listed(mask, &candidates));
    EXPECT_EQ(static_cast<int>(candidates.size()), 20 + 16 - 4 + 1);
    EXPECT_EQ(candidates.back(), kText);
    EXPECT_EQ(ListWindowHits(*db, mask),
              GamesWhere([](int n) { return White(n) == 10 && n % 50 == 0; }));
}

// Without the index cache every game is tested.
TEST_F(ListedSearch, WithoutTheIndexCacheEveryGameIsTested) {
    db.reset();
    std::filesystem::remove(dir.SPath("listed.cib").GetStr());
    std::filesystem::remove(dir.SPath("listed.cit").GetStr());
    Open();
    GameSearchMask mask = HeaderOnly();
    mask.players.Set("P07", "", "", "", true, false);
    EXPECT_FALSE(Listed(mask));
    EXPECT_EQ(ListWindowHits(*db, mask),
              GamesWhere([](int n) { return !SamePlayer(n) && White(n) == 7; }));
}

// A database whose search booster covers the first 800 of its 1000 games.
class BoosterCoverage : public ::testing::Test {
protected:
    static constexpr int kGames = 1000;
    static constexpr int kCovered = 800;

    void SetUp() override {
        {
            RzgDatabase writer(Path(), true, false);
            for (int n = 1; n <= kGames; ++n) {
                if (n == kCovered + 1) {
                    ASSERT_EQ(writer.OpenSearchBooster(true), 0);
                    ASSERT_EQ(writer.OpenBoosterIndex(true), 0);
                    bool askAgain = false;
                    ASSERT_EQ(writer.BuildSearchBooster(SString("covered"), &askAgain, true), 0);
                    writer.CloseSearchBooster();
                    writer.CloseBoosterIndex();
                }
                RZGame game = rzgtest::MakeGame(static_cast<unsigned>(n), 8, false);
                ASSERT_EQ(writer.AppendGame(&game), 0) << n;
            }
        }
        db = std::make_unique<ReadCountingDatabase>(Path(), false, false);
        ASSERT_EQ(db->OpenSearchBooster(false), 0);
        ASSERT_EQ(db->GetSearchBooster()->GetRecordCount(),
                  static_cast<std::uint32_t>(kCovered + 1));
    }

    SString Path() const { return dir.SPath("covered.rzh"); }

    ScratchDir dir;
    std::unique_ptr<ReadCountingDatabase> db;
};

// The candidates among games 1 to 800 are read at their positions, games 801 to 1000 one by
// one; the hits are those of testing every game without a booster.
TEST_F(BoosterCoverage, CandidatesOfTheCoveredGamesThenTheScanOfTheRest) {
    GameSearchMask mask = WhitePieceOn(kKnight, "f3");
    SearchJob job(mask);
    searchtest::WatchedSearch(*db, job);
    std::vector<int> scanned;
    for (int n = kCovered + 1; n <= kGames; ++n)
        scanned.push_back(n);
    EXPECT_EQ(db->moveLoads, scanned);

    ReadCountingDatabase plain(Path(), false, false);
    plain.CloseSearchBooster();
    plain.CloseBoosterIndex();
    const std::vector<int> expected = PlainHits(plain, mask, kGames);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(HitsOf(job), expected);
}

// A booster that covers every game but the last: the last game is scanned and found beside the
// booster's candidates, as testing each game without a booster finds them.
TEST(BoosterCoverageOfAllButOne, TheLastGameIsScanned) {
    ScratchDir dir;
    const SString path = dir.SPath("onemore.rzh");
    {
        RzgDatabase writer(path, true, false);
        for (unsigned n = 1; n <= 5; ++n) {
            RZGame game = rzgtest::MakeGame(n, 8, false);
            ASSERT_EQ(writer.AppendGame(&game), 0);
        }
        ASSERT_EQ(writer.OpenSearchBooster(true), 0);
        ASSERT_EQ(writer.OpenBoosterIndex(true), 0);
        bool askAgain = false;
        ASSERT_EQ(writer.BuildSearchBooster(SString("five"), &askAgain, true), 0);
        writer.CloseSearchBooster();
        writer.CloseBoosterIndex();
        RZGame knight = searchtest::PlayedGame({"g1f3"});
        ASSERT_EQ(writer.AppendGame(&knight), 0);
    }
    ReadCountingDatabase db(path, false, false);
    ASSERT_EQ(db.OpenSearchBooster(false), 0);
    ASSERT_EQ(db.GetSearchBooster()->GetRecordCount(), 6u); // record 0 and games 1 to 5
    const GameSearchMask mask = WhitePieceOn(kKnight, "f3");
    SearchJob job(mask);
    searchtest::WatchedSearch(db, job);
    ReadCountingDatabase plain(path, false, false);
    plain.CloseSearchBooster();
    plain.CloseBoosterIndex();
    const std::vector<int> expected = PlainHits(plain, mask, 6);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.back(), 6);
    EXPECT_EQ(HitsOf(job), expected);
}

// The booster's verdict comes before any move is read: excluded games stay unread, unless the
// variations are searched too.
TEST_F(BoosterCoverage, ExcludedGamesAreNotRead) {
    GameSearchMask mask = WhitePieceOn(kKnight, "f3");
    GameReplayBuffer info;
    RZGame work;
    db->BeginSearch(&mask);
    for (int n = 1; n <= kCovered; ++n)
        db->MatchGame(&mask, &info, &work, n);
    db->EndSearch();
    EXPECT_GT(db->searchCounters.excluded, 0);
    EXPECT_EQ(static_cast<std::int64_t>(db->moveLoads.size()) + db->searchCounters.excluded,
              kCovered);
}

TEST_F(BoosterCoverage, CandidateWithoutPositionIsNoMatch) {
    GameSearchMask mask = WhitePieceOn(kKnight, "f3");
    GameReplayBuffer info;
    RZGame work;
    EXPECT_EQ(db->TestCandidate(5, -1, &info, &work, mask), kNoMatch);
}

// A position that only a stored game's variation reaches (Black's pawn on c5: 1.e4 e5 with
// 1...c5 as a variation) is found when the variations are searched and only then; the game whose
// main line reaches it is found either way, the game that never reaches it never.
TEST(NativeVariationSearch, APositionOnlyAVariationReachesIsFoundWithTheLines) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("lines.rzh"), true, false);
    RZGame withLine = searchtest::PlayedGame({"e2e4", "e7e5", "g1f3"});
    {
        std::unique_ptr<Position> afterE4(withLine.body.setup.position->Clone());
        MoveLine played;
        searchtest::PlayInto(*afterE4, played, {"e2e4"});
        MoveLine sicilian;
        searchtest::PlayInto(*afterE4, sicilian, {"c7c5", "g1f3"});
        ASSERT_EQ(withLine.body.mainLine.nodes[1].AddVariation(sicilian), 0);
    }
    RZGame mainLine = searchtest::PlayedGame({"e2e4", "c7c5", "g1f3"});
    RZGame never = searchtest::PlayedGame({"d2d4", "d7d5", "c2c4"});
    for (RZGame* game : {&withLine, &mainLine, &never})
        ASSERT_EQ(db.AppendGame(game), 0);
    GameSearchMask mask;
    mask.position.Clear();
    mask.position.firstMove = 1;
    mask.position.groups[0][PositionPattern::BlackLookFor][kPawn] = std::uint64_t{1}
                                                                    << searchtest::Square("c5");
    mask.positionOn = 1;
    EXPECT_EQ(PlainHits(db, mask, 3), (std::vector<int>{2}));
    mask.includeLines = 1;
    EXPECT_EQ(PlainHits(db, mask, 3), (std::vector<int>{1, 2}));
}

// Errors thrown while the games are tested end the search with a report naming its place;
// the hits found before stay in the job.
class SearchErrors : public NativeSearch {
protected:
    void SetUp() override {
        NativeSearch::SetUp();
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        ui.ScriptAnswers({plat::IDNO, plat::IDNO, plat::IDNO});
    }
    void TearDown() override {
        feedback.reset();
        plat::SetUiService(previous);
    }
    std::string LastError() const { return ui.boxes.empty() ? "" : ui.boxes.front().text; }

    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
};

TEST_F(SearchErrors, AFailingGameEndsTheScanWithItsHitsKept) {
    const GameSearchMask mask = WhitePieceOn(kKing, "e1");
    db->CloseSearchBooster();
    const std::vector<int> expected = PlainHits(*db, mask, 6);
    ASSERT_FALSE(expected.empty());
    db->failingGame = 7;
    SearchJob job(mask);
    searchtest::WatchedSearch(*db, job);
    EXPECT_EQ(HitsOf(job), expected);
    EXPECT_EQ(LastError(), "Runtime Error in 12400, damaged game");
}

TEST_F(SearchErrors, AFailingCandidateEndsTheCandidateTestWithItsHitsKept) {
    class ThrowOnThirdHit : public SearchObserver {
    public:
        bool OnHit(RZGame&, int) override {
            if (++count == 3)
                throw std::runtime_error("observer failed");
            return true;
        }
        int count = 0;
    };
    const GameSearchMask mask = WhitePieceOn(kKing, "e1");
    std::vector<int> expected = PlainHits(*db, mask, kPlayerGames);
    ASSERT_GE(expected.size(), 4u);
    expected.resize(3);
    SortedLONGArr numbers;
    for (int n = 1; n <= kPlayerGames; ++n)
        numbers.Append(n);
    SearchJob job(mask);
    ThrowOnThirdHit observer;
    job.observer = &observer;
    db->TestCandidates(numbers, db->GetGamePositions(numbers, false), job, false);
    EXPECT_EQ(HitsOf(job), expected);
    EXPECT_EQ(LastError(), "Runtime Error in 12402, observer failed");
}

// A free text needs the whole header, which the test reads through the header record.
TEST_F(SearchErrors, AFailingHeaderRecordEndsTheScan) {
    GameSearchMask mask = HeaderOnly();
    mask.yearOn = 1;
    mask.yearMin = 1980;
    mask.yearMax = 1990;
    mask.freeText = SString("a");
    db->failRecords = true;
    SearchJob job(mask);
    searchtest::WatchedSearch(*db, job);
    EXPECT_TRUE(job.hits.IsEmpty());
    EXPECT_EQ(LastError(), "Runtime Error in 12400, damaged header");
    EXPECT_EQ(db->searchMatcher, nullptr);
}

// The candidates' positions come from the header records when the booster has no index: a
// failure there ends the search as a whole.
TEST_F(BoosterCoverage, AFailureOutsideTheGameLoopsIsReportedForTheWholeSearch) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        ui.ScriptAnswers({plat::IDNO});
        db->CloseBoosterIndex();
        db->failRecords = true;
        SearchJob job(WhitePieceOn(kKnight, "f3"));
        searchtest::WatchedSearch(*db, job);
        EXPECT_TRUE(job.hits.IsEmpty());
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.front().text, "Runtime Error in 12403, damaged header");
    }
    plat::SetUiService(previous);
}

// stopRequested ends the candidate test after the current game.
TEST_F(NativeSearch, AStopRequestEndsTheCandidateTest) {
    class StopOnHit : public SearchObserver {
    public:
        explicit StopOnHit(RzgDatabase& db) : db_(db) {}
        bool OnHit(RZGame&, int) override {
            db_.RequestSearchStop();
            return true;
        }

    private:
        RzgDatabase& db_;
    };
    const GameSearchMask mask = WhitePieceOn(kKing, "e1");
    const std::vector<int> expected = PlainHits(*db, mask, kPlayerGames);
    ASSERT_FALSE(expected.empty());
    SortedLONGArr numbers;
    for (int n = 1; n <= kPlayerGames; ++n)
        numbers.Append(n);
    SearchJob job(mask);
    StopOnHit observer(*db);
    job.observer = &observer;
    db->TestCandidates(numbers, db->GetGamePositions(numbers, false), job, false);
    EXPECT_EQ(HitsOf(job), std::vector<int>{expected.front()});
}

} // namespace
