/*
 * Carries the play kernel's calls to the play window along two routes. Most methods are plain
 * forwards to the game-window link held by reference, while the speech, tutor, profile, board and
 * signal operations first test the window pointer. That pointer may be null from the start or be
 * cleared by DetachWindow, after which the guarded operations do nothing or answer null. The plain
 * forwards make no such test and leave a lacking window or pane to the target, which must exist
 * for as long as this object is called.
 */
#include "app/playwindow/window/playquarngamewinkernellink.h"

#include "app/boards/area/boardarea.h"
#include "app/core/texts/messagecatalog.h"
#include "app/playwindow/quarnwin/evaluationprofile.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/playwindow/window/playquarngamewinlink.h"
#include "app/shell/shellversion.h"

// The window link passes itself in from its own constructor, so the reference may only be stored
// here, not called. The board view is made just once, and only when there is a window to refer to.
PlayQuarnKernelLink::PlayQuarnKernelLink(PlayQuarnGameWin* playWindow,
                                         PlayQuarnGameWinLink& windowLink)
    : window(playWindow), target(windowLink),
      boardView(playWindow ? std::make_unique<PlayQuarnBoardView>(*playWindow) : nullptr) {}

// The target keeps a window pointer of its own that DetachWindow does not clear, so the test here
// is what stops speech once the window is detached.
void PlayQuarnKernelLink::ShowSpeech(const SString& text, int flag) {
    if (window)
        target.ShowStatusText(text, flag);
}

// An empty text makes ShowStatusText skip the board's character and go straight to emptying the
// chat pane or, without one, the main title; the flag has no effect on that path.
void PlayQuarnKernelLink::HideSpeech(int flag) {
    if (window)
        target.ShowStatusText(SString(), flag);
}

void PlayQuarnKernelLink::RearmMoveTutor(bool armed) {
    if (window)
        window->RearmMoveTutor(armed);
}

EvalHistoryDisplay* PlayQuarnKernelLink::GetEvaluationProfile() {
    return window ? window->GetEvaluationProfile() : nullptr;
}

// Refreshing is the same as arming: it has the effect of RearmMoveTutor(true), and there is no
// separate state to restore.
void PlayQuarnKernelLink::RefreshMoveTutor() {
    if (window)
        window->RearmMoveTutor(true);
}

// The four signal operations and the clock reminder all come through here, so this one test covers
// the detached window for them.
BoardArea* PlayQuarnKernelLink::GetBoardArea() const {
    return window ? window->GetBoardArea() : nullptr;
}

// The window is tested first because the board view outlives a detach and would otherwise still be
// asked about a window that is gone. The shown board can change between calls, so callers should
// ask again rather than keep the pointer, which stays owned by this link.
QuarnBoardView* PlayQuarnKernelLink::GetBoardView() {
    if (!window || !boardView || !boardView->GetShownBoard())
        return nullptr;
    return boardView.get();
}

// The area is fetched on every call instead of being remembered, so a board pane that comes or
// goes between two signals is noticed.
void PlayQuarnKernelLink::ShowSparringSignal() {
    if (BoardArea* area = GetBoardArea())
        area->ShowIndicator();
}

void PlayQuarnKernelLink::StartSparringSignal() {
    if (BoardArea* area = GetBoardArea())
        area->StartIndicator();
}

void PlayQuarnKernelLink::StopSparringSignal() {
    if (BoardArea* area = GetBoardArea())
        area->StopIndicator();
}

void PlayQuarnKernelLink::RemoveSparringSignal() {
    if (BoardArea* area = GetBoardArea())
        area->RemoveIndicator();
}

void PlayQuarnKernelLink::SetClockReminder(bool on) {
    BoardArea* area = GetBoardArea();
    if (!area)
        return;
    // The colour is passed in both cases; the first argument decides whether it is applied.
    area->SetHighlight(on, kClockReminderColour);
    // The cast gives null for a different kind of shell version and also for a null pointer, so
    // the test below covers both.
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    // The window needs no test of its own here, since a board area was found only through a
    // non-null window. Switching the reminder off leaves the caption as it is.
    if (on && edition && edition->IsTournamentVersion())
        window->SetFrameTitle(GetMessageText(kClockReminderMessage));
}

void PlayQuarnKernelLink::BringToTop() {
    target.BringToTop();
}

void PlayQuarnKernelLink::LongOperationStarts() {
    target.LongOperationStarts();
}

void PlayQuarnKernelLink::LongOperationEnds() {
    target.LongOperationEnds();
}

bool PlayQuarnKernelLink::IsNotationPaneVisible() {
    return target.IsNotationPaneVisible();
}

NotationPaneSet* PlayQuarnKernelLink::GetNotationPanes() {
    return target.GetNotationPanes();
}

LocalEngineManager* PlayQuarnKernelLink::GetEngineManager() {
    return target.GetEngineManager();
}

ChessEngine64::EngineWrapper* PlayQuarnKernelLink::GetMainEngine() {
    return target.GetMainEngine();
}

// The pointer is passed on untested, so a null move reaches the target as null.
void PlayQuarnKernelLink::UpdateBookPane(const Move* move) {
    target.UpdateBookPane(move);
}

void PlayQuarnKernelLink::SendBoardCommand(GameCursor* cursor) {
    target.SendBoardCommand(cursor);
}

GameKernelSession* PlayQuarnKernelLink::GetSession() {
    return target.GetSession();
}

ClockDisplay* PlayQuarnKernelLink::GetClock() {
    return target.GetClock();
}

GameKernelSession* PlayQuarnKernelLink::GetPlayValue() {
    return target.GetPlayValue();
}

OpeningBook* PlayQuarnKernelLink::GetBook() {
    return target.GetBook();
}

void PlayQuarnKernelLink::SetBook(OpeningBook* book) {
    target.SetBook(book);
}

plat::HWND PlayQuarnKernelLink::GetDialogParent() {
    return target.GetDialogParent();
}

// The value and the answer are opaque on this side; their meaning is settled between the kernel
// and the target.
std::intptr_t PlayQuarnKernelLink::PlayWindowQuery(std::intptr_t value) {
    return target.PlayWindowQuery(value);
}

void PlayQuarnKernelLink::SessionStep() {
    target.SessionStep();
}

void PlayQuarnKernelLink::SessionClockStop() {
    target.SessionClockStop();
}

void PlayQuarnKernelLink::GameLoaded() {
    target.GameLoaded();
}

void PlayQuarnKernelLink::BoardVariantChanged() {
    target.BoardVariantChanged();
}

void PlayQuarnKernelLink::PlayWindowNotify() {
    target.PlayWindowNotify();
}

void PlayQuarnKernelLink::ClockedNotify() {
    target.ClockedNotify();
}

void PlayQuarnKernelLink::MoveExecuted(const Move& move) {
    target.MoveExecuted(move);
}

void PlayQuarnKernelLink::MoveEntered() {
    target.MoveEntered();
}

void PlayQuarnKernelLink::SquarePressed(int square) {
    target.SquarePressed(square);
}

void PlayQuarnKernelLink::NewGameStarted() {
    target.NewGameStarted();
}

std::intptr_t PlayQuarnKernelLink::RestartFrameTimer() {
    return target.RestartFrameTimer();
}

void PlayQuarnKernelLink::FrameNotify() {
    target.FrameNotify();
}

void PlayQuarnKernelLink::SetDisplayFlags(std::uint32_t flags) {
    target.SetDisplayFlags(flags);
}

// The flags go on by reference, so the target can write to the caller's variable as well as return
// a value.
std::uint32_t PlayQuarnKernelLink::GetDisplayFlags(std::uint32_t& flags) {
    return target.GetDisplayFlags(flags);
}

void PlayQuarnKernelLink::RefreshNotation(bool relayout) {
    target.RefreshNotation(relayout);
}

void PlayQuarnKernelLink::SetNotationOption(bool on) {
    target.SetNotationOption(on);
}

void PlayQuarnKernelLink::SelectNotationTab() {
    target.SelectNotationTab();
}

bool PlayQuarnKernelLink::IsFullNotationShown() {
    return target.IsFullNotationShown();
}

void PlayQuarnKernelLink::PositionChanged(GameCursor& cursor) {
    target.PositionChanged(cursor);
}

void PlayQuarnKernelLink::ResetEngineOutputs() {
    target.ResetEngineOutputs();
}

void PlayQuarnKernelLink::ResetEngineOutputsIfAttached() {
    target.ResetEngineOutputsIfAttached();
}

void PlayQuarnKernelLink::RefreshEngineOutputs() {
    target.RefreshEngineOutputs();
}

void PlayQuarnKernelLink::RefreshEngineOutputsIfAttached() {
    target.RefreshEngineOutputsIfAttached();
}

void PlayQuarnKernelLink::ClockedWindowOp() {
    target.ClockedWindowOp();
}

void PlayQuarnKernelLink::SetBoardFlipped(bool flipped) {
    target.SetBoardFlipped(flipped);
}

bool PlayQuarnKernelLink::IsBoardFlipped() {
    return target.IsBoardFlipped();
}

std::intptr_t PlayQuarnKernelLink::SetPaneKernel(GameDocument::MiniGameKernel* kernel) {
    return target.SetPaneKernel(kernel);
}

void PlayQuarnKernelLink::SetAttached(bool on) {
    target.SetAttached(on);
}

void PlayQuarnKernelLink::SetTitle(const SString& text) {
    target.SetTitle(text);
}

void PlayQuarnKernelLink::UpdateTitle() {
    target.UpdateTitle();
}

// The pane's state is not tested here; any condition on the toggle is left to the target, as in
// the counterpart below.
void PlayQuarnKernelLink::ToggleClockPaneIfShown() {
    target.ToggleClockPaneIfShown();
}

void PlayQuarnKernelLink::ToggleClockPaneIfHidden() {
    target.ToggleClockPaneIfHidden();
}

bool PlayQuarnKernelLink::IsPane19Visible() {
    return target.IsPane19Visible();
}

bool PlayQuarnKernelLink::IsPane18Visible() {
    return target.IsPane18Visible();
}

void PlayQuarnKernelLink::SetFrameFlag(std::intptr_t value) {
    target.SetFrameFlag(value);
}

// The rectangle is returned by value, so a caller that needs it after a layout change has to ask
// again.
LinkRect PlayQuarnKernelLink::GetBoardRect() {
    return target.GetBoardRect();
}

bool PlayQuarnKernelLink::IsStandaloneLayout() {
    return target.IsStandaloneLayout();
}

void PlayQuarnKernelLink::PlayWindowFrameNotify(std::intptr_t value) {
    target.PlayWindowFrameNotify(value);
}

void PlayQuarnKernelLink::Alert() {
    target.Alert();
}

void PlayQuarnKernelLink::ClockedWindowNotify() {
    target.ClockedWindowNotify();
}
