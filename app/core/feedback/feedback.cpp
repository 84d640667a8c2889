#include "app/core/feedback/feedback.h"

#include "app/core/feedback/feedbackdevice.h"
#include "app/core/feedback/feedbackdialog.h"

namespace {

FeedBackDevice* currentDisplay = nullptr;
int liveGroups = 0;
bool cancelFlag = false;
std::int32_t idCounter = 0;
FeedBackObject* currentObject = nullptr;

// The letter of a step in prefixes such as "3b. ".
SString StepLetter(std::int32_t step) {
    if (step >= 1 && step <= 26)
        return SString(static_cast<char>('a' + step - 1));
    if (step >= 27 && step <= 52)
        return SString(static_cast<char>('A' + step - 27));
    return SString("-");
}

} // namespace

FeedBack::FeedBack() {
    cancelFlag = false;
    ++liveGroups;
}

std::unique_ptr<FeedBack> FeedBack::MakeOwn() {
    std::unique_ptr<FeedBack> group(new FeedBack);
    if (!currentDisplay) {
        group->single_ = std::make_unique<CFeedBackDialog>();
        group->double_ = std::make_unique<DoubleFeedBackDialog>();
        group->owns_ = true;
    }
    return group;
}

std::unique_ptr<FeedBack> FeedBack::MakeWithDisplay(FeedBackDevice* display, bool owns) {
    std::unique_ptr<FeedBack> group(new FeedBack);
    if (!currentDisplay && display) {
        currentDisplay = display;
        group->external_ = display;
        group->owns_ = owns;
    } else if (owns) {
        delete display; // handed over but not used
    }
    return group;
}

FeedBack::~FeedBack() {
    if (--liveGroups > 0)
        return;
    for (FeedBackDialog* own : {static_cast<FeedBackDialog*>(single_.get()),
                                static_cast<FeedBackDialog*>(double_.get())}) {
        if (own) {
            own->AllowClose(true);
            own->Close();
        }
    }
    if (external_ && owns_)
        delete external_;
    currentDisplay = nullptr;
}

void FeedBack::Reset(std::int32_t steps, const SString* operationText) {
    level_ = FeedBackLevel{};
    level_.steps = static_cast<std::int16_t>(steps);
    cancelFlag = false;
    if (depth_ != 0 || !single_)
        return;
    single_->Show(false);
    double_->Show(false);
    FeedBackDialog* chosen = single_.get();
    if (steps >= 2) {
        double_->SetSteps(steps);
        chosen = double_.get();
    }
    chosen->Show(true);
    currentDisplay = chosen;
    chosen->Step(0, 0);
    if (operationText)
        chosen->SetCaption(*operationText);
}

SString FeedBack::StepPrefix() const {
    SString prefix;
    if (depth_ == 1)
        prefix = SString(static_cast<int>(level_.step));
    else if (depth_ == 2)
        prefix = SString(static_cast<int>(levels_[1].step)) + StepLetter(level_.step);
    else
        prefix = SString(static_cast<int>(levels_[1].step)) + StepLetter(levels_[2].step);
    prefix += ". ";
    return prefix;
}

void FeedBack::Step(const SString& text, std::int32_t unit) {
    FeedBackDevice* display = currentDisplay;
    if (!display)
        return;
    ++level_.step;
    if (depth_ == 0) {
        display->SetText(text);
        display->SetSecondText(SString());
    } else {
        const bool numbered = level_.steps > 1 || depth_ > 1;
        display->SetSecondText(numbered ? StepPrefix() + text : text);
    }
    if (level_.steps <= 0)
        return;
    display->ShowRemainingTime(level_.steps == 1 && depth_ == 0);
    level_.unit = unit;
    std::int64_t range = 0;
    std::int64_t position = 0;
    Range(range, position);
    if (depth_ == 0) {
        display->Start(unit * range, 0);
        display->Step(0, level_.step - 1);
    } else {
        display->Start(unit * range, unit * position);
        display->SetPosition(unit * position);
    }
}

bool FeedBack::ShownOnTwoBars() const {
    return double_ && currentDisplay == double_.get();
}

std::array<FeedBackLevel, FeedBack::LevelStackSize + 1> FeedBack::SpannedLevels(int& count) const {
    std::array<FeedBackLevel, LevelStackSize + 1> spanned{};
    count = 0;
    // The two-bar display shows the outermost level on its step bar.
    const int first = ShownOnTwoBars() ? 1 : 0;
    for (int i = first; i < depth_; ++i)
        spanned[count++] = levels_[i];
    if (first <= depth_)
        spanned[count++] = level_;
    return spanned;
}

void FeedBack::Range(std::int64_t& range, std::int64_t& position) const {
    int count = 0;
    const auto spanned = SpannedLevels(count);
    range = 1;
    position = 0;
    for (int i = count - 1; i >= 0; --i) {
        position += (spanned[i].step - 1) * range;
        range *= spanned[i].steps;
    }
}

std::int64_t FeedBack::Offset() const {
    std::int64_t range = 0;
    std::int64_t position = 0;
    Range(range, position);
    return level_.unit * position;
}

void FeedBack::PushLevel() {
    if (depth_ < MaxDepth)
        levels_[depth_++] = level_;
    else
        levels_[MaxDepth - 1] = level_;
    if (currentDisplay)
        currentDisplay->PushState();
}

void FeedBack::PopLevel() {
    if (depth_ > 0)
        level_ = levels_[--depth_];
    if (currentDisplay)
        currentDisplay->PopState();
}

FeedBackDevice* FeedBack::GetCurrentDisplay() {
    return currentDisplay;
}
bool FeedBack::IsCancelFlagSet() {
    return cancelFlag;
}
void FeedBack::SetCancelFlag(bool on) {
    cancelFlag = on;
}
int FeedBack::GetLiveGroups() {
    return liveGroups;
}
std::int32_t FeedBack::NextId() {
    return ++idCounter;
}
FeedBackObject* FeedBack::GetCurrentObject() {
    return currentObject;
}
void FeedBack::SetCurrentObject(FeedBackObject* object) {
    currentObject = object;
}
