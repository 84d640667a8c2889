/*
 * Answers the program's dialogs without showing windows and keeps the state of its progress
 * displays in memory. The console service gives default answers, cancels its choosers and reports
 * each as a line. The recording service answers from a script first and keeps the boxes it was
 * asked. Callers reach the current service through GetUiService, which falls back to a console
 * service when none is installed. One mutex per service guards the progress state, while the
 * recorder's script and box list have no lock.
 */
#include "platform/system/uiservice.h"

#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>

namespace plat {

namespace {

// Created on first use and never deleted, so references to it stay valid even while static objects
// are destroyed at exit.
ConsoleUiService& DefaultService() {
    static ConsoleUiService* service = new ConsoleUiService;
    return *service;
}

// Null means that the default service serves. The pointer does not own what it points to.
std::atomic<UiService*> installed{nullptr};

const char* ButtonName(int answer) {
    switch (answer) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return "?";
    }
}

bool ValidBar(int index) {
    return index == 0 || index == 1;
}

} // namespace

// The order of the buttons matters, as MessageBoxDefaultAnswer uses it as an index. The mask drops
// the icon and default bits, and an unlisted set counts as a lone OK.
std::vector<int> MessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int MessageBoxDefaultAnswer(UINT type) {
    const std::vector<int> buttons = MessageBoxButtons(type);
    // The shift turns the default button bits into an index from zero: MB_DEFBUTTON2 gives 1, so
    // Yes/No answers No. An index past the last button falls back to the first.
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

// Ignores the default button bits, so Yes/No refuses with No even when Yes is the default.
int MessageBoxRefusal(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

// The two maps share their keys: CreateProgress adds to both and DestroyProgress erases from both
// under the same lock.
struct ConsoleUiService::Displays {
    std::mutex mutex;
    std::map<ProgressId, ProgressState> states;
    std::map<ProgressId, std::function<void()>> cancels;
    ProgressId next = 1;

    // Runs the change with the lock held and ignores an unknown id, so a late call for a destroyed
    // display does nothing. The change must not call back into the progress methods, since the
    // mutex is not recursive.
    template <typename F> void Change(ProgressId id, F change) {
        const std::lock_guard lock(mutex);
        const auto found = states.find(id);
        if (found != states.end())
            change(found->second);
    }
};

ConsoleUiService::ConsoleUiService() : displays_(std::make_unique<Displays>()) {}
ConsoleUiService::~ConsoleUiService() = default;

int ConsoleUiService::MessageBox(HWND, const std::string& text, const std::string& caption,
                                 UINT type) {
    const int answer = MessageBoxDefaultAnswer(type);
    Report("[" + caption + "] " + text + " -> " + ButtonName(answer));
    return answer;
}

void ConsoleUiService::ShowWaitCursor(bool) {}

ProgressId ConsoleUiService::CreateProgress(HWND, int templateId, int bars,
                                            std::function<void()> onCancel) {
    const std::lock_guard lock(displays_->mutex);
    // Ids count up from 1 and are not handed out again after a display is destroyed, so an old id
    // cannot reach a newer display.
    const ProgressId id = displays_->next++;
    ProgressState state;
    state.templateId = templateId;
    // A count other than 2 becomes 1.
    state.bars = bars == 2 ? 2 : 1;
    displays_->states[id] = state;
    displays_->cancels[id] = std::move(onCancel);
    return id;
}

void ConsoleUiService::ShowProgress(ProgressId id, bool show) {
    displays_->Change(id, [show](ProgressState& s) { s.visible = show; });
}

void ConsoleUiService::RaiseProgress(ProgressId) {}

void ConsoleUiService::SetProgressCaption(ProgressId id, const std::string& caption) {
    displays_->Change(id, [&caption](ProgressState& s) { s.caption = caption; });
}

void ConsoleUiService::SetProgressText(ProgressId id, int control, const std::string& text) {
    displays_->Change(id, [&](ProgressState& s) { s.texts[control] = text; });
}

void ConsoleUiService::SetProgressRange(ProgressId id, int bar, std::int64_t range) {
    // Checked before the index is used as a subscript: -1 or 2 returns here and changes nothing.
    if (!ValidBar(bar))
        return;
    displays_->Change(id, [&](ProgressState& s) { s.range[bar] = range; });
}

void ConsoleUiService::SetProgressPosition(ProgressId id, int bar, std::int64_t position) {
    if (!ValidBar(bar))
        return;
    displays_->Change(id, [&](ProgressState& s) { s.position[bar] = position; });
}

void ConsoleUiService::ShowProgressCancel(ProgressId id, bool show) {
    displays_->Change(id, [show](ProgressState& s) { s.cancelButton = show; });
}

void ConsoleUiService::SetProgressCloseAllowed(ProgressId id, bool allowed) {
    displays_->Change(id, [allowed](ProgressState& s) { s.closeAllowed = allowed; });
}

// Ends the life of the state that GetProgress pointed to, so such a pointer must not be used after
// this.
void ConsoleUiService::DestroyProgress(ProgressId id) {
    const std::lock_guard lock(displays_->mutex);
    displays_->states.erase(id);
    displays_->cancels.erase(id);
}

// Repeats the plain chooser until a path is settled. Yes accepts the path, No shows the chooser
// again, and another answer gives up. On a false return the path may still hold the file that was
// refused, so callers should use it only on true.
bool UiService::ChooseFile(HWND owner, bool open, const std::vector<FileFilter>& filters,
                           std::string& path, bool askToReplace) {
    for (;;) {
        if (!ChooseFile(owner, open, filters, path))
            return false;
        // Passing an error code makes the existence check report a failure through it instead of
        // throwing.
        std::error_code unknown;
        if (open || !askToReplace || path.empty() || !std::filesystem::exists(path, unknown))
            return true;
        const std::string name = std::filesystem::path(path).filename().string();
        // Cancel is the default: a service that answers the default leaves the file alone and
        // ends the choice instead of asking again and again.
        const int answer =
            MessageBox(owner, "\"" + name + "\" already exists.\nDo you want to replace it?",
                       "Save As", MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3);
        if (answer == IDYES)
            return true;
        if (answer != IDNO)
            return false;
    }
}

bool ConsoleUiService::ChooseFile(HWND, bool open, const std::vector<FileFilter>&, std::string&) {
    Report(open ? "[Open file] -> Cancel" : "[Save file] -> Cancel");
    return false;
}

bool ConsoleUiService::ChooseFolder(HWND, const std::string& title, std::string&) {
    Report("[" + title + "] folder -> Cancel");
    return false;
}

bool ConsoleUiService::ChooseColor(HWND, std::uint32_t&) {
    Report("[Colour] -> Cancel");
    return false;
}

// The pointer outlives the lock. Map entries do not move when others are added or erased, so it
// holds until this display is destroyed, but reading through it is not guarded against changes on
// another thread.
const ProgressState* ConsoleUiService::GetProgress(ProgressId id) const {
    const std::lock_guard lock(displays_->mutex);
    const auto found = displays_->states.find(id);
    return found == displays_->states.end() ? nullptr : &found->second;
}

void ConsoleUiService::PressProgressCancel(ProgressId id) {
    std::function<void()> cancel;
    {
        const std::lock_guard lock(displays_->mutex);
        const auto found = displays_->cancels.find(id);
        if (found == displays_->cancels.end())
            return;
        // Copied so that it can run after the lock is released. The callback may then call
        // DestroyProgress or a setter, which take the same mutex and would block if it were still
        // held.
        cancel = found->second;
    }
    // A display may be created without a callback, and calling an empty std::function throws.
    if (cancel)
        cancel();
}

void ConsoleUiService::Report(const std::string& line) {
    std::cerr << line << '\n';
}

int RecordingUiService::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                                   UINT type) {
    // Takes the next scripted answer as it is, without checking that the type has such a button,
    // and uses the default once the script runs out.
    const int answer =
        nextAnswer_ < answers_.size() ? answers_[nextAnswer_++] : MessageBoxDefaultAnswer(type);
    boxes.push_back(RecordedMessageBox{owner, text, caption, type, answer});
    return answer;
}

void RecordingUiService::ShowWaitCursor(bool on) {
    ++(on ? waitCursorOn : waitCursorOff);
}

bool RecordingUiService::ChooseFile(HWND, bool, const std::vector<FileFilter>&, std::string& path) {
    // An empty path stands for no scripted choice, so the chooser reports a cancel and leaves the
    // caller's path as it was.
    if (choicePath_.empty())
        return false;
    path = choicePath_;
    return true;
}

bool RecordingUiService::ChooseFolder(HWND owner, const std::string&, std::string& folder) {
    // Goes through the virtual chooser, so a subclass that overrides ChooseFile answers for
    // folders as well.
    return ChooseFile(owner, true, {}, folder);
}

bool RecordingUiService::ChooseColor(HWND, std::uint32_t& color) {
    // The path decides here too: a colour scripted with an empty path is never given out.
    if (choicePath_.empty())
        return false;
    color = choiceColor_;
    return true;
}

void RecordingUiService::ScriptAnswers(std::vector<int> answers) {
    answers_ = std::move(answers);
    // Starts the new script at its first answer and forgets what was left of the old one. The
    // recorded boxes stay.
    nextAnswer_ = 0;
}

void RecordingUiService::ScriptChoice(std::string path, std::uint32_t color) {
    choicePath_ = std::move(path);
    choiceColor_ = color;
}

// Drops the lines that the console service would print, which keeps the recorder silent.
void RecordingUiService::Report(const std::string&) {}

UiService& GetUiService() {
    // Loaded once into a local, so a swap on another thread cannot turn the pointer null between
    // the test and its use.
    UiService* service = installed.load();
    return service ? *service : DefaultService();
}

// Never returns null, so a caller can pass the result back later to restore the earlier service.
// The installed object stays the caller's and must be replaced before it is destroyed.
UiService* SetUiService(UiService* service) {
    UiService* previous = installed.exchange(service);
    return previous ? previous : &DefaultService();
}

} // namespace plat
