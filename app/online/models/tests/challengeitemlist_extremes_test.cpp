// The challenge list sorted by its clock column with the server's clocks at the ends of their
// words: the longest clocks sort last, the shortest first.
#include "app/online/models/challengeitemlist.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace challengeextremes {

constexpr int kClockColumn = 3;

TEST(ChallengeItemList, TheClockColumnOrdersTheServersExtremes) {
    struct Entry {
        const char* name;
        std::int32_t minutes;
        std::int32_t increment;
    };
    const Entry entries[] = {
        {"most minutes", std::numeric_limits<std::int32_t>::max(), 0},
        {"fewest minutes", std::numeric_limits<std::int32_t>::min(), 0},
        {"blitz", 5, 0},
        {"most increment", 0, std::numeric_limits<std::int32_t>::max()},
        {"fewest increment", 0, std::numeric_limits<std::int32_t>::min()},
    };
    ChallengeItemList list;
    for (const Entry& entry : entries) {
        ChallengeItem item;
        item.SetName(SString(entry.name));
        // As the server's record reads them, without the checks of a clock made here.
        item.clock.minutes = entry.minutes;
        item.clock.incrementSeconds = entry.increment;
        list.Append(item);
    }
    list.Sort(kClockColumn, true);
    std::vector<std::string> order;
    for (std::int32_t row = 0; row < list.GetCount(); ++row)
        order.push_back(list.GetItem(row)->GetName().GetStr());
    EXPECT_EQ(order, (std::vector<std::string>{"fewest minutes", "fewest increment", "blitz",
                                               "most increment", "most minutes"}));
}

} // namespace challengeextremes
