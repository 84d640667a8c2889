// The kernel's settings values from and back into the application's settings sets: every value
// travels both ways, and missing sets leave the values alone.
#include "app/looks/boardsettings/boardparams.h"
#include "app/playwindow/quarnwindow/quarnsettingsbridge.h"
#include "app/settings/appparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/playingparams.h"

#include <gtest/gtest.h>

namespace {

// Fills the sets with values and checks a sample of them in the kernel's settings, then changes
// some of these and checks the sets after the way back.
TEST(QuarnSettingsBridge, EveryValueTravelsBothWays) {
    AppParams app;
    ChessParams chess;
    BoardParams board;
    PlayingParams playing;
    QuarnLayoutParams layout;
    // The initialisers follow the order in which the struct declares its pointers.
    const QuarnSettingsSources sources{&app, &chess, &board, &playing, &layout};
    app.Talk = true;
    app.Chatter = false;
    app.Music = 3;
    chess.MoveSound = true;
    chess.ClockDiff = true;
    board.replayControls = false;
    playing.FriendGames = 4;
    playing.FriendScore = 5;
    playing.TurnBoard = false;
    playing.Resign = 0;
    layout.recordEvals = true;
    QuarnPlaySettings values;
    ReadQuarnPlaySettings(sources, values);
    EXPECT_TRUE(values.talk);
    EXPECT_FALSE(values.chatter);
    EXPECT_EQ(values.music, 3);
    EXPECT_TRUE(values.moveSound);
    EXPECT_TRUE(values.clockDiff);
    EXPECT_FALSE(values.replayCtrl);
    EXPECT_EQ(values.friendGames, 4);
    EXPECT_EQ(values.friendScore, 5);
    EXPECT_FALSE(values.turnBoard);
    EXPECT_EQ(values.resign, 0);
    EXPECT_TRUE(values.recordEvals);

    // Adds one game and two to the score: the 4 and 5 read above become 5 and 7, which the sets
    // must show after the write.
    friend_record::Count(values, 1, 2);
    // Reverses the true read from the set, so the check below can pass only if the write really
    // stored it.
    values.talk = false;
    values.recordExpected = true;
    WriteQuarnPlaySettings(values, sources);
    EXPECT_EQ(playing.FriendGames, 5);
    EXPECT_EQ(playing.FriendScore, 7);
    EXPECT_FALSE(app.Talk);
    EXPECT_TRUE(layout.recordExpected);
}

TEST(QuarnSettingsBridge, MissingSetsLeaveTheValues) {
    QuarnPlaySettings values;
    values.music = 2;
    ReadQuarnPlaySettings(QuarnSettingsSources{}, values);
    EXPECT_EQ(values.music, 2);
    // Nothing is left to compare here; the call must simply get through with five null pointers.
    WriteQuarnPlaySettings(values, QuarnSettingsSources{});
}

} // namespace
