/*
 * Runs commands and keeps their menu items up to date. Run passes through Bind, SetCurrentText,
 * BeforeRun, Execute and AfterRun in that order: Bind sets the frame that AfterRun reports to, and
 * BeforeRun stores the running text that AfterRun reads. The running, current and previous texts
 * are one set for the whole program, while shortcuts are looked up in the keyboard table on each
 * call, so a changed key counts at once. Exceptions caught in Run, UpdateUI and IsEnabled are
 * reported under a place number.
 */
#include "app/shell/command.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"
#include "platform/window/cmdui.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

// Message numbers of the status-line notices.
constexpr std::int32_t kMsgCommandDone = 4;
constexpr std::int32_t kMsgCommandRunning = 2697;
constexpr std::int32_t kMsgCommandNotCompleted = 2698;
constexpr std::int32_t kMsgNotWhileBusy = 3047;
// Place numbers of run-time error reports, and the code of a memory problem.
constexpr std::int32_t kPlaceIsEnabled = 1140;
constexpr std::int32_t kPlaceRun = 1141;
constexpr std::int32_t kPlaceUpdateUI = 1142;
constexpr std::int32_t kMemoryProblem = 1000;

SString runningCommandText;
SString currentCommandText;
SString previousCommandText;

// Without a feedback manager the program counts as ready, so no command is refused as busy.
bool ProgramIsReady() {
    const FeedBackManager* feedback = GetFeedBackManager();
    return !feedback || feedback->IsReady();
}

// Shows the text in the status line of the active frame.
void ShowStatus(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(text);
    SetActiveFrameInfoText(text);
}

// Shows the text in the status line of the frame, while the frame manager still holds it; else
// in the active frame's.
void ShowStatusIn(RZFrameWnd* frame, const SString& text) {
    const RZFrameWinMgr* manager = GetFrameWinMgr();
    // The frame pointer is only compared with the list until it is found there: the command may
    // have closed its frame, and the pointer must not be followed then.
    const bool held = manager && frame &&
                      std::find(manager->GetFrames().begin(), manager->GetFrames().end(), frame) !=
                          manager->GetFrames().end();
    if (!held) {
        ShowStatus(text);
        return;
    }
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(text);
    frame->SetInfoText(text);
}

// A memory problem is reported as the memory code with the place beside it, and the text is
// ignored; for other failures the place is the code and the text goes along.
void ReportFailure(std::int32_t place, const SString& text, bool memory) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback)
        return;
    if (memory)
        feedback->ReportRuntimeError(kMemoryProblem, place);
    else
        feedback->ReportRuntimeError(place, text);
}

ShortcutKey TableKey(int number, bool defaults) {
    const KeyboardCommandTable* table = GetKeyboardCommandTable();
    if (!table)
        return ShortcutKey();
    return defaults ? table->GetDefaultKey(number) : table->GetKey(number);
}

} // namespace

// A key code wins over a character when a shortcut carries both.
SString GetShortcutKeyName(const ShortcutKey& key) {
    if (key.HasKey())
        return key.keyCode.GetName();
    if (key.character != 0)
        return SString(static_cast<char>(key.character));
    return SString();
}

const SString& Command::GetRunningCommandText() {
    return runningCommandText;
}

void Command::SetCurrentText(const SString& text) {
    // The current text has to move before it is overwritten. After "Open" and then "Save", the
    // current text is "Save" and the previous one "Open".
    previousCommandText = currentCommandText;
    currentCommandText = text;
}

const SString& Command::GetCurrentText() {
    return currentCommandText;
}

const SString& Command::GetPreviousText() {
    return previousCommandText;
}

bool Command::Run() {
    // The busy test comes before Bind, so a command refused here keeps the frame of its last
    // binding and leaves the current and previous texts alone.
    if (!ProgramIsReady() && !IsAvailableWhileBusy()) {
        ShowStatus(GetText() + SString(": ") + GetMessageText(kMsgNotWhileBusy));
        return false;
    }
    if (!Bind()) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("Cannot execute: ") + GetText());
        return false;
    }
    bool result = false;
    try {
        SetCurrentText(GetText());
        // An object can run more than once; the result text of an earlier run must not turn up in
        // this run's completion notice.
        resultText = SString();
        BeforeRun();
        result = Execute();
        AfterRun(result);
    } catch (const std::bad_alloc&) {
        ReportFailure(kPlaceRun, SString(), true);
    } catch (...) {
        ReportFailure(kPlaceRun, GetText(), false);
    }
    return result;
}

void Command::UpdateUI(plat::CCmdUI* update) {
    try {
        // The text is set even when the command does not bind. Enabling and check mark are then
        // left as they are, since a derived command may need its frame to answer them.
        update->SetText(GetMenuText().GetStr());
        if (Bind()) {
            update->Enable(IsEnabled() ? 1 : 0);
            update->SetCheck(IsChecked() ? 1 : 0);
        }
    } catch (const std::bad_alloc&) {
        ReportFailure(kPlaceUpdateUI, SString(), true);
    } catch (...) {
        ReportFailure(kPlaceUpdateUI, GetText(), false);
    }
}

SString Command::GetText() const {
    return GetPlainMessageText(textId);
}

SString Command::GetLabel() const {
    // The catalog marks a mnemonic with "~"; menus and buttons take "&".
    return GetUiMessageText(textId);
}

SString Command::GetMenuText() const {
    SString text = GetLabel();
    // A catalog text may already end in the dots of a command that opens a dialog.
    const std::string label = text.GetStr();
    // With hasEllipsis, "Open" becomes "Open..." while "Open..." stays as it is. The test must use
    // the label before the tab and key name are added.
    if (hasEllipsis && !label.ends_with("..."))
        text += "...";
    if (HasShortcut()) {
        text += "\t";
        text += GetShortcutKeyName(GetShortcut());
    }
    return text;
}

SString Command::GetToolTip() const {
    return GetMessageText(toolTipId);
}

bool Command::IsEnabled() const {
    // The flag set by SetEnabled comes first, even for a command that may run while the program is
    // busy. Run does not ask IsEnabled; a caller that cares asks before, as ExecuteShortcut does.
    if (!enabled)
        return false;
    if (ProgramIsReady())
        return true;
    try {
        return IsAvailableWhileBusy();
    } catch (const std::bad_alloc&) {
        ReportFailure(kPlaceIsEnabled, SString(), true);
    } catch (...) {
        ReportFailure(kPlaceIsEnabled, GetText(), false);
    }
    return false;
}

Command::Command(const CommandDeclaration& declaration)
    : commandId(declaration.command), textId(declaration.text), toolTipId(declaration.toolTip),
      keyNumber(declaration.key), hasEllipsis(declaration.ellipsis),
      name(SString(declaration.name)) {}

bool Command::HasShortcut() const {
    return !GetShortcut().IsEmpty();
}

ShortcutKey Command::GetShortcut() const {
    return TableKey(keyNumber, false);
}

ShortcutKey Command::GetDefaultShortcut() const {
    return TableKey(keyNumber, true);
}

// The key is stored under the keyboard-command number, not the command id, so commands declared
// with the same key number share one shortcut. Without a table the key is dropped.
void Command::SetShortcut(const ShortcutKey& key) {
    if (KeyboardCommandTable* table = GetKeyboardCommandTable())
        table->SetKey(keyNumber, key);
}

bool Command::Execute() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString("Empty command called"));
    return true;
}

void Command::BeforeRun() {
    ShowStatus(GetMessageText(kMsgCommandRunning) + SString(" - ") + GetText());
    // AfterRun reads this stored text instead of calling GetText again, so both notices name the
    // command as it was at the start.
    runningCommandText = GetText();
}

void Command::AfterRun(bool result) {
    SString text;
    if (result) {
        text = GetMessageText(kMsgCommandDone) + SString(" - ") + runningCommandText;
        // The result text counts on success only: "3 games" makes the notice end in ": 3 games".
        if (resultText.Len() != 0)
            text += SString(": ") + resultText;
    } else {
        text = GetMessageText(kMsgCommandNotCompleted) + SString(" - ") + runningCommandText;
    }
    // The end is told where the start was: a dialog or a frame the command showed may have
    // taken the activation meanwhile.
    ShowStatusIn(frame, text);
}

bool Command::Bind() {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    // Set on each call, to null as well, so a failed binding leaves no frame from an earlier one
    // behind.
    frame = manager ? manager->GetActiveFrame() : nullptr;
    return frame != nullptr;
}

bool Command::MatchesKey(const KeyEvent& event) const {
    const ShortcutKey key = GetShortcut();
    return !key.IsEmpty() && key.Matches(event);
}

// True means that the key was used up, not that the command succeeded: Run's answer is dropped.
bool Command::RunIfKey(const KeyEvent& event) {
    if (!MatchesKey(event))
        return false;
    Run();
    return true;
}
