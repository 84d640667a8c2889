/*
 * Carries the kernel's display requests to the play window and its panes, and hands back the
 * window's engine, book and pane states. Each request checks the window pointer first, so without
 * a window a query answers null or false and a command does nothing, except that showing a
 * position still runs the base link's part.
 */
#include "app/play/window/playquarngamewinlink.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/boardview.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/play/quarnwin/chatterwindow.h"
#include "app/play/window/playquarngamewin.h"

PlayQuarnGameKernelGameWinLink::PlayQuarnGameKernelGameWinLink(PlayQuarnGameWin* window)
    : PlayGameKernelGameWinLink(window), quarnWindow(window) {}

ChessEngine64::EngineWrapper* PlayQuarnGameKernelGameWinLink::GetMainEngine() {
    return quarnWindow ? quarnWindow->GetFirstEngine() : nullptr;
}

RtgBook* PlayQuarnGameKernelGameWinLink::GetShownBook() {
    return quarnWindow ? quarnWindow->GetBook() : nullptr;
}

void PlayQuarnGameKernelGameWinLink::SetShownBook(ChessEngine64::OpeningsBook* book) {
    if (quarnWindow && quarnWindow->GetBookPane())
        quarnWindow->SetBook(book);
}

void PlayQuarnGameKernelGameWinLink::RefreshBookPane() {
    if (quarnWindow && quarnWindow->GetBookPane())
        quarnWindow->RefreshBookTree();
}

void PlayQuarnGameKernelGameWinLink::ShowCurrentNotationTab() {
    if (quarnWindow)
        quarnWindow->SelectNotationTab();
}

bool PlayQuarnGameKernelGameWinLink::IsEncoderPaneVisible() {
    return quarnWindow && quarnWindow->IsPaneVisible(kEncoderSlot);
}

bool PlayQuarnGameKernelGameWinLink::IsStreamingPaneVisible() {
    return quarnWindow && quarnWindow->IsPaneVisible(kStreamingSlot);
}

void PlayQuarnGameKernelGameWinLink::RefreshWindow() {
    if (!quarnWindow)
        return;
    quarnWindow->Invalidate();
    if (GameDocument::MiniGameKernel* kernel = quarnWindow->GetKernel())
        kernel->RefreshAll(false, false);
}

void PlayQuarnGameKernelGameWinLink::ShowStatusText(const SString& text, int) {
    if (!quarnWindow)
        return;
    GameDocument::MiniGameKernel* kernel = quarnWindow->GetKernel();
    // The board gets only non-empty text, while the chat pane, or the main window title when there
    // is no chat pane, gets an empty text too and so can be cleared.
    if (text.Len() > 0 && kernel && kernel->GetBoard())
        kernel->GetBoard()->ShowGameText(text);
    if (ChatterWindow* chat = quarnWindow->GetChatterPane())
        chat->SetText(text);
    else if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(text);
}

void PlayQuarnGameKernelGameWinLink::ShowPosition(GameCursor& cursor) {
    // The base link handles the position first; the window's hook, which may re-arm the tutor,
    // runs after it.
    PlayGameKernelGameWinLink::ShowPosition(cursor);
    if (quarnWindow)
        quarnWindow->OnPositionShown();
}

bool PlayQuarnGameKernelGameWinLink::CloseMoveTutor() {
    // The toggle works both ways, so without this visibility test a request to close would open a
    // hidden tutor.
    if (!quarnWindow || !quarnWindow->IsPaneVisible(PlayQuarnGameWin::kTutorSlot))
        return false;
    return quarnWindow->ToggleMoveTutor();
}
