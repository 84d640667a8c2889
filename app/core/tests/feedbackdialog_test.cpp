// The program's progress displays: the remaining-time texts, the counter, percentage and
// estimate of a run on a hand-driven clock, the two-bar display's count mode, steps and saved
// timing states, and the rules of closing and cancelling.
#include "app/core/feedback/feedbackdialog.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackmanager.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

TEST(RemainingTimeText, RoundsFortySecondsUpToTheNextMinute) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {-5, ""},        {0, ""},         {1, "1sec"},       {39, "39sec"},
        {40, "1min"},    {99, "1min"},    {100, "2min"},     {3579, "59min"},
        {3580, "1h 0m"}, {3900, "1h 5m"}, {36000, "10h 0m"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_STREQ(RemainingTimeText(seconds).GetStr(), text) << seconds;
}

// A display with a recording service and a clock the test moves.
class FeedBackDialogTest : public ::testing::Test {
protected:
    void SetUp() override { previous = plat::SetUiService(&ui); }
    void TearDown() override {
        plat::SetUiService(previous);
        FeedBack::SetCancelFlag(false);
    }
    template <class Display> void UseClock(Display& display) {
        display.SetClock([this] { return now; });
    }
    std::string Text(const FeedBackDialog& display, int control) {
        const auto& texts = ui.GetProgress(display.GetDisplayId())->texts;
        const auto found = texts.find(control);
        return found == texts.end() ? std::string() : found->second;
    }
    const plat::ProgressState& State(const FeedBackDialog& display) {
        return *ui.GetProgress(display.GetDisplayId());
    }

    plat::RecordingUiService ui;
    std::uint32_t now = 1000;

private:
    plat::UiService* previous = nullptr;
};

TEST_F(FeedBackDialogTest, SingleRunShowsCounterPercentageAndEstimate) {
    CFeedBackDialog display;
    UseClock(display);
    display.Start(1000, 100);
    EXPECT_EQ(State(display).range[0], 1000);
    // Done equal to the estimation window's start: no division, an empty estimate.
    now += 3;
    display.SetPosition(100);
    EXPECT_EQ(Text(display, FeedBackControl::Counter), "n=0");
    EXPECT_EQ(Text(display, FeedBackControl::Percentage), "10%");
    EXPECT_EQ(Text(display, FeedBackControl::RemainingTime), "");
    // 3 more seconds, 300 done in 6 seconds: 700 left take 14 seconds.
    now += 3;
    display.SetPosition(400);
    EXPECT_EQ(Text(display, FeedBackControl::Counter), "n=300");
    EXPECT_EQ(Text(display, FeedBackControl::Percentage), "40%");
    EXPECT_EQ(Text(display, FeedBackControl::RemainingTime), "14sec");
    EXPECT_EQ(State(display).position[0], 400);
    // Within two seconds of the last estimate nothing is recomputed.
    now += 2;
    display.SetPosition(500);
    EXPECT_EQ(Text(display, FeedBackControl::RemainingTime), "14sec");
    display.Refresh();
    EXPECT_EQ(State(display).position[0], 1000);
    EXPECT_EQ(Text(display, FeedBackControl::Percentage), "100%");
    // A total of 0 counts as 1.
    display.Start(0, 0);
    display.SetPosition(0);
    EXPECT_EQ(Text(display, FeedBackControl::Percentage), "0%");
}

TEST_F(FeedBackDialogTest, EstimationWindowRestartsAfterAMinuteUnlessKept) {
    for (bool keep : {false, true}) {
        CFeedBackDialog display;
        UseClock(display);
        display.Start(10000, 0);
        display.SetKeepEstimateWindow(keep);
        now += 61;
        display.SetPosition(1000); // 1000 in 61 s: 9000 left take 549 s
        EXPECT_EQ(Text(display, FeedBackControl::RemainingTime), "9min") << keep;
        now += 10;
        display.SetPosition(2000);
        // Restarted: 1000 in 10 s, 8000 left take 80 s; kept: 2000 in 71 s, 284 s.
        EXPECT_EQ(Text(display, FeedBackControl::RemainingTime), keep ? "5min" : "1min") << keep;
        display.ShowRemainingTime(false);
        now += 10;
        display.SetPosition(3000);
        EXPECT_EQ(Text(display, FeedBackControl::RemainingTime), keep ? "5min" : "1min") << keep;
    }
}

TEST_F(FeedBackDialogTest, SingleDisplayHasOneStatusLineAndShowsFoundCounts) {
    CFeedBackDialog display;
    display.SetText(SString("games"));
    display.SetSecondText(SString());
    EXPECT_EQ(Text(display, FeedBackControl::Status), "games");
    display.SetSecondText(SString("2. index"));
    EXPECT_EQ(Text(display, FeedBackControl::Status), "2. index");
    display.SetFoundCount(-1);
    EXPECT_EQ(Text(display, FeedBackControl::FoundCount), "f=4294967295");
    display.SetCountMode(true); // only the two-bar display has a count mode
    display.SetFoundCount(7);
    EXPECT_EQ(Text(display, FeedBackControl::FoundCount), "f=7");
}

TEST_F(FeedBackDialogTest, DoubleDisplayStepsCountModeAndSavedStates) {
    DoubleFeedBackDialog display;
    UseClock(display);
    display.SetSteps(3);
    EXPECT_EQ(State(display).range[0], 300);
    display.Start(200, 0);
    display.Step(50, 1);
    EXPECT_EQ(State(display).position[0], 125); // 25% of the step after step 1
    EXPECT_EQ(State(display).position[1], 50);
    EXPECT_EQ(State(display).range[1], 200);
    EXPECT_EQ(Text(display, FeedBackControl::Counter), "n=50");
    display.SetText(SString("Sorting"));
    display.SetSecondText(SString("2. keys"));
    EXPECT_EQ(Text(display, FeedBackControl::Status), "Sorting");
    EXPECT_EQ(Text(display, FeedBackControl::SecondStatus), "2. keys");
    // In count mode found-counts take the counter's place, which positions leave alone.
    display.SetCountMode(true);
    display.SetFoundCount(12);
    display.SetPosition(60);
    EXPECT_EQ(Text(display, FeedBackControl::Counter), "f=12");
    display.Start(10, 0);
    EXPECT_EQ(Text(display, FeedBackControl::Counter), "f=12");
    // A nested run saves and restores the outer run's total and base.
    display.SetCountMode(false);
    display.Start(400, 100);
    display.PushState();
    display.Start(10, 0);
    EXPECT_EQ(display.GetSavedStates(), 1u);
    display.PopState();
    display.PopState(); // unbalanced: nothing happens
    display.SetPosition(300);
    EXPECT_EQ(Text(display, FeedBackControl::Counter), "n=200");
    EXPECT_EQ(Text(display, FeedBackControl::Percentage), "75%");
}

// A delayed display shows at the first progress update after its delay even when its timer
// never fires (no message is pumped here, as in a job whose queue is never empty).
TEST_F(FeedBackDialogTest, ADelayedDisplayShowsAtAnUpdateAfterItsDelayWithoutItsTimer) {
    CFeedBackDialog display;
    display.Start(1000, 100);
    display.ShowDelayed();
    display.SetPosition(1);
    EXPECT_FALSE(State(display).visible) << "shown before its delay";
    ASSERT_NE(display.GetShowTimer(), 0u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (std::int64_t position = 2; !State(display).visible; ++position) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "never shown";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        display.SetPosition(position);
    }
    EXPECT_EQ(display.GetShowTimer(), 0u) << "the timer is stopped once shown";
}

TEST_F(FeedBackDialogTest, CloseIsObeyedOnlyOnceAllowedAndCancelAllowsIt) {
    FeedBackManager manager;
    CFeedBackDialog display;
    display.Show(true);
    display.Close();
    EXPECT_TRUE(State(display).visible); // the close box does nothing while work runs
    EXPECT_FALSE(State(display).closeAllowed);
    ui.PressProgressCancel(display.GetDisplayId());
    EXPECT_TRUE(FeedBack::IsCancelFlagSet());
    EXPECT_TRUE(display.IsCloseAllowed());
    EXPECT_TRUE(State(display).closeAllowed);
    EXPECT_TRUE(State(display).visible); // Cancel leaves the display up
    display.Close();
    EXPECT_FALSE(State(display).visible);
}

} // namespace
