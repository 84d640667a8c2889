/*
 * Empties a tutor list in place so it can be refilled.
 */
#include "app/analysis/tutorcommentlist.h"

void TutorCommentList::Clear() {
    comments.clear();
    summary = SString();
    favour = kNeutral;
}
