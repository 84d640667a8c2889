/*
 * Carries the game commands to the game window they were given for. Most methods ask Window() for
 * the window as a ClockedGameWin and pass the call on; when it is another kind of window, actions
 * do nothing and queries give a fixed answer. The engine commands go one step further, through
 * Panes(), to the window's engine pane set. The target keeps no state of its own beyond the
 * window, so each answer reflects the window at the time of the call. The layout dialogs also
 * share the last layout name, kept in the chess settings.
 */
#include "app/game/gamewin/gamewincommandtarget.h"

#include "app/game/commands/gamecommand.h"
#include "app/game/gamewin/clockedgamewin.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/framemgr/chessframewinmgr.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/toolkit/panes/tabingridwindow.h"
#include "platform/system/uiservice.h"

#include <string>
#include <vector>

namespace {

// The factory the game commands use to get their target. A window that is not a ClockedGameWin
// gets null and so no target at all.
std::unique_ptr<GameCommandTarget> MakeTarget(GameWin& window) {
    if (!dynamic_cast<ClockedGameWin*>(&window))
        return nullptr;
    return std::make_unique<GameWinCommandTarget>(window);
}

// Asks for a layout file, starting with the proposed one; the chosen path, or empty.
SString ChooseLayoutFile(ClockedGameWin& window, bool save) {
    ChessParams* chess = GetChessSettings();
    if (!chess)
        return SString();
    const DirEntry folder = chess->GetLayoutFolder();
    // Only saving creates the layout folder; choosing a file to load leaves the disk as it is.
    if (save)
        folder.MakeDir();
    // The path goes into the dialog as the proposal and comes back as the user's choice.
    std::string path = CGameFrameWnd::ProposeLayoutPath(folder, chess->LastLayout, save).GetStr();
    const std::vector<plat::FileFilter> filters = {{"Layouts (*.rzlay)", "*.rzlay"}};
    const plat::HWND owner = window.GetFrame() ? window.GetFrame()->GetHwnd() : nullptr;
    if (!plat::GetUiService().ChooseFile(owner, !save, filters, path))
        return SString();
    const SString chosen(path.c_str());
    // Reached only after a choice, so a cancelled dialog keeps the earlier name. The name stored
    // here feeds the proposal of the next load or save.
    chess->LastLayout = DirEntry(chosen).GetName();
    return chosen;
}

} // namespace

void InstallGameWinCommandTarget() {
    GameDocument::SetGameCommandTargetFactory(&MakeTarget);
}

ClockedGameWin* GameWinCommandTarget::Window() {
    // The cast is made on each call and gives null for another kind of window, so callers must
    // test the result before using it.
    return dynamic_cast<ClockedGameWin*>(&window_);
}

const ClockedGameWin* GameWinCommandTarget::Window() const {
    return dynamic_cast<const ClockedGameWin*>(&window_);
}

// Null has two causes, another kind of window or a window without an engine pane set; callers
// treat both alike and do nothing.
EnginePaneSet* GameWinCommandTarget::Panes() {
    ClockedGameWin* window = Window();
    return window ? window->GetEnginePaneSet() : nullptr;
}

void GameWinCommandTarget::NewGame() {
    // Needs only the kernel, so this goes to the GameWin directly and not through Window().
    // Nothing happens while the window has no kernel.
    if (GameDocument::MiniGameKernel* kernel = window_.GetKernel())
        kernel->NewGameAskVariant(false);
}
void GameWinCommandTarget::GoToMoveNumber() {
    if (ClockedGameWin* window = Window())
        window->GoToMoveNumber();
}
// False does not prove that training has locked the window: another kind of window answers false
// too.
bool GameWinCommandTarget::IsNotTrainingLocked() {
    ClockedGameWin* window = Window();
    return window && window->IsNotTrainingLocked();
}
bool GameWinCommandTarget::HasMoves() {
    ClockedGameWin* window = Window();
    return window && window->HasMoves();
}
void GameWinCommandTarget::CloseEnginePanes() {
    if (ClockedGameWin* window = Window())
        window->CloseEnginePanes();
}
void GameWinCommandTarget::EditMainEngineSearchOptions() {
    if (EnginePaneSet* panes = Panes())
        panes->EditMainSearchInfo();
}
void GameWinCommandTarget::CopyMainEngineAnalysis() {
    if (EnginePaneSet* panes = Panes())
        panes->CopyMainAnalysis();
}
// Tells only whether there is a main engine. StartABAnalysis does not call this first; it returns
// the window's own answer.
bool GameWinCommandTarget::CanStartABAnalysis() {
    ClockedGameWin* window = Window();
    return window && window->HasMainEngine();
}
bool GameWinCommandTarget::StartABAnalysis() {
    ClockedGameWin* window = Window();
    return window && window->StartABAnalysis();
}
void GameWinCommandTarget::FlipBoard() {
    if (ClockedGameWin* window = Window())
        window->FlipBoard();
}
int GameWinCommandTarget::GetBoardKind() const {
    const ClockedGameWin* window = Window();
    return window ? window->GetBoardKind() : 0;
}
// Answers whether the control board is wanted, which is the window's setting and not a look at the
// pane itself.
bool GameWinCommandTarget::IsControlBoardVisible() {
    ClockedGameWin* window = Window();
    return window && window->IsControlBoardWanted();
}
// The one query here that answers true without a ClockedGameWin: such a window counts as having a
// plain board.
bool GameWinCommandTarget::IsPlainBoard() const {
    const ClockedGameWin* window = Window();
    return !window || window->IsPlainBoard();
}
bool GameWinCommandTarget::SaveBoardPicture() {
    ClockedGameWin* window = Window();
    return window && window->SaveBoardPicture();
}
void GameWinCommandTarget::ToggleNotationPane() {
    if (ClockedGameWin* window = Window())
        window->ToggleNotationPane();
}
bool GameWinCommandTarget::IsNotationPaneVisible() {
    ClockedGameWin* window = Window();
    // The pane is tested before it is asked, because the window has no notation pane until its
    // panes are built.
    return window && window->GetNotationPane() && window->GetNotationPane()->IsVisible();
}
void GameWinCommandTarget::ToggleBookPane() {
    if (ClockedGameWin* window = Window())
        window->ToggleBookPane();
}
bool GameWinCommandTarget::CanToggleBookPane() const {
    const ClockedGameWin* window = Window();
    return window && window->CanToggleBookPane();
}
bool GameWinCommandTarget::IsBookPaneVisible() {
    ClockedGameWin* window = Window();
    return window && window->IsBookTabVisible();
}
bool GameWinCommandTarget::CanShowMediaPlayer() {
    return false;
}
void GameWinCommandTarget::SelectNextNotationTab() {
    if (ClockedGameWin* window = Window())
        window->SelectNextNotationTab();
}
void GameWinCommandTarget::SelectPreviousNotationTab() {
    if (ClockedGameWin* window = Window())
        window->SelectPreviousNotationTab();
}
// This and the layout commands after it, down to LayoutNarrowWindow, hand the arrangement to the
// window and return nothing, so a caller cannot tell from the call whether a layout was applied.
void GameWinCommandTarget::LayoutMaximizedDefault() {
    if (ClockedGameWin* window = Window())
        window->LayoutMaximizedDefault();
}
void GameWinCommandTarget::LayoutBoardAndNotation() {
    if (ClockedGameWin* window = Window())
        window->LayoutBoardAndNotation();
}
void GameWinCommandTarget::LayoutSquareBoard() {
    if (ClockedGameWin* window = Window())
        window->LayoutSquareBoard();
}
void GameWinCommandTarget::LayoutBoardOnly() {
    if (ClockedGameWin* window = Window())
        window->LayoutBoardOnly();
}
void GameWinCommandTarget::LayoutWithOneEngine() {
    if (ClockedGameWin* window = Window())
        window->LayoutWithOneEngine();
}
void GameWinCommandTarget::LayoutAnalysis() {
    if (ClockedGameWin* window = Window())
        window->LayoutAnalysis();
}
void GameWinCommandTarget::LayoutBookBesideBoard() {
    if (ClockedGameWin* window = Window())
        window->LayoutBookBesideBoard();
}
void GameWinCommandTarget::LayoutBoardChatNotation() {
    if (ClockedGameWin* window = Window())
        window->LayoutBoardChatNotation();
}
void GameWinCommandTarget::LayoutBoardAndClock() {
    if (ClockedGameWin* window = Window())
        window->LayoutBoardAndClock();
}
void GameWinCommandTarget::LayoutNarrowWindow() {
    if (ClockedGameWin* window = Window())
        window->LayoutNarrowWindow();
}
// Registers this window with the frame manager as the one the list request comes from. The result
// says only whether there was a manager to take it. Any GameWin will do, so no cast is needed.
bool GameWinCommandTarget::OpenDatabaseWindow() {
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    if (!frames)
        return false;
    frames->SetListRequestWindow(&window_);
    return true;
}
bool GameWinCommandTarget::FindPositionInDatabase() {
    ClockedGameWin* window = Window();
    return window && window->FindPositionInDatabase();
}

bool GameWinCommandTarget::LoadLayoutDialog() {
    ClockedGameWin* window = Window();
    const SString path = window ? ChooseLayoutFile(*window, false) : SString();
    // An empty path covers both a cancelled dialog and a missing ClockedGameWin, so past this test
    // the window is not null and can be used without another check.
    if (path.Len() == 0)
        return false;
    window->LoadLayoutFile(DirEntry(path));
    return true;
}

bool GameWinCommandTarget::SaveLayoutDialog() {
    ClockedGameWin* window = Window();
    const SString path = window ? ChooseLayoutFile(*window, true) : SString();
    if (path.Len() == 0)
        return false;
    // True means that a file was chosen and the save was handed to the window; it says nothing
    // about how the writing went.
    window->SaveLayoutFile(DirEntry(path));
    return true;
}
