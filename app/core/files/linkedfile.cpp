/*
 * Tells the user when a symbolic link is what stands at a path; for anything else it stays silent
 * and returns false.
 */
#include "app/core/files/linkedfile.h"

#include "app/core/feedback/feedbackmanager.h"
#include "platform/system/filesystem.h"
#include "platform/system/privatefiles.h"

bool ReportLinkedFileRefused(const SString& path) {
    if (!plat::IsSymbolicLink(plat::ToLinuxPath(path.GetStr())))
        return false;
    // Without a feedback manager the answer is still true.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("The file ") + path +
                            " is a symbolic link. Ardenix does not write a file through a link; "
                            "replace the link by the file itself.");
    return true;
}
