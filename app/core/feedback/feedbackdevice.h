#pragma once
// The progress display interface that progress groups drive.
#include "framework/base/sstring.h"

#include <cstdint>

// A progress display: one bar (or a step bar and a position bar), two text lines, a caption
// and a found-count. Operations in the order the displays implement them.
class FeedBackDevice {
public:
    // Closes nothing; the owner calls Close first.
    virtual ~FeedBackDevice() = default;
    // Resets the bar to the range and position and restarts the elapsed time.
    virtual void Start(std::int64_t range, std::int64_t position) = 0;
    // Moves the bar.
    virtual void SetPosition(std::int64_t position) = 0;
    // The step operation: moves the bar to value; the second word is ignored.
    virtual void StepTo(std::int64_t value, std::int32_t ignored) = 0;
    // The refresh operation: fills the bar to its full range.
    virtual void SetFull() = 0;
    // The first flag setter (the two-bar display moves its step bar).
    virtual void SetFirstFlag(std::int32_t value) = 0;
    // Shows "f=" and n.
    virtual void SetFoundCount(std::int32_t n) = 0;
    // The second flag setter.
    virtual void SetSecondFlag(std::int32_t value) = 0;
    // The first text line.
    virtual void SetFirstLine(const SString& text) = 0;
    // The second text line.
    virtual void SetSecondLine(const SString& text) = 0;
    // The third flag setter: whether the display shows a one-step top level.
    virtual void SetOneStepTop(bool on) = 0;
    // The window title.
    virtual void SetCaption(const SString& text) = 0;
    // The fourth flag setter: told 1 just before the display is closed for good.
    virtual void SetClosing(bool on) = 0;
    // Asks the display window to close.
    virtual void Close() = 0;
    // Brings the display in front.
    virtual void BringToTop() = 0;
    // Restores the level saved by PushLevel (two-bar display only).
    virtual void PopLevel() = 0;
    // Saves the display's level before a nested one (two-bar display only).
    virtual void PushLevel() = 0;
};
