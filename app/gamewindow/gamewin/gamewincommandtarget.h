#pragma once
// GameWinCommandTarget: the command operations of a game frame's ClockedGameWin, for the game
// commands. It forwards to the window, its engine panes and its kernel; an operation the window
// does not offer answers false (or nothing), so its command stays disabled or does nothing.
#include "app/gamewindow/commands/gamecommandtarget.h"

#include <memory>

class ClockedGameWin;
class EnginePaneSet;
class GameWin;

class GameWinCommandTarget : public GameCommandTarget {
public:
    // The operations of the window (not owned; the commands make a target per window).
    explicit GameWinCommandTarget(GameWin& window) : window_(window) {}

    // ---- forwarded to the window, its engine panes and its kernel ----
    void NewGame() override;
    void GoToMoveNumber() override;
    bool IsNotTrainingLocked() override;
    bool HasMoves() override;
    void CloseEnginePanes() override;
    void EditMainEngineSearchOptions() override;
    void CopyMainEngineAnalysis() override;
    bool CanStartABAnalysis() override;
    bool StartABAnalysis() override;
    void FlipBoard() override;
    int GetBoardKind() const override;
    bool IsControlBoardVisible() override;
    bool IsPlainBoard() const override;
    bool SaveBoardPicture() override;
    void ToggleNotationPane() override;
    bool IsNotationPaneVisible() override;
    void ToggleBookPane() override;
    bool CanToggleBookPane() const override;
    bool IsBookPaneVisible() override;
    // The media player pane in slot 18, made when first shown.
    bool CanShowMediaPlayer() override;
    bool ToggleMediaPlayerPane() override;
    bool IsMediaPlayerPaneVisible() override;
    bool OpenMediaFile(const SString& path) override;
    // The recorder pane in slot 19, made when first shown.
    bool ToggleRecorderPane() override;
    bool ShowRecorderPane() override;
    bool HasRecorderPane() override;
    bool CanToggleRecorder() override;
    bool IsRecorderPaneVisible() override;
    void SelectNextNotationTab() override;
    void SelectPreviousNotationTab() override;
    void LayoutMaximizedDefault() override;
    void LayoutBoardAndNotation() override;
    void LayoutSquareBoard() override;
    void LayoutBoardOnly() override;
    void LayoutWithOneEngine() override;
    void LayoutAnalysis() override;
    void LayoutBookBesideBoard() override;
    void LayoutBoardChatNotation() override;
    void LayoutBoardAndClock() override;
    void LayoutNarrowWindow() override;
    bool OpenDatabaseWindow() override;
    bool FindPositionInDatabase() override;

    // The layout-file dialogs, starting in the layout folder: the chosen file's name becomes
    // the last layout, and the window's layout file is read or written; false when cancelled.
    bool LoadLayoutDialog() override;
    bool SaveLayoutDialog() override;

    // ---- the game ----
    // Brings the frame forward when asked and replays the cursor's line.
    void AutoReplay(bool withFrame) override;
    // The game-data sheet on the kernel's header; a confirmed sheet marks the game modified and
    // refreshes the window.
    void EditGameHeader() override;

    // ---- engines ----
    bool ToggleMainEngineLock() override;
    bool GoToLockedPosition() override;
    // The main engine searches for the next best move; false when it cannot.
    bool SearchNextBest() override;
    bool CanSearchBetterMove() override;
    bool SearchBetterMove(bool withMargin) override;
    bool MainEngineHasBestMove() override;
    // The main engine's pane puts its newest line into the game.
    void InsertEngineLine() override;
    // The kernel plays the best move of its first active engine.
    void PlayEngineMove() override;
    SString GetMainEngineName() override;
    bool IsFirstEngineThinking() override;
    // Whether an engine of one of the panes bears the name.
    bool HasEngineNamed(const SString& name) override;
    // The configured engine the window would load for the game's variant.
    SString GetDefaultEngineName() override;
    // The key the keyboard table holds for the default-engine toggle.
    ShortcutKey GetKibitzerShortcut() override;

    // ---- the book pane ----
    bool CanEditBookTree() override;
    bool AddLineToBook() override;
    bool IsBookTreeInTabs() override;
    bool ToggleTournamentMove() override;
    bool ToggleNoTournamentMove() override;
    bool OpenBookFile(bool create) override;
    bool CopyBookToDisk() override;
    bool CanCopyBookToDisk() override;
    bool ImportGamesIntoBook() override;
    bool ImportBookFile() override;
    // Whether the book's tree may be written, without the window's complaint.
    bool CanWriteBookTree() override;

    // ---- the board ----
    // The board area takes the kind; the accelerated kinds stand in with the software board.
    void SetBoardKind1(bool threeD) override;
    bool ShowBoardKind2() override;
    bool ShowBoardKind3() override;
    // The 2D board becomes the 3D board and any 3D board the 2D board.
    bool ToggleBoardKind() override;
    // Beside a board of a kind other than 0 the control board is shown.
    void SyncControlBoard() override;
    void ToggleControlBoard() override;
    // A game kernel's electronic board may be switched: the command is shown, and says why
    // when no board answers.
    bool CanToggleElectronicBoard() override;
    // Stops the running board, or starts one for the kernel when its driver and serial device
    // ("DGTPort") are there; without them the user is told why (NoElectronicBoardText) and the
    // answer is false, as it is when the board may not be switched.
    bool ToggleElectronicBoard() override;
    bool IsElectronicBoardOn() override;
    // What the user hears when no board answers on the port (empty: none set).
    static SString NoElectronicBoardText(const SString& port);

    // ---- the databases ----
    // The game's opening key at the game's entry; false without one.
    bool ShowGameInKeys() override;
    bool HasKeyIndex() override;
    // With the notation tab strip shown, the selected tab's window runs the menu command.
    void SendCommandToCurrentTab(int command) override;

    // ---- documents ----
    bool SaveGameDocument(GameDocumentKind kind) override;

    // ---- the symbol palette and the board design ----
    void OpenSymbolPalette() override;
    bool IsSymbolPaletteClosed() override;
    bool ChooseBoardDesign() override;
    void OpenDesignDialog() override;

    // ---- not in this window: a play window's engine ----
    SString GetOpponentEngineName() override { return SString(); }
    bool IsPlayEngine() override { return false; }

    // ---- the automatic analysis ----
    // A game with moves in a window with engine panes. The engine is not asked for here: the
    // commands say that they need one when none is loaded, instead of standing greyed.
    bool CanAnnotateGame() override;
    // The analysis dialog from the analysis settings (the first move: the current one), then
    // the main engine annotates the whole game; the window shows the result.
    bool AnnotateGame() override;
    // As CanAnnotateGame, with more than three plies.
    bool CanBlunderCheck() override;
    // The blunder-check dialog from the blunder-check settings, then the main engine checks
    // the game; the window shows the result.
    bool BlunderCheck() override;
    bool CanCompareEngines() override;
    bool CompareEngines() override;
    // The correspondence-analysis dialog from its settings, then the main engine grows the
    // tree from the current position, the game saved to the automatic-save database after
    // every position; the window shows the result.
    bool AnalyseCorrespondence() override;
    // A play window with a loaded main engine.
    bool CanShootOut() override;

private:
    // Whether the main engine is loaded; without one the user is told that the analysis needs
    // an engine and where to start one.
    bool HasAnalysisEngine();

public:
    // The shoot-out of the board position with the main engine; its games go to the
    // shoot-out database and are shown as they are played.
    bool ShootOut() override;

private:
    // The window as a ClockedGameWin; null for a window of another kind.
    ClockedGameWin* Window();
    const ClockedGameWin* Window() const;
    // The window's engine panes; null without.
    EnginePaneSet* Panes();
    // The board area shows the kind unless it has it; false without a board or for a kind
    // it cannot show.
    bool ShowBoardKind(int kind);

    GameWin& window_;
};

// Makes the game commands reach a ClockedGameWin through a GameWinCommandTarget.
void InstallGameWinCommandTarget();
