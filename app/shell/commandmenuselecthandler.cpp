/*
 * Passes the help text of a hovered menu item to the feedback manager and to the active frame's
 * info line; without a feedback manager the info line is still set.
 */
#include "app/shell/commandmenuselecthandler.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"

bool CommandMenuSelectHandler::OnMenuSelect(unsigned commandId) {
    const CommandManager* commands = frame.GetCommandManager();
    if (!commands || commandId == 0)
        return false;
    const SString text = commands->GetToolTipById(commandId);
    if (text.Len() == 0)
        return false;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(text);
    SetActiveFrameInfoText(text);
    return true;
}
