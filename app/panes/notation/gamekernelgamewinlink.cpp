/*
 * Passes the kernel's view calls on to two receivers, the game window and a set of notation panes.
 * Either may be absent, so the pointers are tested before use. A link starts with a set of its own
 * and can exchange it for a borrowed one; ownsPanes records which it holds and so who deletes it.
 * The display flags are stored here as well as sent on, which lets a link without a window still
 * answer for them.
 */
#include "app/panes/notation/gamekernelgamewinlink.h"

#include "app/boards/area/boardarea.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/shell/frames/laterframes.h"
#include "platform/window/window.h"

GameKernelGameWinLink::GameKernelGameWinLink(GameWin* window) : window(window) {
    CreateNotationPanes();
}

GameKernelGameWinLink::~GameKernelGameWinLink() {
    DeleteOwnedPanes();
}

// A borrowed set is left alone and stays in use. For an owned set the pointer and the flag are
// cleared as well, so a second call does nothing.
void GameKernelGameWinLink::DeleteOwnedPanes() {
    if (!ownsPanes)
        return;
    panes->DeleteAll();
    delete panes;
    panes = nullptr;
    ownsPanes = false;
}

void GameKernelGameWinLink::CreateNotationPanes() {
    DeleteOwnedPanes();
    panes = new NotationPaneSet;
    ownsPanes = true;
}

// After the first step ownsPanes is false in either case, so the new set counts as borrowed and
// must live as long as the link uses it. Null is allowed and leaves the link without panes. The
// link's own set must not be passed, because it is deleted first.
void GameKernelGameWinLink::SetNotationPanes(NotationPaneSet* set) {
    DeleteOwnedPanes();
    panes = set;
}

// A window that already has its handle answers for its pane 0; otherwise the full pane of the set
// is asked.
bool GameKernelGameWinLink::IsNotationPaneVisible() {
    if (window && window->GetHWND())
        return window->IsPaneVisible(0);
    return panes != nullptr && panes->IsFullPaneVisible();
}

bool GameKernelGameWinLink::IsFullNotationShown() {
    return panes != nullptr && panes->IsFullPaneVisible();
}

void GameKernelGameWinLink::SetNotationOption(bool on) {
    if (panes && IsAttached())
        panes->SetTrainingMode(on);
}

void GameKernelGameWinLink::SetDisplayFlags(std::uint32_t flags) {
    displayFlags = flags;
    if (window)
        window->SetDisplayFlags(flags);
    if (panes)
        panes->SetDisplayFlags(static_cast<std::int32_t>(flags));
}

// The value goes out twice, through the reference and as the result. A window's own flags take
// precedence over the copy kept here.
std::uint32_t GameKernelGameWinLink::GetDisplayFlags(std::uint32_t& flags) {
    flags = window ? window->GetDisplayFlags() : displayFlags;
    return flags;
}

void GameKernelGameWinLink::BringToTop() {
    CGameFrameWnd* frame = window ? window->GetFrame() : nullptr;
    if (frame && frame->GetHwnd())
        plat::BringWindowToTop(frame->GetHwnd());
}

// GA_ROOT walks up the chain of parents, so a window nested in a frame yields that frame's
// top-level window.
plat::HWND GameKernelGameWinLink::GetDialogParent() {
    const plat::HWND own = window ? window->GetHWND() : nullptr;
    return own ? plat::GetAncestor(own, plat::GA_ROOT) : nullptr;
}

std::intptr_t GameKernelGameWinLink::RestartFrameTimer() {
    CGameFrameWnd* frame = window ? window->GetFrame() : nullptr;
    if (!frame)
        return 0;
    // The flashing has to be started before it is queried, since the result reports the state that
    // this call leaves.
    frame->FlashCaption();
    return frame->IsFlashing() ? 1 : 0;
}

void GameKernelGameWinLink::SendBoardCommand(GameCursor* cursor) {
    if (BoardArea* area = window ? window->GetBoardArea() : nullptr)
        area->SendToReplayControl(cursor);
}

void GameKernelGameWinLink::GameLoaded() {
    if (window)
        window->RefreshAll();
}

void GameKernelGameWinLink::MoveEntered() {
    if (window)
        window->RefreshBookTree();
}

void GameKernelGameWinLink::SelectNotationTab() {
    if (window)
        window->SelectNotationTab();
}

void GameKernelGameWinLink::SetBoardFlipped(bool flipped) {
    if (window)
        window->SetBoardFlipped(flipped);
}

bool GameKernelGameWinLink::IsBoardFlipped() {
    return window && window->IsBoardFlipped();
}

void GameKernelGameWinLink::SetTitle(const SString& text) {
    if (window)
        window->SetFrameTitle(text);
}

void GameKernelGameWinLink::UpdateTitle() {
    if (window)
        window->UpdateTitle();
}

void GameKernelGameWinLink::SessionClockStop() {
    if (window)
        window->OnKernelNotice(nullptr);
}

LinkRect GameKernelGameWinLink::GetBoardRect() {
    BoardArea* area = window ? window->GetBoardArea() : nullptr;
    if (!area)
        return GameKernelWinLink::GetBoardRect();
    const CRectangle rect = area->GetBoardScreenRect();
    return {rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
}

void GameKernelGameWinLink::ShowNotation(bool relayout) {
    if (panes)
        panes->Refresh(relayout);
}

void GameKernelGameWinLink::ShowBookPane(const Move* move) {
    if (window)
        window->UpdateBookPane(move);
}

void GameKernelGameWinLink::ShowPosition(GameCursor& cursor) {
    if (!window)
        return;
    if (LocalEngineManager* engines = window->GetEngineManager())
        engines->OnGameChanged(cursor);
    window->OnPositionChanged(cursor);
}

LocalEngineManager* GameKernelGameWinLink::GetEngineManager() {
    return window ? window->GetEngineManager() : nullptr;
}

ChessEngine64::EngineWrapper* GameKernelGameWinLink::GetMainEngine() {
    return window ? window->GetFirstEngine() : nullptr;
}

std::intptr_t GameKernelGameWinLink::SetPaneKernel(GameDocument::MiniGameKernel* gameKernel) {
    if (panes)
        panes->SetKernel(gameKernel);
    if (window)
        if (BookInGameWindow* book = window->GetBookPane())
            book->SetKernel(gameKernel);
    return 0;
}

// The base class deals with the move first. The window follows only a real move, as it takes it by
// reference and null cannot be passed on.
void GameKernelGameWinLink::UpdateBookPane(const Move* move) {
    AttachableWinLink::UpdateBookPane(move);
    if (window && move)
        window->FollowMainMove(*move);
}
