#include "app/editor/window/chistory.h"

#include "app/editor/rzbasetextitem.h"

#include <gtest/gtest.h>

namespace {

// The items of the history's entries in order.
std::vector<RZBaseTextItem*> Items(const CHistory& history) {
    std::vector<RZBaseTextItem*> items;
    for (int at = 1; at <= history.GetLength(); ++at)
        items.push_back(history.GetEntry(at)->item);
    return items;
}

TEST(CHistory, ShowingAfterGoingBackCutsTheLaterItems) {
    CHistory history;
    auto* a = new RZBaseTextItem;
    auto* b = new RZBaseTextItem;
    auto* c = new RZBaseTextItem;
    auto* d = new RZBaseTextItem;
    EXPECT_EQ(history.Back(), nullptr);
    history.Push(a, 0, 0);
    EXPECT_EQ(history.Back(), nullptr) << "one item: nothing to go back to";
    history.Push(b, 0, 0);
    history.Push(c, 0, 0);

    EXPECT_EQ(history.Back(), b);
    history.Push(b, 0, 0); // the editor shows the item Back answered: not recorded
    EXPECT_EQ(history.Back(), a);
    history.Push(a, 0, 0);
    EXPECT_EQ(history.GetPosition(), 1);
    EXPECT_TRUE(history.CanGoForward());
    EXPECT_EQ(history.Forward(), b);
    history.Push(b, 0, 0);

    history.Push(d, 5, 7);
    EXPECT_EQ(Items(history), (std::vector<RZBaseTextItem*>{a, b, d}));
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(history.Forward(), nullptr);
    EXPECT_EQ(history.GetEntry(2)->first, 5) << "the left item keeps the view's scroll position";
    EXPECT_EQ(history.GetEntry(2)->second, 7);
    EXPECT_EQ(history.Home(), a);
    EXPECT_EQ(history.GetPosition(), 1);
}

// An empty history has no entry and no item; a history of two has entries 1 and 2 only, and
// the first entry keeps the scroll position the view had when the second item was shown.
TEST(CHistory, EntriesRunFromOneToTheLengthAndTheFirstKeepsItsScroll) {
    CHistory history;
    EXPECT_EQ(history.GetCurrentItem(), nullptr);
    EXPECT_EQ(history.GetEntry(0), nullptr);
    EXPECT_EQ(history.GetEntry(1), nullptr);
    auto* a = new RZBaseTextItem;
    auto* b = new RZBaseTextItem;
    history.Push(a, 0, 0);
    history.Push(b, 3, 9);
    EXPECT_EQ(history.GetEntry(0), nullptr);
    ASSERT_NE(history.GetEntry(1), nullptr);
    EXPECT_EQ(history.GetEntry(1)->first, 3);
    EXPECT_EQ(history.GetEntry(1)->second, 9);
    ASSERT_NE(history.GetEntry(2), nullptr);
    EXPECT_EQ(history.GetEntry(2)->item, b);
    EXPECT_EQ(history.GetEntry(3), nullptr);
}

TEST(CHistory, AnItemShownTwiceIsOwnedByItsFirstEntryOnly) {
    CHistory history;
    auto* a = new RZBaseTextItem;
    auto* b = new RZBaseTextItem;
    history.Push(a, 0, 0);
    history.Push(b, 0, 0);
    history.Push(a, 0, 0);
    ASSERT_EQ(history.GetLength(), 3);
    EXPECT_TRUE(history.GetEntry(1)->ownsItem);
    EXPECT_TRUE(history.GetEntry(2)->ownsItem);
    EXPECT_FALSE(history.GetEntry(3)->ownsItem);
    // Going back to the first A and showing another item cuts both later entries; A stays
    // owned once (a double delete would fail under the sanitizers).
    EXPECT_EQ(history.Home(), a);
    history.Push(a, 0, 0);
    history.Push(new RZBaseTextItem, 0, 0);
    EXPECT_EQ(history.GetLength(), 2);
    EXPECT_EQ(history.GetEntry(1)->item, a);
}

} // namespace
