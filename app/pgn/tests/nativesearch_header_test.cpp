// The header search of a native database made from the real-game fixtures: for a table of
// masks, the scan with the header pre-filter finds exactly the games that testing every game on
// its whole loaded header finds among the games the pre-filter's lists let through, and the
// hits a search keeps carry their whole headers.
#include "app/chess/gamereplaybuffer.h"
#include "app/db/database/headerprefilter.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/searchjob.h"
#include "app/db/tests/searchwatch.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The files go into the same database one after another in this order.
const char* const kFixtures[] = {"gnuchess-book_book_1.02_first5000.pgn",
                                 "pgn-extract_test_fischer.pgn", "pgn-extract_test_petrosian.pgn"};

// The fixtures imported into one native database, made once for the test program.
RzgDatabase& FixtureDatabase() {
    // A function-local static runs the lambda at the first call only, so the parameterized tests
    // in one process share one import. The lambda returns a value, so it uses EXPECT: the bare
    // return inside ASSERT would not compile here. After a failed import the work goes on, and the
    // game count check in the test is what stops a database that came out too small.
    static const std::unique_ptr<RzgDatabase> db = [] {
        const std::string path = (PgnScratchFolder() / "headersearch.rzh").string();
        auto made = std::make_unique<RzgDatabase>(SString(path.c_str()), true, false);
        for (const char* fixture : kFixtures) {
            FilePgn file;
            EXPECT_EQ(file.Open(PgnFixtureCopy(fixture)), FilePgn::kOpened) << fixture;
            PgnImporter importer;
            EXPECT_EQ(importer.Import(file, *made), 0) << fixture;
        }
        return made;
    }();
    return *db;
}

// The games the old way finds: every game the pre-filter's lists let through, tested on its
// whole loaded header (and its moves, when the mask asks for them).
std::vector<int> ReferenceHits(RzgDatabase& db, GameSearchMask mask) {
    // The mask is a copy because BeginSearch and MatchGame take a pointer to it; the caller's mask
    // stays as the case set it for the searches that follow.
    std::vector<int> hits;
    db.BeginSearch(&mask);
    GameReplayBuffer info;
    RZGame work;
    // Game numbers start at 1, so the last one equals the game count. A game whose record cannot
    // be read is left out.
    for (int n = 1; n <= db.GetGameCount(); ++n) {
        GameHeader record;
        if (db.ReadHeaderRecord(n, &record) != 0)
            continue;
        // Without a matcher there are no lists to ask, and each readable record goes on to the
        // full test.
        if (db.searchMatcher && !db.searchMatcher->AdmitsRecord(record.record))
            continue;
        // The qualified name switches off virtual dispatch, so the Database version runs even
        // where RzgDatabase has an override. An unqualified call could test the fast path against
        // itself.
        if (db.Database::MatchGame(&mask, &info, &work, n) != kNoMatch)
            hits.push_back(n);
    }
    db.EndSearch();
    return hits;
}

// Keeps the order of the job's hit list. The tests compare whole vectors, so a search must deliver
// its hits in ascending game number, as ReferenceHits does.
std::vector<int> HitsOf(const SearchJob& job) {
    std::vector<int> hits;
    for (int i = 0; i < job.GetHitCount(); ++i)
        hits.push_back(*job.hits.At(i));
    return hits;
}

// One row of the table. The set function receives a fresh mask with gameDataOn already 1 and
// changes only what its case needs.
struct HeaderCase {
    const char* name;
    std::function<void(GameSearchMask&)> set;
};

class NativeHeaderSearch : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(NativeHeaderSearch, FindsWhatTheWholeHeadersFind) {
    RzgDatabase& db = FixtureDatabase();
    // Stops the test when the import fell short; otherwise two searches over a nearly empty
    // database could agree without showing anything.
    ASSERT_GT(db.GetGameCount(), 5000);
    GameSearchMask mask;
    mask.gameDataOn = 1;
    GetParam().set(mask);
    const std::vector<int> expected = ReferenceHits(db, mask);

    SearchJob job(mask);
    searchtest::WatchedSearch(db, job);
    EXPECT_EQ(HitsOf(job), expected);

    SearchJob kept(mask);
    // One more than the expected count keeps the number above zero even when a case expects no
    // hits, and leaves a correct search below it.
    kept.hits.SetKeeper(static_cast<std::int32_t>(expected.size()) + 1);
    searchtest::WatchedSearch(db, kept);
    // The hits must stay the same when games are kept. ASSERT ends the test here, before the kept
    // headers are looked at.
    ASSERT_EQ(HitsOf(kept), expected);
    for (const SearchHitList::KeptGame& hit : kept.hits.GetKeptGames()) {
        GameHeader whole;
        ASSERT_EQ(db.LoadHeader(hit.game.header.gameNumber, &whole), 0);
        EXPECT_STREQ(hit.game.header.whitePlayer.GetShortName().GetStr(),
                     whole.whitePlayer.GetShortName().GetStr());
        EXPECT_STREQ(hit.game.header.blackPlayer.GetShortName().GetStr(),
                     whole.blackPlayer.GetShortName().GetStr());
        EXPECT_STREQ(hit.game.header.tournament.Title.GetStr(), whole.tournament.Title.GetStr());
    }
}

// Fills only the first name pair. Of the two flags, the first is the one BothColoursFixed clears
// and the second is the one WinnerOnly sets.
void Player(GameSearchMask& mask, const char* last, const char* first = "") {
    mask.players.Set(SString(last), SString(first), SString(), SString(), true, false);
}

// No row holds an expected result, since ReferenceHits works it out; a new case needs just a name
// and a mask.
const HeaderCase kHeaderCases[] = {
    {"Player", [](GameSearchMask& m) { Player(m, "Adorjan"); }},
    {"PlayerWithFirstName", [](GameSearchMask& m) { Player(m, "Petrosian", "T"); }},
    {"QuotedName", [](GameSearchMask& m) { Player(m, "Adams\""); }},
    {"LowerCaseName", [](GameSearchMask& m) { Player(m, "fischer"); }},
    {"TrailingWildcard", [](GameSearchMask& m) { Player(m, "Ad*"); }},
    {"LeadingWildcard", [](GameSearchMask& m) { Player(m, "?etrosian"); }},
    {"InnerName", [](GameSearchMask& m) { Player(m, "dersson"); }},
    {"BothColoursFixed",
     [](GameSearchMask& m) {
         m.players.Set(SString("Fischer"), SString(), SString("Petrosian"), SString(), false,
                       false);
     }},
    {"BothColoursEitherWay",
     [](GameSearchMask& m) {
         // The pair is swapped against BothColoursFixed and the first flag is set.
         m.players.Set(SString("Petrosian"), SString(), SString("Fischer"), SString(), true, false);
     }},
    {"WinnerOnly",
     [](GameSearchMask& m) {
         m.players.Set(SString("Adorjan"), SString(), SString(), SString(), true, true);
     }},
    {"PlayerYearsAndResult",
     [](GameSearchMask& m) {
         Player(m, "Adorjan");
         m.yearOn = 1;
         m.yearMin = 1970;
         m.yearMax = 1985;
         // The result flags are bits, so two accepted results are joined with OR.
         m.resultFlags = GameSearchMask::kResultWhiteWins | GameSearchMask::kResultDraw;
     }},
    {"PlayerAndEco",
     [](GameSearchMask& m) {
         Player(m, "Andersson");
         m.ecoOn = 1;
         // The bounds come to 2560 and 7680.
         m.ecoMin = 128 * 20;
         m.ecoMax = 128 * 60;
     }},
    {"YearsAndResult",
     [](GameSearchMask& m) {
         m.yearOn = 1;
         m.yearMin = 1960;
         m.yearMax = 1969;
         m.resultFlags = GameSearchMask::kResultWhiteWins;
     }},
    {"Tournament", [](GameSearchMask& m) { m.tournament = SString("Bled"); }},
    {"TournamentAndPlayer",
     [](GameSearchMask& m) {
         m.tournament = SString("USSR");
         Player(m, "Petrosian");
     }},
    {"FreeTextAndPlayer",
     [](GameSearchMask& m) {
         Player(m, "Fischer");
         m.freeText = SString("Spassky");
     }},
    {"InvertedPlayer",
     [](GameSearchMask& m) {
         Player(m, "Adorjan");
         m.invertHeader = 1;
     }},
    {"UnknownPlayer", [](GameSearchMask& m) { Player(m, "Nobody"); }},
    {"PlayerAndMaterial",
     [](GameSearchMask& m) {
         // This row joins a header criterion with one on the material, so the search has to look
         // further than the header.
         Player(m, "Fischer");
         m.materialOn = 1;
         m.material.minPlies = 1;
     }},
};

// The row name becomes the end of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Masks, NativeHeaderSearch, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
