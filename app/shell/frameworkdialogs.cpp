#include "app/shell/frameworkdialogs.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/shell/shellversion.h"

void FrameWorkDialogs::ShowAbout(plat::CWnd*) {
    const ShellVersion* version = GetShellVersion();
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(version ? version->GetName() : SString());
}
