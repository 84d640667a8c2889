/*
 * Checks PointerList's growth, removal, ownership and sorting. A list built with true as its
 * second argument owns its items, and one built with false refers to items the test keeps on its
 * stack. Owned items are Tracked objects, so a test sees deletions by comparing Tracked::alive
 * with the number that should remain. That count is shared by the whole program, so a test that
 * left items behind would upset later ones.
 */
#include "common/pointerlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An item that counts how many of its kind are alive.
struct Tracked {
    // Only this constructor raises alive, while every destruction lowers it, so items are handled
    // by pointer and not copied.
    explicit Tracked(int v) : value(v) { ++alive; }
    ~Tracked() { --alive; }
    int value;
    static inline int alive = 0;
};

// Never stops a sort.
struct NeverStop : SortStopTest {
    int Check(const RZListBase&) override { return 0; }
};

// Stops a sort at the first question, counting questions.
struct StopAtOnce : SortStopTest {
    int Check(const RZListBase&) override {
        ++asked;
        // 7 differs from the 0 of a finished sort and the 6 of a missing comparison, so the result
        // shows where it came from.
        return 7;
    }
    int asked = 0;
};

// Strictly less: two equal items answer false both ways, which the stable sort's test relies on.
bool ByValue(const Tracked* a, const Tracked* b) {
    return a->value < b->value;
}

// Reads through every entry, so the list must hold no null.
std::vector<int> Values(const PointerList<Tracked>& list) {
    std::vector<int> values;
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
        values.push_back(list[i]->value);
    return values;
}

struct GrowthCase {
    std::int32_t capacity;
    bool insert;
    std::int32_t grown;
};

class PointerListGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(PointerListGrowth, FullListGrowsByItsRule) {
    PointerList<Tracked> list(GetParam().capacity, false);
    Tracked item(1);
    for (std::int32_t i = 0; i < GetParam().capacity; ++i)
        list.Append(&item);
    EXPECT_EQ(list.GetCapacity(), GetParam().capacity);
    if (GetParam().insert)
        list.InsertAt(&item, 0);
    else
        list.Append(&item);
    EXPECT_EQ(list.GetCapacity(), GetParam().grown);
    EXPECT_EQ(list.GetCount(), GetParam().capacity + 1);
}

// The figures fit a step of at least 10, or half the capacity for Append and a quarter for
// InsertAt: 100 becomes 150 or 125, while 16 becomes 26 either way because 8 and 4 are below 10.
INSTANTIATE_TEST_SUITE_P(Rules, PointerListGrowth,
                         testing::Values(GrowthCase{16, false, 26}, GrowthCase{16, true, 26},
                                         GrowthCase{100, false, 150}, GrowthCase{100, true, 125},
                                         GrowthCase{0, false, 10}),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so both the capacity and the operation go in.
                             return "Capacity" + std::to_string(info.param.capacity) +
                                    (info.param.insert ? "_Insert" : "_Append");
                         });

TEST(PointerList, HoldsFarMoreThan65535Items) {
    PointerList<Tracked> list(0, true);
    for (int i = 0; i < 70000; ++i)
        list.Append(new Tracked(i));
    // A 16-bit count would have wrapped to 4464 here.
    EXPECT_EQ(list.GetCount(), 70000);
    EXPECT_EQ(list[69999]->value, 69999);
    list.RemoveAll();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(PointerList, InsertPastTheCountAppends) {
    PointerList<Tracked> list(4, true);
    for (int i = 0; i < 3; ++i)
        list.Append(new Tracked(i));
    list.InsertAt(new Tracked(9), 99);
    // The list is full with four items by now, so this insertion has to grow the array and shift
    // the tail as well.
    list.InsertAt(new Tracked(8), 1);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 8, 1, 2, 9}));
}

TEST(PointerList, RemoveAtDeletesOnlyOwnedItems) {
    {
        PointerList<Tracked> owning(4, true);
        owning.Append(new Tracked(1));
        owning.RemoveAt(0);
        EXPECT_EQ(Tracked::alive, 0);
        // Removing from an empty list must change nothing.
        owning.RemoveAt(0);
        EXPECT_EQ(owning.GetCount(), 0);
    }
    Tracked kept(2);
    PointerList<Tracked> referring(4, false);
    referring.Append(&kept);
    referring.RemoveAt(0);
    EXPECT_EQ(Tracked::alive, 1);
}

TEST(PointerList, RemoveRange) {
    PointerList<Tracked> list(8, true);
    for (int i = 0; i < 6; ++i)
        list.Append(new Tracked(i));
    // A range whose end lies before its start removes nothing.
    list.RemoveRange(2, 1);
    EXPECT_EQ(list.GetCount(), 6);
    // Both ends are included, so the items 1 and 2 go; below, the end 100 is cut to the last
    // index.
    list.RemoveRange(1, 2);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 3, 4, 5}));
    list.RemoveRange(2, 100);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 3}));
    list.RemoveRange(0, list.GetCount() - 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(PointerList, RemoveTakesEveryOccurrence) {
    Tracked a(1);
    Tracked b(2);
    PointerList<Tracked> list(4, false);
    list.Append(&a);
    list.Append(&b);
    // The two occurrences are neighbours, so a removal that stepped on after closing the gap would
    // miss the second.
    list.Append(&b);
    list.Append(&a);
    EXPECT_TRUE(list.Remove(&b));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(list.Remove(&b));
    EXPECT_EQ(list.IndexOf(&a), 0);
    EXPECT_EQ(list.IndexOf(&b), -1);
}

TEST(PointerList, SetAtGrowsAndRaisesTheCount) {
    PointerList<Tracked> list(2, false);
    Tracked item(5);
    list.SetAt(10, &item);
    // Half the old capacity plus the index plus one: 1 + 10 + 1 = 12. The skipped entries read as
    // null.
    EXPECT_EQ(list.GetCapacity(), 2 / 2 + 10 + 1);
    EXPECT_EQ(list.GetCount(), 11);
    EXPECT_EQ(list[10], &item);
    EXPECT_EQ(list[5], nullptr);
}

TEST(PointerList, ReserveKeepsItemsAndRefusesToCutThem) {
    PointerList<Tracked> list(2, true);
    for (int i = 0; i < 5; ++i)
        list.Append(new Tracked(i));
    EXPECT_FALSE(list.Reserve(3));
    EXPECT_TRUE(list.Reserve(100));
    EXPECT_EQ(list.GetCapacity(), 100);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(PointerList, MoveToFront) {
    PointerList<Tracked> list(4, true);
    for (int i = 0; i < 4; ++i)
        list.Append(new Tracked(i));
    list.MoveToFront(2);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 0, 1, 3}));
    // Index 4 equals the count and is out of range, and item 0 is already in front, so neither
    // call changes the order.
    list.MoveToFront(4);
    list.MoveToFront(0);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 0, 1, 3}));
}

TEST(PointerList, TakeAllSharesTheOtherListsItems) {
    PointerList<Tracked> owner(4, true);
    owner.Append(new Tracked(1));
    {
        PointerList<Tracked> borrower(4, true);
        borrower.Append(new Tracked(2));
        // The borrower's own item 2 is deleted, and it gives up ownership; otherwise its end would
        // delete the item that the owner still holds.
        borrower.TakeAll(owner);
        EXPECT_FALSE(borrower.OwnsItems());
        EXPECT_EQ(Values(borrower), (std::vector<int>{1}));
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 1);
}

TEST(PointerList, OwningListDeletesItemsWhenItDies) {
    {
        PointerList<Tracked> list(2, true);
        list.Append(new Tracked(1));
        // A null entry must not disturb the deletion of the items around it.
        list.Append(nullptr);
        list.Append(new Tracked(2));
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(PointerList, DeleteItemsPlainFreesOwnedItemsAndTheArrayAndTheListStaysUsable) {
    PointerList<Tracked> list(4, true);
    list.Append(new Tracked(1));
    list.Append(new Tracked(2));
    list.DeleteItemsPlain();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
    // The array is gone with capacity 0, so this Append needs a new one.
    list.Append(new Tracked(3));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list[0]->value, 3);
}

TEST(PointerList, SortStableKeepsEqualItemsInOrder) {
    PointerList<Tracked> list(8, true);
    for (int v : {3, 1, 3, 2, 1})
        list.Append(new Tracked(v));
    // The two threes have equal values, so only their addresses can show that their order was
    // kept.
    Tracked* firstThree = list[0];
    Tracked* secondThree = list[2];
    list.SortStable(ByValue);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 1, 2, 3, 3}));
    EXPECT_EQ(list[3], firstThree);
    EXPECT_EQ(list[4], secondThree);
    list.SortStable(nullptr);
}

TEST(PointerList, SortOrdersLargeListsAndReportsProgress) {
    PointerList<Tracked> list(0, true);
    // 7919 shares no factor with 1000, so each value from 0 to 999 comes five times in scattered
    // order: 0, 919, 838 and so on.
    for (int i = 0; i < 5000; ++i)
        list.Append(new Tracked((i * 7919) % 1000));
    int reports = 0;
    list.SetSortProgress([&](std::int32_t) { ++reports; });
    NeverStop never;
    EXPECT_EQ(list.Sort(ByValue, never), 0);
    for (std::int32_t i = 1; i < list.GetCount(); ++i)
        ASSERT_LE(list[i - 1]->value, list[i]->value);
    EXPECT_GT(reports, 0);
}

TEST(PointerList, SortStopsAfterTheFirstPartition) {
    PointerList<Tracked> list(0, true);
    for (int v : {5, 4, 3, 2, 1, 0})
        list.Append(new Tracked(v));
    StopAtOnce stop;
    EXPECT_EQ(list.Sort(ByValue, stop), 7);
    // The number of questions is pinned too: two are asked, although the first already answers 7.
    EXPECT_EQ(stop.asked, 2);
    PointerList<Tracked> empty(0, true);
    // An empty list answers 0 even with a test that would stop it.
    EXPECT_EQ(empty.Sort(ByValue, stop), 0);
    EXPECT_EQ(list.Sort(nullptr, stop), 6);
}

} // namespace
