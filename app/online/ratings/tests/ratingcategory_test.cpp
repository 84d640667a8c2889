// The rating categories of game flags, their names and start ratings, the Elo update after a
// game, and the ratings' payload.
#include "app/online/ratings/ratingcategory.h"
#include "app/online/ratings/tests/ratingbytes.h"

#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace ratingstest;

struct FlagsCase {
    const char* name;
    std::uint32_t flags;
    std::int32_t category;
};

class RatingCategoryOfFlags : public testing::TestWithParam<FlagsCase> {};

TEST_P(RatingCategoryOfFlags, SelectsTheCategory) {
    EXPECT_EQ(GetRatingCategory(GetParam().flags), GetParam().category);
}

// The mixed flags pin the order in which bits are asked. Without the bits 8 and 16, bit 1 wins
// over 2 (3 gives category 0) and 2 wins over 4 (6 gives category 1). With bit 8 it is the other
// way round for 4 and 1: 13 gives category 5, the same as 12. No flags at all fall back to
// category 1.
INSTANTIATE_TEST_SUITE_P(
    Flags, RatingCategoryOfFlags,
    testing::Values(FlagsCase{"none", 0, 1}, FlagsCase{"variant_0x20", 0x22, 6},
                    FlagsCase{"engine_long_bullet", 8 + 4 + 1, 5},
                    FlagsCase{"engine_bullet", 8 + 1, 10}, FlagsCase{"sixteen_bullet", 16 + 1, 4},
                    FlagsCase{"bullet_blitz", 1 + 2, 0}, FlagsCase{"long_blitz", 4 + 2, 1},
                    FlagsCase{"variant_0x1000", 0x1002, 9}),
    [](const auto& info) { return std::string(info.param.name); });

// Both directions must agree for each index. An index outside the range yields flags 0, which are
// themselves unrated, so a caller can't mistake them for a category.
TEST(RatingCategory, EveryCategoryGoesToItsFlagsAndBack) {
    for (std::int32_t category = 0; category < RatingSet::kCategories; ++category) {
        const std::uint32_t flags = CategoryToGameFlags(category);
        EXPECT_EQ(GetRatingCategory(flags), category) << "category " << category;
        EXPECT_TRUE(IsRatedGameFlags(flags)) << "flags " << flags;
    }
    EXPECT_EQ(CategoryToGameFlags(11), 0u);
    EXPECT_EQ(CategoryToGameFlags(-1), 0u);
}

// Having a category does not make flags rated: 3 is sorted into category 0 and 6 into category 1,
// yet both are refused here because they combine bits.
TEST(RatingCategory, OnlyTheElevenFlagsAreRated) {
    for (const std::uint32_t flags : {0u, 3u, 5u, 6u, 17u, 0x20u, 0x1000u, 0x10000u})
        EXPECT_FALSE(IsRatedGameFlags(flags)) << "flags " << flags;
}

// Flags 9 and 12 contain bit 8, so the start of 2400 follows bits 8 and 16 even when a
// time-control bit is set as well.
TEST(RatingCategory, StrongKindsStartAt2400) {
    EXPECT_EQ(DefaultRating(1), 1590);
    EXPECT_EQ(DefaultRating(34), 1590);
    EXPECT_EQ(DefaultRating(8), 2400);
    EXPECT_EQ(DefaultRating(12), 2400);
    EXPECT_EQ(DefaultRating(16), 2400);
    EXPECT_EQ(DefaultRating(9), 2400);
}

struct UpdateCase {
    const char* name;
    double rating;
    std::int32_t experience;
    std::int32_t opponent;
    double score;
    std::uint32_t flags;
    double expected;
};

class EloUpdate : public testing::TestWithParam<UpdateCase> {};

TEST_P(EloUpdate, MovesByTheFactorOfExperience) {
    const UpdateCase& c = GetParam();
    EXPECT_DOUBLE_EQ(UpdateEloRating(c.rating, c.experience, c.opponent, c.score, c.flags),
                     c.expected);
}

// Opponents are equal in strength here, so the expected score is 0.5 and a win or loss moves the
// rating by half the factor. The first win gains 85, a factor of 170 or 5 times 34; ten games give
// 3 times 34, nineteen 1.2 times, twenty and more 34 itself. That fits a multiplier of 5 - n/5
// down to 1. Flags 8 and 16 have no such early phase: 17 points from the first game.
INSTANTIATE_TEST_SUITE_P(
    Games, EloUpdate,
    testing::Values(UpdateCase{"first_game_win", 1590, 0, 1590, 1.0, 1, 1675.0},
                    UpdateCase{"after_ten_games_loss", 1500, 10, 1500, 0.0, 2, 1500.0 - 17.0 * 3},
                    UpdateCase{"after_nineteen_draw_is_even", 1500, 19, 1500, 0.5, 2, 1500.0},
                    UpdateCase{"nineteen_games_win", 1500, 19, 1500, 1.0, 2, 1500.0 + 17.0 * 1.2},
                    UpdateCase{"settled_at_twenty", 1500, 20, 1500, 1.0, 2, 1517.0},
                    UpdateCase{"settled_after_twenty", 1500, 30, 1500, 1.0, 2, 1517.0},
                    UpdateCase{"flags_8_use_34_from_the_first_game", 2400, 0, 2400, 1.0, 8, 2417.0},
                    UpdateCase{"flags_16_use_34_from_the_first_game", 2400, 0, 2400, 0.0, 16,
                               2383.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EloUpdate, RoundsHalvesUp) {
    // A draw against a player 200 points weaker: the expected score is about 0.76, so the rating
    // drops by 34 * 0.26, about 8.8, to 1591.2.
    EXPECT_EQ(RoundRating(UpdateEloRating(1600, 30, 1400, 0.5, 2)), 1591);
    EXPECT_EQ(RoundRating(1590.5), 1591);
    EXPECT_EQ(RoundRating(1590.49), 1590);
}

class CategoryNames : public testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
    }
    void TearDown() override {
        // The fixture owns the manager, so the program's pointer to it is taken back before the
        // member is destroyed.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    static std::string Text(const SString& text) { return text.GetStr(); }

    ProgramMessageManager messages{0};
};

TEST_F(CategoryNames, TwoPartNamesJoinWithASlash) {
    EXPECT_EQ(Text(CategoryName(5)), Text(GetMessageText(888)) + "/" + Text(GetMessageText(1953)));
    EXPECT_EQ(Text(CategoryName(10)), Text(GetMessageText(888)) + "/" + Text(GetMessageText(1951)));
    // Flags 12 are category 5, so the same two message numbers appear, here taken from the plain
    // texts.
    EXPECT_EQ(Text(GameFlagsCategoryName(12)),
              Text(GetPlainMessageText(888)) + "/" + Text(GetPlainMessageText(1953)));
    EXPECT_EQ(Text(CategoryName(0)), Text(GetMessageText(1951)));
}

// The two functions treat unknown input differently: an index out of range gets the name of
// category 1, while unrated flags such as 3 get an empty text. 4098 is 0x1002, a rated value, and
// so has a name.
TEST_F(CategoryNames, UnknownValuesGiveBlitzOrNothing) {
    EXPECT_EQ(Text(CategoryName(1)), Text(GetMessageText(1952)));
    EXPECT_EQ(Text(CategoryName(11)), Text(GetMessageText(1952)));
    EXPECT_EQ(Text(CategoryName(-3)), Text(GetMessageText(1952)));
    EXPECT_EQ(Text(GameFlagsCategoryName(3)), "");
    EXPECT_FALSE(Text(GameFlagsCategoryName(4098)).empty());
}

TEST(RatingSetTest, FillSetsTheRatingsAndClearsTheGames) {
    RatingSet set;
    // The setters take the value first and the flags second: this is 12 games for flags 4, which
    // Fill must reset.
    set.SetGamesForGameFlags(12, 4);
    set.Fill(1590);
    EXPECT_EQ(set.GetForGameFlags(4098), 1590);
    EXPECT_EQ(set.GetGamesForGameFlags(4), 0);
    set.SetForGameFlags(2410, 12);
    EXPECT_EQ(set.GetByIndex(5), 2410);
}

TEST(RatingSetPayload, WritesTheGoldenBytesAndReadsThemBack) {
    RatingSet set;
    // Needs one value per category, as the loop below runs to kCategories. The last one, 4100,
    // does not fit in 12 bits: 4100 - 4096 leaves 4.
    const std::int32_t ratings[] = {1590, 1700, 1800, 2400, 2450, 2410,
                                    1600, 1610, 1620, 1630, 4100};
    for (int i = 0; i < RatingSet::kCategories; ++i)
        set.SetByIndex(i, ratings[i]);
    DataBuffer buffer;
    set.Write(buffer);
    const Bytes golden = ReadGolden("ratingset.bin");
    ASSERT_EQ(golden.size(), 44u);
    EXPECT_EQ(BytesOf(buffer), golden);

    DataBuffer in = BufferOf(golden);
    RatingSet read;
    ASSERT_TRUE(read.Read(in));
    EXPECT_EQ(read.GetByIndex(10), 4) << "4100 arrives as its low 12 bits";
    EXPECT_EQ(read.GetByIndex(5), 2410);
    EXPECT_EQ(read.GetByIndex(9), 1630);
}

} // namespace
