#include "app/db/libraries/dbchangeevent.h"

#include <gtest/gtest.h>

namespace {

// The database-window form carries the database, the second datum and the value; HasValue
// answers whether the value is not 0.
TEST(DBChangeEventTest, CarriesDatabaseDatumAndValue) {
    // Stand-ins for a list window and a database: the event only carries their addresses.
    int window = 0;
    int databaseTag = 0;
    auto* database = reinterpret_cast<Database*>(&databaseTag);
    DBChangeEvent changed(database, DBChangeEvent::kItemChanged, &window, 17);
    EXPECT_EQ(changed.kind, 66);
    EXPECT_EQ(changed.GetDatabase(), database);
    EXPECT_EQ(changed.GetDatum(), &window);
    EXPECT_EQ(changed.GetValue(), 17);
    EXPECT_TRUE(changed.HasValue());
    EXPECT_EQ(changed.games, nullptr);

    DBChangeEvent deleted(nullptr, DBChangeEvent::kDatabaseReplaced, database, 1);
    EXPECT_EQ(deleted.GetDatabase(), nullptr);
    EXPECT_EQ(deleted.GetDatumDatabase(), database);

    int otherTag = 0;
    database = reinterpret_cast<Database*>(&otherTag);
    DBChangeEvent none(database, DBChangeEvent::kEcoCodesChanged, nullptr, 0);
    EXPECT_FALSE(none.HasValue());
    EXPECT_EQ(none.GetDatum(), nullptr);
}

// The codes the database windows send keep their numbers.
TEST(DBChangeEventTest, CodesKeepTheirNumbers) {
    EXPECT_EQ(DBChangeEvent::kGamesAdded, 65);
    EXPECT_EQ(DBChangeEvent::kItemChanged, 66);
    EXPECT_EQ(DBChangeEvent::kEcoCodesChanged, 68);
    EXPECT_EQ(DBChangeEvent::kDatabaseReleased, 69);
    EXPECT_EQ(DBChangeEvent::kDatabaseReplaced, 70);
    EXPECT_EQ(DBChangeEvent::kDatabaseCreated, 92);
}

} // namespace
