#pragma once
// The program's own progress displays: one bar (template 384), or an overall bar above the
// bar of the current step (template 25083). They compute what the display shows (counter,
// percentage, remaining time, found-count, status lines) and hand it to a progress display of
// the platform's user-interface service, which the program shows as the dialog of the
// template and tests keep in memory.
#include "app/core/feedback/feedbackdevice.h"
#include "platform/system/messagequeue.h"
#include "platform/system/uiservice.h"

#include <cstdint>
#include <functional>
#include <vector>

// The controls of the two templates.
namespace FeedBackControl {
constexpr int Counter = 1100;
constexpr int RemainingTime = 1101;
constexpr int Percentage = 1102;
constexpr int FoundCount = 1104;
constexpr int Status = 1105;
constexpr int SecondStatus = 1106;
constexpr int SingleBar = 1107;
constexpr int StepBar = 1108;
constexpr int OverallBar = 2326;
constexpr int Cancel = 1830;
} // namespace FeedBackControl

// The remaining-time text of the seconds: "45sec", "3min", "1h 5m" (a minute starts at 40
// seconds: 20 seconds are added before dividing); empty for 0 and below.
SString RemainingTimeText(std::int64_t seconds);

// What the two own displays share: the service display, showing at once or a second late,
// the found-count, the texts, the allow-close flag, the cancel button and the timing state of
// the remaining-time estimate.
class FeedBackDialog : public FeedBackDevice {
public:
    // How long ShowDelayed waits before the display shows.
    static constexpr std::uint32_t ShowDelay = 1000;
    // The whole seconds the estimate reads; the tick count by default.
    using SecondsClock = std::function<std::uint32_t()>;

    // Makes the hidden service display of the template with one or two bars.
    FeedBackDialog(int templateId, int bars);
    // Destroys the service display.
    ~FeedBackDialog() override;

    // Shows or hides the display; stops a pending ShowDelayed.
    void Show(bool show);
    // Hides the display and shows it after ShowDelay unless Show comes first: when its timer
    // fires, or at the first progress update after the delay (a timer fires only while no
    // other message waits, which a busy job's queue may never be).
    void ShowDelayed();
    // Whether the display is shown.
    bool IsVisible() const { return visible_; }
    // The timer of a pending ShowDelayed; 0 when none.
    plat::UINT_PTR GetShowTimer() const { return showTimer_; }
    // Shows the display whose ShowDelayed started the timer.
    static void OnShowTimer(plat::HWND, plat::UINT, plat::UINT_PTR timer, plat::DWORD);
    // Shows or hides the cancel button.
    void ShowCancelButton(bool show);
    // Whether the cancel button is shown (it is from the start).
    bool IsCancelButtonShown() const { return cancelShown_; }
    // The service display's id.
    plat::ProgressId GetDisplayId() const { return id_; }
    // Reads the seconds from the clock from now on (tests drive a clock of their own).
    void SetClock(SecondsClock clock) { clock_ = std::move(clock); }
    // Whether a close request is obeyed now.
    bool IsCloseAllowed() const { return allowClose_; }
    // The cancel button (and Escape): asks the running operation to stop, allows closing,
    // sets the groups' cancel flag and puts the cancelled text into the main window's title.
    void OnCancel();

    void Refresh() override;
    void SetFoundCount(std::int32_t count) override;
    void ShowRemainingTime(bool on) override { showRemaining_ = on; }
    void SetCaption(const SString& text) override;
    void AllowClose(bool on) override;
    void Close() override;
    void BringToTop() override;

protected:
    // The timing state of one run.
    struct TimingState {
        std::int64_t total = 1;
        std::uint32_t windowStart = 0; // seconds when the estimation window began
        std::int64_t lastUpdate = 0;   // elapsed seconds of the last estimate
        std::int64_t base = 0;
    };

    std::uint32_t NowSeconds() const;
    void SetControlText(int control, const SString& text);
    void SetBar(int bar, std::int64_t range, std::int64_t position);
    void SetBarPosition(int bar, std::int64_t position);
    // The run's first steps of Start: the timing state begins now.
    void BeginTiming(std::int64_t total, std::int64_t base);
    // "n=" and the done count.
    SString CounterText(std::int64_t position) const;
    // At most every two seconds: the remaining time of the run, and after a minute the
    // estimation window restarts when restartWindow is set.
    void UpdateEstimate(std::int64_t position, bool restartWindow);

    plat::ProgressId id_ = 0;
    TimingState timing_;
    std::int64_t windowStartPosition_ = 0;

private:
    void StopShowTimer();
    // Shows a display whose delayed show is pending once its delay has passed.
    void ShowIfDelayPassed();

    bool visible_ = false;
    bool cancelShown_ = true;
    bool showRemaining_ = true;
    bool allowClose_ = false;
    plat::UINT_PTR showTimer_ = 0;
    // When the pending delayed show started (tick count in milliseconds).
    std::uint32_t showDelayedAt_ = 0;
    SecondsClock clock_;
};

// The single-bar display (dialog template 384).
class CFeedBackDialog : public FeedBackDialog {
public:
    static constexpr int Template = 384;
    CFeedBackDialog();

    void Start(std::int64_t total, std::int64_t base) override;
    void SetPosition(std::int64_t position) override;
    void Step(std::int64_t position, std::int32_t step) override;
    void SetKeepEstimateWindow(bool on) override { keepEstimateWindow_ = on; }
    void SetText(const SString& text) override;
    void SetSecondText(const SString& text) override;

private:
    bool keepEstimateWindow_ = false;
};

// The two-bar display (dialog template 25083): an overall bar of steps × 100 above the bar
// of the current step, two status lines, a count mode in which found-counts take the
// counter's place, and a stack of timing states for nested runs.
class DoubleFeedBackDialog : public FeedBackDialog {
public:
    static constexpr int Template = 25083;
    DoubleFeedBackDialog();

    // Gives the overall bar the range of the steps × 100.
    void SetSteps(std::int32_t steps);
    // The saved timing states.
    std::size_t GetSavedStates() const { return saved_.size(); }

    void Start(std::int64_t total, std::int64_t base) override;
    void SetPosition(std::int64_t position) override;
    void Step(std::int64_t position, std::int32_t step) override;
    void SetCountMode(bool on) override { countMode_ = on; }
    void SetFoundCount(std::int32_t count) override;
    void SetText(const SString& text) override;
    void SetSecondText(const SString& text) override;
    void PopState() override;
    void PushState() override;

private:
    std::int32_t currentStep_ = 1;
    bool countMode_ = false;
    std::vector<TimingState> saved_;
};
