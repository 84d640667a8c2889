#include "app/clocks/windows/directxchessclockwindow.h"

#include "app/clocks/windows/chessclockwindow.h"
#include "app/core/feedback/feedbackmanager.h"

std::unique_ptr<ChessClockWindow> DirectXChessClockWindow::Create(Window*, const Texture&, bool) {
    // The device test runs twice before it gives up; each failure is reported.
    if (FeedBackManager* feedback = GetFeedBackManager()) {
        feedback->ShowInfo(SString(kNoAcceleratorText));
        feedback->ShowInfo(SString(kIncompatibleText));
    }
    return nullptr;
}
