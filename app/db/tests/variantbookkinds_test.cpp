// The texts of the variants and book kinds, read both ways.
#include "app/db/database/variantbookkinds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies by the string's own length, so a wrong Len() also fails the comparison.
std::string Text(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// The texts expected for one variant number; an empty string means that the variant has no such
// text.
struct VariantRow {
    int variant;
    const char* bookSuffix;
    const char* fileSuffix;
    const char* folder;
    const char* pgnName;
};

// Variant 5 has only a PGN name, and the numbers on either side of the table, -1 and 6, give empty
// texts instead of failing.
TEST(VariantBookKinds, VariantTable) {
    const VariantRow rows[] = {
        {0, "", "", "", ""},
        {1, "-g", "-Giveaway", "Giveaway Chess", "giveaway"},
        {2, "-960", "-960", "Chess 960", "chess 960"},
        {3, "-ouk", "-Ouk", "Ouk Chatrang", "ouk chatrang"},
        {4, "-t", "-Twin", "Twin Chess", "twins"},
        {5, "", "", "", "illegal"},
        {6, "", "", "", ""},
        {-1, "", "", "", ""},
    };
    for (const VariantRow& row : rows) {
        EXPECT_EQ(Text(GetVariantBookSuffix(row.variant)), row.bookSuffix) << row.variant;
        EXPECT_EQ(Text(GetVariantFileSuffix(row.variant)), row.fileSuffix) << row.variant;
        EXPECT_EQ(Text(GetVariantName(row.variant)), row.folder) << row.variant;
        EXPECT_EQ(Text(GetVariantPgnName(row.variant)), row.pgnName) << row.variant;
        // Only 1 to 5 can be read back: the other rows share the empty name, which parses to 0, so
        // -1 and 6 would not return to themselves.
        if (row.variant >= 1 && row.variant <= 5) {
            EXPECT_EQ(ParseVariantPgnName(SString(row.pgnName)), row.variant);
        }
    }
    EXPECT_TRUE(GetVariantDisplayName(0).Len() == 0);
    EXPECT_TRUE(GetVariantDisplayName(7).Len() == 0);
}

// Case is ignored but the rest must agree: "chess960" without its space gives 0. "Twin Chess" is
// the folder name of variant 4, not its PGN name "twins", so it gives 0 too.
TEST(VariantBookKinds, ParsingPgnNames) {
    const std::pair<const char*, int> cases[] = {
        {"Chess 960", 2}, {"CHESS 960", 2}, {"Twin Chess", 0}, {"twins", 4},
        {"Giveaway", 1},  {"", 0},          {"chess960", 0},   {"ILLEGAL", 5}};
    for (const auto& [text, variant] : cases)
        EXPECT_EQ(ParseVariantPgnName(SString(text)), variant) << text;
}

// The two kind columns differ only for unknown extensions, where kind is 0 and kindOrRtg falls
// back to 4, the kind of plain "rtg".
struct ExtensionRow {
    const char* extension;
    int kind;
    int kindOrRtg;
    int variant;
    const char* suffix;
};

// Extensions are compared whole and without regard to case: "rtg-9600" is not taken for "rtg-960",
// and "Rtg-Ouk" yields the suffix in lower case, "-ouk".
TEST(VariantBookKinds, BookExtensions) {
    const ExtensionRow rows[] = {
        {"rtg", 4, 4, 0, ""},       {"RTG-960", 14, 14, 2, "-960"},
        {"rtg-g", 13, 13, 1, "-g"}, {"Rtg-Ouk", 15, 15, 3, "-ouk"},
        {"rtg-t", 16, 16, 4, "-t"}, {"rtg-x", 0, 4, 0, ""},
        {"", 0, 4, 0, ""},          {"pgn", 0, 4, 0, ""},
        {"rtg-9600", 0, 4, 0, ""},
    };
    for (const ExtensionRow& row : rows) {
        const SString extension(row.extension);
        EXPECT_EQ(GetBookKindOfExtension(extension), row.kind) << row.extension;
        EXPECT_EQ(GetBookKindOfExtensionOrRtg(extension), row.kindOrRtg) << row.extension;
        EXPECT_EQ(GetVariantOfBookExtension(extension), row.variant) << row.extension;
        EXPECT_EQ(Text(GetSuffixOfBookExtension(extension)), row.suffix) << row.extension;
        EXPECT_EQ(IsRtgExtension(extension), row.kind != 0) << row.extension;
    }
}

// Kinds 12 and 17 lie just outside the run 13 to 16 and get the plain group names. Kind 2 gets the
// same names, so a group name does not identify its kind.
TEST(VariantBookKinds, KindsAndGroups) {
    const std::tuple<int, bool, const char*, const char*> rows[] = {
        {1, false, "ProtocolRZG", "DescrRZG"},
        {2, false, "Protocol", "Descr"},
        {3, false, "ProtocolPGN", "DescrPGN"},
        {4, true, "ProtocolRTG", "DescrRTG"},
        {12, false, "Protocol", "Descr"},
        {13, true, "ProtocolRTG-G", "DescrRTG-G"},
        {14, true, "ProtocolRTG-960", "DescrRTG-960"},
        {15, true, "ProtocolRTG-Ouk", "DescrRTG-Ouk"},
        {16, true, "ProtocolRTG-T", "DescrRTG-T"},
        {17, false, "Protocol", "Descr"},
    };
    for (const auto& [kind, rtg, protocol, description] : rows) {
        EXPECT_EQ(IsRtgBookKind(kind), rtg) << kind;
        EXPECT_EQ(Text(GetBookProtocolGroup(kind)), protocol) << kind;
        EXPECT_EQ(Text(GetBookDescriptionGroup(kind)), description) << kind;
    }
}

// Order and separators count, as the lists are compared as whole strings. The open filter is the
// full one without *.rzv and *.rzz.
TEST(VariantBookKinds, FilterLists) {
    EXPECT_EQ(Text(GetRtgFilter()), "*.rtg;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t");
    EXPECT_EQ(Text(GetAllBookFilter()),
              "*.rzh;*.rzv;*.rzz;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t");
    EXPECT_EQ(Text(GetOpenBookFilter()),
              "*.rzh;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t");
}

} // namespace
