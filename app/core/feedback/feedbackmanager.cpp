#include "app/core/feedback/feedbackmanager.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackdevice.h"
#include "app/core/feedback/feedbackdialog.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "framework/base/link.h"
#include "platform/system/uiservice.h"

#include <atomic>
#include <cerrno>
#include <limits>
#include <system_error>
#include <thread>

namespace {

FeedBackManager* globalManager = nullptr;
// Set by RequestTermination, from the thread that watches the signals.
std::atomic<bool> terminationRequested{false};

// Message numbers of the texts shown here.
constexpr std::int32_t OperationRunningMessage = 2032;
constexpr std::int32_t RestartQuestionMessage = 2966;
constexpr std::int32_t FatalErrorCaptionMessage = 959;
constexpr std::int32_t InfoCaptionMessage = 3328;
// The virtual key code of Escape.
constexpr plat::WPARAM kEscapeKey = 0x1B;
// The longest system error text taken.
constexpr std::size_t SystemErrorTextMax = 1024;

// The message waiting first in the calling thread's queue; false when none.
bool PeekWaiting(plat::MSG& msg) {
    return plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_NOREMOVE) != 0;
}

// The program's own display that shows the group now, or none.
FeedBackDialog* OwnCurrentDisplay(const FeedBack* group) {
    if (!group)
        return nullptr;
    FeedBackDevice* current = FeedBack::GetCurrentDisplay();
    if (current && current == group->GetSingleDisplay())
        return group->GetSingleDisplay();
    if (current && current == group->GetDoubleDisplay())
        return group->GetDoubleDisplay();
    return nullptr;
}

} // namespace

FeedBackManager::FeedBackManager() {
    if (!globalManager) {
        globalManager = this;
        SetMessagePump(this);
    }
}

FeedBackManager::~FeedBackManager() {
    group_.reset();
    if (globalManager == this) {
        globalManager = nullptr;
        SetMessagePump(nullptr);
    }
}

// ---- progress ----

void FeedBackManager::PushId(std::int32_t id, bool ownJob) {
    SavedId& saved = idStack_[idDepth_++];
    saved = SavedId{.id = currentId_,
                    .pumpNesting = currentNesting_,
                    .ownJob = ownJob,
                    .hadGroup = group_ != nullptr,
                    .nestingAllowed = nestingAllowed_,
                    .cancelled = FeedBack::IsCancelFlagSet(),
                    .caption = caption_};
    if (group_)
        group_->PushLevel();
    currentId_ = id;
    currentNesting_ = pumpNesting_;
    if (ownJob)
        nestingAllowed_ = false;
}

void FeedBackManager::PopId() {
    const SavedId saved = idStack_[--idDepth_];
    currentId_ = saved.id;
    currentNesting_ = saved.pumpNesting;
    if (group_ && !saved.hadGroup)
        group_.reset(); // the inner level made the display: it goes with it
    else if (group_)
        group_->PopLevel();
    if (!saved.ownJob)
        return;
    // The outer job goes on as it was before the event started the inner one.
    nestingAllowed_ = saved.nestingAllowed;
    FeedBack::SetCancelFlag(saved.cancelled);
    caption_ = saved.caption;
    if (FeedBackDevice* display = FeedBack::GetCurrentDisplay(); display && group_)
        display->SetCaption(caption_);
}

std::int32_t FeedBackManager::NewFeedbackId() {
    const std::int32_t id = FeedBack::NextId();
    if (currentId_ == -1) {
        currentId_ = id;
        currentNesting_ = pumpNesting_;
        return id;
    }
    // An event dispatched while the current job pumps starts a job of its own, which the
    // user must see and be able to cancel: its steps are no part of the current job's.
    const bool ownJob = pumpNesting_ > currentNesting_;
    if ((ownJob || nestingAllowed_) && idDepth_ < IdStackSize)
        PushId(id, ownJob);
    return id;
}

void FeedBackManager::OpenLevel(std::int32_t steps, const SString& title, std::int32_t id) {
    if (!IsIdActive(id))
        return;
    if (!group_)
        group_ = FeedBack::MakeOwn();
    const bool cancelled = FeedBack::IsCancelFlagSet();
    group_->Reset(steps, operationRunning_ ? &operation_.text : nullptr);
    const bool ownJob = idDepth_ > 0 && idStack_[idDepth_ - 1].ownJob;
    // A level opened inside the running work is part of it: an End pressed before it holds.
    if (group_->GetDepth() > 0 && !ownJob)
        FeedBack::SetCancelFlag(cancelled);
    if (group_->GetDepth() == 0 || ownJob) {
        caption_ = title;
        if (FeedBackDevice* display = FeedBack::GetCurrentDisplay())
            display->SetCaption(title);
    }
    ProcessPendingMessages();
}

void FeedBackManager::OpenLevelWithDisplay(std::int32_t steps, FeedBackDevice* display, bool owns,
                                           std::int32_t id) {
    if (!IsIdActive(id)) {
        if (owns)
            delete display;
        return;
    }
    if (!group_)
        group_ = FeedBack::MakeWithDisplay(display, owns);
    else if (owns)
        delete display; // the group keeps the display it has
    const bool cancelled = FeedBack::IsCancelFlagSet();
    group_->Reset(steps, operationRunning_ ? &operation_.text : nullptr);
    const bool ownJob = idDepth_ > 0 && idStack_[idDepth_ - 1].ownJob;
    if (group_->GetDepth() > 0 && !ownJob)
        FeedBack::SetCancelFlag(cancelled);
    ProcessPendingMessages();
}

void FeedBackManager::CloseLevel(std::int32_t id) {
    if (!IsIdActive(id)) {
        // A saved id closed out of order: it is skipped when the ids above it close.
        for (std::int32_t depth = 0; depth < idDepth_; ++depth)
            if (idStack_[depth].id == id)
                idStack_[depth].closed = true;
        return;
    }
    while (idDepth_ > 0) {
        const bool outerClosed = idStack_[idDepth_ - 1].closed;
        PopId();
        if (!outerClosed)
            return;
    }
    if (FeedBackDevice* display = FeedBack::GetCurrentDisplay(); display && group_)
        display->Refresh();
    group_.reset();
    currentId_ = -1;
    currentNesting_ = 0;
}

void FeedBackManager::Step(const SString& text, std::int32_t unit, std::int32_t id) {
    if (IsIdActive(id) && group_)
        group_->Step(text, unit);
}

bool FeedBackManager::Update(std::int32_t value, std::int32_t total, std::int32_t id) {
    if (!IsIdActive(id) || total < 1 || value % total != 0)
        return true;
    if (FeedBackDevice* display = FeedBack::GetCurrentDisplay(); display && group_)
        display->SetPosition(value + group_->Offset());
    ProcessPendingMessages();
    const bool aborted = TestAndClearAbort();
    return !(aborted || FeedBack::IsCancelFlagSet() || IsTerminationRequested());
}

void FeedBackManager::TakeEscapeAsCancel() {
    // The running job's pumping dispatches keys without the dialog handling of the main loop:
    // Escape, wherever the focus is, is taken here as the shown display's cancel button.
    FeedBackDialog* display = OwnCurrentDisplay(group_.get());
    if (display == nullptr || !display->IsVisible() || !display->IsCancelButtonShown())
        return;
    plat::MSG msg;
    if (!plat::PeekMessage(&msg, nullptr, plat::WM_KEYDOWN, plat::WM_KEYDOWN, plat::PM_NOREMOVE) ||
        msg.wParam != kEscapeKey)
        return;
    plat::PeekMessage(&msg, nullptr, plat::WM_KEYDOWN, plat::WM_KEYDOWN, plat::PM_REMOVE);
    display->OnCancel();
}

void FeedBackManager::ForwardValueA(std::int32_t value, std::int32_t id) {
    if (FeedBackDevice* display = FeedBack::GetCurrentDisplay(); display && IsIdActive(id))
        display->SetCountMode(value != 0);
}

void FeedBackManager::ForwardValueB(std::int32_t value, std::int32_t id) {
    if (FeedBackDevice* display = FeedBack::GetCurrentDisplay(); display && IsIdActive(id))
        display->SetFoundCount(value);
}

void FeedBackManager::SetNesting(bool allowed, std::int32_t id) {
    if (IsIdActive(id))
        nestingAllowed_ = allowed;
}

bool FeedBackManager::IsCancelled() const {
    return IsTerminationRequested() ||
           (group_ && (FeedBack::IsCancelFlagSet() || !FeedBack::GetCurrentDisplay()));
}

void FeedBackManager::ResetCancel() {
    if (group_)
        FeedBack::SetCancelFlag(false);
}

void FeedBackManager::BeginLoopDisplay() {
    if (FeedBackDialog* display = OwnCurrentDisplay(group_.get()); display && nestingAllowed_)
        display->ShowDelayed();
}

void FeedBackManager::EndLoopDisplay() {
    if (FeedBackDialog* display = OwnCurrentDisplay(group_.get()))
        display->Show(true);
}

void FeedBackManager::DropProgress() {
    currentId_ = -1;
    currentNesting_ = 0;
    idDepth_ = 0;
    group_.reset();
}

void FeedBackManager::ShowCancelButton(bool show) {
    if (!group_)
        return;
    if (group_->GetSingleDisplay())
        group_->GetSingleDisplay()->ShowCancelButton(show);
    if (group_->GetDoubleDisplay())
        group_->GetDoubleDisplay()->ShowCancelButton(show);
}

// ---- message pumping ----

void FeedBackManager::PumpMessage() {
    if (!pumpingEnabled_)
        return;
    ++pumpNesting_;
    // An Escape read while pumping is the display's cancel, whichever window it was sent to.
    TakeEscapeAsCancel();
    plat::MSG msg;
    if (PeekWaiting(msg) && msg.message == plat::WM_QUIT) {
        // The quit message belongs to the main loop: take it and post it anew. Only the quit
        // is taken: a message another thread posted since the look comes before it, and an
        // unfiltered take would swallow that one instead (an engine's end of search, which
        // the wait that pumps here is waiting for).
        plat::PeekMessage(&msg, nullptr, plat::WM_QUIT, plat::WM_QUIT, plat::PM_REMOVE);
        plat::PostQuitMessage(static_cast<int>(msg.wParam));
    } else if (!PumpThreadMessage()) {
        if (HdlChain* idle = GetApplicationIdleHandlers())
            idle->Call(nullptr);
    }
    --pumpNesting_;
}

bool FeedBackManager::HasPendingMessage() {
    plat::MSG msg;
    return PeekWaiting(msg);
}

bool FeedBackManager::ProcessPendingMessages() {
    std::this_thread::yield();
    const bool waiting = HasPendingMessage();
    plat::MSG msg;
    // A stream that posts faster than its messages are handled (a lobby room flooded with
    // arrivals) never leaves the queue empty: the pumping ends after a bounded number of
    // messages, so that the caller (the program's close, a job's progress check) goes on.
    std::int32_t pumped = 0;
    do {
        PumpMessage();
    } while (++pumped < kMostPumpedAtOnce && PeekWaiting(msg) && msg.message != plat::WM_QUIT &&
             pumpingEnabled_);
    return waiting;
}

bool FeedBackManager::TestAndClearAbort() {
    std::this_thread::yield();
    ProcessPendingMessages();
    const bool requested = abortRequested_;
    abortRequested_ = false;
    return requested;
}

bool FeedBackManager::IsKeyWaiting() {
    plat::MSG msg;
    if (!plat::PeekMessage(&msg, nullptr, plat::WM_KEYDOWN, plat::WM_KEYDOWN, plat::PM_NOREMOVE))
        return false;
    return msg.wParam != plat::VK_SHIFT && msg.wParam != plat::VK_CONTROL &&
           msg.wParam != plat::VK_MENU;
}

// ---- messages to the user ----

void FeedBackManager::ShowError(const SString& text) {
    ShowMessageBox(nullptr, text, SString(), plat::MB_OK | plat::MB_ICONERROR);
}

void FeedBackManager::ShowError(std::int32_t messageId) {
    ShowError(GetPlainMessageText(messageId));
}

void FeedBackManager::ShowError(std::int32_t messageId, std::int32_t) {
    ShowError(GetMessageText(messageId));
}

void FeedBackManager::ShowError(const SString& text, std::uint32_t) {
    ShowError(text);
}

void FeedBackManager::ShowSystemError(std::uint32_t code) {
    ShowError(GetSystemErrorText(code));
}

void FeedBackManager::ShowInfo(const SString& text) {
    // This program's edition runs quietly whenever the system information says so.
    if (const SystemInfo* info = GetSystemInfo(); info && info->IsQuiet())
        return;
    const SString caption =
        GetProgramMessageManager() ? GetMessageText(InfoCaptionMessage) : SString("Info");
    ShowMessageBox(nullptr, text, caption, plat::MB_OK | plat::MB_ICONINFORMATION);
}

void FeedBackManager::ShowInfo(std::int32_t messageId) {
    ShowInfo(GetMessageText(messageId));
}

int FeedBackManager::ShowMessageBox(plat::HWND owner, const SString& text, const SString& caption,
                                    plat::UINT type) {
    messageBoxShowing_ = true;
    const int answer =
        plat::GetUiService().MessageBox(owner, text.GetStr(), caption.GetStr(), type);
    messageBoxShowing_ = false;
    return answer;
}

int FeedBackManager::AskQuestion(const SString& text, const SString& caption, plat::UINT type) {
    return ShowMessageBox(questionOwner_, text, caption, type);
}

void FeedBackManager::ShowHourGlass(bool on) {
    plat::GetUiService().ShowWaitCursor(on);
}

void FeedBackManager::SetMainWindowTitle(const SString& text) {
    mainTitle_ = text;
}

// ---- message lists ----

MessageList& FeedBackManager::GetMessageList() {
    if (!messageList_)
        messageList_ = std::make_unique<MessageList>();
    return *messageList_;
}

void FeedBackManager::AddToMessageList(const SString& text) {
    GetMessageList().Add(text);
}

void FeedBackManager::CloseMessageList() {
    if (!messageList_)
        return;
    // The window stays open with the result for the user; the list goes.
    messageList_->Finish();
    messageList_.reset();
}

BasicMessageList& FeedBackManager::GetBasicMessageList() {
    if (!basicMessageList_) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        GetScreenSize(width, height);
        basicMessageList_ = std::make_unique<BasicMessageList>(width / 4, 3 * (height / 4),
                                                               width * 3 / 4, height / 4);
    }
    return *basicMessageList_;
}

void FeedBackManager::InitVideoLibrary() {
    videoInitialised_ = true;
}

// ---- operations ----

bool FeedBackManager::BeginOperation(const OperationRequest& request) {
    if (!operationRunning_) {
        operation_ = request;
        operationRunning_ = true;
        abortRequested_ = false;
        if (operationModeHandler_)
            operationModeHandler_(true, operation_);
        return true;
    }
    if ((request.flags & OperationRequest::RefuseSilently) == 0)
        ShowError(GetMessageText(OperationRunningMessage) + "\n" + operation_.text);
    return false;
}

bool FeedBackManager::BeginOperation(const SString& text) {
    return BeginOperation(OperationRequest(text));
}

bool FeedBackManager::BeginOperation(const SString& text, plat::HWND owner) {
    return BeginOperation(OperationRequest(text, owner));
}

void FeedBackManager::EndOperation() {
    const bool wasRunning = operationRunning_;
    abortRequested_ = false;
    operationRunning_ = false;
    operationCallback_ = Link();
    if (wasRunning && operationModeHandler_)
        operationModeHandler_(false, operation_);
    // The message that woke the main loop for the termination may have been taken by the
    // operation's own pumping: the loop is woken again to see the request.
    if (wasRunning && IsTerminationRequested())
        plat::PostThreadMessage(plat::GetCurrentThreadId(), plat::WM_NULL, 0, 0);
}

void FeedBackManager::RequestTermination() {
    terminationRequested.store(true);
}

bool FeedBackManager::IsTerminationRequested() {
    return terminationRequested.load();
}

void FeedBackManager::RequestAbort() {
    if (!operationRunning_)
        return;
    abortRequested_ = true;
    WakeWaitingLoop();
    const Link callback = operationCallback_;
    operationCallback_ = Link();
    callback.Call(nullptr);
}

bool FeedBackManager::IsOperationWindow(plat::HWND window) const {
    if (!operationRunning_ || !operation_.windowLock)
        return false;
    return !operation_.owner || operation_.owner == window;
}

// ---- fatal errors ----

SString FeedBackManager::RuntimeErrorText(std::int32_t code, std::int32_t number) {
    if (code == MemoryProblem)
        return SString("Memory problem in ") + SString(static_cast<long>(number));
    SString text = SString("Runtime Error in ") + SString(static_cast<long>(code));
    if (number != std::numeric_limits<std::int32_t>::max())
        text += SString(", ") + SString(static_cast<long>(number));
    return text;
}

SString FeedBackManager::RuntimeErrorText(std::int32_t code, const SString& text) {
    if (code == MemoryProblem)
        return SString("Memory problem in ") + text;
    SString result = SString("Runtime Error in ") + SString(static_cast<long>(code));
    if (text.Len() > 0)
        result += SString(", ") + text;
    return result;
}

void FeedBackManager::ReportRuntimeError(std::int32_t code, std::int32_t number) {
    HandleFatalError(RuntimeErrorText(code, number));
}

void FeedBackManager::ReportRuntimeError(std::int32_t code, const SString& text) {
    HandleFatalError(RuntimeErrorText(code, text));
}

void FeedBackManager::ReportRuntimeError(const SString& place) {
    HandleFatalError(SString("Runtime Error in ") + place);
}

void FeedBackManager::HandleFatalError(const SString& text) {
    ShowError(text);
    const int answer = ShowMessageBox(nullptr, GetMessageText(RestartQuestionMessage),
                                      GetMessageText(FatalErrorCaptionMessage),
                                      plat::MB_YESNO | plat::MB_ICONQUESTION | plat::MB_DEFBUTTON1);
    if (answer == plat::IDYES) {
        const SystemInfo* info = GetSystemInfo();
        restart_.program = info ? info->GetProgramFile() : DirEntry();
        restart_.arguments = SString();
        restart_.elevated = false;
    }
    RequestAbort();
    restarting_ = true;
    // Closing the main window ends the program's main loop.
    plat::PostQuitMessage(0);
}

// ---- free functions ----

FeedBackManager* GetFeedBackManager() {
    return globalManager;
}

SString GetSystemErrorText(std::uint32_t code) {
    const int value = code == 0 ? errno : static_cast<int>(code);
    std::string text = std::system_category().message(value);
    if (text.size() > SystemErrorTextMax)
        text.resize(SystemErrorTextMax);
    return SString(text.c_str()) + " (errcode=" + SString(static_cast<long>(value)) + ")";
}

void ShowCancelButton(bool show) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowCancelButton(show);
}

void SetMainFrameTitle(const SString& text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetMainWindowTitle(text);
}
