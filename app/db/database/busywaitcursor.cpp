/*
 * Relays busy notices to the feedback manager's hourglass, if one exists.
 */
#include "app/db/database/busywaitcursor.h"

#include "app/core/feedback/feedbackmanager.h"

void BusyWaitCursor::Busy(bool on) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowHourGlass(on);
}
