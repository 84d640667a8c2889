// The play frame's client window while a long operation runs: an operation without a name is
// asked to stop and keeps the frame without a box (the named operation's box is tried with the
// frame target's tools).
#include "app/playwindow/quarnframe/playquarnfirstchildwin.h"

#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "platform/system/uiservice.h"

namespace {

using PlayQuarnFirstChildWinTest = QuarnFrameTest;

TEST_F(PlayQuarnFirstChildWinTest, AnOperationWithoutANameStopsTheCloseWithoutABox) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    PlayQuarnFirstChildWin child(host.get(), quarnFrame.get());
    ASSERT_TRUE(feedback->BeginOperation(SString()));
    EXPECT_FALSE(child.CanClose());
    EXPECT_TRUE(feedback->IsAbortRequested());
    EXPECT_TRUE(ui.boxes.empty());
    feedback->EndOperation();
    plat::SetUiService(previous);
}

} // namespace
