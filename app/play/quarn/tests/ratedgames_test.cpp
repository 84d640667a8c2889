// The users' store of rated games: statistics and titles from the stored results, the
// colours, the results kept per user and the users kept per store, and the file "rating.dat"
// read back, read safely when damaged and kept whole when a write fails.
#include "app/play/quarn/ratedgames.h"

#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Short enough to pass the cut at 49 characters unchanged, so a lookup by this name still works on
// a store read back from the file.
const SString kUser("Lindqvist,M");

// Stores `games` results of the user against engines of the rating: `wins` wins, then draws
// up to `draws`, then losses.
void Play(RatedResultStore& store, const SString& user, int games, std::int32_t rating, int wins,
          int draws = 0) {
    // Each result is stored with colour 0, so White's view and the user's view agree and 2 is a
    // win for the user. The order is fixed: Play(store, kUser, 7, 1650, 3, 2) stores three wins,
    // two draws and then two losses. Each call appends to what the user already has.
    for (int i = 0; i < games; ++i)
        store.RecordResult(user, 0, rating, i < wins ? 2 : i < wins + draws ? 1 : 0, 100, false);
}

TEST(RatedResultStoreTest, ANewUserHasNothingButTheStartCapital) {
    RatedResultStore store;
    const RatedGameStats stats = store.GetStatistics(kUser);
    EXPECT_EQ(stats.rating, 0);
    EXPECT_EQ(stats.average, 0);
    EXPECT_EQ(stats.wins + stats.draws + stats.losses, 0);
    EXPECT_EQ(stats.capital, 100);
    EXPECT_EQ(stats.title, 19);
    EXPECT_EQ(store.GetNextColour(kUser), 0) << "a first game with White";
}

TEST(RatedResultStoreTest, APerformanceNeedsFiveGamesAndAPoint) {
    RatedResultStore store;
    // Two wins, a draw and a loss: there are points enough here, so only the number of games holds
    // the rating back.
    Play(store, kUser, 4, 1800, 2, 1);
    EXPECT_EQ(store.GetStatistics(kUser).rating, 0) << "four games";
    store.RecordResult(kUser, 1, 1800, 1, 100, false);
    // 2 wins, 2 draws, 1 loss: 60 % over 1800.
    EXPECT_EQ(store.GetStatistics(kUser).rating, 1870);
    EXPECT_EQ(store.Find(kUser)->performance, 1870) << "kept in the record";

    RatedResultStore losses;
    // Eight games are more than the five needed, so the missing point alone keeps the rating at 0.
    Play(losses, kUser, 8, 1800, 0);
    EXPECT_EQ(losses.GetStatistics(kUser).rating, 0) << "only losses";
    EXPECT_EQ(losses.GetStatistics(kUser).losses, 8);
}

TEST(RatedResultStoreTest, ResultsFromWhitesViewTurnForBlackAndColoursAlternate) {
    RatedResultStore store;
    store.RecordResult(kUser, 1, 1700, 0, 100, false); // Black won: the user won with Black
    ASSERT_EQ(store.GetResultList(kUser).size(), 1u);
    EXPECT_EQ(store.GetResultList(kUser)[0].result, 2);
    EXPECT_TRUE(store.GetResultList(kUser)[0].otherColour);
    EXPECT_EQ(store.GetNextColour(kUser), 0);
    store.RecordResult(kUser, 0, 1700, 1, 100, false);
    EXPECT_EQ(store.GetNextColour(kUser), 1);
    // An update overwrites the last result and its capital.
    store.RecordResult(kUser, 0, 1750, 2, 107, true);
    EXPECT_EQ(store.GetResultList(kUser).size(), 2u);
    EXPECT_EQ(store.GetResultList(kUser)[1].result, 2);
    EXPECT_EQ(store.GetResultList(kUser)[1].rating, 1750);
    EXPECT_EQ(store.GetStatistics(kUser).capital, 107);
    // An update without any result adds it rather than writing before the first entry.
    RatedResultStore fresh;
    fresh.RecordResult(kUser, 0, 1750, 2, 100, true);
    EXPECT_EQ(fresh.GetResultList(kUser).size(), 1u);
    // Takes the only result away and adds 3 to the capital of 100. The user's capital outlives the
    // empty result list.
    fresh.CancelLast(kUser, 3);
    EXPECT_TRUE(fresh.GetResultList(kUser).empty());
    EXPECT_EQ(fresh.GetStatistics(kUser).capital, 103);
}

// One row of the title table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores. A lower title number is the higher title.
struct TitleCase {
    const char* name;
    std::int32_t games;
    std::int32_t performance;
    std::int32_t title;
};

class RatedTitleTable : public testing::TestWithParam<TitleCase> {};

TEST_P(RatedTitleTable, TakesTheFirstRowThatHolds) {
    EXPECT_EQ(RatedTitle(GetParam().games, GetParam().performance), GetParam().title);
}

// Several rows sit on either side of a limit. At 1000, 80 games give title 15 and 81 give 14;
// title 5 needs both more than 40 games and more than 2400, so 40 games at 2401 and 41 games at
// 2400 both stay at 6.
INSTANTIATE_TEST_SUITE_P(Cases, RatedTitleTable,
                         testing::Values(TitleCase{"NewUser", 0, 0, 19},
                                         TitleCase{"FiveGames", 5, 0, 19},
                                         TitleCase{"SixGames", 6, 0, 18},
                                         TitleCase{"SixtyGamesAt1000", 60, 1000, 15},
                                         TitleCase{"EightyOneGamesAt1000", 81, 1000, 14},
                                         TitleCase{"FortyOneGamesAt2401", 41, 2401, 5},
                                         TitleCase{"FortyGamesAt2401", 40, 2401, 6},
                                         TitleCase{"FortyOneGamesAt2400", 41, 2400, 6},
                                         TitleCase{"EightyGamesAt1000", 80, 1000, 15},
                                         TitleCase{"FiftyOneGamesAt3001", 51, 3001, 0},
                                         TitleCase{"ElevenGamesAt1201", 11, 1201, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RatedResultStoreTest, GamesAloneEarnTheLowerTitles) {
    RatedResultStore store;
    // Twenty wins, twenty draws and twenty losses are 50 %, which makes the performance equal to
    // the opponents' 1000.
    Play(store, kUser, 60, 1000, 20, 20);
    const RatedGameStats sixty = store.GetStatistics(kUser);
    EXPECT_EQ(sixty.rating, 1000);
    EXPECT_EQ(sixty.title, 15);
    // Ten wins, one draw and ten losses are 10.5 points of 21, again 50 %. The performance stays
    // at 1000 and only the count, now 81, moves the title.
    Play(store, kUser, 21, 1000, 10, 1);
    EXPECT_EQ(store.GetStatistics(kUser).title, 14);
}

TEST(RatedResultStoreTest, TheOldestResultGivesWayAtTheLimit) {
    RatedResultStore store;
    // The rating 1111 marks the oldest result; the calls after it bring the total to one more than
    // the limit.
    store.RecordResult(kUser, 0, 1111, 2, 100, false);
    Play(store, kUser, RatedPlayerRecord::kMaxResults, 1500, 0);
    const std::vector<RatedResult> results = store.GetResultList(kUser);
    ASSERT_EQ(results.size(), static_cast<std::size_t>(RatedPlayerRecord::kMaxResults));
    EXPECT_EQ(results.front().rating, 1500) << "the first result went";
}

TEST(RatedResultStoreTest, AHundredUsersEvictTheLeastRecentlyUsed) {
    RatedResultStore store;
    for (int user = 0; user < 100; ++user)
        Play(store, SString(("User" + std::to_string(user)).c_str()), 1, 1500, 1);
    // Find is more than a lookup: it makes the user the most recently used. Without this call
    // User0, stored first, would be the one to go when the newcomer arrives.
    ASSERT_NE(store.Find(SString("User0")), nullptr) << "User0 used again: now the newest";
    Play(store, SString("Newcomer"), 1, 1500, 1);
    EXPECT_EQ(store.GetCount(), 100u);
    EXPECT_NE(store.Find(SString("User0")), nullptr);
    EXPECT_EQ(store.Find(SString("User1")), nullptr) << "the least recently used went";
    // Record 0 is the most recently used. The newcomer was stored last, but the successful Find of
    // User0 above moved that user in front again.
    EXPECT_STREQ(store.GetRecord(0).name.GetStr(), "User0");
}

TEST(RatedResultStoreTest, TheFileIsReadBackAndANameIsCutAt49) {
    ScratchDir dir;
    const SString file = dir.SPath("rating.dat");
    const std::string longName(70, 'n');
    {
        RatedResultStore store;
        // There is no file yet, so nothing is read, but the call gives the store the path that
        // Save writes to.
        store.Load(file);
        Play(store, kUser, 7, 1650, 3, 2);
        store.RecordResult(kUser, 1, 1700, 2, 131, false);
        Play(store, SString(longName.c_str()), 2, 1400, 1);
        ASSERT_TRUE(store.Save());
    }
    // The version word takes 2 bytes and each user a fixed 24064, however many results are stored:
    // 48130 bytes for these two.
    EXPECT_EQ(std::filesystem::file_size(dir.Path("rating.dat")), 2u + 2u * 24064u);
    RatedResultStore read;
    ASSERT_TRUE(read.Load(file));
    ASSERT_EQ(read.GetCount(), 2u);
    EXPECT_EQ(read.GetRecord(0).name.Len(), 49u);
    const std::vector<RatedResult> results = read.GetResultList(kUser);
    ASSERT_EQ(results.size(), 8u);
    EXPECT_TRUE(results[7].otherColour);
    EXPECT_EQ(results[7].result, 0) << "White won against the user's Black";
    EXPECT_EQ(read.GetStatistics(kUser).capital, 131);
}

// Writes a file of the version word and the images, with the changes made to the images.
void WriteFile(const std::string& path, std::uint16_t version,
               const std::vector<std::vector<std::uint8_t>>& images) {
    std::ofstream out(path, std::ios::binary);
    // The version goes out high byte first, so 11 becomes the bytes 0 and 11. The images follow as
    // they are, whatever their length, which lets a test end the file inside a record.
    out.put(static_cast<char>(version >> 8)).put(static_cast<char>(version));
    for (const auto& image : images)
        out.write(reinterpret_cast<const char*>(image.data()),
                  static_cast<std::streamsize>(image.size()));
}

// Builds one user's record: the name from byte 0, ended by the zero fill, the result count in
// bytes 52 to 55 with the low byte first, and four-byte results from byte 64. The name must stay
// shorter than 52 bytes, or the count overwrites its end.
std::vector<std::uint8_t> Image(const char* name, std::uint32_t count) {
    std::vector<std::uint8_t> image(RatedPlayerRecord::kImageSize, 0);
    std::memcpy(image.data(), name, std::strlen(name));
    for (int i = 0; i < 4; ++i)
        image[52 + i] = static_cast<std::uint8_t>(count >> (8 * i));
    // Marks every result slot as a win, not just the first `count`, so that a count cut down to
    // the limit still gives a known number of wins.
    for (std::size_t at = 64; at < image.size(); at += 4)
        image[at + 3] = 2;
    return image;
}

TEST(RatedResultStoreTest, DamagedRecordsAreReadWithinTheirBounds) {
    ScratchDir dir;
    const std::string path = dir.Path("rating.dat");
    std::vector<std::uint8_t> unterminated = Image("", 3);
    // Fills the name up to the count without a closing zero, so the reader has to find the end by
    // itself.
    std::fill(unterminated.begin(), unterminated.begin() + 52, 'x');
    WriteFile(path, 11,
              {Image("Huge", 0x7FFFFFFF), Image("Negative", 0xFFFFFFF0), unterminated,
               std::vector<std::uint8_t>(100, 1)});
    RatedResultStore store;
    ASSERT_TRUE(store.Load(SString(path.c_str())));
    ASSERT_EQ(store.GetCount(), 3u) << "the short last image is not read";
    EXPECT_EQ(store.GetResultList(SString("Huge")).size(), 5999u);
    // 0xFFFFFFF0 is -16 as a signed 32-bit number; such a count gives no results, while the huge
    // one above is cut to 5999.
    EXPECT_TRUE(store.GetResultList(SString("Negative")).empty());
    EXPECT_EQ(store.GetRecord(2).name.Len(), 49u);
    EXPECT_EQ(store.GetStatistics(SString("Huge")).wins, 5999);

    // Replaces the file under a store that still holds three users, which shows that a refused
    // load also drops what was there before.
    WriteFile(path, 10, {Image("Other", 1)});
    EXPECT_FALSE(store.Load(SString(path.c_str())));
    EXPECT_EQ(store.GetCount(), 0u) << "another version reads as empty";
    EXPECT_TRUE(std::filesystem::exists(path)) << "and stays";
    EXPECT_FALSE(store.Load(dir.SPath("missing.dat")));
}

TEST(RatedResultStoreTest, AFileOfMoreThanAHundredUsersKeepsTheFirstHundred) {
    ScratchDir dir;
    std::vector<std::vector<std::uint8_t>> images;
    for (int i = 0; i < 103; ++i)
        images.push_back(Image(("U" + std::to_string(i)).c_str(), 1));
    WriteFile(dir.Path("rating.dat"), 11, images);
    RatedResultStore store;
    ASSERT_TRUE(store.Load(dir.SPath("rating.dat")));
    EXPECT_EQ(store.GetCount(), 100u);
    // Records keep the order of the file, so U99 is last and U100 to U102 are left out. Loading
    // evicts nobody, unlike recording a result for a new user.
    EXPECT_STREQ(store.GetRecord(99).name.GetStr(), "U99");
}

TEST(RatedResultStoreTest, AWriteFailingHalfwayLeavesTheOldFile) {
    ScratchDir dir;
    const SString file = dir.SPath("rating.dat");
    RatedResultStore store;
    store.Load(file);
    Play(store, kUser, 5, 1500, 2);
    ASSERT_TRUE(store.Save());
    const auto before = std::filesystem::file_size(dir.Path("rating.dat"));
    for (int user = 0; user < 5; ++user)
        Play(store, SString(("User" + std::to_string(user)).c_str()), 1, 1500, 1);
    // The file size limit stops the write in the middle of the third record.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write return an error that Save can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Two records end at byte 48130 and the third would end at 72194, so 60000 falls inside the
    // third. Only the soft limit is lowered, because a process may raise that again up to the hard
    // limit.
    limited.rlim_cur = 60000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The outcome is kept and checked only after the limit and the handler are restored, so the
    // limit covers nothing but the save.
    const bool written = store.Save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(std::filesystem::file_size(dir.Path("rating.dat")), before);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("rating.dat.tmp")));
    RatedResultStore read;
    ASSERT_TRUE(read.Load(file));
    // The five users added after the first save existed only in the other store's memory; the file
    // still holds the one user with five results.
    EXPECT_EQ(read.GetCount(), 1u);
    EXPECT_EQ(read.GetResultList(kUser).size(), 5u);
}

} // namespace
