#pragma once
// The progress display interface that progress groups drive.
#include "framework/base/sstring.h"

#include <cstdint>

// A progress display: one bar (or an overall bar above a bar for the current step), a counter,
// a percentage, a remaining-time estimate, a found-count, one or two status lines and a
// caption. The operations keep the order in which displays implement them; Start,
// SetPosition, Step and Refresh are for every display to give, the others do nothing unless a
// display gives them a meaning.
class FeedBackDevice {
public:
    // Closes nothing; the owner calls Close first.
    virtual ~FeedBackDevice() = default;
    // Begins a run over total positions counted from base, and restarts the time estimate.
    virtual void Start(std::int64_t total, std::int64_t base) = 0;
    // Moves the bar with its texts.
    virtual void SetPosition(std::int64_t position) = 0;
    // Moves the bar to the position within the outer step (displays without an overall bar
    // ignore the step).
    virtual void Step(std::int64_t position, std::int32_t step) = 0;
    // Fills the bar to the end of the run.
    virtual void Refresh() = 0;
    // Whether found-counts take the counter's place.
    virtual void SetCountMode(bool) {}
    // Shows "f=" and the count.
    virtual void SetFoundCount(std::int32_t) {}
    // Whether the time estimate keeps counting from the run's start instead of the last minute.
    virtual void SetKeepEstimateWindow(bool) {}
    // The (first) status line.
    virtual void SetText(const SString&) {}
    // The second status line.
    virtual void SetSecondText(const SString&) {}
    // Whether the remaining time is shown.
    virtual void ShowRemainingTime(bool) {}
    // The window title.
    virtual void SetCaption(const SString&) {}
    // Whether a close request is obeyed.
    virtual void AllowClose(bool) {}
    // Asks the display window to close.
    virtual void Close() {}
    // Brings the display in front.
    virtual void BringToTop() {}
    // Restores the timing state saved last by PushState.
    virtual void PopState() {}
    // Saves the timing state before a nested run.
    virtual void PushState() {}
};
