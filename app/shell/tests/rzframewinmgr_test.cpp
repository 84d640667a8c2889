/*
 * Checks that readiness set through the frame manager reaches the feedback manager, and that
 * nested busy scopes keep it cleared until the outermost ends; the feedback manager is built first
 * and so outlives the frame manager.
 */
#include "app/shell/rzframewinmgr.h"

#include "app/core/feedback/busyscope.h"
#include "app/core/feedback/feedbackmanager.h"

#include <gtest/gtest.h>

namespace {

TEST(RZFrameWinMgrTest, ReadyFlagReachesTheFeedBackManager) {
    FeedBackManager feedback;
    RZFrameWinMgr frames;
    EXPECT_EQ(GetFrameWinMgr(), &frames);
    EXPECT_TRUE(frames.IsReady());
    // The answer is the state just set, not the previous one, which was true.
    EXPECT_FALSE(frames.SetReady(false));
    EXPECT_FALSE(feedback.IsReady());
    EXPECT_TRUE(frames.SetReady(true));
    EXPECT_TRUE(feedback.IsReady());
}

TEST(RZFrameWinMgrTest, OnlyTheOutermostBusyScopeRestoresTheReadyFlag) {
    FeedBackManager feedback;
    RZFrameWinMgr frames;
    {
        BusyScope outer;
        EXPECT_FALSE(feedback.IsReady());
        {
            BusyScope inner;
            EXPECT_EQ(BusyScope::GetDepth(), 2);
        }
        EXPECT_FALSE(feedback.IsReady());
    }
    EXPECT_TRUE(feedback.IsReady());
    // A scope that begins while the application is already busy leaves it busy.
    frames.SetReady(false);
    { BusyScope scope; }
    EXPECT_FALSE(feedback.IsReady());
}

} // namespace
