// The Elo list: its file read back equal and damaged files read safely, the removal of
// tournaments and players, the look-up of ratings, the ratings computed from weighted results,
// tournaments of a real database entering the list, and the iterative start list.
#include "app/dbservices/elolist.h"

#include "app/chess/rzgame.h"
#include "app/core/numbers/eloperformance.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbservices/elolistmodel.h"
#include "app/dbservices/elostartlist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Dates carry the year above the low nine bits, so a year alone is year times 512 and adding 512
// moves a date on by exactly one year.
constexpr std::uint32_t kYear2000 = 2000u * 512u;

// A result of `games` games whose performance is exactly `performance` (an even score).
TournamentResult EvenResult(std::uint32_t games, std::uint32_t performance) {
    // The rating sum is the total of the opponents' ratings and the score counts half points, so a
    // score equal to the number of games is fifty percent. Nine games at 2400 give a sum of 21600
    // and a score of 9, that is 4.5 points of 9, and the performance is then the plain average
    // 21600 / 9.
    TournamentResult result;
    result.games = games;
    result.ratingSum = games * performance;
    result.score = games;
    return result;
}

// A list of three tournaments (years 2000 to 2002) and two players with results in them.
void FillSample(EloList& list) {
    // The tournaments go in first because the results below name them by their position in the
    // list, 0 to 2.
    for (int i = 0; i < 3; ++i) {
        auto tournament = std::make_unique<EloTournament>();
        tournament->title = SString(("Open " + std::to_string(i)).c_str());
        tournament->place = SString("Budapest");
        tournament->date = (2000u + static_cast<std::uint32_t>(i)) * 512u;
        list.AddTournament(std::move(tournament));
    }
    RankingItem& anna = list.AddPlayer(std::make_unique<RankingItem>("Smith", "Anna", 2300));
    anna.startGames = 8;
    anna.titleFlags = RankingItem::kGrandmaster;
    // Anna performs 2400, 2450 and 2500 in tournaments 0, 1 and 2, nine games each. Several tests
    // rely on these numbers being distinct and on her 27 games in total.
    for (std::int32_t t = 0; t < 3; ++t)
        anna.results.push_back(EloTournamentItem{t, EvenResult(9, 2400 + 50 * t)});
    RankingItem& ben = list.AddPlayer(std::make_unique<RankingItem>("Jones", "", 2200));
    // Ben plays five games in the last tournament only. That makes him provisional after a
    // recompute, which the clipboard, look-up and filter tests need as the counterpart to Anna.
    ben.results.push_back(EloTournamentItem{2, EvenResult(5, 2250)});
}

TEST(EloListFile, WrittenAndReadBackEqual) {
    EloList list;
    FillSample(list);
    const std::vector<std::uint8_t> image = list.Write();
    EloList read;
    ASSERT_EQ(read.Read(image), EloList::kOk);
    ASSERT_EQ(read.GetPlayerCount(), 2);
    ASSERT_EQ(read.GetTournamentCount(), 3);
    // Writing the read list again must give the same bytes, which also covers the stored fields
    // and the order that the checks below do not name.
    EXPECT_EQ(read.Write(), image);
    const RankingItem& anna = read.GetPlayer(0);
    EXPECT_STREQ(anna.lastName.GetStr(), "Smith");
    EXPECT_EQ(anna.startGames, 8);
    EXPECT_EQ(anna.titleFlags, RankingItem::kGrandmaster);
    EXPECT_EQ(anna.results, list.GetPlayer(0).results);
    EXPECT_STREQ(read.GetTournament(2).title.GetStr(), "Open 2");
    EXPECT_EQ(read.GetTournament(1).date, 2001u * 512u);
    // A list that has just been read counts as saved, since nothing in it differs from its file.
    EXPECT_TRUE(read.IsSaved());
}

TEST(EloListFile, NoPlayersReadsEmptyWhateverFollows) {
    EloList list;
    FillSample(list);
    // The first word is the player count, 0. The tournament count of FF bytes and the three stray
    // bytes behind it must then have no influence.
    const std::vector<std::uint8_t> image = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3};
    ASSERT_EQ(list.Read(image), EloList::kOk);
    // The list was filled before the read, so these zeros also show that a good read replaces the
    // old contents instead of adding to them.
    EXPECT_EQ(list.GetPlayerCount(), 0);
    EXPECT_EQ(list.GetTournamentCount(), 0);
    // HasPlayers answers true here with a player count of 0, so it must not be used as a test for
    // a count above zero.
    EXPECT_TRUE(list.HasPlayers());
}

// One way to damage the sample image and what Read makes of it. The two counts are compared only
// when the result is kOk.
struct DamagedCase {
    const char* name;
    // Changes a good image.
    void (*damage)(std::vector<std::uint8_t>&);
    int result;
    std::int32_t players;
    std::int32_t tournaments;
};

// Overwrites four bytes with the value, highest byte first, as the file stores its words: 200000
// becomes 00 03 0D 40. There is no bounds check, so the image must reach at least to at + 4.
void SetWord(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        image[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Byte offsets in the sample image: the counts at 0 and 4; Anna's record starts at 12 with her
// last name's length; her result count lies behind the two names and five words.
constexpr std::size_t kAnnaResultCount = 12 + 2 + 5 + 2 + 4 + 5 * 4;
// The result count lies at offset 45 and the tournament index of Anna's first result at 53. Both
// follow from the lengths of "Smith" and "Anna", so changing the names in FillSample means
// changing these offsets.
constexpr std::size_t kAnnaFirstResult = kAnnaResultCount + 8;

// Appends the record of a fourth tournament to the sample image, which announces three.
void AppendAFourthTournament(std::vector<std::uint8_t>& image) {
    // The tournaments stand at the end of the image, so a list with one more writes the same
    // length of bytes up to there. What lies beyond the sample's size is exactly the fourth
    // record, while the count at offset 4 still says 3.
    EloList four;
    FillSample(four);
    auto extra = std::make_unique<EloTournament>();
    extra->title = SString("Open 3");
    four.AddTournament(std::move(extra));
    const std::vector<std::uint8_t> longer = four.Write();
    image.insert(image.end(), longer.begin() + static_cast<std::ptrdiff_t>(image.size()),
                 longer.end());
}

// Carries only the parameter; the list and the image are made anew in the test for each case.
class EloListDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(EloListDamaged, ReadsWhatFitsAndNeverMore) {
    EloList sample;
    FillSample(sample);
    std::vector<std::uint8_t> image = sample.Write();
    // The damage works on a good image, so a single defect is responsible for the outcome of a
    // case.
    GetParam().damage(image);
    EloList list;
    EXPECT_EQ(list.Read(image), GetParam().result);
    if (GetParam().result != EloList::kOk)
        return;
    EXPECT_EQ(list.GetPlayerCount(), GetParam().players);
    EXPECT_EQ(list.GetTournamentCount(), GetParam().tournaments);
    // A result names its tournament by position, so one that points past the tournaments read must
    // have been dropped. In the case with 2 players and 0 tournaments this can hold only when no
    // results are left at all.
    for (std::int32_t p = 0; p < list.GetPlayerCount(); ++p)
        for (const EloTournamentItem& item : list.GetPlayer(p).results)
            EXPECT_LT(item.tournament, list.GetTournamentCount());
    // Runs the rating computation over what was kept, which must cope with a list that was read
    // only in part.
    list.Recompute(2100);
}

// Impossible counts in the header refuse the whole file, while damage further on keeps what was
// complete before it. A defect inside Anna's record leaves no players, not even Jones behind her:
// cutting at 40 bytes, for instance, ends within her five words at offsets 25 to 44. Cutting 30
// bytes off the end spoils only the third tournament. The names become part of the test names and
// must therefore be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, EloListDamaged,
    testing::Values(
        DamagedCase{"Empty", [](auto& i) { i.clear(); }, EloList::kBadFile, 0, 0},
        DamagedCase{"NegativePlayers", [](auto& i) { SetWord(i, 0, 0xFFFFFFFF); },
                    EloList::kBadFile, 0, 0},
        DamagedCase{"TooManyTournaments", [](auto& i) { SetWord(i, 4, 200000); }, EloList::kBadFile,
                    0, 0},
        // Two billion players announced: only the records there are are read.
        DamagedCase{"HugePlayerCount", [](auto& i) { SetWord(i, 0, 0x7FFFFFFF); }, EloList::kOk, 2,
                    0},
        DamagedCase{"HugeResultCount", [](auto& i) { SetWord(i, kAnnaResultCount, 0x7FFFFFFF); },
                    EloList::kOk, 0, 0},
        DamagedCase{"TournamentIndexOutOfRange", [](auto& i) { SetWord(i, kAnnaFirstResult, 7); },
                    EloList::kOk, 0, 0},
        DamagedCase{"NegativeTournamentIndex",
                    [](auto& i) { SetWord(i, kAnnaFirstResult, 0xFFFFFFFF); }, EloList::kOk, 0, 0},
        DamagedCase{"CutInTheTournaments", [](auto& i) { i.resize(i.size() - 30); }, EloList::kOk,
                    2, 2},
        DamagedCase{"CutInTheFirstPlayer", [](auto& i) { i.resize(40); }, EloList::kOk, 0, 0},
        // A fourth tournament record behind the three announced is not read.
        DamagedCase{"ATournamentMoreThanAnnounced", AppendAFourthTournament, EloList::kOk, 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EloListFile, ALongTextIsSkippedAndTheReaderKeepsItsPlace) {
    EloList list;
    FillSample(list);
    std::vector<std::uint8_t> image = list.Write();
    // Anna's last name becomes 1200 bytes long.
    const std::string longName(1200, 'x');
    // Takes out the two length bytes and the five letters of "Smith", so that a new length and
    // text can be put in at the same offset.
    image.erase(image.begin() + 12, image.begin() + 12 + 2 + 5);
    std::vector<std::uint8_t> text = {1200 >> 8, 1200 & 0xFF};
    text.insert(text.end(), longName.begin(), longName.end());
    image.insert(image.begin() + 12, text.begin(), text.end());
    EloList read;
    ASSERT_EQ(read.Read(image), EloList::kOk);
    ASSERT_EQ(read.GetPlayerCount(), 2);
    // A text over the limit reads as empty, but its 1200 bytes are still passed over. Otherwise
    // the first name and everything behind it would be read from the middle of the x letters.
    EXPECT_STREQ(read.GetPlayer(0).lastName.GetStr(), "");
    EXPECT_STREQ(read.GetPlayer(0).firstName.GetStr(), "Anna");
    EXPECT_STREQ(read.GetPlayer(1).lastName.GetStr(), "Jones");
    EXPECT_EQ(read.GetTournamentCount(), 3);
}

// A text of the longest length the list allows is read whole; one byte longer reads empty.
TEST(EloListFile, TheLongestTextIsReadWholeAndOneLongerEmpty) {
    // Both sides of the limit are run through the same steps, so the comparison itself is tested
    // and not just a length far beyond it.
    for (const std::size_t length : {EloList::kMaxText, EloList::kMaxText + 1}) {
        EloList list;
        FillSample(list);
        std::vector<std::uint8_t> image = list.Write();
        const std::string name(length, 'x');
        image.erase(image.begin() + 12, image.begin() + 12 + 2 + 5);
        // The length is stored in two bytes, the high one first, in front of the letters.
        std::vector<std::uint8_t> text = {static_cast<std::uint8_t>(length >> 8),
                                          static_cast<std::uint8_t>(length & 0xFF)};
        text.insert(text.end(), name.begin(), name.end());
        image.insert(image.begin() + 12, text.begin(), text.end());
        EloList read;
        ASSERT_EQ(read.Read(image), EloList::kOk) << length;
        ASSERT_EQ(read.GetPlayerCount(), 2) << length;
        EXPECT_EQ(read.GetPlayer(0).lastName.Len(), length == EloList::kMaxText ? length : 0);
        EXPECT_STREQ(read.GetPlayer(0).firstName.GetStr(), "Anna") << length;
    }
}

// Players without any tournament are a list of their own and read back.
TEST(EloListFile, PlayersWithoutTournamentsReadBack) {
    EloList list;
    list.AddPlayer(std::make_unique<RankingItem>("Smith", "Anna", 2300));
    EloList read;
    // The counterpart of the empty list above: here the tournament count is 0, which must not keep
    // the players from being read.
    ASSERT_EQ(read.Read(list.Write()), EloList::kOk);
    ASSERT_EQ(read.GetPlayerCount(), 1);
    EXPECT_EQ(read.GetTournamentCount(), 0);
    EXPECT_EQ(read.GetPlayer(0).startRating, 2300);
}

TEST(EloListFile, SaveReplacesTheFileAndADamagedFileStays) {
    ScratchDir dir;
    EloList list;
    FillSample(list);
    list.SetPath(dir.SPath("players.elo"));
    // Save answers 0 for success and -1 for a failure, as the end of this test shows.
    ASSERT_EQ(list.Save(), 0);
    EloList opened;
    SString path = dir.SPath("players.elo");
    ASSERT_TRUE(opened.Open(nullptr, path, false));
    EXPECT_EQ(opened.GetPlayerCount(), 2);
    EXPECT_STREQ(opened.GetPlayer(0).lastName.GetStr(), "Smith") << "sorted by rating";
    // Open goes further than Read, as it also computes the ratings. Anna's results weighted 1, 2
    // and 3 give (2400 × 9 + 2450 × 18 + 2500 × 27) / 54 = 2466, and her start rating of 2300
    // pulls that down to 2455.
    EXPECT_EQ(opened.GetPlayer(0).rating, 2455) << "recomputed";

    // Four FF bytes are a player count of -1, which Read refuses.
    std::ofstream(dir.Path("bad.elo"), std::ios::binary) << std::string("\xFF\xFF\xFF\xFF", 4);
    SString bad = dir.SPath("bad.elo");
    EXPECT_FALSE(opened.Open(nullptr, bad, false));
    EXPECT_TRUE(std::filesystem::exists(dir.Path("bad.elo"))) << "a damaged file stays";

    // A list whose folder is gone cannot be written and reports it.
    list.SetPath(dir.SPath("missing/players.elo"));
    // The mark is cleared first, so that the last check tells whether a failed Save wrongly sets
    // it.
    list.SetSaved(false);
    EXPECT_EQ(list.Save(), -1);
    EXPECT_FALSE(list.IsSaved());
}

TEST(EloListEdits, RemovingTheFirstOfThreeTournamentsKeepsTheOthersResults) {
    EloList list;
    FillSample(list);
    // Results hold positions, so removing tournament 0 must do two things: drop the results that
    // point to it and move the others down by one, 1 to 0 and 2 to 1.
    list.RemoveTournaments({0});
    ASSERT_EQ(list.GetTournamentCount(), 2);
    EXPECT_FALSE(list.IsSaved());
    const RankingItem& anna = *list.FindPlayer(RZPlayer("Smith", "Anna"));
    ASSERT_EQ(anna.results.size(), 2u);
    for (const EloTournamentItem& item : anna.results) {
        // The performance tells which tournament a result was made in, independent of its
        // position: 2450 belongs to "Open 1" and 2500 to "Open 2". A missed renumbering would show
        // as a wrong title.
        const std::uint32_t performance = item.result.ratingSum / item.result.games;
        EXPECT_STREQ(list.GetTournament(item.tournament).title.GetStr(),
                     performance == 2450 ? "Open 1" : "Open 2");
    }
    // Ben's only result pointed to position 2 and must now point to 1.
    EXPECT_EQ(list.FindPlayer(RZPlayer("Jones", ""))->results[0].tournament, 1);
}

TEST(EloListEdits, RemovedPlayersLeaveTheIndexAndStrangersAreProvisional) {
    EloList list;
    FillSample(list);
    list.Recompute(2100);
    bool provisional = false;
    EXPECT_GT(list.LookupRating(RZPlayer("Smith", "Anna"), provisional), 0);
    EXPECT_FALSE(provisional);
    // Reset so that the true expected below can only come from the second look-up.
    provisional = false;
    EXPECT_EQ(list.LookupRating(RZPlayer("Nobody", "Known"), provisional), 0);
    EXPECT_TRUE(provisional);
    // Number 17 does not exist in a list of two; it must be passed over without touching another
    // player.
    list.RemovePlayers({0, 17});
    EXPECT_EQ(list.GetPlayerCount(), 1);
    // The look-up by name has to follow the removal. An index left as it was would still lead to
    // the removed player or to a wrong position.
    EXPECT_EQ(list.FindPlayer(RZPlayer("Smith", "Anna")), nullptr);
    EXPECT_NE(list.FindPlayer(RZPlayer("Jones", "")), nullptr);
}

// Sorted by games, more counted games come first whatever the ratings, and equal games go by
// the higher rating; sorted by rating the mirror holds.
TEST(EloListEdits, SortingByGamesOrRatingTakesTheOtherOnlyForTies) {
    struct Player {
        const char* name;
        std::int32_t games;
        std::int32_t rating;
    };
    // B has the most games and the lowest rating, so the two orders cannot be confused. A and C
    // tie in games, C and D in rating.
    const Player players[] = {{"A", 10, 2100}, {"B", 30, 2000}, {"C", 10, 2300}, {"D", 20, 2300}};
    EloList list;
    for (const Player& p : players) {
        RankingItem& item = list.AddPlayer(std::make_unique<RankingItem>(p.name, "", p.rating));
        // Rating and games are set directly, without a Recompute, because these players have no
        // results to compute them from.
        item.rating = p.rating;
        item.countedGames = p.games;
    }
    // Captures the list by reference, so each call spells the order at that moment.
    const auto order = [&list] {
        std::string names;
        for (std::int32_t i = 0; i < list.GetPlayerCount(); ++i)
            names += list.GetPlayer(i).lastName.GetStr();
        return names;
    };
    list.SortByGames();
    // B has 30 games and D 20; C and A have 10 each, and C goes first with 2300 against 2100.
    EXPECT_EQ(order(), "BDCA");
    list.SortByRating();
    // D and C share 2300, and D goes first with 20 games against 10; A follows with 2100 and B
    // with 2000.
    EXPECT_EQ(order(), "DCAB");
}

TEST(EloListEdits, TheClipboardTextKeepsTheNumbersOfLeftOutPlayers) {
    EloList list;
    FillSample(list);
    list.Recompute(2100);
    // Puts Jones first and Smith second, so that the provisional player left out is the one in
    // front and a gap in the numbering becomes visible.
    list.SortByName();
    // Smith keeps number 2 although his is the only line, because the number is the place in the
    // list and not in the text. The columns are number, last name, first name, rating and counted
    // games.
    EXPECT_STREQ(list.GetClipboardText(false).GetStr(),
                 "(Paste it into Excel)\r\n2\tSmith\tAnna\t2455\t27\r\n");
    // Jones has no first name, and the two tabs in a row keep the rating in its column.
    EXPECT_STREQ(list.GetClipboardText(true).GetStr(),
                 "(Paste it into Excel)\r\n1\tJones\t\t2250\t5\r\n2\tSmith\tAnna\t2455\t27\r\n");
}

// ---- ratings ----

struct RatingCase {
    const char* name;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> results; // games, performance, old first
    std::int32_t startRating;
    std::int32_t startGames;
    std::int32_t rating;
};

class EloListRatings : public testing::TestWithParam<RatingCase> {};

TEST_P(EloListRatings, WeighNewerResultsMore) {
    EloList list;
    RankingItem& player =
        list.AddPlayer(std::make_unique<RankingItem>("Player", "", GetParam().startRating));
    player.startGames = GetParam().startGames;
    std::uint32_t date = kYear2000;
    for (const auto& [games, performance] : GetParam().results) {
        auto tournament = std::make_unique<EloTournament>();
        // The date moves on by a year before it is stored, so the results fall in 2001, 2002 and
        // so on, and a later one is always the newer one.
        tournament->date = date += 512;
        const std::int32_t t = list.AddTournament(std::move(tournament));
        player.results.push_back(EloTournamentItem{t, EvenResult(games, performance)});
    }
    // The argument is the last year that counts; 2100 lies beyond every date used here, so nothing
    // is left out.
    list.Recompute(2100);
    EXPECT_EQ(player.rating, GetParam().rating);
}

// A result weighs its games times its number counted from the oldest: (2400 × 5 + 2600 × 10) / 15
// = 2533. Eight start games at 2400 pull this down to 2511. Without results the start rating
// itself is the rating.
INSTANTIATE_TEST_SUITE_P(
    Cases, EloListRatings,
    testing::Values(RatingCase{"OneResultOfNineGames", {{9, 2500}}, 0, 0, 2500},
                    RatingCase{"TwoResultsNewerWeighsDouble", {{5, 2400}, {5, 2600}}, 0, 0, 2533},
                    RatingCase{"WithEightStartGames", {{5, 2400}, {5, 2600}}, 2400, 8, 2511},
                    RatingCase{"NoResultsKeepTheStart", {}, 2345, 0, 2345}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EloListRatings, SkippedTournamentsKeepTheNumbersOfTheOthers) {
    EloList list;
    RankingItem& player = list.AddPlayer(std::make_unique<RankingItem>("Player", "", 0));
    const std::uint32_t years[] = {2000, 2001, 2002};
    const std::uint32_t performances[] = {2400, 2800, 2600};
    for (int i = 0; i < 3; ++i) {
        auto tournament = std::make_unique<EloTournament>();
        tournament->date = years[i] * 512;
        // Only the middle tournament is marked as not counting; its 2800 would raise the rating
        // clearly if it entered by mistake.
        tournament->counted = i != 1;
        const std::int32_t t = list.AddTournament(std::move(tournament));
        player.results.push_back(EloTournamentItem{t, EvenResult(5, performances[i])});
    }
    // The uncounted 2001 result still takes the number 2, so the 2002 one weighs 3:
    // (2400 × 5 + 2600 × 15) / 20.
    list.Recompute(2100);
    EXPECT_EQ(player.rating, 2550);
    EXPECT_EQ(player.countedGames, 10);
    // Up to 2001 only the first enters.
    list.Recompute(2001);
    // The 2001 tournament lies within the limit but does not count, and the 2002 one lies beyond
    // it, so the 2400 of the first stands alone.
    EXPECT_EQ(player.rating, 2400);
    EXPECT_EQ(player.countedGames, 5);
}

TEST(EloListRatings, ANewcomerStartsBetweenPerformanceAndAnchor) {
    EloList list;
    RZTournament tournament(SString("Open"), SString("Paks"), kYear2000);
    RankingItem& added =
        list.AddPlayerResult(RZPlayer("New", "Comer"), tournament, EvenResult(4, 2600), 0);
    // The anchor of 2150 enters like one more game: (2600 × 4 + 2150) / 5 = 2510.
    EXPECT_EQ(added.startRating, 2510);
    EXPECT_EQ(added.startGames, 0);
    ASSERT_EQ(list.GetTournamentCount(), 1);
    // Met twice by a player already in the list: two draws against his own rating.
    added.rating = 2510;
    TournamentResult again = EvenResult(4, 2600);
    // The last argument is the number of those extra games. Each adds one game, his own rating to
    // the sum and one half point to the score, so 4 games with 4 half points become 6 with 6.
    RankingItem& same = list.AddPlayerResult(RZPlayer("New", "Comer"), tournament, again, 2);
    // The same object must come back; a second entry of the same name would split the player's
    // results.
    EXPECT_EQ(&same, &added);
    EXPECT_EQ(list.GetTournamentCount(), 1) << "the tournament is found again";
    EXPECT_EQ(same.results.back().result.games, 6u);
    EXPECT_EQ(same.results.back().result.ratingSum, 4u * 2600u + 2u * 2510u);
    EXPECT_EQ(same.results.back().result.score, 6u);
}

// ---- a real database ----

class EloListDatabase : public testing::Test {
protected:
    // Stops the test at once when the database could not be created, as nothing after that would
    // mean anything.
    void SetUp() override { ASSERT_EQ(db.openError, 0); }
    // Appends a game of the tournament; answers its number.
    std::int32_t AddGame(const char* white, const char* black, int result, const char* event,
                         int year, std::uint16_t whiteElo = 0, std::uint16_t blackElo = 0) {
        // A new seed for each game keeps the generated games from being made from the same seed.
        RZGame game = rzgtest::MakeGame(++seed, 6, false);
        game.header.whitePlayer = RZPlayer(SString(white));
        game.header.blackPlayer = RZPlayer(SString(black));
        game.header.tournament = RZTournament(SString(event), year);
        // The result is given as White's half points: 2 for a win, 1 for a draw, 0 for a loss. The
        // value 3 stands for an undecided game.
        game.header.SetResult(result);
        game.header.SetWhiteElo(whiteElo);
        game.header.SetBlackElo(blackElo);
        // This must be an EXPECT, because the fatal ASSERT macros of GoogleTest can only be used
        // in functions that return void.
        EXPECT_EQ(db.AppendGame(&game), 0);
        // Games are numbered from 1, so after appending the count is the number of the new game.
        return db.GetGameCount();
    }
    // Selects the games present at the moment of the call. After further games are added it has to
    // be called again.
    SortedLONGArr All() {
        SortedLONGArr games;
        for (std::int32_t n = 1; n <= db.GetGameCount(); ++n)
            games.Append(n);
        return games;
    }

    // Must stay in front of the database, whose initializer uses the folder. Members are destroyed
    // in reverse order, so the database also goes before the folder does.
    ScratchDir dir;
    RzgDatabase db{dir.SPath("games.rzh"), true, false};
    unsigned seed = 0;
};

// The start list's average rating takes the stored ratings of the decided games only, leaves
// unrated players out, and needs more than a quarter of the games to carry one.
TEST_F(EloListDatabase, TheAverageRatingTakesTheRatedPlayersOfDecidedGames) {
    AddGame("A", "B", 1, "Open", 2000, 2400, 2200);
    AddGame("C", "D", 0, "Open", 2000, 2000, 0);
    AddGame("E", "F", 3, "Open", 2000, 1000, 1000);
    // (2400 + 2200 + 2000) / 3 = 2200. D's 0 is not taken as a rating, and the two 1000s belong to
    // the undecided game.
    EXPECT_DOUBLE_EQ(AverageGameRating(db, All(), StartListFeedback{}), 2200.0);
    // Three ratings in twelve games are not more than a quarter, four in thirteen are.
    for (int i = 0; i < 9; ++i)
        AddGame("G", "H", 2, "Open", 2000);
    // With too few ratings a fixed 2350 is the answer. The undecided game counts among the twelve
    // although its ratings are ignored; with eleven games, three ratings would have been enough.
    EXPECT_DOUBLE_EQ(AverageGameRating(db, All(), StartListFeedback{}), 2350.0);
    AddGame("I", "J", 2, "Open", 2000, 1800, 0);
    // The fourth rating makes (6600 + 1800) / 4 = 2100.
    EXPECT_DOUBLE_EQ(AverageGameRating(db, All(), StartListFeedback{}), 2100.0);
}

// The start list pairs the players of decided games, the database's first player among them
// as White and as Black; an undecided game pairs no one.
TEST_F(EloListDatabase, PairingsComeFromDecidedGamesAndIncludeTheFirstPlayer) {
    AddGame("A", "B", 1, "Open", 2000);
    GameHeader first;
    ASSERT_EQ(db.LoadHeader(1, &first), 0);
    // Index 0 is a valid player here, so the collection must not treat it as "no player". The
    // check makes sure that the test really meets this case.
    ASSERT_EQ(first.GetWhitePlayerIndex(), 0) << "A is the database's first player";
    AddGame("C", "D", 3, "Open", 2000);
    IterationList players;
    ASSERT_TRUE(CollectPairings(db, All(), players, 2000, StartListFeedback{}));
    ASSERT_EQ(players.size(), 2u);
    // Players stand in the order they first appear, White before Black, which is why A is at 1 in
    // the mirrored game below.
    EXPECT_STREQ(players[0]->lastName.GetStr(), "A");
    EXPECT_STREQ(players[1]->lastName.GetStr(), "B");
    // The first player as Black alone.
    SortedLONGArr blackGame;
    blackGame.Append(AddGame("B", "A", 0, "Open", 2000));
    IterationList mirrored;
    ASSERT_TRUE(CollectPairings(db, blackGame, mirrored, 2000, StartListFeedback{}));
    ASSERT_EQ(mirrored.size(), 2u);
    EXPECT_STREQ(mirrored[1]->lastName.GetStr(), "A");
}

TEST_F(EloListDatabase, ATournamentRatesAgainstListedPlayersAndWritesTheirRatings) {
    EloList list;
    for (const char* name : {"Alpha, A", "Beta, B", "Gamma, G"}) {
        // The name is given as "Last, First" and RZPlayer splits it, so that the entry matches the
        // names the database games carry.
        RankingItem& p = list.AddPlayer(std::make_unique<RankingItem>(
            RZPlayer(SString(name)).GetLastName(), RZPlayer(SString(name)).GetFirstName(), 2400));
        p.startGames = 10;
    }
    // Gives the three their rating from the start value, 2400, as they have no results yet. The
    // games added below are rated against it.
    list.Recompute(2100);
    // The newcomer scores 3 of 4 against the three listed players.
    AddGame("Delta, D", "Alpha, A", 2, "Spring Open", 1999);
    AddGame("Beta, B", "Delta, D", 0, "Spring Open", 1999);
    AddGame("Delta, D", "Gamma, G", 1, "Spring Open", 1999);
    AddGame("Alpha, A", "Delta, D", 1, "Spring Open", 1999);
    // An undecided game between two listed players; it must not disturb what is computed for the
    // newcomer.
    AddGame("Alpha, A", "Beta, B", 3, "Spring Open", 1999);
    // The last argument asks for the ratings of listed players to be written into the game
    // headers, which the end of the test reads back.
    list.AddGames(db, All(), true);
    ASSERT_EQ(list.GetTournamentCount(), 1);
    const RankingItem* delta = list.FindPlayer(RZPlayer("Delta", "D"));
    ASSERT_NE(delta, nullptr);
    ASSERT_EQ(delta->results.size(), 1u);
    EXPECT_EQ(delta->results[0].result.games, 4u);
    // Delta wins once as White and once as Black and draws twice: 2 + 2 + 1 + 1 half points.
    EXPECT_EQ(delta->results[0].result.score, 6u);
    // 75 % over 2400: 2590.85; (2590 × 4 + 2150) / 5.
    EXPECT_EQ(delta->startRating, 2502);
    EXPECT_FALSE(list.IsSaved());
    GameHeader header;
    ASSERT_EQ(db.LoadHeader(2, &header), 0);
    EXPECT_EQ(header.GetWhiteElo(), 2400) << "a listed player's rating is written";
    EXPECT_EQ(header.GetBlackElo(), 0) << "a newcomer's game keeps its rating";
}

TEST_F(EloListDatabase, TheStartListRatesConnectedPlayers) {
    // Four players over three cycles: the better name wins the first and the last cycle and
    // draws the middle one.
    const char* names[] = {"A, a", "B, b", "C, c", "D, d"};
    // Six pairs in three cycles make 18 games, nine for each player. The draws of the middle cycle
    // keep the scores between the better and the weaker names below one hundred percent.
    for (int cycle = 0; cycle < 3; ++cycle)
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                AddGame(names[i], names[j], cycle == 1 ? 1 : 2, "Club", 2000, 2300, 2300);
    EloList list;
    ASSERT_EQ(list.BuildStartList(db, All()), EloList::kOk);
    ASSERT_EQ(list.GetPlayerCount(), 4);
    EXPECT_STREQ(list.GetPlayer(0).lastName.GetStr(), "A");
    EXPECT_STREQ(list.GetPlayer(3).lastName.GetStr(), "D");
    double mean = 0;
    for (std::int32_t i = 0; i < 4; ++i)
        mean += list.GetPlayer(i).startRating;
    // The start ratings are whole numbers, so their mean may miss 2300 by a little.
    EXPECT_NEAR(mean / 4, 2300, 2) << "the group keeps the games' average";
    EXPECT_EQ(list.GetPlayer(0).startGames, 9);
    // The games go into the start ratings and start games only; no tournament is created from
    // them.
    EXPECT_EQ(list.GetTournamentCount(), 0);
    EXPECT_FALSE(list.IsSaved());
}

TEST_F(EloListDatabase, TheStartListNeedsTwoGames) {
    AddGame("A, a", "B, b", 2, "Club", 2000);
    EloList list;
    FillSample(list);
    SortedLONGArr one;
    one.Append(1);
    // The refusal has to come before the old list is cleared, which the two counts below confirm.
    EXPECT_EQ(list.BuildStartList(db, one), EloList::kTooFewGames);
    EXPECT_EQ(list.GetPlayerCount(), 2) << "nothing changes";
    EXPECT_EQ(list.GetTournamentCount(), 3);
}

// ---- the start list's steps ----

struct BoundCase {
    std::int32_t players;
    std::int32_t bound;
};

class StartListBound : public testing::TestWithParam<BoundCase> {};

TEST_P(StartListBound, GrowsWithTheRootOfThePlayers) {
    // With 1000 games per player the second argument is too large to matter, so only the number of
    // players decides here.
    EXPECT_EQ(PruneGameBound(GetParam().players, 1000), GetParam().bound);
}

// Equal bounds at 1000 and 1999 players and double the value at 2000 fix the place of the step; a
// single player still gives 1 and not 0.
INSTANTIATE_TEST_SUITE_P(Cases, StartListBound,
                         testing::Values(BoundCase{100, 7}, BoundCase{1000, 15},
                                         BoundCase{5000, 30}, BoundCase{1, 1}, BoundCase{1999, 15},
                                         BoundCase{2000, 30}),
                         [](const auto& info) {
                             return "Players" + std::to_string(info.param.players);
                         });

TEST(StartList, TheGamesPerPlayerBoundTheGamesNeeded) {
    // For 1000 players the bound alone would be 15, but nobody can be asked for more than the 4
    // games an average player has. With 0 games it stays at 1.
    EXPECT_EQ(PruneGameBound(1000, 4), 4);
    EXPECT_EQ(PruneGameBound(1000, 0), 1);
}

// Players by name with games between them: (a, b, half points of a, games).
IterationList Players(int count) {
    IterationList players;
    for (int i = 0; i < count; ++i) {
        auto player = std::make_unique<IterationItem>();
        // The number keeps a player recognizable after others have been removed and positions have
        // shifted.
        player->playerNumber = i;
        player->rating = player->newRating = 2000;
        players.push_back(std::move(player));
    }
    return players;
}

void Meet(IterationList& players, int a, int b, int halfPoints, int games) {
    // Both sides must be entered, since each player's rating is computed from his own results.
    // What one side does not score goes to the other: 3 half points in 2 games leave 1.
    players[a]->AddResult(*players[b], halfPoints, games);
    players[b]->AddResult(*players[a], 2 * games - halfPoints, games);
}

TEST(StartList, AFullScoreCountsAsNinetyEightPercent) {
    IterationList players = Players(2);
    Meet(players, 0, 1, 8, 4);
    std::int32_t groups = 0;
    // Has to run before IterateGroup, which picks its players by the group number. Groups count
    // from 1.
    AssignGroups(players, groups);
    ASSERT_EQ(groups, 1);
    // The ratings settle 400 log10(0.98 / 0.02) = 676.08 apart (within the rounding of the
    // opponents' rating sum), not at an unbounded distance.
    ASSERT_TRUE(IterateGroup(players, 1, 2000, StartListFeedback{}));
    EXPECT_NEAR(players[0]->rating - players[1]->rating, 676.08, 0.5);
    // The iteration only spreads the ratings; their average stays at the 2000 passed in.
    EXPECT_NEAR(players[0]->rating + players[1]->rating, 4000, 1e-6);
}

TEST(StartList, TheTitleCountsTheRoundsRun) {
    IterationList players = Players(2);
    Meet(players, 0, 1, 2, 1);
    std::int32_t groups = 0;
    AssignGroups(players, groups);
    std::vector<SString> titles;
    StartListFeedback feedback;
    // The function keeps a reference to the titles, so they must live as long as the feedback is
    // used.
    feedback.title = [&](const SString& text) { titles.push_back(text); };
    std::int32_t rounds = 0;
    ASSERT_TRUE(IterateGroup(players, 1, 2000, feedback, &rounds));
    EXPECT_EQ(rounds, 2) << "one win settles in the second round";
    // While it runs the title says "Iteration:" with the current round; at the end it changes to
    // "Iterations:" with the total.
    EXPECT_STREQ(titles.front().GetStr(), "Iteration: 1");
    EXPECT_STREQ(titles.back().GetStr(),
                 (std::string("Iterations: ") + std::to_string(rounds)).c_str());
}

TEST(StartList, AnIterationThatDoesNotSettleStopsAfterFiftyRounds) {
    // A chain of forty players, each beating the next: the ratings spread out far too slowly
    // to settle within fifty rounds.
    IterationList players = Players(40);
    // Consecutive players are linked by one game each, which is enough to put all forty into a
    // single group.
    for (int i = 0; i + 1 < 40; ++i)
        Meet(players, i, i + 1, 2, 1);
    std::int32_t groups = 0;
    AssignGroups(players, groups);
    ASSERT_EQ(groups, 1);
    std::vector<SString> titles;
    StartListFeedback feedback;
    feedback.title = [&](const SString& text) { titles.push_back(text); };
    std::int32_t rounds = 0;
    // Reaching the limit is not a failure: the answer is still true and the ratings reached so far
    // are kept.
    ASSERT_TRUE(IterateGroup(players, 1, 2000, feedback, &rounds));
    EXPECT_EQ(rounds, 50);
    EXPECT_STREQ(titles.back().GetStr(), "Iterations: 50");
    EXPECT_EQ(titles.size(), 6u) << "Iteration: 1, 11, 21, 31, 41, then the count";
    EXPECT_GT(players[0]->rating, players[39]->rating);
}

TEST(StartList, GroupsThatNeverMetKeepTheCommonAverage) {
    IterationList players = Players(4);
    Meet(players, 0, 1, 3, 2);
    // A full score of 4 half points in 2 games, while the first pair splits 3 to 1.
    Meet(players, 2, 3, 4, 2);
    std::int32_t groups = 0;
    AssignGroups(players, groups);
    ASSERT_EQ(groups, 2);
    EXPECT_EQ(players[1]->group, 1);
    EXPECT_EQ(players[3]->group, 2);
    // Each group is settled around its own average, as no game ties its level to that of the
    // other.
    for (std::int32_t g = 1; g <= groups; ++g)
        ASSERT_TRUE(IterateGroup(players, g, GroupMeanRating(players, g), StartListFeedback{}));
    EXPECT_NEAR(GroupMeanRating(players, 1), 2000, 1e-6);
    EXPECT_NEAR(GroupMeanRating(players, 2), 2000, 1e-6);
    // Seventy-five percent puts the winner about 95 above the average, half of 190.85; a full
    // score taken as 98 percent puts him about 338 above.
    EXPECT_GT(players[2]->rating, players[0]->rating) << "the sweep lifts its winner higher";
}

TEST(StartList, PruningKeepsTheCoreAndThoseWhoScoredAgainstIt) {
    // Five players with many games among them; a sixth lost his only two games.
    IterationList players = Players(6);
    // Ten pairs of four drawn games give each of the five 16 games, far more than the sixth has.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            Meet(players, a, b, 4, 4);
    Meet(players, 5, 0, 0, 2);
    // The 42 equals the games played, 10 × 4 + 2. The answer is false although a player was
    // removed, so it does not tell whether the list became shorter.
    ASSERT_FALSE(PruneIterationPlayers(players, 42, StartListFeedback{}));
    EXPECT_EQ(players.size(), 5u);
    for (const auto& player : players)
        EXPECT_NE(player->playerNumber, 5);
}

TEST(EloListModelTest, TheDialogFilterAndYears) {
    EloList list;
    FillSample(list);
    list.Recompute(2100);
    // The model reads the list as it stands at each call: the tournaments added below change its
    // answers without a new model.
    EloListModel model(list);
    EXPECT_EQ(model.LatestYear(), 2002);
    EXPECT_EQ(model.FirstYear(0), 2000);
    // Player 1 has a result only in the third tournament, so his last year is 2002.
    EXPECT_EQ(model.LastYear(1), 2002);
    // Fewer than 10 tournaments: everyone is shown.
    EXPECT_TRUE(model.IsShown(1, false, 2002, 2002));
    // Raises the count from 3 to 11, past the limit below which nobody is hidden.
    for (int i = 0; i < 8; ++i)
        list.AddTournament(std::make_unique<EloTournament>());
    EXPECT_TRUE(model.IsShown(0, false, 2002, 2002));
    EXPECT_FALSE(model.IsShown(1, false, 2002, 2002)) << "provisional";
    // The second argument lets provisional players through.
    EXPECT_TRUE(model.IsShown(1, true, 2002, 2002));
    // Anna's last result is from 2002; seen from 2007 she is left out although she is not
    // provisional.
    EXPECT_FALSE(model.IsShown(0, false, 2007, 2002)) << "inactive for five years";
}

} // namespace
