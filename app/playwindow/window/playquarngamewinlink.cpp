/*
 * Answers the kernel's questions about the play window and turns its requests into calls on the
 * window's panes. Each operation tests the window pointer, and where needed the pane, before use,
 * so a lacking one yields null, false or no action. The constructor also creates the kernel's
 * side, which refers back to this link and is destroyed with it.
 */
#include "app/playwindow/window/playquarngamewinlink.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/boardview.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/playwindow/quarnwin/chatterwindow.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/playwindow/window/playquarngamewinkernellink.h"

PlayQuarnGameWinLink::PlayQuarnGameWinLink(PlayQuarnGameWin* window)
    : PlayGameKernelGameWinLink(window), quarnWindow(window),
      kernelSide(std::make_unique<PlayQuarnKernelLink>(window, *this)) {}

// Defined here, where PlayQuarnKernelLink is complete; the header only declares that class, and
// the unique_ptr needs the full type to delete it.
PlayQuarnGameWinLink::~PlayQuarnGameWinLink() = default;

ChessEngine64::EngineWrapper* PlayQuarnGameWinLink::GetMainEngine() {
    return quarnWindow ? quarnWindow->GetFirstEngine() : nullptr;
}

RtgBook* PlayQuarnGameWinLink::GetShownBook() {
    return quarnWindow ? quarnWindow->GetBook() : nullptr;
}

void PlayQuarnGameWinLink::SetShownBook(ChessEngine64::OpeningsBook* book) {
    if (quarnWindow && quarnWindow->GetBookPane())
        quarnWindow->SetBook(book);
}

void PlayQuarnGameWinLink::RefreshBookPane() {
    if (quarnWindow && quarnWindow->GetBookPane())
        quarnWindow->RefreshBookTree();
}

void PlayQuarnGameWinLink::ShowCurrentNotationTab() {
    if (quarnWindow)
        quarnWindow->SelectNotationTab();
}

bool PlayQuarnGameWinLink::IsEncoderPaneVisible() {
    return quarnWindow && quarnWindow->IsPaneVisible(kEncoderSlot);
}

bool PlayQuarnGameWinLink::IsStreamingPaneVisible() {
    return quarnWindow && quarnWindow->IsPaneVisible(kStreamingSlot);
}

void PlayQuarnGameWinLink::RefreshWindow() {
    if (!quarnWindow)
        return;
    quarnWindow->Invalidate();
    if (GameDocument::MiniGameKernel* kernel = quarnWindow->GetKernel())
        kernel->RefreshAll(false, false);
}

// Speaking and showing are independent: an empty text is never spoken but still replaces what the
// chat pane or title shows.
void PlayQuarnGameWinLink::ShowStatusText(const SString& text, int style) {
    if (!quarnWindow)
        return;
    GameDocument::MiniGameKernel* kernel = quarnWindow->GetKernel();
    // The board's character speaks the remark (the 3D board with a character design).
    if (text.Len() > 0 && kernel && kernel->GetBoard())
        kernel->GetBoard()->Say(text, static_cast<std::int16_t>(style));
    if (ChatterWindow* chat = quarnWindow->GetChatterPane())
        chat->SetText(text);
    else if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(text);
}

void PlayQuarnGameWinLink::ShowPosition(GameCursor& cursor) {
    // The base class updates the views first, so the window's own step sees them at the new
    // position.
    PlayGameKernelGameWinLink::ShowPosition(cursor);
    if (quarnWindow)
        quarnWindow->OnPositionShown();
}

bool PlayQuarnGameWinLink::CloseMoveTutor() {
    // The visibility test is essential because the call below is a toggle and would otherwise open
    // a hidden tutor.
    if (!quarnWindow || !quarnWindow->IsPaneVisible(PlayQuarnGameWin::kTutorSlot))
        return false;
    return quarnWindow->ToggleMoveTutor();
}

plat::HWND PlayQuarnGameWinLink::GetPlatformWindow() {
    return quarnWindow ? quarnWindow->GetHWND() : nullptr;
}
