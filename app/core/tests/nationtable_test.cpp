/*
 * Checks the lookups that lead from a nation's number to its code, symbol, message number,
 * language and text, and back again. Number 0 stands for no nation, and the lookups by code,
 * symbol, text and message number answer it for whatever they don't know. The plain tests need
 * only the table; those on NationTexts also need a registered message manager, because the names
 * come from the catalogs. Rows without a message number are the historical nations, which the
 * sorted lists can leave out.
 */
#include "app/core/nations/nationtable.h"

#include "app/core/tests/catalogtestfolder.h"
#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The shipped English catalogs as the program's texts.
class NationTexts : public testing::Test {
protected:
    void SetUp() override {
        manager_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(manager_.get());
    }
    // Unregisters the manager while it still exists; manager_ is destroyed only afterwards with
    // the fixture, and before folder_, which was declared first.
    void TearDown() override { SetProgramMessageManager(nullptr); }

    CatalogTestFolder folder_{true};
    std::unique_ptr<ProgramMessageManager> manager_;
};

TEST(Nation, NamesAndCodes) {
    // A number outside the table is not kept: 300 turns into nation 0 with the code "---".
    Nation outside(300);
    EXPECT_EQ(outside.GetName(), "---");
    EXPECT_EQ(outside.GetNation(), 0);
    Nation nation;
    struct Case {
        const char* code;
        std::int32_t nation;
    };
    // Two codes may lead to one nation, as LIB and LEB both give 82, and case counts, so "ger" is
    // unknown. The same Nation object runs through all cases, so XYZ after LBA also shows that an
    // unknown code sets 0 and does not leave the previous 83.
    const Case cases[] = {{"GER", 53}, {"LIB", 82}, {"LEB", 82}, {"CRC", 32},
                          {"LBA", 83}, {"XYZ", 0},  {"---", 0},  {"ger", 0}};
    for (const Case& c : cases) {
        nation.FromName(c.code);
        EXPECT_EQ(nation.GetNation(), c.nation) << c.code;
    }
}

TEST(Nation, CameroonAndChadCarryTheirOwnCodes) {
    Nation nation;
    nation.FromName("CAM");
    EXPECT_EQ(nation.GetNation(), 162);
    EXPECT_EQ(NationFromSymbol("M_NAT_CAMEROON"), 162);
    nation.FromName("CHD");
    EXPECT_EQ(nation.GetNation(), 163);
    EXPECT_EQ(NationFromSymbol("M_NAT_CHAD"), 163);
}

TEST(NationTable, MessageNumbers) {
    EXPECT_EQ(NationMessageNumber(0), 9);
    EXPECT_EQ(NationMessageNumber(53), 30077);
    // -1 means no message number, both for a row without one (149) and for numbers outside the
    // table (254 and -1). The way back has no such mark: an unknown message number gives 0, the
    // same answer as message 9, which really belongs to nation 0.
    EXPECT_EQ(NationMessageNumber(149), -1);
    EXPECT_EQ(NationMessageNumber(254), -1);
    EXPECT_EQ(NationMessageNumber(-1), -1);
    EXPECT_EQ(NationFromMessageNumber(30041), 207);
    EXPECT_EQ(NationFromMessageNumber(30077), 53);
    EXPECT_EQ(NationFromMessageNumber(9), 0);
    EXPECT_EQ(NationFromMessageNumber(30240), 0);
    EXPECT_EQ(NationFromMessageNumber(12345), 0);
}

TEST(NationTable, Symbols) {
    EXPECT_EQ(NationFromSymbol("M_NAT_GERMANY"), 53);
    EXPECT_EQ(NationFromSymbol("m_nat_germany"), 0);
    EXPECT_EQ(NationFromSymbol("M_NAT_CHANNEL_ISLANDS_GB"), 207);
    // The Jersey row has no symbol of its own; a stray semicolon names nothing.
    EXPECT_EQ(NationFromSymbol("M_NAT_CHANNEL_ISLANDS_GB;"), 0);
    EXPECT_EQ(NationFromSymbol(""), 0);
}

TEST(NationTable, EveryRowIsWellFormed) {
    for (int nation = 0; nation < NationCount; ++nation) {
        const NationRow& row = NationTable[nation];
        EXPECT_EQ(SString(row.code).Len(), 3u) << nation;
        // A row has either a message number or an English name of its own, never both and never
        // neither.
        EXPECT_EQ(row.message < 0, row.englishName != nullptr) << nation;
        EXPECT_EQ(IsCurrentNation(nation), row.message >= 0) << nation;
        if (row.symbol != nullptr) {
            EXPECT_EQ(NationFromSymbol(row.symbol), nation) << nation;
        }
        // Comparing with the lower rows only still covers each pair once. The SString on the left
        // makes this a comparison of text, not of two pointers.
        for (int other = 0; other < nation; ++other)
            EXPECT_NE(SString(row.code), NationTable[other].code) << nation;
    }
}

TEST(NationTable, Languages) {
    EXPECT_EQ(LanguageFromNation(53), 1);
    EXPECT_EQ(LanguageFromNation(5), 17);
    EXPECT_EQ(LanguageFromNation(0), 7);
    EXPECT_EQ(NationOfLanguage(0), 42);
    EXPECT_EQ(NationOfLanguage(9), 134);
    EXPECT_EQ(NationOfLanguage(12), 0);
    EXPECT_EQ(NationOfLanguage(18), 0);
}

TEST(NationTable, SortedCodes) {
    EXPECT_EQ(PositionInSortedCodes(0), 0);
    EXPECT_EQ(NationAtSortedPosition(0), 0);
    // A negative position falls back to 0, while 254, one past the last, comes back unchanged.
    EXPECT_EQ(NationAtSortedPosition(-4), 0);
    EXPECT_EQ(NationAtSortedPosition(254), 254);
    // The two functions must undo each other; a change to the sort order has to reach both.
    for (int nation : {1, 53, 162, 163, 253})
        EXPECT_EQ(NationAtSortedPosition(PositionInSortedCodes(nation)), nation);
    SString codes[300];
    int count = 0;
    SortedNationCodes(codes, 300, count);
    EXPECT_EQ(count, 254);
    EXPECT_EQ(codes[0], "---");
    EXPECT_EQ(codes[1], "AFG");
    EXPECT_TRUE(std::is_sorted(codes, codes + count));
    // The capacity cuts the list after sorting, not before: with room for 3 the result is still
    // the alphabetical start, "---", "AFG", "ALB". The hyphen sorts before the letters, which
    // keeps nation 0 in front.
    SortedNationCodes(codes, 3, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(codes[0], "---");
    EXPECT_EQ(codes[2], "ALB");
}

TEST_F(NationTexts, TextsComeFromTheCountriesCatalog) {
    EXPECT_EQ(GetNationText(53), "Germany");
    EXPECT_EQ(GetNationText(0), "None");
    EXPECT_EQ(GetNationText(-5), "None");
    // Nation 149 has no message number, so this name can't be looked up by number as Germany's is.
    EXPECT_EQ(GetNationText(149), "Soviet Union");
    EXPECT_EQ(GetNationText(161), "Czechoslovakia");
    Nation nation(500);
    EXPECT_EQ(nation.GetText(), "None");
    EXPECT_EQ(nation.GetNation(), 0);
    EXPECT_EQ(NationFromText("Germany"), 53);
    EXPECT_EQ(NationFromText("Czechoslovakia"), 161);
    EXPECT_EQ(NationFromText("Atlantis"), 0);
    // Only the third value can give Italy, since the two zeros before it would read "None".
    const std::int32_t record[3] = {0, 0, 70};
    EXPECT_EQ(NationUiText(record), "Italy");
}

TEST_F(NationTexts, EveryCurrentNationHasAText) {
    for (int nation = 1; nation < NationCount; ++nation) {
        EXPECT_NE(GetNationText(nation), "NOTEXT") << nation;
        EXPECT_GT(GetNationText(nation).Len(), 0) << nation;
    }
    EXPECT_EQ(GetNationText(49), "France");
    EXPECT_EQ(NationFromText(""), 0);
}

TEST_F(NationTexts, SortedTexts) {
    SString texts[254];
    int count = 0;
    SortedNationTexts(texts, 254, count, true);
    // 249 is 254 less the five historical nations 149, 160, 161, 192 and 193. The flag true leaves
    // them out, false brings them back.
    EXPECT_EQ(count, 249);
    EXPECT_TRUE(std::is_sorted(texts, texts + count));
    EXPECT_EQ(std::find(texts, texts + count, SString("Soviet Union")), texts + count);
    SortedNationTexts(texts, 254, count, false);
    EXPECT_EQ(count, 254);
    EXPECT_NE(std::find(texts, texts + count, SString("Soviet Union")), texts + count);
}

} // namespace

namespace {

TEST_F(NationTexts, ListNamesLeavesTheHistoricalNationsOutAndSorts) {
    // Room for 259 names is more than the table has rows, so a count below 254 comes from leaving
    // nations out and not from the capacity.
    std::vector<SString> names(259);
    const int count = Nation::ListNames(names.data(), 259);
    ASSERT_GT(count, 200);
    EXPECT_LT(count, 254);
    for (const std::int32_t historical : {149, 160, 161, 192, 193}) {
        const SString name = GetNationText(historical);
        EXPECT_EQ(std::find(names.begin(), names.begin() + count, name), names.begin() + count)
            << historical;
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.begin() + count,
                               [](const SString& a, const SString& b) {
                                   // Compares the plain bytes through std::string, so the order
                                   // checked here does not depend on how SString itself compares.
                                   return std::string(a.GetStr()) < std::string(b.GetStr());
                               }));
    EXPECT_EQ(Nation::ListNames(names.data(), 3), 3);
}

} // namespace
