#pragma once
// The program's hub for feedback to the user: message boxes, the hourglass cursor, keeping
// events flowing while work runs, the operation state, fatal-error reports with the offer to
// restart, the message lists and the progress displays of long operations.
#include "app/core/threads/messagepump.h"
#include "framework/base/direntry.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <array>
#include <cstdint>
#include <memory>

class BasicMessageList;
class FeedBack;
class FeedBackDevice;
class MessageList;

// A long operation that puts the frame windows into their busy mode while it runs.
struct OperationRequest {
    // Flag: the frame windows enter operation mode with the other frames hidden.
    static constexpr std::int32_t HideOtherFrames = 2;
    // Flag: a refused request shows nothing.
    static constexpr std::int32_t RefuseSilently = 4;

    // An empty request: no owner, flags 3, both bytes 1.
    OperationRequest() = default;
    // A request with the text and owner, flags 3, both bytes 1.
    explicit OperationRequest(const SString& text, plat::HWND owner = nullptr)
        : text(text), owner(owner) {}

    SString text;                // shown as the operation's caption
    plat::HWND owner = nullptr;  // the operation's window, none for all windows
    std::int32_t wordA = 0;      // handed over with the request
    std::int32_t wordB = 0;      // handed over with the request
    std::int32_t flags = 3;      // HideOtherFrames, RefuseSilently
    std::uint8_t windowLock = 1; // IsOperationWindow answers for the owner only
    std::uint8_t second = 1;     // handed over with the request
};

// The program to start once this one has ended (the restart offered after a fatal error).
struct RestartRequest {
    DirEntry program;  // the program file; not valid when nothing is to start
    SString arguments; // its argument text
    bool elevated = false;
};

// The one feedback manager of the program, made by the application at start; the first one made
// is also the program's message pump.
class FeedBackManager : public MessagePump {
public:
    // The resource library of the program's bitmaps.
    static constexpr const char* ResourceLibrary = "Q6ResBMP.dll";
    // Depth of the stack of saved feedback ids.
    static constexpr int IdStackSize = 20;

    // Becomes the global manager (GetFeedBackManager) and the installed message pump unless one
    // exists.
    FeedBackManager();
    // Ends the progress group and the message lists; stops being the global manager and pump.
    ~FeedBackManager() override;
    FeedBackManager(const FeedBackManager&) = delete;
    FeedBackManager& operator=(const FeedBackManager&) = delete;

    // --- application state ---
    // Whether the main window is up.
    bool IsRunning() const { return running_; }
    // Set when the main window is up.
    void SetRunning(bool running) { running_ = running; }
    // Whether an operation runs (BeginOperation to EndOperation).
    bool IsOperationRunning() const { return operationRunning_; }
    // Whether the running operation was begun with the other frame windows hidden.
    bool IsHidingOperationRunning() const {
        return operationRunning_ && (operation_.flags & OperationRequest::HideOtherFrames) != 0;
    }
    // Whether the main frame is closing.
    bool IsClosing() const { return closing_; }
    // Set while the main frame closes.
    void SetClosing(bool closing) { closing_ = closing; }
    // Whether RequestAbort ran since the operation began.
    bool IsAbortRequested() const { return abortRequested_; }
    // Whether HandleFatalError is closing the program to restart it.
    bool IsRestarting() const { return restarting_; }
    // The program that HandleFatalError asked to start after exit.
    const RestartRequest& GetRestartRequest() const { return restart_; }
    // The running operation.
    const OperationRequest& GetOperation() const { return operation_; }
    // The callback that RequestAbort calls once while the operation runs.
    void SetOperationCallback(const Link& callback) { operationCallback_ = callback; }
    // The display flag; the frame-window manager mirrors its own value into it.
    bool GetDisplayFlag() const { return displayFlag_; }
    // Sets the display flag.
    void SetDisplayFlag(bool on) { displayFlag_ = on; }
    // Switches message pumping on or off (on at creation).
    void EnablePumping(bool on) { pumpingEnabled_ = on; }
    // Whether message pumping is on.
    bool IsPumpingEnabled() const { return pumpingEnabled_; }
    // Whether a message box is showing.
    bool IsMessageBoxShowing() const { return messageBoxShowing_; }
    // False during a long operation; then only busy-safe commands stay enabled and no popup
    // menu opens.
    bool IsReady() const { return ready_; }
    // Sets the ready flag (the frame-window manager keeps it equal to its own).
    void SetReady(bool on) { ready_ = on; }
    // Whether server-message notifications show their text (true after construction).
    bool GetNotificationFlag() const { return notificationFlag_; }
    // Sets the notification flag; database maintenance clears it while it runs.
    void SetNotificationFlag(bool on) { notificationFlag_ = on; }

    // --- progress ---
    // A new feedback id; made current when none is, or when nesting is allowed and fewer
    // than 20 ids are saved (the outer one is saved then). An id asked for by an event that
    // the current job's pumping dispatched starts a job of its own: it is made current with
    // its own caption and cancel, whatever the nesting, and its end gives the display back.
    std::int32_t NewFeedbackId();
    // The current feedback id, -1 for none.
    std::int32_t GetCurrentId() const { return currentId_; }
    // Whether a nested id may become current.
    bool IsNestingAllowed() const { return nestingAllowed_; }
    // Opens a level of steps with the title as caption on the program's own displays.
    void OpenLevel(std::int32_t steps, const SString& title, std::int32_t id);
    // Opens a level of steps on the caller's display (deleted at the end when owned).
    void OpenLevelWithDisplay(std::int32_t steps, FeedBackDevice* display, bool owns,
                              std::int32_t id);
    // Closes the id's level: the saved outer id becomes current again, or the group ends. A
    // saved id closed before the ids above it is never made current again.
    void CloseLevel(std::int32_t id);
    // Advances this level to its next step, showing the text; the unit is one step's range.
    void Step(const SString& text, std::int32_t unit, std::int32_t id);
    // Moves the display to value within the step when value is a multiple of total and
    // pumps; false when the work is to stop.
    bool Update(std::int32_t value, std::int32_t total, std::int32_t id);
    // Passes the value to the display's first flag setter.
    void ForwardValueA(std::int32_t value, std::int32_t id);
    // Passes a found-count to the display.
    void ForwardValueB(std::int32_t value, std::int32_t id);
    // Allows or forbids nested ids.
    void SetNesting(bool allowed, std::int32_t id);
    // Whether the work is to stop: a group exists and its work is cancelled (or it has no
    // display), or the program is to end (RequestTermination).
    bool IsCancelled() const;
    // Clears the shared cancel flag when a group exists.
    void ResetCancel();
    // Hides the display during a counted loop; it shows again after 1000 ms.
    void BeginLoopDisplay();
    // Shows the display again at the end of a counted loop.
    void EndLoopDisplay();
    // Forgets every level: no current id, no saved ids, no group.
    void DropProgress();
    // Shows or hides the cancel button of the group's own displays.
    void ShowCancelButton(bool show);
    // The current progress group, or none.
    FeedBack* GetGroup() const { return group_.get(); }

    // --- message pumping ---
    // Dispatches one waiting message (a waiting quit is taken and posted anew for the main
    // loop); without one, runs the idle handlers.
    void PumpMessage();
    // How deeply PumpMessage calls are nested now.
    std::int32_t GetPumpNesting() const { return pumpNesting_; }
    // Whether a message waits.
    bool HasPendingMessage();
    // Yields, then pumps once and again while messages wait, at most kMostPumpedAtOnce times (a
    // waiting quit alone ends the pumping); answers whether one waited at first.
    bool ProcessPendingMessages() override;
    static constexpr std::int32_t kMostPumpedAtOnce = 10000;
    // Yields, processes pending messages, then answers and clears the abort request.
    bool TestAndClearAbort();
    // Whether a pending key-down is queued for a key other than the Shift, Ctrl and Alt
    // modifiers.
    bool IsKeyWaiting();

    // --- messages to the user ---
    // An error box with the text.
    void ShowError(const SString& text);
    // An error box with the plain message text of the number.
    void ShowError(std::int32_t messageId);
    // An error box with the message text of the number, mnemonic marks kept.
    void ShowError(std::int32_t messageId, std::int32_t ignored);
    // An error box with the text; the flags are ignored.
    void ShowError(const SString& text, std::uint32_t flags);
    // An error box with GetSystemErrorText (code).
    void ShowSystemError(std::uint32_t code);
    // An information box captioned with message 3328, unless the program runs quietly.
    void ShowInfo(const SString& text);
    // ShowInfo with the message text of the number.
    void ShowInfo(std::int32_t messageId);
    // A message box through the user-interface service; answers the pressed button.
    int ShowMessageBox(plat::HWND owner, const SString& text, const SString& caption,
                       plat::UINT type);
    // The window that questions are asked over (the active frame), null without a frame. The
    // frame-window manager keeps it equal to its active frame.
    plat::HWND GetQuestionOwner() const { return questionOwner_; }
    // Sets the window that questions are asked over.
    void SetQuestionOwner(plat::HWND owner) { questionOwner_ = owner; }
    // A question box over the question owner through the user-interface service; answers the
    // pressed button. Code below the windows asks the user only through this.
    int AskQuestion(const SString& text, const SString& caption, plat::UINT type);
    // Switches the wait cursor.
    void ShowHourGlass(bool on);
    // Hands the title to the frame-window manager, which shows it in the main frame.
    void SetMainWindowTitle(const SString& text);
    // The title handed over last.
    const SString& GetMainWindowTitle() const { return mainTitle_; }

    // --- message lists ---
    // The message-list window, made on first use.
    MessageList& GetMessageList();
    // Appends the text to the message list.
    void AddToMessageList(const SString& text);
    // Shows the list's result and deletes the list.
    void CloseMessageList();
    // The basic message list, made on first use in the lower quarter of the screen.
    BasicMessageList& GetBasicMessageList();

    // Marks the platform's video-file library initialised (Linux needs no set-up).
    void InitVideoLibrary();
    // Whether InitVideoLibrary ran.
    bool IsVideoLibraryInitialised() const { return videoInitialised_; }

    // --- operations ---
    // Begins the operation unless one runs; a refusal shows message 2032 and the running
    // operation's text unless the request has RefuseSilently.
    bool BeginOperation(const OperationRequest& request);
    // Begins an operation with the text, no owner.
    bool BeginOperation(const SString& text);
    // Begins an operation with the text and the owner window.
    bool BeginOperation(const SString& text, plat::HWND owner);
    // Ends the operation and forgets its callback.
    void EndOperation();
    // What switches the frames into operation mode when an operation begins (true) and out of
    // it when the operation ends (false). The frame layer lies above this library, so the
    // frame-window manager installs itself here; null switches nothing.
    using OperationModeHandler = void (*)(bool starting, const OperationRequest& request);
    static void SetOperationModeHandler(OperationModeHandler handler) {
        operationModeHandler_ = handler;
    }
    // While an operation runs: asks it to stop, wakes a waiting loop, calls the callback once.
    void RequestAbort();
    // Marks that the program is to end (a termination signal arrived); safe on any thread. From
    // then on every progress check answers that the work is cancelled, so that a long job that
    // runs on the interface thread stops and returns to the main loop, and the end of the
    // operation wakes that loop, which then closes the program.
    static void RequestTermination();
    // Whether RequestTermination was called.
    static bool IsTerminationRequested();
    // A copy of the running operation's name (its caption); empty without one.
    SString GetOperationName() const { return operationRunning_ ? operation_.text : SString(); }
    // Whether the window may act during the running operation.
    bool IsOperationWindow(plat::HWND window) const;

    // --- fatal errors ---
    // The runtime-error code of memory exhaustion.
    static constexpr std::int32_t MemoryProblem = 1000;
    // "Memory problem in " number (code MemoryProblem) or "Runtime Error in " code [", " number].
    void ReportRuntimeError(std::int32_t code, std::int32_t number);
    // The same with a text after ", " (when not empty).
    void ReportRuntimeError(std::int32_t code, const SString& text);
    // "Runtime Error in " and the place.
    void ReportRuntimeError(const SString& place);
    // Reports the text with an offer to start Ardenix again, then aborts the process.
    void HandleFatalError(const SString& text);

    // The text ReportRuntimeError shows for a code and number.
    static SString RuntimeErrorText(std::int32_t code, std::int32_t number);
    // The text ReportRuntimeError shows for a code and text.
    static SString RuntimeErrorText(std::int32_t code, const SString& text);

private:
    // What an id made current over another one saves of the outer id's state.
    struct SavedId {
        std::int32_t id = -1;
        std::int32_t pumpNesting = 0; // the pump nesting the id was made at
        bool closed = false;          // its level was closed while an inner id was current
        bool ownJob = false;          // the inner id is a job of its own, started by an event
        bool hadGroup = false;        // a group existed when the inner id was made current
        bool nestingAllowed = false;
        bool cancelled = false; // the shared cancel flag
        SString caption;
    };

    void PushId(std::int32_t id, bool ownJob);
    // A waiting Escape key while the program's own display shows its cancel button is taken
    // and cancels the work as that button does.
    void TakeEscapeAsCancel();
    void PopId();
    bool IsIdActive(std::int32_t id) const { return id == -1 || id == currentId_; }
    void EnsureGroup();
    void EndGroup();

    std::unique_ptr<MessageList> messageList_;
    std::unique_ptr<BasicMessageList> basicMessageList_;
    bool running_ = false;
    bool operationRunning_ = false;
    static inline OperationModeHandler operationModeHandler_ = nullptr;
    bool closing_ = false;
    bool abortRequested_ = false;
    OperationRequest operation_;
    bool restarting_ = false;
    RestartRequest restart_;
    Link operationCallback_;
    std::unique_ptr<FeedBack> group_;
    std::int32_t pumpNesting_ = 0;
    bool displayFlag_ = true;
    bool pumpingEnabled_ = true;
    bool videoInitialised_ = false;
    bool messageBoxShowing_ = false;
    bool ready_ = true;
    bool notificationFlag_ = true;
    bool nestingAllowed_ = false;
    std::int32_t currentId_ = -1;
    std::int32_t currentNesting_ = 0; // the pump nesting the current id was made at
    SString caption_;                 // the caption the current display shows
    std::array<SavedId, IdStackSize> idStack_{};
    std::int32_t idDepth_ = 0;
    SString mainTitle_;
    plat::HWND questionOwner_ = nullptr;
};

// The program's feedback manager; null before the application made it.
FeedBackManager* GetFeedBackManager();

// The system's text for the error code (0: the thread's last error) and " (errcode=" code ")".
SString GetSystemErrorText(std::uint32_t code);
// Shows or hides the cancel button of the progress displays of the global manager.
void ShowCancelButton(bool show);
// Hands the main window title to the global manager.
void SetMainFrameTitle(const SString& text);
