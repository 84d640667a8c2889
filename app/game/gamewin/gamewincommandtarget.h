#pragma once
// GameWinCommandTarget: the command operations of a game frame's ClockedGameWin, for the game
// commands. It forwards to the window, its engine panes and its kernel; an operation the window
// does not offer yet answers false (or nothing), so its command stays disabled or does nothing.
#include "app/game/commands/gamecommandtarget.h"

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
    bool CanShowMediaPlayer() override;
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

    // ---- not offered by the window yet ----
    void AutoReplay(bool) override {}
    void EditGameHeader() override {}
    void OpenSymbolPalette() override {}
    bool IsSymbolPaletteClosed() override { return false; }
    bool ToggleMainEngineLock() override { return false; }
    bool GoToLockedPosition() override { return false; }
    bool SearchNextBest() override { return false; }
    bool CanSearchBetterMove() override { return false; }
    bool SearchBetterMove(bool) override { return false; }
    bool MainEngineHasBestMove() override { return false; }
    void InsertEngineLine() override {}
    void PlayEngineMove() override {}
    SString GetMainEngineName() override { return SString(); }
    SString GetOpponentEngineName() override { return SString(); }
    bool IsPlayEngine() override { return false; }
    bool HasEngineNamed(const SString&) override { return false; }
    SString GetDefaultEngineName() override { return SString(); }
    ShortcutKey GetKibitzerShortcut() override { return ShortcutKey(); }
    bool CanEditBookTree() override { return false; }
    bool AddLineToBook() override { return false; }
    bool IsBookTreeInTabs() override { return false; }
    bool ToggleTournamentMove() override { return false; }
    bool ToggleNoTournamentMove() override { return false; }
    bool OpenBookFile(bool) override { return false; }
    bool CopyBookToDisk() override { return false; }
    bool IsBookTreeOnRemovableDrive() override { return false; }
    bool ImportGamesIntoBook() override { return false; }
    bool ImportBookFile() override { return false; }
    bool CanWriteBookTree() override { return false; }
    void SetBoardKind1(bool) override {}
    bool ShowBoardKind2() override { return false; }
    bool ShowBoardKind3() override { return false; }
    bool ToggleBoardKind() override { return false; }
    void SyncControlBoard() override {}
    bool ChooseBoardDesign() override { return false; }
    void OpenDesignDialog() override {}
    bool CanToggleElectronicBoard() override { return false; }
    bool ToggleElectronicBoard() override { return false; }
    bool IsElectronicBoardOn() override { return false; }
    void ToggleControlBoard() override {}
    bool ToggleRecorderPane() override { return false; }
    bool ShowRecorderPane() override { return false; }
    bool HasRecorderPane() override { return false; }
    bool CanToggleRecorder() override { return false; }
    bool IsRecorderPaneVisible() override { return false; }
    bool ToggleMediaPlayerPane() override { return false; }
    bool IsMediaPlayerPaneVisible() override { return false; }
    bool OpenMediaFile(const SString&) override { return false; }
    void SendCommandToCurrentTab(int) override {}
    bool ShowGameInKeys() override { return false; }
    bool HasKeyIndex() override { return false; }
    bool IsFirstEngineThinking() override { return false; }

private:
    // The window as a ClockedGameWin; null for a window of another kind.
    ClockedGameWin* Window();
    const ClockedGameWin* Window() const;
    // The window's engine panes; null without.
    EnginePaneSet* Panes();

    GameWin& window_;
};

// Makes the game commands reach a ClockedGameWin through a GameWinCommandTarget.
void InstallGameWinCommandTarget();
