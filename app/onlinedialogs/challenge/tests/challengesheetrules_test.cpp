// The sheets' rules as tables of the cases that matter: the stake by rank and the 0x2000 flag,
// guests' unrated challenges, the 1-minute clock, the rated box, the seek page's time range
// (copied, snapped, presets, the variation never below 0).
#include "app/onlinedialogs/challenge/challengesheetrules.h"

#include <gtest/gtest.h>

namespace {

using namespace challengesheet;

TEST(ChallengeSheetRules, TheStakeReachesTheItemByRank) {
    struct Case {
        const char* name;
        std::int16_t rank;
        std::int32_t base, stake;
        std::int32_t storedBase, storedStake;
        bool flag;
    };
    // Below rank 4 the base is dropped before the flag is decided: at rank 3 a base of 10 alone
    // leaves 0 and 0, hence no flag. From rank 4 a base is enough, even a negative one such as
    // -20. Values out of range are cut, 80 to 50 and 9 to 5.
    const Case cases[] = {
        {"rank 1 with a base", 1, 10, 2, 0, 2, true},
        {"rank 3 with a base only", 3, 10, 0, 0, 0, false},
        {"rank 4 keeps the base", 4, 10, 2, 10, 2, true},
        {"rank 6 keeps the base", 6, -20, 0, -20, 0, true},
        {"nothing staked", 5, 0, 0, 0, 0, false},
        {"typed beyond the ranges", 5, 80, 9, 50, 5, true},
    };
    for (const Case& c : cases) {
        ChallengeItem item;
        item.challengerId = 77;
        // The flag is set beforehand, so the rows that expect it off prove that ApplyStakes clears
        // it as well as sets it.
        item.challengeFlags |= ChallengeItem::kStakes;
        RatingStakes edited;
        edited.a = c.base;
        edited.b = c.stake;
        ApplyStakes(edited, c.rank, item);
        EXPECT_EQ(item.stakes.a, c.storedBase) << c.name;
        EXPECT_EQ(item.stakes.b, c.storedStake) << c.name;
        // The stakes take their owner from the item's challenger, even when nothing is staked.
        EXPECT_EQ(item.stakes.ownerId, 77) << c.name;
        EXPECT_EQ((item.challengeFlags & ChallengeItem::kStakes) != 0, c.flag) << c.name;
    }
    EXPECT_FALSE(HasThalersPage(0)) << "a guest sees no thalers page";
    EXPECT_TRUE(HasThalersPage(1));
}

TEST(ChallengeSheetRules, TheChallengePageStoresItsClockAndFlags) {
    struct Case {
        const char* name;
        bool guest;
        std::string minutes, increment;
        bool rated;
        std::int32_t storedMinutes, storedIncrement;
        bool storedRated;
    };
    // The texts are read up to the first character that is no digit: "15m" gives 15 and "x" gives
    // 0. A clock of 0 and 0 becomes 1 minute, but 15 with an increment of 0 stays as it is.
    const Case cases[] = {
        {"a guest's challenge is unrated", true, "5", "0", true, 5, 0, false},
        {"0 and 0 minutes give a 1-minute clock", false, "0", "0", false, 1, 0, false},
        {"leading digits count", false, "15m", "x", true, 15, 0, true},
        {"3 + 2 rated", false, "3", "2", true, 3, 2, true},
    };
    for (const Case& c : cases) {
        ChallengeItem item;
        item.colour = 2;
        ChallengePage page = LoadChallengePage(item, c.guest);
        // A fresh item opens rated for a member and unrated for a guest.
        EXPECT_EQ(page.rated, !c.guest) << c.name;
        page.minutes = c.minutes;
        page.increment = c.increment;
        if (c.rated && !c.guest)
            OnRatedTicked(page);
        else
            page.rated = false;
        StoreChallengePage(page, item);
        EXPECT_EQ(item.clock.minutes, c.storedMinutes) << c.name;
        EXPECT_EQ(item.clock.incrementSeconds, c.storedIncrement) << c.name;
        EXPECT_EQ(item.IsRated(), c.storedRated) << c.name;
        // Rated and unrated are separate bits, and storing must keep them opposite to each other.
        EXPECT_EQ((item.challengeFlags & kUnrated) != 0, !c.storedRated) << c.name;
    }
}

TEST(ChallengeSheetRules, TheSeekPageOpensRatedOnlyForAMembersRatedSeek) {
    struct Case {
        const char* name;
        bool guest;
        std::int32_t flags;
        bool rated;
        std::int32_t colour;
    };
    // All three items wish for colour 2. Only the page that opens rated gives that up for 0; a
    // guest's page drops the rating and keeps the colour.
    const Case cases[] = {
        {"a member's rated seek", false, ChallengeItem::kRated, true, 0},
        {"a member's unrated seek", false, 0, false, 2},
        {"a guest's rated seek", true, ChallengeItem::kRated, false, 2},
    };
    for (const Case& c : cases) {
        ChallengeItem item;
        item.challengeFlags = c.flags;
        item.colour = 2;
        const SeekPage page = LoadSeekPage(item, c.guest);
        EXPECT_EQ(page.rated, c.rated) << c.name;
        EXPECT_EQ(page.colour, c.colour) << c.name;
    }
}

TEST(ChallengeSheetRules, TickingRatedResetsTheColourAndSwitchesTheClockOn) {
    ChallengePage page;
    // Each field starts at the opposite of what ticking must leave, so a field that the handler
    // forgot would fail.
    page.colour = 1;
    page.withClock = false;
    page.option = true;
    OnRatedTicked(page);
    EXPECT_EQ(page.colour, 0);
    EXPECT_TRUE(page.withClock);
    EXPECT_FALSE(page.option);
    SeekPage seek;
    seek.colour = 2;
    OnRatedTicked(seek);
    EXPECT_EQ(seek.colour, 0);
    EXPECT_TRUE(seek.withClock);
}

TEST(ChallengeSheetRules, TheSeekPageKeepsItsTimeRangeInOrder) {
    SeekPage page;
    page.lowestMinutes = "10";
    OnLowestMinutesChanged(page);
    EXPECT_EQ(page.highestMinutes, "10") << "a new lowest value is copied";
    // The rows run in order on one page whose lowest value is 10. Typing 5 snaps up to 10, equal
    // or higher values stand, and an empty text stays empty and isn't treated as 0.
    const struct {
        const char* typed;
        const char* shown;
    } highest[] = {{"5", "10"}, {"", ""}, {"12", "12"}, {"10", "10"}};
    for (const auto& h : highest) {
        page.highestMinutes = h.typed;
        OnHighestMinutesChanged(page);
        EXPECT_EQ(page.highestMinutes, h.shown) << "typed " << h.typed;
    }
    page.lowestIncrement = "3";
    OnLowestIncrementChanged(page);
    page.highestIncrement = "1";
    OnHighestIncrementChanged(page);
    EXPECT_EQ(page.highestIncrement, "3");

    ChallengeItem item;
    page.highestMinutes = "25";
    // The highest increment is set without its handler, so the range reaches StoreSeekPage out of
    // order. The variation is highest minus lowest: 25 - 10 gives 15, while 2 - 3 would be -1 and
    // is held at 0.
    page.highestIncrement = "2";
    StoreSeekPage(page, item);
    EXPECT_EQ(item.clock.minutes, 10);
    EXPECT_EQ(item.variation.minutes, 15);
    EXPECT_EQ(item.variation.seconds, 0) << "a highest increment below the lowest gives 0";
}

TEST(ChallengeSheetRules, SeekPresetsSetTheFourTimeFields) {
    // The four texts are the lowest minutes and increment, then the highest minutes and increment.
    // Button 5379, for example, sets 3 + 1 up to 5 + 2.
    const struct {
        int button;
        const char* fields[4];
    } cases[] = {{5376, {"1", "0", "1", "0"}},
                 {5377, {"3", "0", "4", "0"}},
                 {5379, {"3", "1", "5", "2"}},
                 {5380, {"15", "1", "25", "10"}}};
    for (const auto& c : cases) {
        SeekPage page;
        page.colour = 2;
        ASSERT_TRUE(ApplyPreset(c.button, page));
        EXPECT_EQ(page.lowestMinutes, c.fields[0]) << c.button;
        EXPECT_EQ(page.lowestIncrement, c.fields[1]) << c.button;
        EXPECT_EQ(page.highestMinutes, c.fields[2]) << c.button;
        EXPECT_EQ(page.highestIncrement, c.fields[3]) << c.button;
        EXPECT_EQ(page.colour, 2) << "nothing else changes";
    }
    SeekPage page;
    // A button that is no preset is answered with false.
    EXPECT_FALSE(ApplyPreset(1, page));
}

} // namespace
