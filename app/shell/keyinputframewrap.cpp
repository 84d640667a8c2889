/*
 * Offers a key to the link first and then, if the program's state allows, to the target window.
 */
#include "app/shell/keyinputframewrap.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/shell/rzframewinmgr.h"

KeyInputFrameWrap::KeyInputFrameWrap(CWnd* frameWindow) {
    SetAsParentWrap(frameWindow);
}

bool KeyInputFrameWrap::KeyInput(const KeyEvent& event) {
    // The link gets its own copy, so changes it makes never reach the target.
    KeyEvent copy = event;
    const long linkAnswer = keyLink.IsSet() ? keyLink.Call(&copy) : 0;
    const FeedBackManager* feedback = GetFeedBackManager();
    const RZFrameWinMgr* manager = GetFrameWinMgr();
    const bool ready = manager ? manager->IsReady() : (!feedback || feedback->IsReady());
    if (keyTarget && feedback && feedback->IsRunning() && (ready || linkAnswer != 0))
        return keyTarget->KeyInput(event);
    return false;
}
