/*
 * Words the notice for an unbuilt part, using a fixed product name when no edition is set, and
 * shows it; without a feedback manager nothing appears.
 */
#include "app/shell/commands/notbuilt.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/shell/shellversion.h"

SString NotBuiltText(const SString& what) {
    const ShellVersion* edition = GetShellVersion();
    const SString product = edition ? edition->GetName() : SString("Ardenix");
    return SString("\"") + what + SString("\" is not built yet in this version of ") + product +
           SString(".");
}

void ReportNotBuilt(const SString& what) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(NotBuiltText(what));
}
