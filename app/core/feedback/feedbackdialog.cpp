#include "app/core/feedback/feedbackdialog.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackmanager.h"

#include <map>
#include <string>

namespace {

// The service line that shows the found-count.
constexpr int FoundLine = 2;

// The displays waiting to show again, by the timer that will show them.
std::map<plat::UINT_PTR, FeedBackDialog*>& PendingReshows() {
    static std::map<plat::UINT_PTR, FeedBackDialog*> pending;
    return pending;
}

} // namespace

FeedBackDialog::FeedBackDialog(int templateId, int bars)
    : id_(plat::GetUiService().CreateProgress(nullptr, templateId, bars, [this] { OnCancel(); })),
      bars_(bars) {}

FeedBackDialog::~FeedBackDialog() {
    StopReshow();
    plat::GetUiService().DestroyProgress(id_);
}

void FeedBackDialog::Show(bool show) {
    StopReshow();
    visible_ = show;
    plat::GetUiService().ShowProgress(id_, show);
}

void FeedBackDialog::HideAndReshow() {
    Show(false);
    reshowTimer_ = plat::SetTimer(nullptr, 0, ReshowDelay, &FeedBackDialog::OnReshowTimer);
    if (reshowTimer_ != 0)
        PendingReshows()[reshowTimer_] = this;
}

void FeedBackDialog::StopReshow() {
    if (reshowTimer_ == 0)
        return;
    plat::KillTimer(nullptr, reshowTimer_);
    PendingReshows().erase(reshowTimer_);
    reshowTimer_ = 0;
}

void FeedBackDialog::OnReshowTimer(plat::HWND, plat::UINT, plat::UINT_PTR timer, plat::DWORD) {
    const auto found = PendingReshows().find(timer);
    if (found == PendingReshows().end()) {
        plat::KillTimer(nullptr, timer);
        return;
    }
    // Showing stops the timer: the display shows again once.
    found->second->Show(true);
}

void FeedBackDialog::ShowCancelButton(bool show) {
    plat::GetUiService().ShowProgressCancel(id_, show);
}

void FeedBackDialog::OnCancel() {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->RequestAbort();
    Close();
    FeedBack::SetCancelFlag(true);
}

void FeedBackDialog::Start(std::int64_t range, std::int64_t position) {
    range_ = range;
    plat::GetUiService().SetProgressRange(id_, PositionBar(), range);
    SetPosition(position);
}

void FeedBackDialog::SetPosition(std::int64_t position) {
    plat::GetUiService().SetProgressPosition(id_, PositionBar(), position);
}

void FeedBackDialog::StepTo(std::int64_t value, std::int32_t) {
    SetPosition(value);
}

void FeedBackDialog::SetFull() {
    SetPosition(range_);
}

void FeedBackDialog::SetFirstFlag(std::int32_t) {}

void FeedBackDialog::SetFoundCount(std::int32_t n) {
    plat::GetUiService().SetProgressText(id_, FoundLine, "f=" + std::to_string(n));
}

void FeedBackDialog::SetSecondFlag(std::int32_t) {}

void FeedBackDialog::SetFirstLine(const SString& text) {
    plat::GetUiService().SetProgressText(id_, 0, text.GetStr());
}

void FeedBackDialog::SetSecondLine(const SString& text) {
    plat::GetUiService().SetProgressText(id_, 1, text.GetStr());
}

void FeedBackDialog::SetOneStepTop(bool) {}

void FeedBackDialog::SetCaption(const SString& text) {
    plat::GetUiService().SetProgressCaption(id_, text.GetStr());
}

void FeedBackDialog::SetClosing(bool) {}

void FeedBackDialog::Close() {
    Show(false);
}

void FeedBackDialog::BringToTop() {
    plat::GetUiService().RaiseProgress(id_);
}

void FeedBackDialog::PopLevel() {}

void FeedBackDialog::PushLevel() {}

void DoubleFeedBackDialog::SetSteps(std::int32_t steps) {
    stepBar_ = StepBar{static_cast<std::int64_t>(steps) * 100, 0};
    plat::GetUiService().SetProgressRange(id_, 0, stepBar_.range);
    plat::GetUiService().SetProgressPosition(id_, 0, 0);
}

void DoubleFeedBackDialog::SetFirstFlag(std::int32_t value) {
    stepBar_.position = value;
    plat::GetUiService().SetProgressPosition(id_, 0, value);
}

void DoubleFeedBackDialog::PushLevel() {
    saved_.push_back(stepBar_);
}

void DoubleFeedBackDialog::PopLevel() {
    if (saved_.empty())
        return;
    stepBar_ = saved_.back();
    saved_.pop_back();
    plat::GetUiService().SetProgressRange(id_, 0, stepBar_.range);
    plat::GetUiService().SetProgressPosition(id_, 0, stepBar_.position);
}
