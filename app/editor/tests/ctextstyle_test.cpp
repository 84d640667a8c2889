// The style record beneath the text's attributes: merging one style into another, reading the
// tagged stored form through the bounded memory reader, tab-stop equality and the style table's
// slots and use counts.
#include "app/editor/cbuffer.h"
#include "app/editor/cstyletable.h"
#include "app/editor/ctextattributes.h"
#include "app/editor/ctextstyle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace textstyletest {

using Bytes = std::vector<std::uint8_t>;

// Little-endian words, as the stored form holds them.
Bytes Words(std::initializer_list<std::uint16_t> words) {
    Bytes out;
    for (std::uint16_t word : words) {
        out.push_back(static_cast<std::uint8_t>(word & 0xFF));
        out.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return out;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A style that sets every group to a value other than the constructor's.
CTextStyle Complete() {
    CTextStyle style;
    style.present = CTextStyle::HasAll;
    style.face = SString("Courier New");
    style.height = 40;
    style.secondSize = 3;
    style.bold = true;
    style.italic = true;
    style.underline = true;
    style.alignment = CTextStyle::AlignCentre;
    style.indent = 12;
    style.palette = 4;
    style.tabs = {100, 250};
    style.red = 0x1200;
    style.green = 0x3400;
    style.blue = 0x5600;
    return style;
}

// A style with some groups present and values of their own.
CTextStyle Partial() {
    CTextStyle style;
    style.present = CTextStyle::HasFace | CTextStyle::HasBold | CTextStyle::HasTabs;
    style.face = SString("Arial");
    style.bold = true;
    style.tabs = {60};
    // Set without its HasSize bit, so the merge tests can see that a value outside the present
    // groups is left alone.
    style.height = 18;
    return style;
}

TEST(TextStyleMerge, SourceWithoutGroupsChangesNothing) {
    for (const CTextStyle& target : {CTextStyle(), Partial(), Complete()}) {
        CTextStyle merged = target;
        merged.Merge(CTextStyle());
        // This comparison sees absent values too, so a merge that changed a value without marking
        // it would show.
        EXPECT_TRUE(merged == target);
    }
}

TEST(TextStyleMerge, EmptyTabListIsTakenAndMarked) {
    CTextStyle target = Partial();
    target.present = CTextStyle::HasFace;
    CTextStyle source = Complete();
    source.present = CTextStyle::HasTabs;
    // An empty list is a value of its own: it must replace the stop at 60 and set the bit, and not
    // pass for nothing to merge.
    source.tabs.clear();
    target.Merge(source);
    EXPECT_EQ(target.present, CTextStyle::HasFace | CTextStyle::HasTabs);
    EXPECT_TRUE(target.tabs.empty());
    EXPECT_EQ(target.face, SString("Arial"));
    // Bold and height have values on both sides but a bit on neither. The merge goes by the
    // source's bits, so the target keeps its own: height 18, not 40.
    EXPECT_TRUE(target.bold);
    EXPECT_EQ(target.height, 18);
}

TEST(TextStyleMerge, CompleteSourceGivesTheSource) {
    for (const CTextStyle& target : {CTextStyle(), Partial(), CTextAttributes().GetHeading(1)}) {
        CTextStyle merged = target;
        merged.Merge(Complete());
        EXPECT_TRUE(merged == Complete());
    }
}

TEST(TextStyleMerge, TakesOnlyTheSourcesGroupsAndNeverClearsABit) {
    CTextStyle source = Complete();
    // The source still holds all of Complete's values but offers two groups. HasSize covers the
    // height and the second size together, and italic, true but without its bit, must not come
    // along.
    source.present = CTextStyle::HasSize | CTextStyle::HasRgb;
    CTextStyle target = Partial();
    target.Merge(source);
    EXPECT_EQ(target.present, Partial().present | CTextStyle::HasSize | CTextStyle::HasRgb);
    EXPECT_EQ(target.height, 40);
    EXPECT_EQ(target.secondSize, 3);
    EXPECT_EQ(target.blue, 0x5600);
    EXPECT_EQ(target.face, SString("Arial"));
    EXPECT_EQ(target.tabs, (CTabStopList{60}));
    EXPECT_FALSE(target.italic);
}

// One stored form read into a freshly built style, and what the style holds afterwards.
struct ReadCase {
    std::string name;
    Bytes stored;
    std::function<void(CTextStyle&)> expect; // applied to a fresh style gives the wanted one
    bool read = true;                        // Read's answer
};

// The test framework prints a parameter through this operator, so a failure shows the case's name
// instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.name;
}

class TextStyleRead : public testing::TestWithParam<ReadCase> {};

TEST_P(TextStyleRead, GivesTheStyle) {
    const ReadCase& c = GetParam();
    MemoryReader reader(c.stored.data(), c.stored.size());
    CTextStyle style;
    EXPECT_EQ(style.Read(reader), c.read);
    // The wanted style starts as fresh as the one that was read, and a case sets just what its
    // stored form should change. The full comparison then also catches a value changed in a group
    // the form does not mention.
    CTextStyle wanted;
    c.expect(wanted);
    EXPECT_TRUE(style == wanted);
    EXPECT_LE(reader.GetPosition(), c.stored.size());
}

// The stored form is a count word, then for each entry a tag word, a word with the data's length
// in bytes, and the data. The tags are 0 face, 1 bold, 2 italic, 3 underline, 4 size, 5 alignment,
// 6 indent, 7 palette, 8 tabs and 9 colour. The count is signed: 0x8000 is -32768 and, like 0,
// reads no entry and still counts as success.
INSTANTIATE_TEST_SUITE_P(
    StoredForms, TextStyleRead,
    testing::Values(ReadCase{"CountZeroLeavesTheStyle", Words({0, 1, 1}), [](CTextStyle&) {}},
                    ReadCase{"NegativeCountReadsNothing", Words({0x8000, 1, 1}) + Bytes{1},
                             [](CTextStyle&) {}},
                    ReadCase{"UnknownTagIsSkippedByItsLength",
                             Words({2, 12, 5}) + Bytes{9, 9, 9, 9, 9} + Words({1, 1}) + Bytes{1},
                             [](CTextStyle& s) {
                                 // Two entries: tag 12 with five bytes, which this reader does not
                                 // know, then tag 1 with one byte. Stepping over exactly those
                                 // five bytes brings the reader to the bold entry.
                                 s.present = CTextStyle::HasBold;
                                 s.bold = true;
                             }},
                    ReadCase{"SizeStoresTheHeightFirst", Words({1, 4, 4, 30, 0}),
                             [](CTextStyle& s) {
                                 s.present = CTextStyle::HasSize;
                                 s.height = 30;
                                 s.secondSize = 0;
                             }},
                    ReadCase{"AlignmentIsWidenedWithItsSign", Words({1, 5, 2, 0xFFFF}),
                             [](CTextStyle& s) {
                                 // 0xFFFF is -1 as a signed 16-bit word; widened without its sign
                                 // it would be 65535.
                                 s.present = CTextStyle::HasAlignment;
                                 s.alignment = -1;
                             }},
                    ReadCase{"IndentAndPaletteAreSigned", Words({2, 6, 2, 0xFFFB, 7, 2, 0xFFFE}),
                             [](CTextStyle& s) {
                                 s.present = CTextStyle::HasIndent | CTextStyle::HasPalette;
                                 s.indent = -5;
                                 s.palette = -2;
                             }},
                    ReadCase{"TabsOfTwoPositions", Words({1, 8, 6, 2, 100, 250}),
                             [](CTextStyle& s) {
                                 // The length 6 covers the word with the number of stops and the
                                 // two stops themselves: 2 + 2 * 2.
                                 s.present = CTextStyle::HasTabs;
                                 s.tabs = {100, 250};
                             }},
                    ReadCase{"TabCountZeroGivesAnEmptyListAndTheBit", Words({1, 8, 2, 0}),
                             [](CTextStyle& s) { s.present = CTextStyle::HasTabs; }},
                    ReadCase{"NegativeTabCountGivesAnEmptyList", Words({1, 8, 2, 0x8000}),
                             [](CTextStyle& s) { s.present = CTextStyle::HasTabs; }},
                    ReadCase{"FaceNameAndColour",
                             Words({2, 0, 7, 5}) + Bytes{'A', 'r', 'i', 'a', 'l'} +
                                 Words({9, 6, 0xFF00, 0x8000, 0x0100}),
                             [](CTextStyle& s) {
                                 // The face entry's length 7 is the name's own length word plus
                                 // five letters. The colour entry is three words, red, green and
                                 // blue.
                                 s.present = CTextStyle::HasFace | CTextStyle::HasRgb;
                                 s.face = SString("Arial");
                                 s.red = 0xFF00;
                                 s.green = 0x8000;
                                 s.blue = 0x0100;
                             }},
                    ReadCase{"LongFaceNameIsCut", Words({1, 0, 202, 200}) + Bytes(200, 'x'),
                             [](CTextStyle& s) {
                                 // The entry is complete, 2 + 200 bytes, so the read succeeds even
                                 // though the name is shortened to kMaxFaceLength letters.
                                 s.present = CTextStyle::HasFace;
                                 s.face =
                                     SString(std::string(CTextStyle::kMaxFaceLength, 'x').c_str());
                             }},
                    ReadCase{"LaterEntryOfATagWins", Words({2, 5, 2, 1, 5, 2, 2}),
                             [](CTextStyle& s) {
                                 s.present = CTextStyle::HasAlignment;
                                 s.alignment = CTextStyle::AlignCentre;
                             }},
                    ReadCase{"EntryCutShortFailsAndKeepsTheEntriesBefore",
                             Words({2, 3, 1}) + Bytes{1} + Words({8, 6, 2, 100}),
                             [](CTextStyle& s) {
                                 // The underline entry is whole. The tab entry announces 6 bytes
                                 // and has 4, so the read fails, and neither the tabs nor their
                                 // bit are set.
                                 s.present = CTextStyle::HasUnderline;
                                 s.underline = true;
                             },
                             false},
                    ReadCase{"MissingEntriesFail", Words({3, 2, 1}) + Bytes{1},
                             [](CTextStyle& s) {
                                 // The count promises three entries and one follows. What was read
                                 // stays in the style, so it is Read's answer, not the style, that
                                 // tells whether the form was complete.
                                 s.present = CTextStyle::HasItalic;
                                 s.italic = true;
                             },
                             false}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(TextStyleRead, WrittenStyleReadsBackWithSignedValues) {
    CTextStyle style = Complete();
    style.alignment = -1;
    style.indent = -20;
    style.palette = -3;
    style.tabs = {-4, 0, 32767};
    // Writing takes two passes: a buffer of size 0 counts the bytes through its position, and the
    // second buffer is made exactly that large. The style must not change between the passes, or
    // the size would no longer fit.
    CBuffer counter(0);
    style.Write(counter);
    CBuffer writer(counter.GetPosition());
    style.Write(writer);
    const std::vector<std::uint8_t> bytes = writer.GetBytes();
    MemoryReader reader(bytes.data(), bytes.size());
    CTextStyle read;
    ASSERT_TRUE(read.Read(reader));
    EXPECT_TRUE(read == style);
    // Nothing may be left over: Write and Read have to agree on the length of the whole form.
    EXPECT_EQ(reader.GetPosition(), bytes.size());
}

TEST(CTabStopList, EqualityByCountAndPositions) {
    struct Case {
        CTabStopList a, b;
        bool equal;
    };
    const Case cases[] = {
        {{}, {}, true},
        {{100, 250}, {100, 250}, true},
        {{100, 250}, {100, 260}, false},
        {{100}, {100, 250}, false},
        {{}, {0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.a.size() << " against " << c.b.size();
        // Compared from both sides, since a check that ran over one list's stops alone would take
        // {100} for equal to {100, 250}.
        EXPECT_EQ(c.b.Equals(c.a), c.equal);
    }
}

TEST(CTabStopList, AssignTakesTheOthersPositions) {
    CTabStopList list{1, 2, 3};
    EXPECT_EQ(list.Assign(CTabStopList{7}), (CTabStopList{7}));
    EXPECT_TRUE(list.Assign(CTabStopList{}).empty());
}

TEST(CStyleTable, BuiltWithACapacityOfFreeSlots) {
    const CStyleTable table(12);
    EXPECT_EQ(table.GetCapacity(), 12u);
    for (std::uint16_t k = 0; k < 12; ++k) {
        EXPECT_EQ(table.Find(k), nullptr);
        EXPECT_EQ(table.GetUseCount(k), 0u);
    }
    EXPECT_TRUE(table.Occupied().empty());
}

TEST(CStyleTable, ReleaseToZeroKeepsTheStyle) {
    CStyleTable table(12);
    const std::uint16_t slot = table.Add(Complete());
    EXPECT_EQ(slot, 0);
    // The count falls from 1 to 0 but the slot is not freed, so the index still finds its style.
    EXPECT_EQ(table.Release(slot), 0u);
    ASSERT_NE(table.Find(slot), nullptr);
    EXPECT_TRUE(*table.Find(slot) == Complete());
    EXPECT_EQ(table.Release(slot), 0u) << "a count never goes below 0";
    EXPECT_EQ(table.Release(40), 0u) << "an index past the table";
}

TEST(MemoryReader, ReadsStopAtTheEndOfTheData) {
    const Bytes data = Words({0xFFFE, 0x0005, 2}) + Bytes{'a', 'b', 7};
    MemoryReader reader(data.data(), data.size());
    // The second stored word comes first in the pair, and both are signed: 0xFFFE reads as -2.
    EXPECT_EQ(reader.ReadWordPair(), std::make_pair(std::int32_t{5}, std::int32_t{-2}));
    std::vector<char> text;
    // Takes the length word 2 and the two letters and adds a zero, which lets data() be used as a
    // C string.
    reader.ReadText(text);
    EXPECT_STREQ(text.data(), "ab");
    EXPECT_EQ(reader.ReadByte(), 7);
    // Reading exactly up to the end is no failure. The next read is one: it gives 0, sets the
    // failed state and leaves the position at the end.
    EXPECT_FALSE(reader.HasFailed());
    EXPECT_EQ(reader.ReadWord(), 0);
    EXPECT_TRUE(reader.HasFailed());
    EXPECT_EQ(reader.GetPosition(), data.size());
}

TEST(MemoryReader, TextLongerThanTheDataGivesOnlyTheZero) {
    const Bytes data = Words({50}) + Bytes{'a', 'b'};
    MemoryReader reader(data.data(), data.size());
    std::vector<char> text;
    reader.ReadText(text);
    // The two letters that are there are not handed out. A length that runs past the data gives an
    // empty string, still closed by its zero.
    EXPECT_EQ(text, std::vector<char>{0});
    EXPECT_TRUE(reader.HasFailed());
}

TEST(CTextStyle, EqualityCountsOnlyThePresentProperties) {
    CTextStyle a;
    a.present = CTextStyle::HasSize | CTextStyle::HasTabs;
    a.height = 30;
    CTextStyle b = a;
    b.face = SString("Arial"); // absent: does not count
    b.bold = true;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a == b) << "the full comparison sees every value";
    b.tabs = {100};
    EXPECT_FALSE(a.Equals(b)) << "tab stops by count";
    b = a;
    b.secondSize = 1;
    EXPECT_FALSE(a.Equals(b)) << "both values of the size";
    b = a;
    b.present |= CTextStyle::HasBold;
    EXPECT_FALSE(a.Equals(b)) << "other presence bits";
    // Both colours have the same amount in different channels, so the channels have to be compared
    // one by one.
    CTextStyle red = a;
    red.present |= CTextStyle::HasRgb;
    red.red = 0xFF00;
    CTextStyle green = red;
    green.red = 0;
    green.green = 0xFF00;
    EXPECT_FALSE(red.Equals(green));
}

TEST(CTextStyle, CopyPresentInitAndSet) {
    CTextStyle source = Complete();
    // The values of the other groups stay in the source without their bits. CopyPresent puts those
    // back to defaults, while Assign further down carries them over.
    source.present = CTextStyle::HasFace | CTextStyle::HasItalic;
    const CTextStyle copy = CTextStyle::CopyPresent(source);
    EXPECT_EQ(copy.present, source.present);
    EXPECT_EQ(copy.face, source.face);
    EXPECT_EQ(copy.italic, source.italic);
    EXPECT_EQ(copy.height, 22) << "absent properties are cleared";
    EXPECT_EQ(copy.tabs.size(), 0u);
    CTextStyle assigned;
    assigned.Assign(source);
    EXPECT_TRUE(assigned == source) << "Assign copies absent values and the tab stops too";

    CTextStyle full;
    full.Init(true);
    EXPECT_EQ(full.present, CTextStyle::HasAll);
    EXPECT_EQ(full.face, SString("Times New Roman"));
    EXPECT_EQ(full.height, 22);

    // Starting from Complete makes a value that Set failed to write visible. Tabs and colour are
    // not among the arguments and must be reset all the same.
    CTextStyle set = Complete();
    set.Set(SString("Arial"), 0, 18, true, false, true, CTextStyle::AlignRight, 12);
    EXPECT_EQ(set.present, CTextStyle::HasAll);
    EXPECT_EQ(set.height, 18);
    EXPECT_TRUE(set.bold && set.underline && !set.italic);
    EXPECT_EQ(set.alignment, CTextStyle::AlignRight);
    EXPECT_EQ(set.indent, 12);
    EXPECT_EQ(set.palette, 0);
    EXPECT_TRUE(set.tabs.empty());
    EXPECT_EQ(set.red + set.green + set.blue, 0);
    CTextStyle normal = Complete();
    normal.Set(SString("Arial"), 0, 18, false, false, false, CTextStyle::AlignLeft, 0);
    EXPECT_TRUE(normal == CTextStyle::Base()) << "every value set, none kept";
}

TEST(CStyleTable, AddKeepsOnlyThePresentPropertiesAndFindsEqualStyles) {
    CStyleTable table;
    CTextStyle style;
    style.present = CTextStyle::HasBold;
    style.bold = true;
    style.height = 40; // absent
    const std::uint16_t index = table.Add(style);
    EXPECT_EQ(table.Find(index)->height, 22);
    style.height = 50;
    // Height 50 differs from the 40 given before, but it lies outside the one present property, so
    // no second slot is taken.
    EXPECT_EQ(table.Add(style), index) << "equal in the present properties";
    EXPECT_EQ(table.GetUseCount(index), 2u);
    EXPECT_EQ(table.Intern(style), index);
    EXPECT_EQ(table.GetUseCount(index), 2u) << "Intern leaves the count";
}

TEST(CStyleTable, WrittenEntriesReadBackAndTheSheetNamesOnlyUsedStyles) {
    CStyleTable table;
    CTextStyle small;
    small.present = CTextStyle::HasSize;
    small.height = 22;
    CTextStyle bold;
    bold.present = CTextStyle::HasBold;
    bold.bold = true;
    const std::uint16_t first = table.Add(small);
    const std::uint16_t second = table.Add(bold);
    // Bold falls to no uses but keeps slot 1, so adding it again below brings it back as .div1 and
    // not under a new number.
    table.Release(second);
    EXPECT_EQ(table.ToCss(), ".div0 { font-size:15pt; }\n") << "a style without uses is left out";
    table.Add(bold);
    EXPECT_EQ(table.ToCss(), ".div0 { font-size:15pt; }\n.div1 { font-weight:bold;}\n");

    CBuffer counter(0);
    table.Write(counter);
    CBuffer writer(counter.GetPosition());
    table.Write(writer);
    CStyleTable again;
    again.Add(bold); // the stored styles land where this table has them
    std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;
    CBuffer reader(writer.GetBytes().data(), writer.GetBytes().size());
    ASSERT_TRUE(again.ReadEntries(reader, pairs));
    // A pair is the stored index and the index in this table. Bold was already here in slot 0, so
    // the small style goes to slot 1: stored 0 becomes 1 and stored 1 becomes 0.
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected{{first, 1}, {second, 0}};
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(again.GetUseCount(0), 1u) << "reading adds no uses";
    EXPECT_EQ(again.GetUseCount(1), 0u);

    const std::vector<std::uint8_t> bytes = writer.GetBytes();
    // Each length from 0 to one byte short of the whole must fail. A new table for each cut keeps
    // the entries of an earlier attempt out of the next.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        CStyleTable target;
        CBuffer shortReader(bytes.data(), cut);
        std::vector<std::pair<std::uint16_t, std::uint16_t>> some;
        EXPECT_FALSE(target.ReadEntries(shortReader, some)) << cut;
    }
}

} // namespace textstyletest
