#pragma once
// A scope that either shows the wait cursor and forbids nested progress levels, or opens one
// progress level of its own under which nested levels may appear.
#include "app/core/feedback/feedbackobject.h"

class FeedBackBlocker {
public:
    // hourglassOnly: no nested level, wait cursor until destruction; otherwise one level
    // with an empty title whose first step has begun.
    explicit FeedBackBlocker(bool hourglassOnly);
    // Hides the wait cursor when it was shown, then closes the feedback object.
    virtual ~FeedBackBlocker();
    FeedBackBlocker(const FeedBackBlocker&) = delete;
    FeedBackBlocker& operator=(const FeedBackBlocker&) = delete;

private:
    FeedBackObject feedBack;
    bool hourglass = false;
};
