// Member rank requirements: the type-153 payload, the accessors and the texts.
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/rankrequirements.h"
#include "app/online/tests/payloadfixture.h"
#include "app/online/tests/recordbytes.h"

#include "app/online/models/tests/modeltexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using modeltest::Catalog;
using modeltest::Text;

// The fixture carries more than five pairs, so the reader has to consume the extra ones to stay
// aligned. If it stopped after the fifth, tail would be taken from leftover pair bytes instead of
// coming out as 77.
TEST(RankRequirementsTest, PayloadKeepsFivePairsAndReadsTheNestedBlock) {
    SocketsMessage message(RankRequirements::kType,
                           onlinetest::ReadPayload("rank-requirements-7.bin"), 1, 0);
    RankRequirements requirements;
    ASSERT_TRUE(requirements.FromMessage(message));
    EXPECT_EQ(requirements.flags, 0x110u);
    EXPECT_EQ(requirements.rank, 3);
    EXPECT_EQ(requirements.count, 12);
    EXPECT_EQ(requirements.extra, 9);
    EXPECT_EQ(requirements.upper[4], 2004);
    EXPECT_EQ(requirements.lower[0], 1500);
    EXPECT_EQ(requirements.tail, 77) << "the surplus pairs are skipped, not stored";
    // Flags 0x110 is 0x100 | 0x10. The 0x10 bit makes the games text appear, with count (12) as
    // its number.
    EXPECT_EQ(Text(requirements.GetGamesText()), Catalog(3262) + ": 12");

    // The record filled above is reused on purpose: it still holds flags 0x110 and real bounds, so
    // the zeros expected below can only come from the failed read clearing it.
    SocketsMessage cut(RankRequirements::kType,
                       onlinetest::ReadPayload("rank-requirements-cut.bin"), 1, 0);
    EXPECT_FALSE(requirements.FromMessage(cut));
    EXPECT_EQ(requirements.flags, 0u) << "a failed read leaves a clear record";
    EXPECT_EQ(requirements.upper[0], 0);
}

// The fixed part: flags, rank, count, the rating byte, extra and the pair count (21 bytes).
onlinetest::ByteWriter FixedPart() {
    onlinetest::ByteWriter bytes;
    // Five 4-byte integers and one byte make the 21 bytes. The closing zero is the pair count, so
    // no pairs follow, and a payload that ends right here still has to be accepted.
    bytes.I32(0x20).I32(3).I32(30).U8(1).I32(9).I32(0);
    return bytes;
}

TEST(RankRequirementsTest, AMessageWithoutTheWholeFixedPartIsRefusedAndLeavesAClearRecord) {
    onlinetest::ByteWriter whole = FixedPart();
    SocketsMessage read(RankRequirements::kType, whole.Buffer(), 1, 0);
    RankRequirements requirements;
    ASSERT_TRUE(requirements.FromMessage(read));
    EXPECT_EQ(requirements.count, 30);

    onlinetest::ByteWriter cut = FixedPart();
    // Twenty bytes remain, which cuts only the pair count. Count itself is still complete in the
    // payload, yet it must read 0 afterwards: a partial read keeps nothing.
    cut.bytes.pop_back();
    SocketsMessage short1(RankRequirements::kType, cut.Buffer(), 1, 0);
    EXPECT_FALSE(requirements.FromMessage(short1)) << "one byte short";
    EXPECT_EQ(requirements.count, 0);

    // The previous failure already left count at 0, so it is made nonzero again to show that the
    // refusal of an empty message clears the record too.
    requirements.count = 5;
    SocketsMessage empty(RankRequirements::kType, 1, 0);
    EXPECT_FALSE(requirements.FromMessage(empty)) << "no payload";
    EXPECT_EQ(requirements.count, 0);
}

TEST(RankRequirementsTest, TheFirstCategorysBoundsAnswerAndACategoryBeyondTheFiveChangesNothing) {
    RankRequirements requirements;
    requirements.SetUpper(1, 2400);
    requirements.SetLower(1, 1400);
    EXPECT_EQ(requirements.GetUpper(1), 2400);
    EXPECT_EQ(requirements.GetLower(1), 1400);

    RankRequirements untouched;
    // Category 1 lives in slot 0. The 1500 placed there would be overwritten if an unknown
    // category fell back to the first slot.
    untouched.lower[0] = 1500;
    // Category word 12 has a rating of its own, but no bound among the five held.
    untouched.SetUpper(12, 2300);
    untouched.SetLower(12, 1300);
    EXPECT_EQ(untouched.flags, 0u);
    EXPECT_EQ(untouched.hasRatings, 0);
    EXPECT_EQ(untouched.lower[0], 1500);
    EXPECT_EQ(untouched.GetUpper(12), 0);
}

using RankRequirementTexts = modeltest::CatalogTest;

// Each row fixes the flags and count and gives all three texts. The bounds are the same in every
// row, so the flags alone decide which one is shown: 0x40 and 0x80 are the lower and upper bound
// of category 1, 0x100 and 0x200 those of category 2.
TEST_F(RankRequirementTexts, TextsOfTheFlags) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        std::int32_t count;
        std::string missing, games, rating;
    };
    const std::string cat2Lower = Catalog(3264) + " (" + Catalog(1952) + "): 1600";
    const std::string cat1Lower = Catalog(3264) + " (" + Catalog(1951) + "): 1400";
    const std::string cat1Upper = Catalog(3265) + " (" + Catalog(1951) + "): 2400";
    const std::string cat2Upper = Catalog(3265) + " (" + Catalog(1952) + "): 2200";
    // One rating text is chosen by precedence. 0x2000 replaces the bounds with a general message;
    // then category 2 wins over category 1, so 0x100 | 0x40 gives 1600, not 1400. Only category 1
    // lists both its bounds, on two lines.
    const Case cases[] = {
        {"name and first data", 0x3, 0, "Name/" + Catalog(1652) + " " + Catalog(3261) + ".", "",
         ""},
        {"minutes", 0x20, 30, "", "30 more minutes required", ""},
        {"category 2 before 1", 0x100 | 0x40, 0, "", "", cat2Lower},
        {"both bounds of category 1", 0x40 | 0x80, 0, "", "", cat1Lower + "\n" + cat1Upper},
        {"a rating condition", 0x2000 | 0x40, 0, "", "", Catalog(3263)},
        {"the third data", 0x8, 0, Catalog(1724) + " " + Catalog(3261) + ".", "", ""},
        {"games, which are no data", 0x10, 12, "", Catalog(3262) + ": 12", ""},
        {"both bounds of category 2 show the lower only", 0x100 | 0x200, 0, "", "", cat2Lower},
        {"the upper bound of category 2", 0x200, 0, "", "", cat2Upper},
    };
    for (const Case& c : cases) {
        RankRequirements requirements;
        requirements.flags = c.flags;
        requirements.count = c.count;
        requirements.hasRatings = 1;
        // The fields are assigned directly because SetLower and SetUpper would also raise flag
        // bits and disturb the row's flags.
        requirements.lower[0] = 1400;
        requirements.upper[0] = 2400;
        requirements.lower[1] = 1600;
        requirements.upper[1] = 2200;
        // All three texts are checked for every row, so a bit of one group must leave the others
        // empty: 0x10 fills the games text but adds nothing to the missing data.
        EXPECT_EQ(Text(requirements.GetMissingDataText()), c.missing) << c.what;
        EXPECT_EQ(Text(requirements.GetGamesText()), c.games) << c.what;
        EXPECT_EQ(Text(requirements.GetRatingText()), c.rating) << c.what;
    }
}

TEST(RankRequirementsTest, BoundsAnswerOnlyWithTheirFlags) {
    RankRequirements requirements;
    // Stored values without their flag bits count as no bound, so both getters answer 0.
    requirements.upper[1] = 2200;
    requirements.lower[1] = 1700;
    EXPECT_EQ(requirements.GetUpper(2), 0) << "no upper bit";
    EXPECT_EQ(requirements.GetLower(2), 0);
    // The setter replaces the 2200, raises the 0x200 bit and marks hasRatings, which makes the
    // bound visible to GetUpper.
    requirements.SetUpper(2, 2300);
    EXPECT_EQ(requirements.flags, 0x200u);
    EXPECT_EQ(requirements.GetUpper(2), 2300);
    EXPECT_EQ(requirements.hasRatings, 1);
    // Category 8 maps to slot 3. Its value is stored even though no flag changes.
    requirements.SetLower(8, 1000);
    EXPECT_EQ(requirements.flags, 0x200u) << "category 8 has no flag bit";
    EXPECT_EQ(requirements.lower[3], 1000);
    EXPECT_TRUE(requirements.RatingsAccepted());
    // Ratings are refused only when 0x2000 is joined by another condition, here 0x200 or 0x4000.
    // Neither 0x2000 alone nor bounds without it refuse them.
    requirements.flags = 0x2000 | 0x200;
    EXPECT_FALSE(requirements.RatingsAccepted());
    requirements.flags = 0x2000;
    EXPECT_TRUE(requirements.RatingsAccepted());
    requirements.flags = 0x2000 | 0x4000;
    EXPECT_FALSE(requirements.RatingsAccepted());
    requirements.flags = 0x40 | 0x100;
    EXPECT_TRUE(requirements.RatingsAccepted());
    // This assignment drops the rating bits used above. The extra text starts with its own space,
    // which is part of the expected value.
    requirements.flags = 0x40000 | 0x20000 | 0x10000;
    EXPECT_EQ(Text(requirements.GetConductText()), Catalog(3266));
    EXPECT_EQ(Text(requirements.GetExtraText()), " " + Catalog(3268));
    EXPECT_TRUE(requirements.HasConductCondition());
    EXPECT_FALSE(requirements.HasNoExtraCondition());
}

} // namespace
