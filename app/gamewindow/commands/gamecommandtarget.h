#pragma once
// GameCommandTarget: the operations of a game window that the game commands call and that the
// window itself supplies (its panes, board area, engine panes, book pane and dialogs). A game
// window takes part in these commands by deriving from it; the commands ask for it with a
// run-time type test and treat a window without it as offering none of these operations.
#include "app/settings/shortcutkey.h"
#include "framework/base/sstring.h"

// The documents a game is saved as besides databases.
enum class GameDocumentKind { Rtf, Html };

class GameCommandTarget {
public:
    GameCommandTarget() = default;
    GameCommandTarget(const GameCommandTarget&) = delete;
    GameCommandTarget& operator=(const GameCommandTarget&) = delete;
    virtual ~GameCommandTarget() = default;

    // --- the game and moves ---
    // Starts a new game (the play windows start their own kind).
    virtual void NewGame() = 0;
    // The move-number dialog, then the kernel at the chosen move.
    virtual void GoToMoveNumber() = 0;
    // Whether no training question locks the kernel.
    virtual bool IsNotTrainingLocked() = 0;
    // Replays the game automatically; withFrame brings the kernel's frame to the front.
    virtual void AutoReplay(bool withFrame) = 0;
    // Whether the game has at least one move.
    virtual bool HasMoves() = 0;
    // The game-data dialog on the kernel's game header.
    virtual void EditGameHeader() = 0;
    // Opens the annotation symbol palette (created once).
    virtual void OpenSymbolPalette() = 0;
    virtual bool IsSymbolPaletteClosed() = 0;

    // --- engines (the game window itself opens, closes and counts the engine panes) ---
    virtual void CloseEnginePanes() = 0;
    virtual void EditMainEngineSearchOptions() = 0;
    virtual void CopyMainEngineAnalysis() = 0;
    // Locks or frees the main engine's pane; false without a main engine pane.
    virtual bool ToggleMainEngineLock() = 0;
    // The kernel goes to the position a locked main pane analyses; false when it is unlocked.
    virtual bool GoToLockedPosition() = 0;
    virtual bool SearchNextBest() = 0;
    // Whether the main engine can search for a better move.
    virtual bool CanSearchBetterMove() = 0;
    // Searches for a better move, with a margin of 0 or the pane's stored margin.
    virtual bool SearchBetterMove(bool withMargin) = 0;
    virtual bool CanStartABAnalysis() = 0;
    virtual bool StartABAnalysis() = 0;
    // Whether the first engine pane that is not paused has a best move.
    virtual bool MainEngineHasBestMove() = 0;
    // The main engine's line goes into the game as a variation.
    virtual void InsertEngineLine() = 0;
    // The main engine's best move is entered.
    virtual void PlayEngineMove() = 0;
    // The display name of the main engine; empty without one.
    virtual SString GetMainEngineName() = 0;
    // The name of the engine a play window plays against; empty in the base window.
    virtual SString GetOpponentEngineName() = 0;
    // Whether the first pane's engine is the play window's engine.
    virtual bool IsPlayEngine() = 0;
    // Whether the first pane's engine is thinking.
    virtual bool IsFirstEngineThinking() = 0;
    // Whether one of the engine manager's engines bears the name.
    virtual bool HasEngineNamed(const SString& name) = 0;
    // The engine manager's default engine for the variant of the kernel's game.
    virtual SString GetDefaultEngineName() = 0;
    // The key of the default-engine toggle.
    virtual ShortcutKey GetKibitzerShortcut() = 0;

    // --- the book pane ---
    // Whether the book tree is in the notation tabs and writable.
    virtual bool CanEditBookTree() = 0;
    // The line-to-book dialog, then the current line into the book.
    virtual bool AddLineToBook() = 0;
    // Whether the book is open for writing and the book tab is visible.
    virtual bool IsBookTreeInTabs() = 0;
    virtual bool ToggleTournamentMove() = 0;
    virtual bool ToggleNoTournamentMove() = 0;
    // The book-file dialog; create lets a new book be made. True when a book was opened.
    virtual bool OpenBookFile(bool create) = 0;
    // Copies the book shown to a book file the user names; whether a copy can be made.
    virtual bool CopyBookToDisk() = 0;
    virtual bool CanCopyBookToDisk() = 0;
    virtual bool ImportGamesIntoBook() = 0;
    virtual bool ImportBookFile() = 0;
    virtual bool CanWriteBookTree() = 0;

    // --- the board ---
    // Turns the board and everything that follows its side.
    virtual void FlipBoard() = 0;
    // 0 the 2D board, 1 the plain 3D board, 2 the accelerated board, 3 full screen.
    virtual int GetBoardKind() const = 0;
    // Kind 1 (threeD) or 0 unless the board has it already.
    virtual void SetBoardKind1(bool threeD) = 0;
    virtual bool ShowBoardKind2() = 0;
    virtual bool ShowBoardKind3() = 0;
    virtual bool ToggleBoardKind() = 0;
    // Shows the control-board pane beside a board of a kind other than 0.
    virtual void SyncControlBoard() = 0;
    // The 3D design chooser; true when a design was applied.
    virtual bool ChooseBoardDesign() = 0;
    // The board-colours dialog of the board area.
    virtual void OpenDesignDialog() = 0;
    virtual bool CanToggleElectronicBoard() = 0;
    virtual bool ToggleElectronicBoard() = 0;
    virtual bool IsElectronicBoardOn() = 0;
    virtual void ToggleControlBoard() = 0;
    virtual bool IsControlBoardVisible() = 0;
    // Whether the board is a 2D board.
    virtual bool IsPlainBoard() const = 0;
    // A save dialog, then the board's picture as a JPEG or BMP file; true when one was written.
    virtual bool SaveBoardPicture() = 0;

    // --- panes and layouts ---
    virtual void ToggleNotationPane() = 0;
    virtual bool IsNotationPaneVisible() = 0;
    virtual void ToggleBookPane() = 0;
    virtual bool CanToggleBookPane() const = 0;
    virtual bool IsBookPaneVisible() = 0;
    virtual bool ToggleRecorderPane() = 0;
    virtual bool ShowRecorderPane() = 0;
    // Whether a recorder pane exists.
    virtual bool HasRecorderPane() = 0;
    virtual bool CanToggleRecorder() = 0;
    virtual bool IsRecorderPaneVisible() = 0;
    // Whether the window can show a media player pane at all.
    virtual bool CanShowMediaPlayer() = 0;
    virtual bool ToggleMediaPlayerPane() = 0;
    virtual bool IsMediaPlayerPaneVisible() = 0;
    // Opens a media file in the media player pane; an empty path lets the player ask.
    virtual bool OpenMediaFile(const SString& path) = 0;
    virtual void SelectNextNotationTab() = 0;
    virtual void SelectPreviousNotationTab() = 0;
    // The window of the selected notation tab gets the menu command, when the tabs are shown.
    virtual void SendCommandToCurrentTab(int command) = 0;
    virtual void LayoutMaximizedDefault() = 0;
    virtual void LayoutBoardAndNotation() = 0;
    virtual void LayoutSquareBoard() = 0;
    virtual void LayoutBoardOnly() = 0;
    virtual void LayoutWithOneEngine() = 0;
    virtual void LayoutAnalysis() = 0;
    virtual void LayoutBookBesideBoard() = 0;
    virtual void LayoutBoardChatNotation() = 0;
    virtual void LayoutBoardAndClock() = 0;
    virtual void LayoutNarrowWindow() = 0;
    // The layout-file dialogs of the window's frame.
    virtual bool LoadLayoutDialog() = 0;
    virtual bool SaveLayoutDialog() = 0;

    // --- databases ---
    // The database window shows its list, and this window becomes the current game window.
    virtual bool OpenDatabaseWindow() = 0;
    // Searches the database list for the current position; false in the base window.
    virtual bool FindPositionInDatabase() = 0;
    // The game's database opens its opening key at the game's entry.
    virtual bool ShowGameInKeys() = 0;
    // Whether the game's database has entries in its opening key.
    virtual bool HasKeyIndex() = 0;

    // --- documents ---
    // The save dialog for a document of the kind, then the game written into it with the
    // text-export settings; true when a file was written.
    virtual bool SaveGameDocument(GameDocumentKind kind) = 0;

    // --- the automatic analysis ---
    // Whether the whole game can be analysed: a main engine is loaded and the game has moves.
    virtual bool CanAnnotateGame() { return false; }
    // The analysis dialog, then the analysis of the whole game; false when cancelled.
    virtual bool AnnotateGame() { return false; }
    // Whether the game can be checked for blunders: a main engine is loaded and the game has
    // more than three plies.
    virtual bool CanBlunderCheck() { return false; }
    // The blunder-check dialog, then the check of the game; false when cancelled.
    virtual bool BlunderCheck() { return false; }
    // The correspondence-analysis dialog, then the deep analysis from the current position;
    // false when cancelled. Enabled as the analysis of the whole game.
    virtual bool AnalyseCorrespondence() { return false; }
    // Whether the engines of the comparison can go over the game: it has more than three plies.
    virtual bool CanCompareEngines() { return false; }
    // The comparison dialog, then every engine of its list analyses the game in turn; false when
    // cancelled.
    virtual bool CompareEngines() { return false; }
    // Whether the board position can be shot out: the play window with a loaded main engine.
    virtual bool CanShootOut() { return false; }
    // The shoot-out dialog, then every participant plays the position out; false when
    // cancelled.
    virtual bool ShootOut() { return false; }
};
