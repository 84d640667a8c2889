#pragma once
// PlayGameWin: the game window of a game against the program. Its kernel is a PlayGameKernel
// that reaches the window through a PlayGameKernelGameWinLink. Beside the board, the notation
// and the book of the clocked game window it shows the clock pane (slot 2, "Clock") and the
// opponent pane (slot 16, "Opponent"), and it is what the play commands act on: levels,
// resignation and draw offers, the coach, the variant starts, the manual clock and the
// calculation training.
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/play/trainingsteps.h"
#include "app/playwindow/window/playlayoutpresets.h"
#include "framework/base/link.h"

#include <array>
#include <cstdint>
#include <memory>

class AnalysisWin;
class ClockTickSource;
class BoardWindow;
class ClockInputWindow;
class ChessParams;
class ClockWindow;
class PlayEngineDriver;
class OpponentInfoWin;
class PlayGameFrameWnd;
class PlayGameView;
class RZGame;
namespace GameDocument {
class PlayGameKernel;
}

class PlayGameWin : public ClockedGameWin {
public:
    // Grid slots of the play mode's panes.
    static constexpr int kAnalysisBoardSlot = 15;
    static constexpr int kOpponentSlot = 16;
    static constexpr int kMainEngineSlot = 26;
    static constexpr int kXmlPublishingSlot = 40;
    // The display flags of a running calculation training.
    static constexpr std::uint32_t kTrainingDisplayFlags = 0x404047;
    // The display-flag bit that lets the coach draw.
    static constexpr std::uint32_t kFlagCoach = 0x2000000;

    // A play window on the parent for the frame (null: a window without a frame), its grid of
    // the name given.
    PlayGameWin(Window* parent, CGameFrameWnd* frame, const SString& gridName = SString("Game"));
    // The opponent and clock panes go before the clocked window's panes.
    ~PlayGameWin() override;

    // The kernel as a play kernel; null when the window has none.
    GameDocument::PlayGameKernel* GetPlayKernel() const;
    // The frame as a play frame; null in another frame or without one.
    PlayGameFrameWnd* GetPlayFrame() const;
    // The board window of the window's grid; none before the grid has one.
    BoardWindow* GetBoardWindow() const;

    // ---- Panes and layouts ----
    // The clocked window's panes with the clock pane (the kernel's clock restarts from its
    // level), then the opponent pane.
    void CreatePanes() override;
    // The default placements, then the opponent pane below the clock, shown.
    void AfterCreatePanes() override;
    // The opponent pane on the window's pane grid, showing the opponent at once.
    void CreateOpponentPane();
    // The opponent pane shows whom the user plays: the engine's name and logo, or the
    // opponent's placeholder name while no engine plays; while engines play both sides, the
    // running game's White and Black.
    void ShowOpponent();
    // Engines play both sides (the games of an engine match or tournament run) or no longer;
    // the opponent pane shows it at once.
    void SetEnginesPlayBothSides(bool on);
    bool EnginesPlayBothSides() const { return enginesPlayBothSides; }
    // The frame's title, then the opponent pane: both follow the game's players.
    void UpdateTitle() override;
    // The analysis board beside the main game in slot 15 ("Analysis"); nothing without a
    // kernel.
    void CreateAnalysisBoardPane();
    // Creates the analysis board when missing and shows or hides it; a shown pane starts
    // following the game, a hidden one stops. True.
    bool ToggleAnalysisBoardPane();
    AnalysisWin* GetAnalysisBoardPane() const { return analysisBoardPane.get(); }
    OpponentInfoWin* GetOpponentPane() const { return opponentPane.get(); }
    // The clock pane redraws the kernel's clock.
    void RefreshClockPane();
    // Hidden while OpponentPaneAllowed is false; otherwise created when missing and toggled.
    bool ToggleOpponentPane();
    // Stops the application's publishing when it runs ("Stopped Publishing" is told when the
    // feedback manager reports), else publishes this window's game. True.
    bool TogglePublishing();
    bool IsPublishing() const { return publishing; }
    // Hides the XML publishing pane (slot 40) when visible, shows it otherwise.
    void ToggleXmlPublishingPane();
    // The clock pane's height for the "ClockType" setting: 120, 140 or 90.
    static int GetClockHeight();
    // What the presets compute from: the grid's output size, the clock height and the board
    // area's bars.
    PlayLayout::Frame GetLayoutFrame() const;
    // The layout presets: the plan of each for the window's size applied to the grid (see
    // PlayLayout); panes the window does not have are left out.
    void ApplyNotationLayout() {
        ApplyGridLayoutRecipe(PlayLayout::NotationPlan(GetLayoutFrame()));
    }
    void ApplyBoardLayout() { ApplyGridLayoutRecipe(PlayLayout::BoardPlan(GetLayoutFrame())); }
    void ApplyChatLayout() { ApplyGridLayoutRecipe(PlayLayout::ChatPlan(GetLayoutFrame())); }
    void ApplyAnalysisLayout() {
        ApplyGridLayoutRecipe(PlayLayout::AnalysisPlan(GetLayoutFrame()));
    }
    void ApplyCompactLayout() { ApplyGridLayoutRecipe(PlayLayout::CompactPlan(GetLayoutFrame())); }
    // The engine and board-only presets leave the engine pane in its one-line play display.
    void ApplyEngineLayout() {
        BeforeEngineLayoutHook();
        ApplyGridLayoutRecipe(PlayLayout::EnginePlan(GetLayoutFrame()));
        SetEnginePaneAnalysisMode(false);
    }
    void ApplyBoardOnlyLayout() {
        ApplyGridLayoutRecipe(PlayLayout::BoardOnlyPlan(GetLayoutFrame()));
        SetEnginePaneAnalysisMode(false);
    }
    // Shows exactly the panes of the plan's recipes, placed and sized by them, and gives the
    // board the plan's area.
    void ApplyGridLayoutRecipe(const PlayLayout::Plan& plan);
    // The engine pane of slot 26 shows the engine's lines as an analysis (on) or the one line
    // of play (off); a change redraws it. Nothing without an engine pane there.
    void SetEnginePaneAnalysisMode(bool on);
    // All bits of the display-flag word.
    void ResetDisplayFlags() { SetDisplayFlags(0xFFFFFFFFu); }
    // The game records of a window with several boards; a play window has one board: null.
    virtual RZGame* GetBoardGames() const { return nullptr; }

    // ---- Levels, resignation and draws ----
    // The blitz (tournament) dialog on the kernel's level; on OK the level and the clock take
    // the chosen periods, the engine pane leaves its analysis display and the clock pane shows
    // the periods. False when cancelled or without a play kernel.
    virtual bool AskBlitzLevel();
    virtual bool AskTournamentLevel();
    bool IsBlitzLevel() const;
    bool IsTournamentLevel() const;
    // The level, then on success a new game.
    bool NewGameWithBlitzLevel();
    bool NewGameWithTournamentLevel();
    // The kernel resigns for the user; true.
    virtual bool Resign();
    // The game is running (result 3) and a move was made.
    virtual bool CanResignOrOfferDraw() const;
    // The kernel's draw offer; false without a play kernel.
    bool OfferDraw();
    virtual bool HasPendingDrawOffer() const { return false; }
    // Pauses the running clock and resumes the stopped one.
    void ToggleClockPause();
    bool IsClockPaused() const;

    // ---- Variant starts ----
    virtual bool StartShuffleGame();
    virtual bool CanStartShuffleGame() const { return true; }
    virtual bool StartChess960Game();
    virtual bool CanStartChess960Game() const { return true; }
    virtual bool StartGiveawayGame();
    virtual bool CanStartGiveawayGame() const { return true; }
    virtual bool StartOukChatrangGame();
    virtual bool CanStartOukChatrangGame() const { return true; }
    virtual bool StartTwinChessGame();
    virtual bool CanStartTwinChessGame() const { return true; }
    // Texts of the choice of a PGN source: its caption, a file, an internet address.
    static constexpr int kPgnSourceCaptionMessage = 2254;
    static constexpr int kPgnFileChoiceMessage = 2255;
    static constexpr int kPgnAddressChoiceMessage = 2253;
    // Follows a PGN source or stops following it.
    bool FetchPgn();
    bool IsFetchingPgn() const;

    // ---- Opponent, coach and training ----
    virtual void ProvideOpponentEngine() {}
    virtual bool OpponentPaneAllowed() const { return true; }
    // Windows that know the opponent hand its record to the callback; nothing here.
    virtual void RequestOpponentProfile(const Link& callback) { (void)callback; }
    // The kernel's coach aids may draw (true without a play kernel).
    bool CoachAllowed() const;
    // The coach toggles: each flips its chess setting, hands the settings to the kernel and
    // draws or clears its marks. False without a play kernel.
    bool ToggleThreatenedSquares();
    bool ToggleSpy();
    bool ToggleDynamicHints();
    bool ToggleOpeningHints();
    // The kernel takes the chess settings play mode follows.
    void OnSettingsChanged();
    // While the level is infinite analysis or the main engine has its pane, the main engine
    // analyses the threat (the position with the other side to move); false otherwise.
    virtual bool ShowThreat();
    // Not while the side to move is in check or a training runs, nor after a null move.
    virtual bool CanShowThreat() const;
    // The main engine's pane switches between the game and its threat.
    void ToggleThreatAnalysis();
    // The level is infinite analysis and the main engine has its pane.
    bool IsMainEngineAnalysing() const;
    virtual bool CanStartCalculationTraining() const;
    virtual bool IsTrainingActive() const { return trainingSteps.IsActive(); }
    bool IsTrainingStepBusy() const { return trainingSteps.IsBusy(); }
    bool IsTrainingScored() const { return trainingSteps.IsScored(); }
    // Message numbers of the training's texts.
    static constexpr int kTrainingCaptionMessage = 3506;
    static constexpr int kKeepLineMessage = 3532;
    static constexpr int kMainTitleMessage = 39;
    // Starts a calculation training as an operation of the feedback manager: the board alone,
    // the training's display flags and tool bar; false when the operation or the kernel's
    // training did not start.
    bool StartCalculationTraining();
    // Enters or leaves training mode: display flags, the training's tool bar, the status text.
    void SetTrainingMode(bool on);
    // The training's steps, each only while a training is active and no other step runs;
    // scoring once per training (see TrainingSteps). False when the step did not run.
    bool CheckTrainingLineLegal();
    bool CheckTrainingLineWithEngine();
    bool ScoreTrainingLine();
    bool ShowTrainingHelp();
    bool ResetTrainingLine();
    // Ends the training from its tool bar, after asking whether a line of two plies or more
    // is kept; false when cancelled or when no operation runs.
    bool FinishCalculationTraining();
    // The operation was stopped from outside: asks about the line, then ends the training.
    long OnTrainingOperationEnded(void*);
    // The game from before the training comes back, with the window's layout.
    void EndTrainingMode();
    // Whether finishing asks to keep the entered line.
    virtual bool OfferToKeepTrainingLine() const { return true; }
    virtual bool CanShowManualClock() const { return false; }
    bool IsManualClockInputOpen() const;
    // Closes an open manual clock input, else opens one.
    void ToggleManualClockInput();
    // Opens the manual clock input when none is open and the window shows one; the times the
    // user enters there run the kernel's hand-set clock. False when nothing opened.
    bool OpenManualClockInput();
    void CloseManualClockInput();
    // The open manual clock input; null when none is open.
    ClockInputWindow* GetManualClockInput() const;
    // The kernel's clock input reports the entered times to its hand-set clock.
    virtual void AttachManualClockInput();

    // ---- Demonstration ----
    // Message numbers of the demonstration replay.
    static constexpr int kDemoBusyMessage = 50341;
    // Replays the games of a database one after another with the settings the user confirms
    // (the database chosen when the stored one does not exist), from the stored next game on,
    // until the replay is stopped; the next game is stored for the next run. False when the
    // settings were cancelled or no database opened; true otherwise, also for an empty one.
    bool ReplayDatabase();

    // ---- The program's moves ----
    // A move was entered: the program's engine answers when the program is to move.
    // The play kernel's engine driver, or null.
    PlayEngineDriver* GetEngineDriver() const;
    // A pane's engine that runs in the process the program is thinking with leaves that search
    // to the program, which starts it again; the pane's analysis starts with the program's
    // move, as every pane's does.
    void StartEngine(ChessEngine64::EngineWrapper* engine) override;

protected:
    std::unique_ptr<GameKernelGameWinLink> CreateKernelLink() override;
    std::unique_ptr<GameDocument::GameKernel>
    CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) override;
    // Hooks for the windows above: after the panes were set up, and around a training.
    virtual void AfterPanesSetUpHook() {}
    virtual void BeforeEngineLayoutHook() {}
    virtual void OnTrainingStartHook() {}
    virtual void OnTrainingLayoutHook() {}
    virtual void OnTrainingEndHook() {}
    // The tick source of every play window's clock: the steady time of the program.
    static const ClockTickSource& ClockTicks();
    // A kernel of a window above: the program's engine answers the user's moves in its game
    // (see PlayEngineDriver), and it draws on the board, reads the book, shows its panels and
    // toggles the engine pane of this window.
    void AdoptKernel(GameDocument::PlayGameKernel& kernel);

private:
    // Flips the chess setting and hands the settings to the kernel; null without a play kernel
    // or settings, else the kernel.
    GameDocument::PlayGameKernel* FlipCoachSetting(bool ChessParams::*setting);
    // The kernel draws on the board, reads the book, shows its panels and toggles the engine
    // pane of this window.
    void BindKernel(GameDocument::PlayGameKernel& kernel);

    // The window as its kernel's view.
    std::unique_ptr<PlayGameView> view;
    std::unique_ptr<AnalysisWin> analysisBoardPane;
    std::unique_ptr<OpponentInfoWin> opponentPane;
    // The slot through which the opponent pane receives opponent records.
    Link opponentReport;
    bool publishing = false;
    bool enginesPlayBothSides = false;
    TrainingSteps trainingSteps;
    // The panes and their places from before the training.
    std::array<bool, kPaneSlots> visibleBeforeTraining{};
    std::array<GridLayoutRecipe, kPaneSlots> recipesBeforeTraining{};
    Size boardBeforeTraining{0, 0};
};

// Makes each play frame show the play window it creates and every other game frame the
// window the factory installed before.
void InstallPlayGameWinFactory();
