#include "app/engines/enginemessagefilter.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace ChessEngine64;

namespace {

class Holder : public LinkHdl {
public:
    long OnBatch(void*) { return 0; }
    Link Bound() { return Link(this, static_cast<Link::Function>(&Holder::OnBatch)); }
};

} // namespace

TEST(EngineMessageFilterTable, TheHundredthLinkIsTheLastAndAFreedEntryIsGivenAgain) {
    EngineMessageFilter& filter = EngineMessageFilter::Get();
    Holder holder;
    const Link link = holder.Bound();
    // Every entry still free is taken, whatever other readers of the process hold.
    std::vector<int> taken;
    for (int index = filter.RegisterThreadCallback(link); index >= 0;
         index = filter.RegisterThreadCallback(link)) {
        taken.push_back(index);
        ASSERT_LE(taken.size(), 100u) << "more than 100 entries were given";
    }
    ASSERT_FALSE(taken.empty());
    const std::set<int> distinct(taken.begin(), taken.end());
    EXPECT_EQ(distinct.size(), taken.size());
    EXPECT_GE(*distinct.begin(), 0);
    EXPECT_LE(*distinct.rbegin(), EngineMessageFilter::kMaxCallbacks - 1);
    EXPECT_EQ(filter.RegisterThreadCallback(link), -1) << "a full table gave an entry";

    // Emptying the first equal entry frees the lowest index taken here, and it is given again.
    ASSERT_TRUE(filter.UnregisterThreadCallback(link));
    EXPECT_EQ(filter.RegisterThreadCallback(link), taken.front());

    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_TRUE(filter.UnregisterThreadCallback(link));
    EXPECT_FALSE(filter.UnregisterThreadCallback(link));
}

TEST(EngineMessageFilterTable, UnregisteringEmptiesOnlyTheEntryOfAnEqualLink) {
    EngineMessageFilter& filter = EngineMessageFilter::Get();
    Holder first;
    Holder second;
    const int firstIndex = filter.RegisterThreadCallback(first.Bound());
    const int secondIndex = filter.RegisterThreadCallback(second.Bound());
    ASSERT_GE(firstIndex, 0);
    ASSERT_GT(secondIndex, firstIndex);

    EXPECT_TRUE(filter.UnregisterThreadCallback(second.Bound()));
    EXPECT_FALSE(filter.UnregisterThreadCallback(second.Bound())) << "removed twice";
    // The second's entry is the free one now; the first keeps its own.
    const int again = filter.RegisterThreadCallback(second.Bound());
    EXPECT_EQ(again, secondIndex);
    EXPECT_TRUE(filter.UnregisterThreadCallback(first.Bound()));
    EXPECT_TRUE(filter.UnregisterThreadCallback(second.Bound()));
}
