#pragma once
// The handle through which a long operation reports its progress and asks for cancellation.
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>

class FeedBackDevice;

// State of a counted loop shared with its body.
class LoopObject {
public:
    std::int32_t foundCount = -1; // passed to the display after each update unless -1
    bool stop = false;            // set by the body to end the loop
    std::int32_t index = 0;       // the index being run
};

// Whether a feedback object clears the manager's nesting-allowed flag after opening.
enum NestingAfterOpen : int {
    KeepNesting = 0,
    ClearNestingAfterOpen = 1,
};

// A small handle with a feedback id; every call goes through the feedback manager, which
// ignores calls of an id that is not current.
class FeedBackObject {
public:
    // Updates of a counted loop start every this many indices.
    static constexpr std::int32_t InitialLoopInterval = 1000;

    // Takes a new id.
    FeedBackObject();
    // Takes a new id and opens a level of steps with the title.
    FeedBackObject(std::int32_t steps, const SString& title);
    // The same; ClearNestingAfterOpen forbids nesting once the level is open.
    FeedBackObject(std::int32_t steps, const SString& title, NestingAfterOpen nesting);
    // Takes a new id and opens a single-bar level whose first step has the unit.
    FeedBackObject(std::int32_t unit, std::int32_t ignored, const SString& title);
    // Stops being the current object; closes the level unless closed.
    virtual ~FeedBackObject();
    FeedBackObject(const FeedBackObject&) = delete;
    FeedBackObject& operator=(const FeedBackObject&) = delete;

    // Starts the next step of the level with the text and unit, then SetNesting (nesting).
    virtual void SetText(const SString& text, std::int32_t unit, bool nesting);
    // Closes the level and marks the object closed.
    virtual void Close();
    // Reports value of total (total at least 1); answers whether the work is cancelled.
    virtual bool SetProgress(std::int32_t value, std::int32_t total, std::int32_t found);
    // Reports at most once per interval milliseconds; false at once inside the interval.
    virtual bool SetProgressThrottled(std::int32_t value, std::uint32_t interval,
                                      std::int32_t found);
    // Passes the value to the display's first flag setter.
    virtual void ForwardValueA(std::int32_t value);
    // Passes a found-count to the display.
    virtual void ForwardValueB(std::int32_t value);
    // Whether this object is cancelled or the group's work is.
    virtual bool IsCancelled() const;
    // Clears the object's cancel mark and the group's cancel flag.
    virtual void ResetCancel();
    // Brings the current display to the top when a group exists.
    virtual void RefreshDisplay();
    // Calls body with each index 0 to count - 1 with adaptive progress updates until
    // cancelled or stopped; answers true unless cancelled.
    virtual bool RunCountedLoop(std::int32_t count, const Link& body, LoopObject* loop);
    // Opens a single-bar level with the title, then starts its first step with the unit.
    virtual void Open(std::int32_t unit, std::int32_t ignored, const SString& title);
    // Opens a level of steps with the title as caption.
    virtual void Open(std::int32_t steps, const SString& title);
    // Allows or forbids nested ids, when this id is current.
    virtual void SetNesting(bool allowed);
    // Opens a level of steps on the caller's display (owned when asked).
    virtual void OpenWithOwner(std::int32_t steps, FeedBackDevice* display, bool owns);

    // SetText with unit 1.
    void SetMainText(const SString& text, bool nesting);
    // The object's feedback id.
    std::int32_t GetId() const { return id_; }

private:
    bool Update(std::int32_t index, std::uint32_t& lastUpdate, std::int32_t& interval,
                const LoopObject& loop);

    std::int32_t id_;
    bool closed_ = false;
    bool cancelled_ = false;
    std::uint32_t lastThrottled_ = 0;
};
