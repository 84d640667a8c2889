/*
 * Turns a job's position into counter, percentage, remaining-time and bar updates for a display
 * that the user-interface service draws. A run begins with Start, which resets the timing state;
 * each SetPosition or Step then derives its texts from that state and ends in UpdateEstimate. Bar
 * updates also serve as a second clock for a delayed show, beside the timer. Cancel travels the
 * other way: the service calls back into OnCancel, which signals the manager and the static cancel
 * flag that progress groups read.
 */
#include "app/core/feedback/feedbackdialog.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/system/clock.h"

#include <map>
#include <string>

namespace {

// Catalog texts of the displays: the main window's title after a cancel.
constexpr std::int32_t CancelledTitleMessage = 388;
// The estimate is recomputed only when more than this many seconds passed since the last one.
constexpr std::int64_t EstimateInterval = 2;
// After this many seconds the estimation window restarts, so that the estimate follows the
// current speed.
constexpr std::int64_t EstimateWindow = 60;
// The bars of the service display: the only bar of the single display, the overall and the
// step bar of the double one.
constexpr int FirstBar = 0;
constexpr int SecondBar = 1;

// The displays waiting to show, by the timer that will show them.
std::map<plat::UINT_PTR, FeedBackDialog*>& PendingShows() {
    // The timer callback receives only a timer id, so this map leads back to the display. It
    // doesn't own the displays: StopShowTimer must remove an entry before its display dies.
    static std::map<plat::UINT_PTR, FeedBackDialog*> pending;
    return pending;
}

// (position × 100 + total / 2) / total, in floating point so that no product overflows.
std::int64_t Percentage(std::int64_t position, std::int64_t total) {
    // Both values are read as unsigned 32-bit numbers, and total must not be 0. Adding half the
    // total rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67.
    const double unsignedPosition = static_cast<double>(static_cast<std::uint32_t>(position));
    const double unsignedTotal = static_cast<double>(static_cast<std::uint32_t>(total));
    return static_cast<std::int64_t>(
        (unsignedPosition * 100 + static_cast<double>(static_cast<std::uint32_t>(total) / 2)) /
        unsignedTotal);
}

SString FoundCountText(std::int32_t count) {
    return SString(("f=" + std::to_string(static_cast<std::uint32_t>(count))).c_str());
}

} // namespace

SString RemainingTimeText(std::int64_t seconds) {
    if (seconds <= 0)
        return SString();
    // The 20 added seconds decide the unit as well as the rounding: 39 gives 59 / 60 = 0 and stays
    // "39sec", 40 becomes "1min", and 3900 gives 65 minutes, shown as "1h 5m".
    const std::int64_t minutes = (seconds + 20) / 60;
    if (minutes == 0)
        return SString(std::to_string(seconds).c_str()) + "sec";
    const std::int64_t hours = minutes / 60;
    if (hours == 0)
        return SString(std::to_string(minutes).c_str()) + "min";
    return SString(
        (std::to_string(hours) + "h " + std::to_string(minutes - 60 * hours) + "m").c_str());
}

// The service keeps a callback holding this object's address, so the display must stay at one
// address until the destructor gives the service display back.
FeedBackDialog::FeedBackDialog(int templateId, int bars)
    : id_(plat::GetUiService().CreateProgress(nullptr, templateId, bars, [this] { OnCancel(); })) {
    timing_.windowStart = NowSeconds();
}

FeedBackDialog::~FeedBackDialog() {
    // Goes first, since a timer left in the map would lead OnShowTimer to a destroyed object.
    StopShowTimer();
    plat::GetUiService().DestroyProgress(id_);
}

std::uint32_t FeedBackDialog::NowSeconds() const {
    return clock_ ? clock_() : plat::GetTickCount() / 1000;
}

void FeedBackDialog::Show(bool show) {
    StopShowTimer();
    visible_ = show;
    plat::GetUiService().ShowProgress(id_, show);
}

void FeedBackDialog::ShowDelayed() {
    // Also drops an earlier pending timer, so one display has at most one entry in the map.
    Show(false);
    showDelayedAt_ = plat::GetTickCount();
    showTimer_ = plat::SetTimer(nullptr, 0, ShowDelay, &FeedBackDialog::OnShowTimer);
    // With timer 0 nothing is pending, and the display stays hidden until Show(true).
    if (showTimer_ != 0)
        PendingShows()[showTimer_] = this;
}

void FeedBackDialog::ShowIfDelayPassed() {
    // Unsigned subtraction keeps the difference right when the tick count wraps. Started at 5000,
    // the display shows at an update from 6000 on.
    if (showTimer_ != 0 && plat::GetTickCount() - showDelayedAt_ >= ShowDelay)
        Show(true);
}

void FeedBackDialog::StopShowTimer() {
    if (showTimer_ == 0)
        return;
    plat::KillTimer(nullptr, showTimer_);
    PendingShows().erase(showTimer_);
    showTimer_ = 0;
}

void FeedBackDialog::OnShowTimer(plat::HWND, plat::UINT, plat::UINT_PTR timer, plat::DWORD) {
    const auto found = PendingShows().find(timer);
    // A timer message can still arrive after its timer was stopped; it finds no entry and must not
    // show anything.
    if (found == PendingShows().end()) {
        plat::KillTimer(nullptr, timer);
        return;
    }
    // Showing stops the timer: the display shows once.
    found->second->Show(true);
}

void FeedBackDialog::ShowCancelButton(bool show) {
    cancelShown_ = show;
    plat::GetUiService().ShowProgressCancel(id_, show);
}

// Doesn't hide the display; it only lets a later Close do so. The cancel flag is set even when no
// operation runs or no manager exists, so a group outside an operation sees the cancel too.
void FeedBackDialog::OnCancel() {
    FeedBackManager* manager = GetFeedBackManager();
    if (manager && manager->IsOperationRunning())
        manager->RequestAbort();
    AllowClose(true);
    FeedBack::SetCancelFlag(true);
    if (manager)
        manager->SetMainWindowTitle(GetMessageText(CancelledTitleMessage));
}

void FeedBackDialog::Refresh() {
    // Goes to the derived display's SetPosition with the full total, which brings the run's bar to
    // its end.
    SetPosition(timing_.total);
}

void FeedBackDialog::SetFoundCount(std::int32_t count) {
    SetControlText(FeedBackControl::FoundCount, FoundCountText(count));
}

void FeedBackDialog::SetCaption(const SString& text) {
    plat::GetUiService().SetProgressCaption(id_, text.GetStr());
}

void FeedBackDialog::AllowClose(bool on) {
    allowClose_ = on;
    plat::GetUiService().SetProgressCloseAllowed(id_, on);
}

void FeedBackDialog::Close() {
    // A close request is obeyed only once closing is allowed (after Cancel or at the end).
    if (allowClose_)
        Show(false);
}

void FeedBackDialog::BringToTop() {
    plat::GetUiService().RaiseProgress(id_);
}

void FeedBackDialog::SetControlText(int control, const SString& text) {
    plat::GetUiService().SetProgressText(id_, control, text.GetStr());
}

void FeedBackDialog::SetBar(int bar, std::int64_t range, std::int64_t position) {
    plat::GetUiService().SetProgressRange(id_, bar, range);
    SetBarPosition(bar, position);
}

void FeedBackDialog::SetBarPosition(int bar, std::int64_t position) {
    plat::GetUiService().SetProgressPosition(id_, bar, position);
    // Each bar update, including those made by Start, gives an overdue delayed show its chance.
    ShowIfDelayPassed();
}

void FeedBackDialog::BeginTiming(std::int64_t total, std::int64_t base) {
    timing_.total = total;
    timing_.windowStart = NowSeconds();
    timing_.lastUpdate = 0;
    timing_.base = base;
    // This start is counted in done units, with the base already taken off, so it is 0 whatever
    // the base is.
    windowStartPosition_ = 0;
}

SString FeedBackDialog::CounterText(std::int64_t position) const {
    return SString(("n=" + std::to_string(position - timing_.base)).c_str());
}

void FeedBackDialog::UpdateEstimate(std::int64_t position, bool restartWindow) {
    const std::int64_t elapsed = static_cast<std::int64_t>(NowSeconds()) - timing_.windowStart;
    // An estimate at 0 seconds is followed by one at 3 at the earliest, not at 2. Position 0 gives
    // no speed to measure.
    if (elapsed - timing_.lastUpdate <= EstimateInterval || position == 0)
        return;
    timing_.lastUpdate = elapsed;
    const std::int64_t done = position - timing_.base;
    std::int64_t remaining = 0;
    // Time per unit in this window times the units left: 10 seconds for 50 units with 150 left
    // gives 30. Without progress in the window the division is skipped, and the 0 clears the text.
    if (done != windowStartPosition_)
        remaining = static_cast<std::int64_t>(static_cast<double>(elapsed) /
                                              static_cast<double>(done - windowStartPosition_) *
                                              static_cast<double>(timing_.total - done));
    // A negative result, from a done count beyond the total, leaves the previous text standing.
    if (showRemaining_ && remaining >= 0)
        SetControlText(FeedBackControl::RemainingTime, RemainingTimeText(remaining));
    // The next window measures only from here. lastUpdate must return to 0 with it, because
    // elapsed starts again from 0.
    if (elapsed > EstimateWindow && restartWindow) {
        timing_.windowStart = NowSeconds();
        windowStartPosition_ = done;
        timing_.lastUpdate = 0;
    }
}

CFeedBackDialog::CFeedBackDialog() : FeedBackDialog(Template, 1) {}

void CFeedBackDialog::Start(std::int64_t total, std::int64_t base) {
    BeginTiming(total, base);
    SetControlText(FeedBackControl::FoundCount, SString());
    SetControlText(FeedBackControl::Counter, SString());
    SetControlText(FeedBackControl::RemainingTime, SString());
    SetBar(FirstBar, total, 0);
    // The setting lasts for one run, so SetKeepEstimateWindow takes effect only when called after
    // Start.
    keepEstimateWindow_ = false;
}

void CFeedBackDialog::SetPosition(std::int64_t position) {
    SetControlText(FeedBackControl::Counter, CounterText(position));
    // An empty run counts as one unit, which keeps the percentage from dividing by zero.
    if (timing_.total == 0)
        timing_.total = 1;
    SetControlText(FeedBackControl::Percentage,
                   SString(std::to_string(Percentage(position, timing_.total)).c_str()) + "%");
    SetBarPosition(FirstBar, position);
    UpdateEstimate(position, !keepEstimateWindow_);
}

// With a single bar there is nowhere to show the step number, so it is ignored.
void CFeedBackDialog::Step(std::int64_t position, std::int32_t) {
    SetPosition(position);
}

void CFeedBackDialog::SetText(const SString& text) {
    SetControlText(FeedBackControl::Status, text);
}

void CFeedBackDialog::SetSecondText(const SString& text) {
    // The one status line takes the second text too; the empty second text that comes with
    // every new top-level step would wipe the step's text just shown, so it is left out.
    if (text.Len() != 0)
        SetControlText(FeedBackControl::Status, text);
}

DoubleFeedBackDialog::DoubleFeedBackDialog() : FeedBackDialog(Template, 2) {}

void DoubleFeedBackDialog::SetSteps(std::int32_t steps) {
    SetBar(FirstBar, static_cast<std::int64_t>(steps) * 100, 0);
}

void DoubleFeedBackDialog::Start(std::int64_t total, std::int64_t base) {
    BeginTiming(total, base);
    // In count mode the counter control holds the found-count, which must survive the start of the
    // next run.
    if (!countMode_) {
        SetControlText(FeedBackControl::FoundCount, SString());
        SetControlText(FeedBackControl::Counter, SString());
    }
    SetControlText(FeedBackControl::RemainingTime, SString());
    SetBar(SecondBar, total, 0);
}

void DoubleFeedBackDialog::SetPosition(std::int64_t position) {
    if (!countMode_)
        SetControlText(FeedBackControl::Counter, CounterText(position));
    if (timing_.total == 0)
        timing_.total = 1;
    // At step 2, position 30 of 120 gives 3060 / 120 = 25, so the overall bar stands at 225.
    const std::int64_t percentage = (position * 100 + timing_.total / 2) / timing_.total;
    SetControlText(FeedBackControl::Percentage, SString(std::to_string(percentage).c_str()) + "%");
    SetBarPosition(FirstBar, percentage + static_cast<std::int64_t>(currentStep_) * 100);
    SetBarPosition(SecondBar, position);
    UpdateEstimate(position, true);
}

void DoubleFeedBackDialog::Step(std::int64_t position, std::int32_t step) {
    SetBarPosition(FirstBar, static_cast<std::int64_t>(step) * 100);
    // Must be set before SetPosition, which adds the step's hundreds to the overall bar; otherwise
    // the bar would fall back to the previous step.
    currentStep_ = step;
    SetPosition(position);
}

void DoubleFeedBackDialog::SetFoundCount(std::int32_t count) {
    // SetPosition leaves the counter control alone in count mode, so the two never overwrite each
    // other.
    SetControlText(countMode_ ? FeedBackControl::Counter : FeedBackControl::FoundCount,
                   FoundCountText(count));
}

void DoubleFeedBackDialog::SetText(const SString& text) {
    SetControlText(FeedBackControl::Status, text);
}

void DoubleFeedBackDialog::SetSecondText(const SString& text) {
    SetControlText(FeedBackControl::SecondStatus, text);
}

void DoubleFeedBackDialog::PushState() {
    saved_.push_back(timing_);
}

void DoubleFeedBackDialog::PopState() {
    // Levels pop only what they pushed; an unbalanced pop leaves the state as it is.
    if (saved_.empty())
        return;
    // Brings back the outer run's total and base without redrawing; the next SetPosition shows
    // them.
    timing_ = saved_.back();
    saved_.pop_back();
}
