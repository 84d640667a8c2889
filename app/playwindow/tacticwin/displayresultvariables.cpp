/*
 * Builds a page of six label and value rows from a run's results and shows it from the message
 * loop instead of inside the call that reports them. The installed shower packs the run's address
 * and a copy of the results into a heap object and posts it. The posted function takes that object
 * over, runs the page as a dialog and then closes the run's window. Since the run can end at
 * either wait, its liveness is checked before the page and again after it.
 */
#include "app/playwindow/tacticwin/displayresultvariables.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/dialogs/items/pageitems.h"
#include "app/online/models/tacticgamesession.h"
#include "framework/draw/font.h"

#include <memory>
#include <string>

namespace {

constexpr std::int32_t kTasksText = 3566;
constexpr std::int32_t kSolvedText = 3535;
constexpr std::int32_t kFailedText = 3534;
constexpr std::int32_t kFirstServerText = 197;
constexpr std::int32_t kSecondServerText = 628;
constexpr std::int32_t kRateText = 899;
constexpr std::int32_t kButtonText = 3567;
constexpr int kRowFontHeight = 12;
constexpr std::int32_t kLabelShare = 50;
constexpr std::int32_t kRateWidth = 320;
constexpr std::int32_t kButtonWidth = 200;

SString Number(std::int32_t value) {
    return SString(std::to_string(value).c_str());
}

// The run and the results a posted page shows.
struct PostedResults {
    // Not owned, and possibly dangling by the time the call runs: pass it to IsLive before
    // dereferencing it.
    TacticGameSession* run;
    TacticResults results;
};

void ShowPostedResults(void* data) {
    // Owning the object from the first line frees it on the early return too.
    std::unique_ptr<PostedResults> posted(static_cast<PostedResults*>(data));
    if (!TacticGameSession::IsLive(posted->run))
        return;
    DisplayResultVariables page(posted->results);
    page.ResetToDefaults();
    page.RunDialog(nullptr);
    // The window may have closed, and its run gone, while the page was waiting or open.
    if (TacticGameSession::IsLive(posted->run))
        posted->run->CloseWindow();
}

} // namespace

DisplayResultVariables::DisplayResultVariables(const TacticResults& results)
    : VariableHierarchy(SString("TacticResults"), kTitleText) {
    SetOptions();
    AddRow(GetPlainMessageText(kTasksText) + ":", Number(results.GetTaskCount()));
    AddRow(GetPlainMessageText(kSolvedText) + ":", Number(results.solved));
    AddRow(GetPlainMessageText(kFailedText) + ":", Number(results.failed));
    AddRow(GetPlainMessageText(kFirstServerText) + ":", Number(results.firstServerValue));
    AddRow(GetPlainMessageText(kSecondServerText) + ":", Number(results.secondServerValue));
    AddRow(GetPlainMessageText(kRateText) + ":", SString(results.GetRateText().c_str()));
    auto button = std::make_unique<PushButtonItem>(
        SString("Results"),
        Link(this, static_cast<Link::Function>(&DisplayResultVariables::OnResultsButton)),
        kButtonText);
    button->spaceAbove += 1.0;
    button->fixedWidth = kButtonWidth;
    Add(std::move(button));
}

void DisplayResultVariables::AddRow(const SString& label, const SString& value) {
    auto row = std::make_unique<TextItem>(label, value, 0);
    row->font = std::make_unique<Font>(SString("Sans"), kRowFontHeight);
    row->font->ChangeWeight(700);
    row->labelPercent = kLabelShare;
    values_.push_back(value);
    // The move leaves row empty, so later changes go through the returned pointer.
    TextItem* added = Add(std::move(row));
    // The value is already pushed, so size 6 means this is the sixth row, the rate, which the
    // constructor adds last. A row inserted before it would take the width instead.
    if (values_.size() == 6)
        added->minWidth = kRateWidth;
}

void DisplayResultVariables::SetOptions() {
    SetCompactStyle();
}

long DisplayResultVariables::OnResultsButton(void*) {
    return 0;
}

void InstallTacticResultsPage() {
    TacticGameSession::InstalledResultsShower() = [](TacticGameSession& run,
                                                     const TacticResults& results) {
        AsyncCaller* caller = GetAsyncCaller();
        // Without a caller nothing is allocated or posted, and the run's window is not closed from
        // here.
        if (!caller)
            return;
        caller->Post(new PostedCall(&ShowPostedResults, new PostedResults{&run, results}));
    };
}
