/*
 * Runs the program's shutdown from its main frame window. WM_CLOSE goes to a handler that asks
 * whether anything holds the program open, closes the other frames and then closes its own window
 * with the layout. Destroying that window posts the quit message that ends the message loop. The
 * mainClosing flag keeps a second request out while one is under way, and a refused close clears
 * it again.
 */
#include "app/shell/rzmainframewnd.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/shell/programenvironment.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/window/window.h"

RZMainFrameWnd::RZMainFrameWnd(RZApp& app) : RZFrameWnd(SString("Main")), app_(app) {}

bool RZMainFrameWnd::Create(const SString& title) {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    if (!CreateFrameParts(title, manager ? manager->GetDefaultLayoutPath() : DirEntry()))
        return false;
    if (manager)
        manager->InitMainFrame(this);
    return true;
}

void RZMainFrameWnd::ShowReceivedText(const char* text) {
    if (!text)
        return;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString("Received '") + SString(text) + SString("'"));
}

plat::LRESULT RZMainFrameWnd::Handle(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    // The message ends here even when the close is refused. The base handler sees a close only
    // through OnMainClose, which passes it on to end a print preview.
    if (message == plat::WM_CLOSE) {
        OnMainClose();
        return 0;
    }
    return RZFrameWnd::Handle(message, wParam, lParam);
}

bool RZMainFrameWnd::MayCloseProgram() {
    if (!QueryCloseFrame())
        return false;
    RZFrameWinMgr* manager = GetFrameWinMgr();
    const FeedBackManager* feedback = GetFeedBackManager();
    if ((manager && manager->IsDialogOpenOver(GetHwnd())) ||
        (feedback && feedback->IsMessageBoxShowing()))
        return false;
    // Evaluation stops at the first refusal, so the application is asked about all frames only
    // when this frame agrees and the automatic play count is zero or below.
    return CanClose() && QueryClose() && GetAutoPlayLoopCount() <= 0 && app_.CanCloseAllFrames();
}

void RZMainFrameWnd::OnMainClose() {
    // A further close request that arrives while the steps below run is dropped, so frames are not
    // closed twice.
    if (mainClosing)
        return;
    if (GetActiveView()) {
        // The base handler closes the print preview; the frame stays.
        RZFrameWnd::Handle(plat::WM_CLOSE, 0, 0);
        return;
    }
    mainClosing = true;
    // The closing-requested flag is raised only once nothing holds the program open: a
    // refused close leaves automatic play and everything else as it was.
    if (!MayCloseProgram()) {
        mainClosing = false;
        return;
    }
    RZFrameWinMgr* manager = GetFrameWinMgr();
    if (manager)
        manager->CloseAllButMain();
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback && feedback->IsOperationRunning()) {
        // A long operation is only asked to stop; the program stays.
        feedback->RequestAbort();
        const OperationRequest& operation = feedback->GetOperation();
        if (!(operation.flags & OperationRequest::RefuseSilently))
            feedback->ShowInfo(operation.text + SString(": ") + GetMessageText(kMsgStopping) +
                               SString("."));
        mainClosing = false;
        return;
    }
    // No step after this one refuses, so the closing marks are never taken back here and
    // mainClosing stays true.
    SetClosingRequested(true);
    if (feedback) {
        feedback->SetRunning(false);
        feedback->SetClosing(true);
    }
    app_.ShowPanel(nullptr, SString(), GetMessageText(kMsgClosing), false);
    if (manager)
        manager->CloseAllFrames();
    app_.ClosePanel();
    // The window may already be gone after CloseAllFrames, so the handle is tested before the
    // layout close.
    if (GetHwnd() && plat::IsWindow(GetHwnd()))
        CloseWithLayout(manager ? manager->GetDefaultLayoutPath() : DirEntry());
}

void RZMainFrameWnd::OnDestroyed() {
    plat::PostQuitMessage(0);
}
