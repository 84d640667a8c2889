#pragma once
// One progress group: the levels of nested loops of a long operation and the display that
// shows them. The group computes each step's text prefix and the bar's range and position.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>

class CFeedBackDialog;
class DoubleFeedBackDialog;
class FeedBackDevice;
class FeedBackObject;

// One level of a progress group.
struct FeedBackLevel {
    std::int16_t step = 0;  // the current step, from 1 once started
    std::int16_t steps = 0; // number of steps; 0 = none
    std::int32_t unit = 0;  // the range of one step
};

// A progress group; the manager keeps the current one.
class FeedBack {
public:
    // Places of the level stack; once the depth is MaxDepth further pushes overwrite the top.
    static constexpr int LevelStackSize = 30;
    static constexpr int MaxDepth = LevelStackSize - 1;

    // A group on the program's own displays, made when no display is current.
    static std::unique_ptr<FeedBack> MakeOwn();
    // A group on the caller's display (deleted with the last group when owned), made current
    // when no display is current.
    static std::unique_ptr<FeedBack> MakeWithDisplay(FeedBackDevice* display, bool owns);
    // The last live group closes and deletes its own displays, or deletes an owned external
    // one; no display is current then.
    ~FeedBack();
    FeedBack(const FeedBack&) = delete;
    FeedBack& operator=(const FeedBack&) = delete;

    // Resets the level to the number of steps and clears the cancel flag; at depth 0 on the
    // own displays it shows the single-bar display for fewer than 2 steps, else the two-bar
    // one, with the operation text (when given) as caption.
    void Reset(std::int32_t steps, const SString* operationText);
    // Starts the next step with the text and the unit.
    void Step(const SString& text, std::int32_t unit);
    // unit × the mixed-radix position of the current step: where value 0 of the step lies.
    std::int64_t Offset() const;
    // Saves the level before a nested one and tells the display.
    void PushLevel();
    // Restores the saved level and tells the display.
    void PopLevel();

    // The depth of nesting, 0 to 29.
    int GetDepth() const { return depth_; }
    // The current level.
    const FeedBackLevel& GetLevel() const { return level_; }
    // The single-bar own display, or none.
    CFeedBackDialog* GetSingleDisplay() const { return single_.get(); }
    // The two-bar own display, or none.
    DoubleFeedBackDialog* GetDoubleDisplay() const { return double_.get(); }

    // The display of the current group, or none.
    static FeedBackDevice* GetCurrentDisplay();
    // Whether the display's cancel button was pressed since the last reset.
    static bool IsCancelFlagSet();
    // Sets or clears the shared cancel flag.
    static void SetCancelFlag(bool on);
    // The number of live groups.
    static int GetLiveGroups();
    // Raises the id counter and answers the new id.
    static std::int32_t NextId();
    // The feedback object that deeper routines (such as sorting) report to, or none.
    static FeedBackObject* GetCurrentObject();
    // Sets that object.
    static void SetCurrentObject(FeedBackObject* object);

private:
    FeedBack();
    SString StepPrefix() const;
    bool ShownOnTwoBars() const;
    // The (step, steps) pairs that the bar spans, outermost first.
    std::array<FeedBackLevel, LevelStackSize + 1> SpannedLevels(int& count) const;
    void Range(std::int64_t& range, std::int64_t& position) const;

    FeedBackLevel level_;
    std::unique_ptr<CFeedBackDialog> single_;
    std::unique_ptr<DoubleFeedBackDialog> double_;
    bool owns_ = false;
    FeedBackDevice* external_ = nullptr; // the handed-in display
    std::array<FeedBackLevel, LevelStackSize> levels_{};
    int depth_ = 0;
};
