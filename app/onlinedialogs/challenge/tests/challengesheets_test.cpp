// The challenge and seek sheets on the screen: members get the thalers page and keep a base
// amount from rank 4 on, guests send unrated challenges without a thalers page, and the seek
// page's presets reach the item's clock and range; the pages are photographed.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/onlinedialogs/challenge/challengesheets.h"
#include "framework/window/zwinit.h"
#include "platform/controls/editcontrol.h"
#include "platform/dialogs/propertysheet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The visible page of the sheet that holds the control; null when none does.
plat::HWND PageWith(plat::HWND sheet, int id) {
    // The sheet's pages are its child windows, and the visibility test leaves out those not in
    // front. A test must therefore bring a page to the front before it looks for a control there.
    for (plat::HWND child = plat::GetWindow(sheet, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        if (plat::IsWindowVisible(child) && plat::GetDlgItem(child, id))
            return child;
    return nullptr;
}

// Types the text into the page's field as the user does: the page hears the change.
void Edit(plat::HWND page, int id, const std::string& text) {
    // The whole text arrives as one change, and the edit control notifies its parent of it.
    // Sending single characters would run the page's handler for each one.
    plat::SendMessage(plat::GetDlgItem(page, id), plat::WM_SETTEXT, 0,
                      reinterpret_cast<plat::LPARAM>(text.c_str()));
}

// Each test arms its steps first and then opens the sheet, and the steps close it with OK or
// Cancel. The item is checked after the call has returned, when the sheet has stored its pages or
// left them.
class ChallengeSheets : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        ZWExit();
        EntryDialogTest::TearDown();
    }
};

TEST_F(ChallengeSheets, AMembersBaseAmountCountsFromRank4AndTheStakeSetsTheFlag) {
    struct Case {
        std::int16_t rank;
        std::int32_t storedBase;
    };
    // Ranks 2 and 4 lie on the two sides of the limit for a base amount. The same 10 is typed for
    // both, and only rank 4 keeps it.
    const Case cases[] = {{2, 0}, {4, 10}};
    for (const Case& c : cases) {
        ChallengeItem item;
        item.SetName(SString("Aldo"));
        item.challengerId = 12;
        driver.Arm([&](plat::HWND sheet) {
            // The thalers page is the second one, index 1. It must be selected first, as PageWith
            // finds controls on a visible page only.
            plat::SendMessage(sheet, plat::PSM_SETCURSEL, 1, 0);
            const plat::HWND page = PageWith(sheet, CChallengeMoneyPPage::kBase);
            ASSERT_NE(page, nullptr) << "a member has the thalers page";
            Type(page, CChallengeMoneyPPage::kBase, "10");
            Type(page, CChallengeMoneyPPage::kStake, "2");
            const plat::HWND stake = plat::GetDlgItem(page, CChallengeMoneyPPage::kStake);
            // The 2 is typed once more over itself as a real key press, so that the page hears a
            // change and the amounts read below are up to date.
            plat::SendMessage(stake, plat::EM_SETSEL, 0, -1);
            plat::SendMessage(stake, plat::WM_CHAR, '2', 0);
            // The amounts are base plus stake and base minus stake: 10 + 2 and 10 - 2. Both ranks
            // show them with the base counted, though at rank 2 the base is dropped when the item
            // is stored.
            EXPECT_EQ(Text(page, CChallengeMoneyPPage::kWin), "+12");
            EXPECT_EQ(Text(page, CChallengeMoneyPPage::kLoss), "+8");
            if (c.rank == 4)
                Screenshot(sheet, "challenge-sheet-thalers");
            ModalDialogDriver::Click(sheet, plat::IDOK);
        });
        EXPECT_TRUE(ShowChallengeSheet(nullptr, item, MemberRank(c.rank, 0))) << c.rank;
        EXPECT_EQ(item.stakes.a, c.storedBase) << c.rank;
        EXPECT_EQ(item.stakes.b, 2) << c.rank;
        EXPECT_EQ(item.stakes.ownerId, 12);
        EXPECT_NE(item.challengeFlags & ChallengeItem::kStakes, 0) << c.rank;
    }
}

TEST_F(ChallengeSheets, AGuestGetsNoThalersPageAndAnUnratedChallenge) {
    ChallengeItem item;
    item.SetName(SString("Aldo"));
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = PageWith(sheet, CChallengeMainPPage::kRated);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(plat::IsWindowEnabled(plat::GetDlgItem(page, CChallengeMainPPage::kRated)), 0);
        EXPECT_EQ(Text(page, CChallengeMainPPage::kName), "Aldo");
        Screenshot(sheet, "challenge-sheet");
        // Asking for the second page of a guest's sheet must bring up nothing with a base field.
        plat::SendMessage(sheet, plat::PSM_SETCURSEL, 1, 0);
        EXPECT_EQ(PageWith(sheet, CChallengeMoneyPPage::kBase), nullptr);
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    // Rank 0 is what makes the user a guest, for the thalers page and the rated box alike.
    EXPECT_TRUE(ShowChallengeSheet(nullptr, item, MemberRank(0, 0)));
    EXPECT_FALSE(item.IsRated());
    EXPECT_NE(item.challengeFlags & challengesheet::kUnrated, 0);
}

TEST_F(ChallengeSheets, ASeekPresetReachesTheClockAndItsRange) {
    ChallengeItem seek;
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = PageWith(sheet, CSeekMainPPage::kHighestMinutes);
        ASSERT_NE(page, nullptr);
        // This preset stands for 15 + 1 up to 25 + 10. The item keeps the lowest clock and the
        // distance to the highest one, so the range is stored as 25 - 15 = 10 minutes and 10 - 1 =
        // 9 seconds.
        ModalDialogDriver::Click(page, 5380);
        EXPECT_EQ(Text(page, CSeekMainPPage::kHighestMinutes), "25");
        Screenshot(sheet, "seek-sheet");
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    EXPECT_TRUE(ShowSeekSheet(nullptr, seek, MemberRank(3, 0)));
    EXPECT_EQ(seek.clock.minutes, 15);
    EXPECT_EQ(seek.clock.incrementSeconds, 1);
    EXPECT_EQ(seek.variation.minutes, 10);
    EXPECT_EQ(seek.variation.seconds, 9);
}

TEST_F(ChallengeSheets, CancelLeavesTheItemUnchanged) {
    ChallengeItem item;
    item.clock = ClockParams(7, 3, 0);
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = PageWith(sheet, CChallengeMainPPage::kMinutes);
        ASSERT_NE(page, nullptr);
        // The page is changed before Cancel, so the 7 minutes checked at the end show that the
        // edit was dropped and not just that nothing was typed.
        Type(page, CChallengeMainPPage::kMinutes, "0");
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    EXPECT_FALSE(ShowChallengeSheet(nullptr, item, MemberRank(4, 0)));
    EXPECT_EQ(item.clock.minutes, 7);
}

TEST_F(ChallengeSheets, TheColourWishShowsOnItsRadioAndIsKept) {
    // The position in the array is the colour's number: 0 for either, 1 for white, 2 for black.
    const int radios[] = {CChallengeMainPPage::kEither, CChallengeMainPPage::kWhite,
                          CChallengeMainPPage::kBlack};
    for (std::int32_t colour = 0; colour < 3; ++colour) {
        ChallengeItem item;
        // The item is timed but not rated, because ticking rated resets the colour wish to 0 and
        // the wishes 1 and 2 are to be kept here.
        item.challengeFlags = ChallengeItem::kTimed;
        item.colour = colour;
        driver.Arm([&](plat::HWND sheet) {
            const plat::HWND page = PageWith(sheet, CChallengeMainPPage::kEither);
            ASSERT_NE(page, nullptr);
            for (std::int32_t k = 0; k < 3; ++k)
                EXPECT_EQ(Checked(page, radios[k]), k == colour) << colour << " " << k;
            ModalDialogDriver::Click(sheet, plat::IDOK);
        });
        EXPECT_TRUE(ShowChallengeSheet(nullptr, item, MemberRank(4, 0)));
        EXPECT_EQ(item.colour, colour);
    }
}

TEST_F(ChallengeSheets, TypingATimeTicksTheClockBox) {
    for (const int field : {CChallengeMainPPage::kMinutes, CChallengeMainPPage::kIncrement}) {
        ChallengeItem item;
        // Without any flags the clock box opens unticked, so the tick seen later can come only
        // from the typed time.
        item.challengeFlags = 0;
        driver.Arm([&](plat::HWND sheet) {
            const plat::HWND page = PageWith(sheet, CChallengeMainPPage::kWithClock);
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(Checked(page, CChallengeMainPPage::kWithClock));
            Edit(page, field, "5");
            EXPECT_TRUE(Checked(page, CChallengeMainPPage::kWithClock)) << field;
            ModalDialogDriver::Click(sheet, plat::IDOK);
        });
        EXPECT_TRUE(ShowChallengeSheet(nullptr, item, MemberRank(4, 0)));
        EXPECT_NE(item.challengeFlags & ChallengeItem::kTimed, 0) << field;
    }
}

TEST_F(ChallengeSheets, TickingRatedOnTheSeekPageTakesAnyColourAndLocksTheChoices) {
    ChallengeItem seek;
    seek.challengeFlags = 0;
    seek.colour = 2;
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = PageWith(sheet, CSeekMainPPage::kRated);
        ASSERT_NE(page, nullptr);
        const plat::HWND white = plat::GetDlgItem(page, CSeekMainPPage::kWhite);
        EXPECT_NE(plat::IsWindowEnabled(white), 0);
        // The first tick must move the choice from black to either, switch the clock on and
        // disable the colour radios.
        ClickCheck(page, CSeekMainPPage::kRated);
        EXPECT_TRUE(Checked(page, CSeekMainPPage::kEither));
        EXPECT_FALSE(Checked(page, CSeekMainPPage::kBlack));
        EXPECT_TRUE(Checked(page, CSeekMainPPage::kWithClock));
        EXPECT_EQ(plat::IsWindowEnabled(white), 0);
        ClickCheck(page, CSeekMainPPage::kRated);
        EXPECT_NE(plat::IsWindowEnabled(white), 0) << "unticked, the choices come back";
        // The box was unticked just above, so it is ticked a third time to send a rated seek with
        // OK.
        ClickCheck(page, CSeekMainPPage::kRated);
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    EXPECT_TRUE(ShowSeekSheet(nullptr, seek, MemberRank(3, 0)));
    EXPECT_TRUE(seek.IsRated());
    EXPECT_EQ(seek.colour, 0);
}

TEST_F(ChallengeSheets, ASeekRangeNeverEndsBelowItsStart) {
    ChallengeItem seek;
    seek.clock = ClockParams(10, 3, 0);
    // The range starts with both ends at 10 + 3, so the very first lower value typed, 9, must
    // already be caught.
    seek.SetVariationTo(ClockParams(10, 3, 0));
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = PageWith(sheet, CSeekMainPPage::kHighestMinutes);
        ASSERT_NE(page, nullptr);
        struct Step {
            int field;
            const char* typed;
            int shown;
            const char* text;
        };
        // The steps build on each other. A highest value below the lowest snaps back, 9 to 10 and
        // 2 to 3, while a new lowest value is copied over the highest even when that was larger:
        // 11 replaces 12, and 1 replaces 4.
        const Step steps[] = {
            {CSeekMainPPage::kHighestMinutes, "9", CSeekMainPPage::kHighestMinutes, "10"},
            {CSeekMainPPage::kHighestMinutes, "10", CSeekMainPPage::kHighestMinutes, "10"},
            {CSeekMainPPage::kHighestMinutes, "12", CSeekMainPPage::kHighestMinutes, "12"},
            {CSeekMainPPage::kHighestIncrement, "2", CSeekMainPPage::kHighestIncrement, "3"},
            {CSeekMainPPage::kHighestIncrement, "4", CSeekMainPPage::kHighestIncrement, "4"},
            {CSeekMainPPage::kLowestMinutes, "11", CSeekMainPPage::kHighestMinutes, "11"},
            {CSeekMainPPage::kLowestIncrement, "1", CSeekMainPPage::kHighestIncrement, "1"}};
        for (const Step& step : steps) {
            Edit(page, step.field, step.typed);
            EXPECT_EQ(Text(page, step.shown), step.text) << step.field << " " << step.typed;
        }
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    EXPECT_TRUE(ShowSeekSheet(nullptr, seek, MemberRank(3, 0)));
    EXPECT_EQ(seek.clock.minutes, 11);
    EXPECT_EQ(seek.clock.incrementSeconds, 1);
    // After the last two steps both ends are equal, so the varied clock is the same 11 + 1 as the
    // clock itself.
    EXPECT_EQ(seek.GetVariedClock().minutes, 11);
    EXPECT_EQ(seek.GetVariedClock().incrementSeconds, 1);
}

} // namespace
