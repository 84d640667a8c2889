// The playing-mode dialog's rules on OK and cancel over the own player's settings.
#include "app/online/lobby/serverplayingmodedia.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own player item with the three flags on, so a flag that ends up off was
// switched off during the test.
class PlayingModeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        own.modeSettings.autoChallenge = true;
        own.modeSettings.autoAccept = true;
        own.modeSettings.furtherFlag = true;
    }
    // The installed form outlives a single test, and the forms below capture locals by reference.
    // Clearing it keeps a later test from calling into a dead stack frame and lets the first check
    // above run with no form.
    void TearDown() override { CServerPlayingModeDia::InstalledForm() = nullptr; }

    LocalPlayerItem own;
};

TEST_F(PlayingModeDialogTest, WithoutAFormOrOnCancelNothingChanges) {
    EXPECT_FALSE(CServerPlayingModeDia(own).DoModal());
    CServerPlayingModeDia::InstalledForm() = [](PlayingModeSettings& settings) {
        settings.mode = PlayingModeSettings::kCentaur;
        return false;
    };
    // The form has already written kCentaur when it returns false, so the kHuman below shows that
    // a cancelled edit does not reach the player.
    EXPECT_FALSE(CServerPlayingModeDia(own).DoModal());
    EXPECT_EQ(own.modeSettings.mode, PlayingModeSettings::kHuman);
}

TEST_F(PlayingModeDialogTest, AutomaticChoicesCountOnlyInComputerMode) {
    struct Case {
        std::int32_t mode;
        bool autoAccept;
        bool autoChallenge;
    };
    for (const Case& c : {Case{PlayingModeSettings::kComputer, false, false},
                          Case{PlayingModeSettings::kCentaur, false, true},
                          Case{PlayingModeSettings::kHuman, false, true}}) {
        // The same player serves all rounds: the first leaves autoAccept false, so the flags go
        // back to true before the next. The mode and the clock carry over.
        SetUp();
        CServerPlayingModeDia::InstalledForm() = [&](PlayingModeSettings& settings) {
            settings.mode = c.mode;
            settings.autoAccept = c.autoAccept;
            settings.autoChallenge = c.autoChallenge;
            settings.furtherFlag = false;
            settings.defaultClock = ClockParams(15, 10, 0);
            return true;
        };
        ASSERT_TRUE(CServerPlayingModeDia(own).DoModal());
        EXPECT_EQ(own.modeSettings.mode, c.mode);
        EXPECT_EQ(own.modeSettings.autoAccept, c.autoAccept) << "mode " << c.mode;
        EXPECT_EQ(own.modeSettings.autoChallenge, c.autoChallenge) << "mode " << c.mode;
        // The form sets this flag to false and returns true, yet the player's value stays.
        EXPECT_TRUE(own.modeSettings.furtherFlag) << "kept";
        EXPECT_EQ(own.modeSettings.defaultClock.minutes, 15);
    }
}

TEST_F(PlayingModeDialogTest, AutomaticAcceptsShowOffWhilePaused) {
    own.modeSettings.paused = true;
    // Starts as true so that the test also fails if the form is never called.
    bool shown = true;
    CServerPlayingModeDia::InstalledForm() = [&](PlayingModeSettings& settings) {
        shown = settings.autoAccept;
        return false;
    };
    CServerPlayingModeDia(own).DoModal();
    EXPECT_FALSE(shown);
}

} // namespace
