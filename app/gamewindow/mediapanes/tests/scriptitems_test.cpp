// The script list: its columns, the time text, the game actions of "GA" and "TEXT" rows,
// sorting and copying.
#include "app/gamewindow/mediapanes/scriptitems.h"

#include "app/core/data/databuffer.h"
#include "app/game/kernel/gameaction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The counted hex form of a "TEXT" command.
SString HexText(const DataBuffer& buffer) {
    // The count is the number of bytes, not of hex digits, as ten decimal digits padded with
    // zeros. The bytes 01 02 ff come out as "0000000003" followed by "0102ff".
    char count[16];
    std::snprintf(count, sizeof count, "%.10d", buffer.GetDataLength());
    std::string text = count;
    for (std::int32_t i = 0; i < buffer.GetDataLength(); ++i) {
        // Two hex digits and the terminating null fill these three chars exactly. The precision
        // keeps the leading zero, so a byte of 5 is "05" and the digits stay aligned in pairs.
        char byte[3];
        std::snprintf(byte, sizeof byte, "%.2x", buffer.GetData()[i]);
        text += byte;
    }
    return SString(text.c_str());
}

DataBuffer Written(const GameAction& action) {
    DataBuffer buffer(192);
    action.Write(buffer);
    return buffer;
}

struct TimeCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the cases and
    // hold only letters, digits or underscores.
    const char* name;
    std::int64_t hundredths;
    const char* text;
};

class ElapsedTimeTextTest : public testing::TestWithParam<TimeCase> {};

// Digits below a tenth are cut, not rounded. 1234567 hundredths are 12345.67 s: 3 hours leave
// 1545.67 s, 25 minutes leave 45.67 s, and the text ends in 45.6 rather than 45.7.
TEST_P(ElapsedTimeTextTest, HoursMinutesSecondsAndTenths) {
    EXPECT_EQ(ElapsedTimeText(GetParam().hundredths), SString(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Times, ElapsedTimeTextTest,
                         testing::Values(TimeCase{"Zero", 0, "0:00:00.0"},
                                         TimeCase{"HundredthsDropped", 9, "0:00:00.0"},
                                         TimeCase{"MinuteAndTenths", 6537, "0:01:05.3"},
                                         TimeCase{"Hours", 1234567, "3:25:45.6"}),
                         [](const testing::TestParamInfo<TimeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ScriptItemList, ColumnsOfAnEmptyList) {
    ScriptItemList list;
    EXPECT_EQ(list.GetName(), SString("ScriptItems"));
    EXPECT_EQ(list.GetItemCount(), 0);
    const char* titles[] = {"Timestamp", "Type", "Action", "Sequence"};
    const int widths[] = {100, 100, 200, 100};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list.GetColumnTitle(column), SString(titles[column]));
        EXPECT_EQ(list.GetDefaultColumnWidth(column), widths[column]);
    }
    // Only columns 0 to 3 exist; an index past them yields a placeholder text instead of failing.
    EXPECT_EQ(list.GetColumnTitle(4), SString("??"));
}

TEST(ScriptItemList, RowsShowTheGameActionsTheyCarry) {
    const GameAction goTo = GameAction::MakeGotoIndex(3);
    ScriptItemList list;
    // 65.3 s in 100-nanosecond units.
    // "GA" rows carry the game action as the kernels record it.
    list.Add(new ScriptItem(SString("GA"), goTo.ToScriptText(), 653000000, 7));
    // The same action in the other encoding: a byte count and hex digits. Its row must show the
    // same action text as the "GA" row, but its type reads "Game Action".
    list.Add(new ScriptItem(SString("TEXT"), HexText(Written(goTo)), 10000000, 8));
    list.Add(new ScriptItem(SString("COMMAND"), SString("?A"), 0, 9));
    // An exclamation mark is outside the Base64 alphabet, so this row has nothing to decode.
    list.Add(new ScriptItem(SString("GA"), SString("!!"), 0, 10));

    // The item's time is finer than what ElapsedTimeText takes by a factor of 100,000: 653000000
    // units are 6530 hundredths, or 65.3 s.
    EXPECT_EQ(list.GetCellText(0, ScriptItemList::kTimestamp), SString("0:01:05.3"));
    EXPECT_EQ(list.GetCellText(0, ScriptItemList::kType), SString("GA"));
    EXPECT_EQ(list.GetCellText(0, ScriptItemList::kAction), goTo.ToText());
    // The cell reads -1 although the row was made with 7. The number itself is reached through
    // GetSequence, as the sorting tests do.
    EXPECT_EQ(list.GetCellText(0, ScriptItemList::kSequence), SString("-1"));
    EXPECT_EQ(list.GetCellText(0, 4), SString("??"));
    EXPECT_EQ(list.GetCellText(1, ScriptItemList::kType), SString("Game Action"));
    EXPECT_EQ(list.GetCellText(1, ScriptItemList::kAction), goTo.ToText());
    EXPECT_EQ(list.GetCellText(2, ScriptItemList::kType), SString("COMMAND"));
    EXPECT_EQ(list.GetCellText(2, ScriptItemList::kAction), SString("?A"));
    // A text that holds no action carries the empty action.
    EXPECT_EQ(list.GetCellText(3, ScriptItemList::kAction), GameAction().ToText());
    // Four rows were added, so row 4 is the first one past the end.
    EXPECT_EQ(list.GetCellText(4, ScriptItemList::kType), SString("??"));
}

TEST(ScriptItemList, SortsByTimeAsUnsignedAndCopiesEveryItem) {
    ScriptItemList list;
    list.Add(new ScriptItem(SString("GA"), SString(""), 300, 1));
    list.Add(new ScriptItem(SString("COMMAND"), SString(""), -1, 2));
    list.Add(new ScriptItem(SString("TEXT"), SString(""), 100, 3));
    // The second argument is the descending flag: false puts the smallest key first.
    ASSERT_TRUE(list.Sort(ScriptItemList::kTimestamp, false));
    // The cast is valid because these lists are given ScriptItem rows only. The sequence numbers
    // serve as row identities, since they stay with their items when the order changes.
    auto sequenceAt = [](ScriptItemList& l, int row) {
        return static_cast<ScriptItem*>(l.GetItem(row))->GetSequence();
    };
    // -1 is the largest time as an unsigned number.
    EXPECT_EQ(sequenceAt(list, 0), 3);
    EXPECT_EQ(sequenceAt(list, 1), 1);
    EXPECT_EQ(sequenceAt(list, 2), 2);

    // The copy is taken after the sort and must keep that order, so its row 2 is the COMMAND item
    // that was added second.
    ScriptItemList copy(list);
    ASSERT_EQ(copy.GetItemCount(), 3);
    // Different pointers show that the items are duplicated, not shared between the two lists.
    EXPECT_NE(copy.GetItem(0), list.GetItem(0));
    const auto* item = static_cast<ScriptItem*>(copy.GetItem(2));
    EXPECT_EQ(item->GetType(), SString("COMMAND"));
    EXPECT_EQ(item->GetTimeStamp(), -1);
    EXPECT_EQ(item->GetSequence(), 2);

    ScriptItemList assigned;
    // Gives the target a row of its own first. Assignment must replace it: a count of 4, or
    // sequence 99 in row 0, would mean that the old row survived.
    assigned.Add(new ScriptItem(SString("GA"), SString(""), 5, 99));
    assigned = list;
    EXPECT_EQ(assigned.GetItemCount(), 3);
    EXPECT_EQ(sequenceAt(assigned, 0), 3);
}

// Sorting by the type's text and by the sequence number, each both ways.
TEST(ScriptItemList, SortsByTypeAndBySequenceBothWays) {
    ScriptItemList list;
    // The rows go in as 3, 1, 2, which is neither expected order, so a sort that does nothing
    // cannot pass.
    list.Add(new ScriptItem(SString("TEXT"), SString(""), 0, 3));
    list.Add(new ScriptItem(SString("COMMAND"), SString(""), 0, 1));
    list.Add(new ScriptItem(SString("GA"), SString(""), 0, 2));
    // Captures the list by reference, so each call reads the order left by the latest sort.
    const auto sequences = [&list] {
        std::vector<int> order;
        for (int row = 0; row < list.GetItemCount(); ++row)
            order.push_back(static_cast<ScriptItem*>(list.GetItem(row))->GetSequence());
        return order;
    };
    ASSERT_TRUE(list.Sort(ScriptItemList::kType, false));
    EXPECT_EQ(sequences(), (std::vector<int>{1, 2, 3})) << "COMMAND, GA, TEXT";
    ASSERT_TRUE(list.Sort(ScriptItemList::kType, true));
    EXPECT_EQ(sequences(), (std::vector<int>{3, 2, 1}));
    // Starts from the 3, 2, 1 left by the previous sort, so the result can't be a leftover of the
    // ascending sort by type.
    ASSERT_TRUE(list.Sort(ScriptItemList::kSequence, false));
    EXPECT_EQ(sequences(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(list.Sort(ScriptItemList::kSequence, true));
    EXPECT_EQ(sequences(), (std::vector<int>{3, 2, 1}));
}

} // namespace
