/*
 * Turns the commands given to a game window into calls on that window, its kernel and its engine
 * panes. A registered factory makes a target for a ClockedGameWin only; the target looks up the
 * window and its pane set afresh at each call, and a command that finds no window does nothing or
 * gives a neutral answer. The analyses of the game share one path: test that the command is
 * possible, ask for the settings in a dialog, run, then mark the game modified and refresh the
 * kernel's views. Their dialogs work directly on the bound settings objects, and on local defaults
 * when none are bound.
 */
#include "app/gamewindow/gamewin/gamewincommandtarget.h"

#include "app/analysis/blunderchecker.h"
#include "app/analysis/corranalyzer.h"
#include "app/analysis/gameannotator.h"
#include "app/analysis/keyedreferencedatabase.h"
#include "app/analysis/wrapperanalysisengine.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/autoplayrun.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"
#include "app/db/files/filestatus.h"
#include "app/db/manager/dbmanager.h"
#include "app/gamewindow/analysisdialogs/analysisdia.h"
#include "app/gamewindow/analysisdialogs/blunderdia.h"
#include "app/gamewindow/analysisdialogs/compareanaldialog.h"
#include "app/gamewindow/analysisdialogs/corranaldialog.h"
#include "app/settings/analysisparams.h"
#include "app/settings/blundercheckparams.h"
#include "app/settings/corranalparams.h"
#include "app/settings/settingssets.h"

#include "app/boards/area/boardarea.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/game/eboard/dgtboard.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/commands/gamecommand.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/gamewindow/headerdialogs/gameheadersheet.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/play/playgamekernel.h"
#include "app/settings/chessparams.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/settingssets.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/gameframewnd.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// What Window > Database Window says when no database is open yet and none was opened before.
constexpr const char* kNoDatabaseYetText =
    "No database has been opened yet: File > Open Database... opens one.";

// Decides by the window's dynamic type. A window that is no ClockedGameWin gets a null pointer
// instead of a target, so code that uses the factory has to expect null.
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
    // The folder is made only for saving. Asking for a file to load leaves the disk as it is.
    if (save)
        folder.MakeDir();
    // The string goes into the file dialog as the proposal and comes back as the user's choice.
    std::string path = CGameFrameWnd::ProposeLayoutPath(folder, chess->LastLayout, save).GetStr();
    const std::vector<plat::FileFilter> filters = {{"Layouts (*.rzlay)", "*.rzlay"}};
    const plat::HWND owner = window.GetFrame() ? window.GetFrame()->GetHwnd() : nullptr;
    // The second argument is true for opening a file, hence the negated save flag. A cancelled
    // dialog leaves LastLayout unchanged.
    if (!plat::GetUiService().ChooseFile(owner, !save, filters, path))
        return SString();
    const SString chosen(path.c_str());
    // Only the name part is remembered. The folder is asked from the settings again each time, so
    // a file chosen elsewhere is proposed next time by its name in the layout folder.
    chess->LastLayout = DirEntry(chosen).GetName();
    return chosen;
}

} // namespace

// Must run before a game window can get its target, because the factory registered here is what
// makes one.
void InstallGameWinCommandTarget() {
    GameDocument::SetGameCommandTargetFactory(&MakeTarget);
}

// The cast is made at each call and nothing is cached. Null means the window is of another kind,
// which every caller here has to test.
ClockedGameWin* GameWinCommandTarget::Window() {
    return dynamic_cast<ClockedGameWin*>(&window_);
}

// The same lookup for the const queries, which can then call only the window's const methods.
const ClockedGameWin* GameWinCommandTarget::Window() const {
    return dynamic_cast<const ClockedGameWin*>(&window_);
}

// Null in two cases: the window is of another kind, or it has no engine pane set. Callers need
// just the one test.
EnginePaneSet* GameWinCommandTarget::Panes() {
    ClockedGameWin* window = Window();
    return window ? window->GetEnginePaneSet() : nullptr;
}

// The one window command with a fallback: a window of another kind still gets a new game, straight
// from its kernel. Without a kernel either, nothing happens.
void GameWinCommandTarget::NewGame() {
    if (ClockedGameWin* window = Window())
        window->NewGame();
    else if (GameDocument::MiniGameKernel* kernel = window_.GetKernel())
        kernel->NewGameAskVariant(false);
}
void GameWinCommandTarget::GoToMoveNumber() {
    if (ClockedGameWin* window = Window())
        window->GoToMoveNumber();
}
bool GameWinCommandTarget::IsNotTrainingLocked() {
    ClockedGameWin* window = Window();
    return window && window->IsNotTrainingLocked();
}
bool GameWinCommandTarget::SaveGameDocument(GameDocumentKind kind) {
    ClockedGameWin* window = Window();
    return window && window->SaveGameDocument(kind);
}

void GameWinCommandTarget::OpenSymbolPalette() {
    if (ClockedGameWin* window = Window())
        window->OpenSymbolPalette();
}

bool GameWinCommandTarget::IsSymbolPaletteClosed() {
    ClockedGameWin* window = Window();
    return window && window->IsSymbolPaletteClosed();
}

bool GameWinCommandTarget::ChooseBoardDesign() {
    ClockedGameWin* window = Window();
    return window && window->ChooseBoardDesign();
}

void GameWinCommandTarget::OpenDesignDialog() {
    if (ClockedGameWin* window = Window())
        window->OpenDesignDialog();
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
// Answers 0 when there is no ClockedGameWin.
int GameWinCommandTarget::GetBoardKind() const {
    const ClockedGameWin* window = Window();
    return window ? window->GetBoardKind() : 0;
}
bool GameWinCommandTarget::IsControlBoardVisible() {
    ClockedGameWin* window = Window();
    return window && window->IsControlBoardWanted();
}
// Unlike the other yes-or-no queries this one answers true without a window, so code that asks it
// treats a missing board as a plain one and leaves the control board alone.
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
// The pane may not exist at all, so its existence is tested before its visibility.
bool GameWinCommandTarget::IsNotationPaneVisible() {
    ClockedGameWin* window = Window();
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
    ClockedGameWin* window = Window();
    return window && window->MediaPlayerAllowed();
}
bool GameWinCommandTarget::ToggleMediaPlayerPane() {
    ClockedGameWin* window = Window();
    return window && window->ToggleMediaPlayerPane();
}
bool GameWinCommandTarget::IsMediaPlayerPaneVisible() {
    ClockedGameWin* window = Window();
    return window && window->IsMediaPlayerPaneVisible();
}
bool GameWinCommandTarget::OpenMediaFile(const SString& path) {
    ClockedGameWin* window = Window();
    return window && window->OpenMediaFile(path);
}
// Returns false without a window; otherwise the result is that of whichever toggle was used.
bool GameWinCommandTarget::ToggleRecorderPane() {
    ClockedGameWin* window = Window();
    if (!window)
        return false;
    // A session window's encoder pane stands in the recorder's slot without being the
    // window's own recorder: it is shown and hidden like any pane.
    if (!window->GetRecorderPane() && window->panes[ClockedGameWin::kEncoderSlot])
        return window->TogglePane(ClockedGameWin::kEncoderSlot);
    return window->ToggleRecorderPane();
}
bool GameWinCommandTarget::ShowRecorderPane() {
    ClockedGameWin* window = Window();
    return window && window->ShowRecorderPane();
}
// Counts either pane, in step with ToggleRecorderPane: a window with only an encoder pane in the
// slot also has something to toggle.
bool GameWinCommandTarget::HasRecorderPane() {
    ClockedGameWin* window = Window();
    return window &&
           (window->GetRecorderPane() || window->panes[ClockedGameWin::kEncoderSlot] != nullptr);
}
bool GameWinCommandTarget::CanToggleRecorder() {
    ClockedGameWin* window = Window();
    return window && window->RecorderAllowed();
}
bool GameWinCommandTarget::IsRecorderPaneVisible() {
    ClockedGameWin* window = Window();
    return window && window->IsRecorderPaneVisible();
}
void GameWinCommandTarget::SelectNextNotationTab() {
    if (ClockedGameWin* window = Window())
        window->SelectNextNotationTab();
}
void GameWinCommandTarget::SelectPreviousNotationTab() {
    if (ClockedGameWin* window = Window())
        window->SelectPreviousNotationTab();
}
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
// Brings up the database list that belongs to this game. It needs a frame manager of the database
// kind; with another manager it returns false without a message, whereas a list that could not be
// shown is explained to the user.
bool GameWinCommandTarget::OpenDatabaseWindow() {
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetChessFrameWinMgr());
    if (!frames)
        return false;
    // The window of the game's own database comes forward, opened when none shows it; a game of
    // no database brings back the database window used last, or the database opened last.
    ClockedGameWin* window = Window();
    const SString path = window ? window->GetGameDatabasePath() : SString();
    DBManager* manager = GetDBManager();
    // A database is opened only for a game that has a path. A null result is passed on
    // deliberately: it asks the frame manager to pick the list itself. A non-null result also
    // proves that the manager exists, which the close below relies on.
    Database* database = path.Len() > 0 && manager ? manager->OpenDatabase(path) : nullptr;
    DBListFrameWnd* list = frames->OpenDBListFrame(database);
    // Balances the open above. It comes after OpenDBListFrame because that call is still given the
    // pointer.
    if (database)
        manager->CloseDatabase(database);
    if (!list) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString(kNoDatabaseYetText));
        return false;
    }
    // Reached only when a list is shown. It names this window as the one the list's requests go
    // to, so a failed command leaves the previous setting in place.
    frames->SetListRequestWindow(&window_);
    return true;
}
bool GameWinCommandTarget::FindPositionInDatabase() {
    ClockedGameWin* window = Window();
    return window && window->FindPositionInDatabase();
}

bool GameWinCommandTarget::LoadLayoutDialog() {
    ClockedGameWin* window = Window();
    // An empty path stands both for a missing window and for a cancelled dialog. Past the length
    // test the window is therefore known to exist and is used without another check.
    const SString path = window ? ChooseLayoutFile(*window, false) : SString();
    if (path.Len() == 0)
        return false;
    window->LoadLayoutFile(DirEntry(path));
    return true;
}

bool GameWinCommandTarget::SaveLayoutDialog() {
    ClockedGameWin* window = Window();
    // As in LoadLayoutDialog, a path that is not empty proves the window. Here the true flag asks
    // for a file to write and lets the layout folder be made.
    const SString path = window ? ChooseLayoutFile(*window, true) : SString();
    if (path.Len() == 0)
        return false;
    window->SaveLayoutFile(DirEntry(path));
    return true;
}

// Works on the kernel alone, so it needs no ClockedGameWin. The frame is raised first when asked
// for, then the stop flag is cleared, and only then does the replay start.
void GameWinCommandTarget::AutoReplay(bool withFrame) {
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    if (!kernel)
        return;
    if (withFrame && window_.GetFrame())
        plat::BringWindowToTop(window_.GetFrame()->GetHwnd());
    // Only the stop key pressed during this replay ends it.
    if (auto* stoppable = dynamic_cast<GameDocument::GameKernel*>(kernel))
        stoppable->stopRequest = false;
    kernel->ReplayLine();
}

void GameWinCommandTarget::EditGameHeader() {
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    // The dialog receives the kernel's own header and edits it in place. A refused dialog returns
    // here, so the game is neither marked modified nor refreshed.
    if (!kernel || !AskGameHeader(kernel->GetGameHeader(), kernel->GetVariant(), nullptr))
        return;
    kernel->SetModified(true);
    kernel->RefreshAll(false, true);
}

bool GameWinCommandTarget::ToggleMainEngineLock() {
    ClockedGameWin* window = Window();
    // The pane set is tested before the window is asked to act on its main engine. The engine
    // commands below that go through the window follow the same rule.
    return window && window->GetEnginePaneSet() && window->ToggleMainEngineLock();
}
bool GameWinCommandTarget::GoToLockedPosition() {
    ClockedGameWin* window = Window();
    return window && window->GetEnginePaneSet() && window->GoToLockedPosition();
}
// False means that nothing was started: there are no panes, no main engine, or the engine cannot
// look for a next best move at present.
bool GameWinCommandTarget::SearchNextBest() {
    EnginePaneSet* panes = Panes();
    ChessEngine64::EngineWrapper* engine =
        panes ? panes->GetEngineManager().GetMainEngine() : nullptr;
    if (!engine || !engine->CanSearchNextBest())
        return false;
    engine->SearchNextBest();
    return true;
}
bool GameWinCommandTarget::CanSearchBetterMove() {
    ClockedGameWin* window = Window();
    return window && window->GetEnginePaneSet() && window->CanSearchBetterMove();
}
bool GameWinCommandTarget::SearchBetterMove(bool withMargin) {
    ClockedGameWin* window = Window();
    return window && window->GetEnginePaneSet() && window->SearchBetterMove(withMargin);
}
bool GameWinCommandTarget::MainEngineHasBestMove() {
    ClockedGameWin* window = Window();
    return window && window->GetEnginePaneSet() && window->MainEngineHasBestMove();
}
void GameWinCommandTarget::InsertEngineLine() {
    ClockedGameWin* window = Window();
    EngineOutputWindow* pane =
        window && window->GetEnginePaneSet() ? window->GetMainEnginePane() : nullptr;
    // The pane is asked first whether it can insert; if it cannot, the command silently does
    // nothing.
    if (pane && pane->CanInsertLines())
        pane->InsertCurrentLine();
}
void GameWinCommandTarget::PlayEngineMove() {
    // Goes straight to the kernel, so it does not depend on the kind of window.
    if (GameDocument::MiniGameKernel* kernel = window_.GetKernel())
        kernel->PlayEngineMove();
}
SString GameWinCommandTarget::GetMainEngineName() {
    ClockedGameWin* window = Window();
    return window && window->GetEnginePaneSet() ? window->GetMainEngineName() : SString();
}
// Asks the engine of the first pane, which is looked up separately from the main engine used by
// SearchNextBest and the analyses.
bool GameWinCommandTarget::IsFirstEngineThinking() {
    EnginePaneSet* panes = Panes();
    const ChessEngine64::EngineWrapper* engine = panes ? panes->GetFirstPaneEngine() : nullptr;
    return engine && engine->IsThinking();
}
// Compares display names exactly, pane by pane. An empty name is refused at once, so that it
// cannot match an engine whose display name is empty.
bool GameWinCommandTarget::HasEngineNamed(const SString& name) {
    EnginePaneSet* panes = Panes();
    if (!panes || name.Len() == 0)
        return false;
    const LocalEngineManager& engines = panes->GetEngineManager();
    for (int i = 0; i < panes->GetPaneCount(); ++i) {
        // A pane may have no engine; it is passed over and the search goes on with the next.
        const ChessEngine64::EngineWrapper* engine = engines.GetWindowEngine(panes->GetPane(i));
        if (engine && engine->GetDisplayName() == name)
            return true;
    }
    return false;
}
SString GameWinCommandTarget::GetDefaultEngineName() {
    EngineSpecStore* store = GetEngineSpecStore();
    if (!store)
        return SString();
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    // The default engine depends on the variant being played. A window without a kernel is treated
    // as variant 0.
    return store->GetSpecName(kernel ? kernel->GetVariant() : 0);
}
ShortcutKey GameWinCommandTarget::GetKibitzerShortcut() {
    const KeyboardCommandTable* table = GetKeyboardCommandTable();
    // The key number comes from a temporary command object, so the table is searched with the
    // number the command itself uses. Without a table the result is a default-made ShortcutKey.
    return table ? table->GetKey(GameDocument::ToggleDefaultKibitzerCmd().GetKeyNumber())
                 : ShortcutKey();
}

bool GameWinCommandTarget::CanEditBookTree() {
    ClockedGameWin* window = Window();
    return window && window->CanEditBookTree();
}
bool GameWinCommandTarget::AddLineToBook() {
    ClockedGameWin* window = Window();
    return window && window->AddLineToBook();
}
bool GameWinCommandTarget::IsBookTreeInTabs() {
    ClockedGameWin* window = Window();
    return window && window->IsBookTreeInTabs();
}
bool GameWinCommandTarget::ToggleTournamentMove() {
    ClockedGameWin* window = Window();
    return window && window->ToggleTournamentMove();
}
bool GameWinCommandTarget::ToggleNoTournamentMove() {
    ClockedGameWin* window = Window();
    return window && window->ToggleNoTournamentMove();
}
bool GameWinCommandTarget::OpenBookFile(bool create) {
    ClockedGameWin* window = Window();
    return window && window->OpenBookFile(create);
}
bool GameWinCommandTarget::CopyBookToDisk() {
    ClockedGameWin* window = Window();
    return window && window->CopyBookToDisk();
}
bool GameWinCommandTarget::CanCopyBookToDisk() {
    ClockedGameWin* window = Window();
    return window && window->CanCopyBookToDisk();
}
bool GameWinCommandTarget::ImportGamesIntoBook() {
    ClockedGameWin* window = Window();
    return window && window->ImportGamesIntoBook();
}
bool GameWinCommandTarget::ImportBookFile() {
    ClockedGameWin* window = Window();
    return window && window->ImportBookFile();
}
bool GameWinCommandTarget::CanWriteBookTree() {
    // The commands ask this to enable their items: the window's own test would complain.
    const ClockedGameWin* window = Window();
    // Tests only the write bit of the access mask. Other bits may be set or clear without changing
    // the answer.
    return window && (window->GetBookTreeAccess() & ClockedGameWin::kTreeWrite) != 0;
}

// Shared path of the board commands below. It returns false when there is no board area or the
// area cannot show the kind, and leaves the present board unchanged in both cases.
bool GameWinCommandTarget::ShowBoardKind(int kind) {
    ClockedGameWin* window = Window();
    BoardArea* area = window ? window->GetBoardArea() : nullptr;
    if (!area || !area->CanShowKind(kind))
        return false;
    // Asking for the kind already shown succeeds without setting it again, so the existing board
    // is left alone.
    if (area->GetBoardKind() != kind)
        area->SetBoardKind(kind);
    return true;
}
void GameWinCommandTarget::SetBoardKind1(bool threeD) {
    ShowBoardKind(threeD ? BoardArea::kSoftware3D : BoardArea::kFlat);
}
bool GameWinCommandTarget::ShowBoardKind2() {
    return ShowBoardKind(BoardArea::kAccelerated3D);
}
bool GameWinCommandTarget::ShowBoardKind3() {
    return ShowBoardKind(BoardArea::kFullScreen3D);
}
bool GameWinCommandTarget::ToggleBoardKind() {
    // Any kind that is not plain goes back to the flat board, so from the full-screen 3D board one
    // toggle leads to flat and the next one to software 3D.
    return ShowBoardKind(IsPlainBoard() ? BoardArea::kSoftware3D : BoardArea::kFlat);
}
void GameWinCommandTarget::SyncControlBoard() {
    ClockedGameWin* window = Window();
    // The control board is brought up only beside a board that is not plain, and only when the
    // user wants it. In other cases this does nothing; it does not hide a board.
    if (window && !window->IsPlainBoard() && window->IsControlBoardWanted())
        window->ShowControlBoard();
}
void GameWinCommandTarget::ToggleControlBoard() {
    if (ClockedGameWin* window = Window())
        window->ToggleControlBoard();
}

bool GameWinCommandTarget::CanToggleElectronicBoard() {
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    return kernel && kernel->HasElectronicBoard();
}
// Switches off without further questions when the board is on. Switching on first checks that a
// board answers on the port from the settings. A kernel that has no electronic board returns false
// with no message.
bool GameWinCommandTarget::ToggleElectronicBoard() {
    if (!CanToggleElectronicBoard())
        return false;
    if (IsElectronicBoardOn()) {
        StopElectronicBoard();
        return true;
    }
    // Without a board that answers the user hears why nothing happens.
    const ChessParams* chess = GetChessSettings();
    // Missing settings count as no board found, and the message then speaks of any port.
    if (!chess || !IsElectronicBoardAvailable(chess->DGTPort, false)) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(NoElectronicBoardText(chess ? chess->DGTPort : SString()));
        return false;
    }
    // The kernel was already proven to exist by CanToggleElectronicBoard at the top, so it is used
    // here without a test.
    window_.GetKernel()->UpdateElectronicBoard();
    return true;
}
// Names the port when one is given. An empty port gives "No DGT board answers on any port",
// followed by the advice.
SString GameWinCommandTarget::NoElectronicBoardText(const SString& port) {
    return SString("No DGT board answers") +
           (port.Len() > 0 ? SString(" on ") + port : SString(" on any port")) +
           ": connect the board (and its driver), then choose Game > DGT Board again.";
}
bool GameWinCommandTarget::IsElectronicBoardOn() {
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    return kernel && IsElectronicBoardOf(kernel);
}

bool GameWinCommandTarget::ShowGameInKeys() {
    ClockedGameWin* window = Window();
    // The window answers with a number, and a negative one means failure. Zero counts as success,
    // so the result must not be converted straight to bool.
    return window && window->ShowGameInKeys() >= 0;
}
bool GameWinCommandTarget::HasKeyIndex() {
    ClockedGameWin* window = Window();
    return window && window->HasKeyIndex();
}
void GameWinCommandTarget::SendCommandToCurrentTab(int command) {
    ClockedGameWin* window = Window();
    TabInGridWindow* tabs = window ? window->GetNotationPane() : nullptr;
    // The pane alone is not enough: the display flags must also include the tab strip, otherwise
    // the command is dropped.
    if (!tabs || !(window->GetDisplayFlags() & ClockedGameWin::kFlagTabStrip))
        return;
    // The global qualifier is needed because inside this class the plain name Window means the
    // method. With no tab selected nothing is sent.
    if (::Window* selected = tabs->GetTabWindow()->GetSelectedWindow())
        selected->ProcessMenuCommand(static_cast<unsigned long>(command));
}

// True only with an engine pane set, a kernel and at least one move in the cursor's line. The
// analyses that start with this test rely on it and then use the kernel and Panes() unchecked.
bool GameWinCommandTarget::CanAnnotateGame() {
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    return Panes() && kernel && kernel->GetCursor().GetLineLength() > 0;
}
// A main engine handle can exist with no engine loaded in it, so both are tested. This query shows
// a message when it fails, so it suits a command that has been chosen and not the enabling of a
// menu item.
bool GameWinCommandTarget::HasAnalysisEngine() {
    EnginePaneSet* panes = Panes();
    ChessEngine64::EngineWrapper* engine =
        panes ? panes->GetEngineManager().GetMainEngine() : nullptr;
    if (engine && engine->GetEngine())
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString("The analysis needs an engine. Analysis > Kibitzer starts one; "
                                   "then choose the command again."));
    return false;
}
bool GameWinCommandTarget::AnnotateGame() {
    // The order matters: a game that cannot be annotated is refused silently, and only then may
    // the engine test show its message.
    if (!CanAnnotateGame() || !HasAnalysisEngine())
        return false;
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    AnalysisParams unbound;
    // With bound settings the reference points at the shared object, so the dialog's choices
    // outlast the run. Otherwise the local object serves this one run and is lost with it.
    AnalysisParams& settings = GetAnalysisSettings() ? *GetAnalysisSettings() : unbound;
    // Turns the cursor's ply into a move number before the dialog opens. Ply 0 gives 1, and ply 31
    // gives 31 / 2 + 1 = 16. The value is written to the settings even if the dialog is then
    // cancelled.
    settings.LastMove = static_cast<std::uint16_t>(kernel->GetCursor().GetPly() / 2 + 1);
    if (!RunAnalysisDialog(settings, false))
        return false;
    // The reference games come from the chosen database while the run lasts; a database that
    // cannot be opened leaves the run without them.
    DBManager* databases = GetDBManager();
    // Opened only when the reference option is on, a manager exists and a path is set. It stays
    // open for the whole run and is closed once below.
    Database* referenceBase = settings.Reference && databases && settings.ReferencePath.Len() > 0
                                  ? databases->OpenDatabase(settings.ReferencePath)
                                  : nullptr;
    bool done = false;
    {
        // The inner block ends the life of the reference object and the engine adapter before the
        // database under them is closed. Closing inside the block would leave the reference object
        // on a closed database.
        std::unique_ptr<KeyedReferenceDatabase> reference;
        if (referenceBase)
            reference = std::make_unique<KeyedReferenceDatabase>(*referenceBase);
        WrapperAnalysisEngine engine(*Panes()->GetEngineManager().GetMainEngine());
        // The board and the panes follow the position the run stands at, drawn while the
        // engine searches.
        done = RunFullAnalysis(
            engine, kernel->GetCursor(), RunSettingsOf(settings), SString(),
            [kernel] { kernel->RefreshAll(false, true); }, reference.get());
    }
    if (referenceBase)
        databases->CloseDatabase(referenceBase);
    // Done whatever the run reported; only the return value tells the caller how it ended.
    kernel->SetModified(true);
    kernel->RefreshAll(true, true);
    return done;
}
bool GameWinCommandTarget::CanBlunderCheck() {
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    // CanAnnotateGame comes first because it proves the kernel exists. The line must have at least
    // four moves: a length of 3 is refused, 4 is accepted.
    return CanAnnotateGame() && kernel->GetCursor().GetLineLength() > 3;
}
// Follows the steps of AnnotateGame with the blunder settings and no reference database. The
// checker reports an abort, so the result is turned round to return true for a completed check.
bool GameWinCommandTarget::BlunderCheck() {
    if (!CanBlunderCheck() || !HasAnalysisEngine())
        return false;
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    BlunderCheckParams unbound;
    BlunderCheckParams& settings = GetBlunderCheckSettings() ? *GetBlunderCheckSettings() : unbound;
    if (!RunBlunderDialog(settings, false))
        return false;
    bool aborted = false;
    {
        WrapperAnalysisEngine engine(*Panes()->GetEngineManager().GetMainEngine());
        BlunderChecker check(kernel->GetCursor(), BlunderSettingsOf(settings));
        aborted = check.CheckWithCurrentEngine(engine, 0);
    }
    kernel->SetModified(true);
    kernel->RefreshAll(true, true);
    return !aborted;
}
// Asks for the main engine handle but not for an engine loaded in it, since the comparison loads
// its own engines there. The length limit is that of the blunder check.
bool GameWinCommandTarget::CanCompareEngines() {
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    return Panes() && Panes()->GetEngineManager().GetMainEngine() && kernel &&
           kernel->GetCursor().GetLineLength() > 3;
}
// Builds a list of engine factories first and loads nothing while doing so. The comparison calls a
// factory when it wants that engine, so one handle can serve them all. The handle is not given its
// former engine back here.
bool GameWinCommandTarget::CompareEngines() {
    if (!CanCompareEngines())
        return false;
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    BlunderCheckParams unbound;
    BlunderCheckParams& settings = GetBlunderCheckSettings() ? *GetBlunderCheckSettings() : unbound;
    if (!RunCompareAnalDialog(settings, false))
        return false;
    // Each engine of the list goes into the main engine handle in turn; one that does not load
    // is skipped.
    ChessEngine64::EngineWrapper& handle = *Panes()->GetEngineManager().GetMainEngine();
    std::vector<ComparedEngine> engines;
    // Keeps the index within the settings' limit: a negative count becomes 0 and gives an empty
    // list, and a count that is too large is cut to kMaxEngines.
    const int count = std::clamp<int>(settings.NEngines, 0, BlunderCheckParams::kMaxEngines);
    for (int i = 0; i < count; ++i) {
        ChessEngine64::EngineSpec& spec = settings.Engines[static_cast<std::size_t>(i)];
        // Packs the three colour bytes with the first one lowest. Bytes 255, 128 and 0 give 255 +
        // 128 * 256 = 33023, or 0x0080FF.
        const std::int32_t colour = spec.Color[0] | (spec.Color[1] << 8) | (spec.Color[2] << 16);
        engines.push_back(
            {spec.Name, colour, [&spec, &handle]() -> std::unique_ptr<AnalysisEngine> {
                 // A null result marks an engine that did not load. Both tests are needed: the
                 // load must report success and the handle must then really hold an engine. The
                 // captures are references, so the settings and the handle have to outlive the
                 // comparison.
                 if (!spec.LoadEngine(handle) || !handle.GetEngine())
                     return nullptr;
                 return std::make_unique<WrapperAnalysisEngine>(handle);
             }});
    }
    bool aborted = false;
    {
        BlunderChecker compare(kernel->GetCursor(), BlunderSettingsOf(settings));
        aborted = compare.CompareEngines(engines);
    }
    kernel->SetModified(true);
    kernel->RefreshAll(true, true);
    return !aborted;
}
// Needs a kernel that can play games, tested by its dynamic type, and a main engine that is really
// loaded.
bool GameWinCommandTarget::CanShootOut() {
    ChessEngine64::EngineWrapper* engine =
        Panes() ? Panes()->GetEngineManager().GetMainEngine() : nullptr;
    return dynamic_cast<GameDocument::PlayGameKernel*>(window_.GetKernel()) && engine &&
           engine->GetEngine();
}
// Hands the kernel and the main engine to the autoplay run. There is no settings dialog here, and
// this method neither marks the game modified nor refreshes the view itself.
bool GameWinCommandTarget::ShootOut() {
    auto* kernel = dynamic_cast<GameDocument::PlayGameKernel*>(window_.GetKernel());
    if (kernel == nullptr || Panes() == nullptr)
        return false;
    return RunAutoplay(Autoplay::kShootOut, *kernel, Panes()->GetEngineManager().GetMainEngine(),
                       true);
}
// Grows an analysis tree in the open game and stores copies of the game along the way through the
// save callback. The callback and the tree work on the same game object, so each store holds what
// the tree has reached by then.
bool GameWinCommandTarget::AnalyseCorrespondence() {
    if (!CanAnnotateGame() || !HasAnalysisEngine())
        return false;
    GameDocument::MiniGameKernel* kernel = window_.GetKernel();
    CorrAnalParams unbound;
    CorrAnalParams& settings = GetCorrAnalSettings() ? *GetCorrAnalSettings() : unbound;
    if (!RunCorrAnalDialog(settings))
        return false;
    RZGame& game = kernel->GetGame();
    const int variant = kernel->GetVariant();
    int saved = 0;
    // The growing tree goes to the automatic-save database: appended once, then replaced.
    const auto save = [&game, variant, &saved] {
        // The database is opened and closed within each save, so it is not held open between them.
        // If it cannot be opened, that save is skipped and the analysis goes on.
        DBManager* databases = GetDBManager();
        Database* autoSave = databases ? databases->OpenAutoSaveDatabase(variant) : nullptr;
        if (!autoSave)
            return;
        const std::int32_t ownNumber = game.header.gameNumber;
        // While nothing is stored, the target is one past the last game. With 10 games the first
        // save goes to number 11, and later saves replace game 11.
        const int n = saved > 0 ? saved : autoSave->GetGameCount() + 1;
        // The number is kept only after a successful store. After a failure saved stays as it was,
        // so the next save tries again in the same way.
        if (autoSave->ReplaceGame(n, &game) == EC_OK)
            saved = n;
        // Puts back the number the game had before the store, so that the open game does not take
        // on its place in the automatic-save database.
        game.header.gameNumber = ownNumber;
        databases->CloseDatabase(autoSave);
    };
    bool aborted = false;
    {
        WrapperAnalysisEngine engine(*Panes()->GetEngineManager().GetMainEngine());
        // The tree receives the engine's address and the save callback, which refers to local
        // variables of this method; both are declared so that they outlive the tree.
        CorrAnalyzer tree(kernel->GetCursor(), CorrSettingsOf(settings), {&engine}, save);
        aborted = tree.Run();
    }
    kernel->SetModified(true);
    kernel->RefreshAll(true, true);
    return !aborted;
}
