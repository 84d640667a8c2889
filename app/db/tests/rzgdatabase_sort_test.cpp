// Sorting the items of a native database and building its library game-list cache.
#include "app/db/database/rzgdatabase.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/sortrecord.h"
#include "app/db/database/sortrunplan.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerzh.h"
#include "app/db/tests/rzgdatabase_itemtests.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/filesizelimit.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

using itemtest::AppendFixtureGames;
using itemtest::GameFixture;

namespace {

// The sorted order as item numbers (1-based); empty when the sort gave none.
std::vector<int> SortedItems(RzgDatabase& db, int criterion) {
    int count = -1;
    std::unique_ptr<std::int32_t[]> order(db.GetSortedOrder(criterion, &count));
    std::vector<int> items;
    for (int i = 0; order && i < count; ++i)
        items.push_back(order[std::size_t(i)] + 1);
    return items;
}

bool HasRunFiles(const ScratchDir& dir) {
    for (int i = 0; i < 40; ++i)
        if (std::filesystem::exists(dir.Path("temp." + std::to_string(i))))
            return true;
    return false;
}

// Tournaments of two years, rounds and players mixed, so that each rule of the order shows.
const std::vector<GameFixture> kMixed = {
    {"Carl, C", "Dora, D", "Late Open", 2005, 2, 0, 200}, // 1
    {"Anna, A", "Bert, B", "Early Cup", 1995, 3, 0, 100}, // 2
    {"Bert, B", "Anna, A", "Early Cup", 1995, 1, 0, 300}, // 3
    {"Anna, A", "Carl, C", "Late Open", 2005, 1, 0, 50},  // 4
    {"Dora, D", "Anna, A", "Early Cup", 1995, 1, 0, 100}, // 5
};

class SortFixture : public ::testing::Test {
protected:
    void TearDown() override { SortRunPlan::maxRunSize = 0; }
    ScratchDir dir;
};

TEST(SortRunPlan, MergesTwelveRunsInThreeGroups) {
    const auto groups = SortRunPlan::MergeGroups(12);
    ASSERT_EQ(groups.size(), 3u);
    const std::array<std::array<int, 3>, 3> expected{{{0, 5, 12}, {5, 5, 13}, {10, 4, 14}}};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].first, expected[i][0]);
        EXPECT_EQ(groups[i].count, expected[i][1]);
        EXPECT_EQ(groups[i].output, expected[i][2]);
    }
    EXPECT_TRUE(SortRunPlan::MergeGroups(1).empty());
    EXPECT_EQ(SortRunPlan::MergeGroups(2).back().output, 2);
}

TEST(SortRunPlan, RunSizeFollowsTheBudgetAndItems) {
    EXPECT_EQ(SortRunPlan::RunSize(168 * 100 + 4 * 10, 10, 1000), 100);
    EXPECT_EQ(SortRunPlan::RunSize(1ull << 30, 10, 1000), 1000);
    EXPECT_EQ(SortRunPlan::RunSize(100, 10, 1000), 0);
    EXPECT_EQ(SortRunPlan::RunCount(1000, 300), 4);
    EXPECT_EQ(SortRunPlan::RunCount(1000, 0), 0);
    // 336 bytes per item plus 65544 per run, without overflow for large databases.
    EXPECT_EQ(SortRunPlan::RequiredKB(3, 1), (3 * 336 + 65544) >> 10);
    EXPECT_EQ(SortRunPlan::RequiredKB(20000000, 1), (20000000ull * 336 + 65544) >> 10);
}

TEST(SortRecord, RunFileSlotRoundTrips) {
    SortRecord entry;
    entry.number = 41;
    entry.key = {0, 7, 3, 255, (2001 << 9) | 33, 12, 0xABCDE, 0x1234};
    entry.whiteTeam = 5;
    entry.blackTeam = -1;
    std::array<std::uint8_t, SortRecord::kStoredSize> bytes{};
    bytes.fill(0xEE);
    entry.ToBytes(bytes.data());
    EXPECT_EQ(bytes[0], 41);
    EXPECT_EQ(bytes[SortRecord::kStoredSize - 1], 0);
    const SortRecord back = SortRecord::FromBytes(bytes.data());
    EXPECT_EQ(back.number, 41);
    EXPECT_EQ(back.key.tournament, 7);
    EXPECT_EQ(back.key.subRound, 255);
    EXPECT_EQ(back.key.date, (2001 << 9) | 33);
    EXPECT_EQ(back.key.blackPlayer, 0xABCDE);
    EXPECT_EQ(back.key.eco, 0x1234);
    EXPECT_EQ(back.whiteTeam, 5);
    EXPECT_EQ(back.blackTeam, -1);
}

TEST_F(SortFixture, SingleItemGivesItself) {
    RzgDatabase db(dir.SPath("one.rzh"), true, false);
    AppendFixtureGames(db, {GameFixture{}});
    EXPECT_EQ(SortedItems(db, 0), (std::vector<int>{1}));
    EXPECT_FALSE(HasRunFiles(dir));
}

TEST_F(SortFixture, EachCriterionOrdersAsItsRulesSay) {
    RzgDatabase db(dir.SPath("mixed.rzh"), true, false);
    AppendFixtureGames(db, kMixed);
    struct Case {
        int criterion;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        // Earlier year first, then round; players break the tie of round 1 in 1995.
        {0, {3, 5, 2, 4, 1}},
        // Later year first.
        {7, {4, 1, 3, 5, 2}},
        // ECO first, then the white player.
        {1, {4, 2, 5, 1, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedItems(db, c.criterion), c.expected) << "criterion " << c.criterion;
    EXPECT_FALSE(HasRunFiles(dir));
}

TEST_F(SortFixture, MergedRunsGiveTheSameOrderAndLeaveNoFiles) {
    RzgDatabase db(dir.SPath("runs.rzh"), true, false);
    std::vector<GameFixture> fixtures;
    const char* players[] = {"Anna, A", "Bert, B", "Carl, C", "Dora, D", "Emil, E"};
    for (int i = 0; i < 37; ++i)
        fixtures.push_back({players[i % 5], players[(i * 3 + 1) % 5], i % 2 ? "Cup" : "Open",
                            1990 + (i * 7) % 11, 1 + i, 0, std::uint32_t(i * 13 % 17)});
    AppendFixtureGames(db, fixtures);
    const std::vector<int> inMemory = SortedItems(db, 0);
    ASSERT_EQ(inMemory.size(), fixtures.size());
    SortRunPlan::maxRunSize = 3; // 13 runs: three merge passes
    EXPECT_EQ(SortedItems(db, 0), inMemory);
    EXPECT_FALSE(HasRunFiles(dir));
}

TEST_F(SortFixture, ItemWithAnUnknownPlayerIsLeftOut) {
    RzgDatabase db(dir.SPath("bad.rzh"), true, false);
    AppendFixtureGames(db, {kMixed[0], kMixed[1], kMixed[2]});
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(2, &header), 0);
    header.SetWhitePlayerIndex(99999);
    ASSERT_EQ(db.WriteHeaderRecordOnly(2, &header), 0);
    int count = 0;
    std::unique_ptr<std::int32_t[]> order(db.GetSortedOrder(0, &count));
    ASSERT_TRUE(order);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(order[0] + 1, 3);
    EXPECT_EQ(order[1] + 1, 1);
}

// A run whose items are all left out (each names an unknown player) is an empty run file: the
// merge takes it as holding nothing, and the order holds the other games.
TEST_F(SortFixture, ARunOfItemsAllLeftOutIsMergedAsEmpty) {
    RzgDatabase db(dir.SPath("gap.rzh"), true, false);
    std::vector<GameFixture> fixtures;
    const char* players[] = {"Anna, A", "Bert, B", "Carl, C", "Dora, D"};
    for (int i = 0; i < 7; ++i)
        fixtures.push_back({players[i % 4], players[(i + 1) % 4], "Open", 2000, 1 + i, 0, 0});
    AppendFixtureGames(db, fixtures);
    for (int n = 4; n <= 6; ++n) {
        GameHeader header;
        ASSERT_EQ(db.ReadHeader(n, &header), 0);
        header.SetWhitePlayerIndex(99999);
        ASSERT_EQ(db.WriteHeaderRecordOnly(n, &header), 0);
    }
    SortRunPlan::maxRunSize = 3; // runs 1-3, 4-6 (empty) and 7
    EXPECT_EQ(SortedItems(db, 0), (std::vector<int>{1, 2, 3, 7}));
    EXPECT_FALSE(HasRunFiles(dir));
}

TEST_F(SortFixture, LibraryCacheListsEveryGameOfAnItemInOrder) {
    RzgDatabase db(dir.SPath("cache.rzh"), true, false);
    // Anna plays black in game 2 and white in game 4.
    AppendFixtureGames(db, {kMixed[0],
                            {"Bert, B", "Anna, A", "Cup", 1999, 1, 0, 0},
                            kMixed[0],
                            {"Anna, A", "Carl, C", "Cup", 1999, 2, 0, 0}});
    db.BuildLibraryCache(false);
    ASSERT_NE(db.libraries->GetIndexCache(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir.Path("cache.cit")));
    EXPECT_TRUE(std::filesystem::exists(dir.Path("cache.cib")));
    const std::int32_t anna = itemtest::PlayerIndex(db, "Anna, A");
    ASSERT_GE(anna, 0);
    std::unique_ptr<SortedLONGArr> games(db.libraries->GetGamesOfItem(1, anna));
    ASSERT_TRUE(games);
    ASSERT_EQ(games->GetCount(), 2);
    EXPECT_EQ(*games->At(0), 2);
    EXPECT_EQ(*games->At(1), 4);
    std::unique_ptr<SortedLONGArr> fromDb(db.GetItemGames(1, anna));
    ASSERT_TRUE(fromDb);
    EXPECT_EQ(fromDb->GetCount(), 2);
}

TEST_F(SortFixture, LibraryCacheOfAnEmptyDatabaseIsRemoved) {
    RzgDatabase db(dir.SPath("empty.rzh"), true, false);
    db.BuildLibraryCache(false);
    EXPECT_EQ(db.libraries->GetIndexCache(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("empty.cit")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("empty.cib")));
}

// Games alike in everything but their players go by White's name, then by Black's, under
// both the standard order and the ECO order.
TEST_F(SortFixture, PlayersBreakEveryOtherTie) {
    RzgDatabase db(dir.SPath("players.rzh"), true, false);
    AppendFixtureGames(db, {{"Dora, D", "Anna, A", "Cup", 2000, 1, 0, 0},
                            {"Carl, C", "Anna, A", "Cup", 2000, 1, 0, 0},
                            {"Anna, A", "Dora, D", "Cup", 2000, 1, 0, 0},
                            {"Anna, A", "Bert, B", "Cup", 2000, 1, 0, 0},
                            {"Bert, B", "Anna, A", "Cup", 2000, 1, 0, 0}});
    for (const int criterion : {0, 1, 7})
        EXPECT_EQ(SortedItems(db, criterion), (std::vector<int>{4, 3, 5, 2, 1}))
            << "criterion " << criterion;
}

// A header's library number at its library's size names no entry and stays out of a rebuilt
// cache, with one report; the number below it is the library's last entry and is listed.
TEST_F(SortFixture, TheCacheTakesLibraryNumbersBelowTheLibrarysSizeOnly) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        RzgDatabase db(dir.SPath("limit.rzh"), true, false);
        AppendFixtureGames(db, {{"Anna, A", "Bert, B", "Open", 2000, 1, 0, 0},
                                {"Carl, C", "Dora, D", "Open", 2000, 2, 0, 0}});
        const std::int32_t players = db.libraries->ItemLimit(1);
        ASSERT_EQ(players, 4);
        for (const std::int32_t white : {players - 1, players}) {
            SCOPED_TRACE(white);
            ui.boxes.clear();
            GameHeader header;
            ASSERT_EQ(db.ReadHeader(2, &header), 0);
            header.SetWhitePlayerIndex(white);
            ASSERT_EQ(db.WriteHeaderRecordOnly(2, &header), 0);
            db.BuildLibraryCache(false);
            ASSERT_NE(db.libraries->GetIndexCache(), nullptr);
            std::unique_ptr<SortedLONGArr> last(db.libraries->GetGamesOfItem(1, players - 1));
            ASSERT_TRUE(last);
            EXPECT_EQ(*last->At(0), 2);
            std::unique_ptr<SortedLONGArr> beyond(db.libraries->GetGamesOfItem(1, players));
            EXPECT_TRUE(!beyond || beyond->GetCount() == 0);
            if (white < players) {
                EXPECT_TRUE(ui.boxes.empty());
            } else {
                ASSERT_EQ(ui.boxes.size(), 1u);
                EXPECT_EQ(ui.boxes[0].text,
                          dir.Path("limit.rzh") +
                              ":\n1 library references of game headers name no library entry "
                              "(the first in game 2). Those headers are damaged; the index cache "
                              "leaves them out.");
            }
        }
    }
    plat::SetUiService(previous);
}

// A sort whose run files the disk cannot take (a file-size cap below one run, then between a
// run and the merged run) gives no order and leaves no run file behind.
TEST_F(SortFixture, ASortStoppedByAFullDiskLeavesNoRunFiles) {
    RzgDatabase db(dir.SPath("full.rzh"), true, false);
    std::vector<GameFixture> fixtures;
    const char* players[] = {"Anna, A", "Bert, B", "Carl, C", "Dora, D"};
    for (int i = 0; i < 7; ++i)
        fixtures.push_back({players[i % 4], players[(i + 1) % 4], "Open", 2000, 1 + i, 0, 0});
    AppendFixtureGames(db, fixtures);
    // Three runs of at most three entries, merged in one group.
    SortRunPlan::maxRunSize = 3;
    const std::uint64_t run = 4 + 3 * SortRecord::kStoredSize;
    const std::uint64_t merged = 4 + 7 * SortRecord::kStoredSize;
    for (const std::uint64_t cap : {run - 1, (run + merged) / 2}) {
        SCOPED_TRACE(cap);
        int count = -1;
        std::unique_ptr<std::int32_t[]> order;
        {
            plat::FileSizeLimit limit(cap);
            ASSERT_TRUE(limit.IsActive());
            order.reset(db.GetSortedOrder(0, &count));
        }
        EXPECT_EQ(order, nullptr);
        EXPECT_FALSE(HasRunFiles(dir));
    }
    EXPECT_EQ(SortedItems(db, 0).size(), fixtures.size());
    EXPECT_FALSE(HasRunFiles(dir));
}

} // namespace
