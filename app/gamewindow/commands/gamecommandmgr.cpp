/*
 * Builds the command list of a game frame and switches its game commands by display flags. The
 * shell gets a factory function, which constructs the registry and adds one more command to it.
 * Construction fills the list in a fixed order, base commands first. Later calls walk that same
 * list and pick out the game commands by their run-time type.
 */
#include "app/gamewindow/commands/gamecommandmgr.h"

#include "app/gamewindow/commands/boardviewcommands.h"
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/commands/navigationcommands.h"
#include "app/gamewindow/commands/panecommands.h"
#include "app/gamewindow/commands/savingcommands.h"
#include "app/gamewindow/commands/variationcommands.h"
#include "app/shell/frames/gameframewnd.h"

#include <memory>

namespace GameDocument {

namespace {

// The game frame's registry, with the database window's second menu item.
std::unique_ptr<CommandManager> MakeGameCommandMgr() {
    auto commands = std::make_unique<GameCommandMgr>();
    // The constructor has already added a default-made OpenDBWindowCmd. This second object comes
    // after every other command and is not part of kGameCommandCount.
    commands->AddCommand(std::make_unique<OpenDBWindowCmd>(OpenDBWindowCmd::kWindowMenuItem));
    return commands;
}

// Appends one object of each of the command classes, in order.
template <class... Commands> void AddCommands(CommandManager& manager) {
    (manager.AddCommand(std::make_unique<Commands>()), ...);
}

} // namespace

// The base constructor runs first, so the base registry's commands precede these. The order of the
// list matters: when two commands share a key, moving a class can change which of them the key
// finds. The list holds 114 classes, so adding or removing one means changing kGameCommandCount
// too.
GameCommandMgr::GameCommandMgr() {
    AddCommands<
        GameNewCmd, WindowNotationCmd, EditUndoMoveCmd, EditUndoCmd, MoveBeginCmd, MoveEndCmd,
        MoveBackCmd, MoveExecCmd, JumpToNextLineCmd, JumpToPrevLineCmd, ViewFlipboardCmd,
        ViewBoard2dCmd, ViewBoard3dCmd, GameMoveNowCmd, GameReplayCmd, NewPositionCmd,
        GameNullmoveCmd, AnnoDeleteAllCmd, AnnoDeleteColorCmd, AnnoDeleteQuarnCmd,
        AnnoDeleteCorrCmd, AnnoDeleteMultimediaCmd, AnnoPosttextCmd, AnnoPretextCmd,
        AnnoStartLineCmd, DesignBoardCmd, PrintSingleDiagramCmd, PrintSingleGameCmd,
        PrintSingleScoresheetCmd, EditCopyGameCmd, EditPasteGameCmd, EditCopyPositionCmd,
        EditPastePositionCmd, LoadLayoutCmd, SaveLayoutCmd, SaveGameCmd, SaveGameAsCmd,
        ReplaceGameCmd, EditGameHeaderCmd, SavePositionCmd, BookImportGamesCmd, BookImportBookCmd,
        DeleteVariationCmd, PromoteVariationCmd, EndVariationCmd, InsertVariationIntoGameCmd,
        ExchangeMovesCmd, PasteEngineVariationsCmd, PasteEngineMoveCmd, ToggleBookPaneCmd,
        AddKibitzerCmd, CloseKibitzerCmd, CloseAllKibitzersCmd, ToggleDefaultKibitzerCmd,
        NextNotaTabCmd, PrevNotaTabCmd, ClassifyGameCmd, LayoutBigNotationCmd, LayoutBigBoardCmd,
        LayoutBoardOnlyCmd, LayoutBigEngineCmd, LayoutBigAnalysisCmd, LayoutTreeBrowseCmd,
        LayoutAllWindowsCmd, LayoutBoardAndClockCmd, LayoutMiniQuarnCmd, IncreaseNLinesCmd,
        DecreaseNLinesCmd, EditSearchOptionsCmd, AnalysisToClipboardCmd, BookInstallCmd,
        OpenBookCmd, OpenDBWindowCmd, NewBookCmd, FindPositionCmd, ShowSymbolPaletteCmd,
        LayoutStandardCmd, LockEngineCmd, GotoLockCmd, NextBestCmd, SearchBetter0Cmd,
        SearchBetter1Cmd, ABAnalysisCmd, CopyLineToBookCmd, MakeTournamentMoveCmd,
        MakeNoTournamentMoveCmd, ViewBoardDirectXCmd, D3BoardOptionsCmd, Toggle2D3DCmd,
        ViewBoardFullscreen3DCmd, GotoMoveCmd, ToggleDGTBoardCmd, ToggleEncoderCmd,
        ToggleStreamingCmd, OpenStreamingCmd, SetOrRemoveDiagramCmd, DeleteRemainingMovesCmd,
        DeletePreviousMovesCmd, AnnoVariationColorCmd, EnableTrainingCmd, NotaShowMaterialCmd,
        NotaShowPosTutorCmd, NotaShowToolTipsCmd, NotaChooseFontCmd, NotaCloseWindowCmd,
        AnalyseThreatCmd, ToggleControlBoardCmd, SaveGameRtfCmd, SaveGameHtmlCmd, AnnotateGameCmd,
        BlunderCheckGameCmd, CorrespondenceAnalysisCmd, ShootoutPositionCmd, CompareEnginesCmd>(
        *this);
}

// The flags are not stored, so a change of the window's flags takes effect here only through
// another call. Each call sets the state afresh: a command requiring 0x4 is disabled by flags 0x3
// and enabled again by 0x7. Casting the address gives null for a command of another kind, which is
// then skipped, where a reference cast would throw.
void GameCommandMgr::EnableForDisplayFlags(std::uint32_t flags) {
    // The count is read again after each command: enabling may not change the list, but the
    // registry stays correct if it does.
    for (std::size_t i = 0; i < GetCommands().size(); ++i)
        if (auto* command = dynamic_cast<GameCommand*>(&GetCommands()[i]))
            command->EnableForDisplayFlags(flags);
}

// Only the function's address is handed over; a registry is built each time the factory is called.
// Returning the base type keeps GameCommandMgr out of the factory's signature.
void InstallGameCommandMgr() {
    SetGameCommandMgrFactory(&MakeGameCommandMgr);
}

} // namespace GameDocument
