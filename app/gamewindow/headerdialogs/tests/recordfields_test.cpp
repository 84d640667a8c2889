// The country lists of the record editors: one entry for every nation with a name, sorted by
// the names, and the entries and nations found from each other, with none outside the list.
#include "app/gamewindow/headerdialogs/recordfields.h"

#include "app/core/nations/nationtable.h"
#include "app/gamewindow/headerdialogs/tests/recorddialogtest.h"

#include <string>

namespace {

using NationListTest = RecordDialogTest;

TEST_F(NationListTest, HoldsEveryNamedNationOnceSortedByName) {
    int named = 0;
    for (std::int32_t nation = 1; nation < NationCount; ++nation)
        if (GetNationText(nation).Len() != 0)
            ++named;
    ASSERT_GT(named, 100);
    EXPECT_EQ(NationList::NationOfEntry(-1), 0);
    EXPECT_EQ(NationList::NationOfEntry(named), 0) << "one past the last entry";
    std::string previous;
    for (int entry = 0; entry < named; ++entry) {
        const std::int32_t nation = NationList::NationOfEntry(entry);
        ASSERT_NE(nation, 0) << entry;
        EXPECT_EQ(NationList::EntryOfNation(nation), entry);
        const std::string name = GetNationText(nation).GetStr();
        EXPECT_LE(previous, name) << entry;
        previous = name;
    }
    EXPECT_EQ(NationList::EntryOfNation(0), -1);
    EXPECT_EQ(NationList::EntryOfNation(NationCount), -1);
}

} // namespace
