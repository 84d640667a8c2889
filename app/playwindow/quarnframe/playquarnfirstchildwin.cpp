#include "app/playwindow/quarnframe/playquarnfirstchildwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/playwindow/window/playquarngamewin.h"

bool PlayQuarnFirstChildWin::CanClose() {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback || !feedback->IsOperationRunning())
        return GameFirstChildWin::CanClose();
    // The operation hears that a close asks it to stop: a rated game then counts as
    // abandoned, not as taken back.
    feedback->SetClosing(true);
    feedback->RequestAbort();
    feedback->SetClosing(false);
    const SString name = feedback->GetOperationName();
    if (name.Len() > 0)
        feedback->ShowInfo(name + SString(": ") + GetMessageText(kMsgOperationRuns) + SString("."));
    return false;
}

PlayQuarnGameWin* PlayQuarnFirstChildWin::GetPlayQuarnGameWin() const {
    return dynamic_cast<PlayQuarnGameWin*>(GetGameWin());
}
