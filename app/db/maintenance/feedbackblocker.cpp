/*
 * The constructor notes in hourglass whether it really switched the wait cursor on, so the
 * destructor switches off only what this object switched on.
 */
#include "app/db/maintenance/feedbackblocker.h"

#include "app/core/feedback/feedbackmanager.h"

FeedBackBlocker::FeedBackBlocker(bool hourglassOnly) {
    if (hourglassOnly) {
        feedBack.SetNesting(false);
        if (FeedBackManager* manager = GetFeedBackManager()) {
            manager->ShowHourGlass(true);
            hourglass = true;
        }
        return;
    }
    feedBack.SetNesting(true);
    feedBack.Open(1, SString());
    feedBack.SetMainText(SString(), true);
}

FeedBackBlocker::~FeedBackBlocker() {
    if (hourglass) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowHourGlass(false);
    }
    // Runs in both modes, even when the constructor never opened a level.
    feedBack.Close();
}
