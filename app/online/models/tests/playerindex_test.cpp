// The player list's lookups by user id: after appends, removals, sorts, a reset and an id
// changed under the list, every id is found in the row a search of the rows would give.
#include "app/online/models/playeritemlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Every id asked for: the listed ones, ones removed or changed, and ones never listed.
constexpr std::int32_t kIndexAskedIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99, 100};

// The rating goes under the first of the current rating categories, the one column 1 sorts by.
std::unique_ptr<PlayerItem> IndexedPlayer(std::int32_t id, const char* name, std::int32_t rating) {
    auto player = std::make_unique<PlayerItem>(id, name);
    player->data.ratings.Set(GetPlayerListRatingCategories().words[0], rating);
    return player;
}

// The first row of the id, found by looking at every row; -1 when none has it.
std::int32_t IndexRowBySearch(const PlayerItemList& list, std::int32_t userId) {
    // std::find stops at the first match, so an id listed twice gives its upper row, and IndexOfId
    // has to agree.
    const std::vector<std::int32_t> ids = list.CollectIds();
    const auto found = std::find(ids.begin(), ids.end(), userId);
    return found == ids.end() ? -1 : static_cast<std::int32_t>(found - ids.begin());
}

void ExpectEveryIdInItsRow(const PlayerItemList& list) {
    for (const std::int32_t id : kIndexAskedIds) {
        const std::int32_t row = IndexRowBySearch(list, id);
        EXPECT_EQ(list.IndexOfId(id), row) << "id " << id;
        // For an id that is not listed, row is -1 and GetItem(-1) gives null, so this one
        // comparison covers hits and misses.
        EXPECT_EQ(list.FindById(id), list.GetItem(row)) << "id " << id;
        if (row >= 0) {
            EXPECT_EQ(list.FindById(id)->userId, id);
        }
    }
}

// The rows hold the ids 4, 1, 3, 2, 5, while the names run in the order of the ids: a sort by name
// gives 1 to 5, a sort by falling rating 2, 1, 5, 3, 4.
void AppendPlayers(PlayerItemList& list) {
    list.Append(IndexedPlayer(4, "Dora", 1400));
    list.Append(IndexedPlayer(1, "Anton", 1700));
    list.Append(IndexedPlayer(3, "Carla", 1500));
    list.Append(IndexedPlayer(2, "Bert", 1900));
    list.Append(IndexedPlayer(5, "Emil", 1600));
}

TEST(PlayerIndexTest, AppendedPlayersAreFoundInTheirRows) {
    PlayerItemList list;
    ExpectEveryIdInItsRow(list);
    AppendPlayers(list);
    EXPECT_EQ(list.IndexOfId(2), 3);
    ExpectEveryIdInItsRow(list);
}

TEST(PlayerIndexTest, RemovalsMoveTheLaterRowsUp) {
    PlayerItemList list;
    AppendPlayers(list);
    ExpectEveryIdInItsRow(list); // the lookups have run before the rows move
    EXPECT_TRUE(list.RemoveById(1));
    // Taking id 1 out of row 1 leaves 4, 3, 2, 5, so id 5 goes from row 4 to row 3.
    EXPECT_EQ(list.IndexOfId(5), 3);
    ExpectEveryIdInItsRow(list);
    EXPECT_TRUE(list.RemoveById(5));
    EXPECT_FALSE(list.RemoveById(5));
    list.Append(IndexedPlayer(6, "Fenwick", 1800));
    EXPECT_EQ(list.IndexOfId(6), 3);
    ExpectEveryIdInItsRow(list);
}

TEST(PlayerIndexTest, SortsReorderTheRows) {
    PlayerItemList list;
    AppendPlayers(list);
    ExpectEveryIdInItsRow(list);
    // The lookups run between the sorts, so rows remembered from one order would show up as wrong
    // in the next.
    for (const int column : {0, 1, 8}) {
        for (const bool descending : {false, true}) {
            list.Sort(column, descending);
            ExpectEveryIdInItsRow(list);
        }
    }
    list.Sort(0, false);
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list.IndexOfId(4), 3);
    list.Sort(1, true);
    EXPECT_EQ(list.IndexOfId(2), 0) << "the highest rating first";
    EXPECT_TRUE(list.RemoveById(2));
    list.Sort(0, true);
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{5, 4, 3, 1}));
    ExpectEveryIdInItsRow(list);
}

TEST(PlayerIndexTest, AResetListForgetsEveryIdAndTakesNewPlayers) {
    PlayerItemList list;
    AppendPlayers(list);
    ExpectEveryIdInItsRow(list);
    list.Reset();
    ExpectEveryIdInItsRow(list);
    EXPECT_EQ(list.FindById(1), nullptr);
    list.Append(IndexedPlayer(7, "Gina", 1200));
    list.Append(IndexedPlayer(1, "Anton", 1700));
    EXPECT_EQ(list.IndexOfId(1), 1);
    ExpectEveryIdInItsRow(list);

    PlayerItemList copy;
    copy.Append(IndexedPlayer(9, "Ida", 1000));
    // The copy answers lookups for id 9 before it is assigned, so the assignment must replace what
    // it knew as well as its players.
    ExpectEveryIdInItsRow(copy);
    copy = list;
    ExpectEveryIdInItsRow(copy);
    EXPECT_EQ(copy.FindById(9), nullptr);
}

TEST(PlayerIndexTest, APlayerGivenAnotherIdIsFoundByTheNewOne) {
    PlayerItemList list;
    AppendPlayers(list);
    ExpectEveryIdInItsRow(list);
    // The id changes through the player's pointer, without a call on the list. From now on 3 must
    // give -1 and 12 must give row 2.
    list.FindById(3)->userId = 12;
    ExpectEveryIdInItsRow(list);
    EXPECT_EQ(list.IndexOfId(12), 2);
    list.Sort(1, false);
    ExpectEveryIdInItsRow(list);
    EXPECT_TRUE(list.RemoveById(12));
    ExpectEveryIdInItsRow(list);
}

TEST(PlayerIndexTest, ATwiceListedIdIsFoundInItsFirstRow) {
    PlayerItemList list;
    AppendPlayers(list);
    // Id 3 now stands in rows 2 and 5, and the lookups must answer 2.
    list.Append(IndexedPlayer(3, "Carla", 2000));
    ExpectEveryIdInItsRow(list);
    list.Sort(1, true);
    EXPECT_EQ(list.FindById(3)->GetRating(0), 2000) << "the second Carla now comes first";
    ExpectEveryIdInItsRow(list);
    // Just the first row of the id goes: 3, 2, 1, 5, 3, 4 becomes 2, 1, 5, 3, 4, and the Carla
    // rated 1500 is found in row 3.
    EXPECT_TRUE(list.RemoveById(3));
    EXPECT_EQ(list.FindById(3)->GetRating(0), 1500);
    ExpectEveryIdInItsRow(list);
}

} // namespace
