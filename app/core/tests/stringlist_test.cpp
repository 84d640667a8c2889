/*
 * Checks how a string list searches, copies, owns and serialises its strings. One helper builds
 * owning lists and another turns a buffer into plain bytes, so that the written form can be
 * compared exactly. Lists are read back into targets that may already hold strings, to show what a
 * read leaves of them.
 */
#include "app/core/data/stringlist.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint8_t> DataOf(const DataBuffer& buffer) {
    return {buffer.GetData(), buffer.GetData() + buffer.GetDataLength()};
}

// The list takes ownership of the strings made with new, so no test deletes them.
StringList ListOf(std::initializer_list<const char*> texts) {
    StringList list;
    for (const char* text : texts)
        list.Append(new SString(text));
    return list;
}

TEST(StringList, ContainsWithAndWithoutCase) {
    const StringList list = ListOf({"ABC", "def"});
    EXPECT_TRUE(list.Contains("abc", false));
    EXPECT_FALSE(list.Contains("abc", true));
    EXPECT_TRUE(list.Contains("def", true));
}

TEST(StringList, RemoveTextRemovesEveryEqualString) {
    StringList list = ListOf({"a", "B", "b", "c"});
    list.RemoveText("b", false);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(*list[0], "a");
    EXPECT_EQ(*list[1], "c");
}

TEST(StringList, OwningCopyHoldsItsOwnStrings) {
    const StringList list = ListOf({"x", "y"});
    StringList copy(list);
    EXPECT_TRUE(copy.OwnsItems());
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetCapacity(), list.GetCapacity());
    EXPECT_NE(copy[0], list[0]);
    EXPECT_EQ(*copy[1], "y");
}

TEST(StringList, NonOwningCopySharesThePointers) {
    const StringList owner = ListOf({"x"});
    StringList borrower;
    // The borrower gets the pointers without ownership, and its copy inherits that. The owner is
    // declared first and so outlives both.
    borrower.TakeAll(owner);
    StringList copy = borrower;
    EXPECT_FALSE(copy.OwnsItems());
    EXPECT_EQ(copy[0], owner[0]);
}

TEST(StringList, AssignmentEmptiesTheTargetFirst) {
    StringList target = ListOf({"old", "older", "oldest"});
    const StringList source = ListOf({"new"});
    target = source;
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(*target[0], "new");
    // Both sides are now the same list: emptying the target without noticing this would lose its
    // string.
    const StringList& alias = target;
    target = alias;
    EXPECT_EQ(target.GetCount(), 1);
}

TEST(StringList, WritesCountThenStrings) {
    DataBuffer buffer;
    ListOf({"ab", ""}).WriteTo(buffer);
    // Four bytes of count, lowest first, then four bytes of length and the characters for each
    // string, without a closing zero.
    EXPECT_EQ(DataOf(buffer),
              (std::vector<std::uint8_t>{2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0}));
    buffer.Rewind();
    StringList read = ListOf({"stale"});
    EXPECT_TRUE(read.ReadFrom(buffer));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(*read[0], "ab");
    EXPECT_EQ(*read[1], "");
}

TEST(StringList, HugeCountReadsAsAnEmptyList) {
    DataBuffer buffer;
    // A count this large does not make the read fail: it succeeds, and the old string is gone.
    buffer.WriteInt(100000);
    buffer.Rewind();
    StringList list = ListOf({"stale"});
    EXPECT_TRUE(list.ReadFrom(buffer));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(StringList, ReadStopsAtTheFirstUnreadableString) {
    DataBuffer buffer;
    // Two strings are promised but one is written. The failed read still leaves its entry, so the
    // count is 2 and the second string is empty.
    buffer.WriteInt(2);
    buffer.WriteString("one");
    buffer.Rewind();
    StringList list;
    EXPECT_FALSE(list.ReadFrom(buffer));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(*list[0], "one");
    EXPECT_EQ(*list[1], "");
}

} // namespace
