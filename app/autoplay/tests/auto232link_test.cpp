// The Auto232 link: the autoplayer made on "AutoPlay.rzauto" in the folder and dropped again by a
// cancelled dialog, and the state flags the outside computer's events set.
#include "app/autoplay/auto232link.h"

#include "app/autoplay/autoplayer.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The callback stands in for the dialog: its return value decides whether the new autoplayer is
// kept. The same link is used again after the refusal, so a cancelled attempt must not block the
// next one.
TEST(Auto232LinkTest, ACancelledDialogLeavesNoAutoplayer) {
    ScratchDir dir;
    const DirEntry folder(dir.SPath("CompBase"));
    Auto232Link link(nullptr);
    EXPECT_FALSE(link.CreateAutoplayer(
        folder, [](Autoplayer&) { return false; }, SString("Blitz")));
    EXPECT_EQ(link.GetAutoplayer(), nullptr);
    ASSERT_TRUE(link.CreateAutoplayer(
        folder,
        [](Autoplayer& player) {
            // Master and the title must be set before the callback runs, since the dialog shows
            // and may change them.
            EXPECT_TRUE(player.Master);
            EXPECT_STREQ(player.Title, "Blitz");
            player.Title = SString("Series");
            return true;
        },
        SString("Blitz")));
    ASSERT_NE(link.GetAutoplayer(), nullptr);
    // Refused because the link still holds the autoplayer confirmed above.
    EXPECT_FALSE(link.CreateAutoplayer(folder, {}, SString())) << "one autoplayer at a time";
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("CompBase")));
}

TEST(Auto232LinkTest, TheOutsideComputersEventsSetTheFlags) {
    Auto232Link link(nullptr);
    link.OpenAsMaster();
    EXPECT_FALSE(link.IsReady());
    link.SetReadyFlags();
    EXPECT_TRUE(link.IsReady());
    // TakeStartTurn and TakeGameEnd clear what they report, so each event is seen by one call;
    // IsReady can be asked repeatedly.
    EXPECT_TRUE(link.TakeStartTurn());
    EXPECT_FALSE(link.TakeStartTurn()) << "the start turn is taken once";
    link.SecondControl();
    EXPECT_FALSE(link.IsEngineBookOn());
    link.FirstControl();
    EXPECT_TRUE(link.IsEngineBookOn());
    link.StartNewGame();
    EXPECT_TRUE(link.TakeGameEnd());
    EXPECT_FALSE(link.TakeGameEnd());
    link.SetPartnerDone();
    EXPECT_TRUE(link.IsAborted());
    // The reset has to clear the ready state as well as the abort, both of which are set at this
    // point.
    link.ResetFlags();
    EXPECT_FALSE(link.IsAborted());
    EXPECT_FALSE(link.IsReady());
}

} // namespace
