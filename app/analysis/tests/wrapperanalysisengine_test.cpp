// The automatic analysis borrows a window's engine handle: while it holds the handle the engine's
// lines and depths still reach the pane that shows them (the user follows the analysis), its
// text and the end of its searches reach the analysis, and the handle comes back with the
// listeners it had.
#include "app/analysis/wrapperanalysisengine.h"

#include "app/engines/enginesession.h"
#include "app/engines/enginewrapper.h"

#include <gtest/gtest.h>

namespace {

using ChessEngine64::EngineSession;
using ChessEngine64::EngineWrapper;

struct PaneListener : ChessEngine64::EngineSearchListener, ChessEngine64::EngineProgressListener {
    void SearchFinished(EngineWrapper&) override {}
};

TEST(WrapperAnalysisEngineTest, TheBorrowedHandleComesBackWithItsListeners) {
    EngineWrapper wrapper;
    PaneListener pane;
    wrapper.SetGameContext(&pane);
    wrapper.SetLinesLink(&pane);
    wrapper.SetDepthLink(&pane);
    {
        WrapperAnalysisEngine borrow(wrapper);
        EXPECT_EQ(wrapper.GetLinesLink(), &pane) << "the pane no longer hears of the lines";
        EXPECT_EQ(wrapper.GetSession()->GetProgressListener(EngineSession::kNoticeDepthChanged),
                  &pane);
        EXPECT_EQ(wrapper.engineTextLink, nullptr);
        wrapper.SetGameContext(&borrow);
    }
    EXPECT_EQ(wrapper.GetLinesLink(), &pane);
    EXPECT_EQ(wrapper.GetFinishedLink(), &pane);
}

} // namespace
