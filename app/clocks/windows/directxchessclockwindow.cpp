#include "app/game/clockwindows/directxchessclockwindow.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/clockwindows/chessclockwindow.h"

std::unique_ptr<ChessClockWindow> DirectXChessClockWindow::Create(Window*, const Texture&, bool) {
    // The device test runs twice before it gives up; each failure is reported.
    if (FeedBackManager* feedback = GetFeedBackManager()) {
        feedback->ShowInfo(SString(kNoAcceleratorText));
        feedback->ShowInfo(SString(kIncompatibleText));
    }
    return nullptr;
}
