#pragma once
// PlayQuarnWinToolHost: the tool operations' host on the real product play window and its
// frame. The display-flag word, the modes' layouts and tool bars, the program's long operation
// and the window's automatic-play flag come from the window and the frame; the analyses run as
// the game window runs them (with their settings dialogs) on the window's main engine, the
// play-outs as the automatic-play experiments, the mate search with the program's dialog, and
// the engine matches and tournaments with their dialogs on the window's board.
#include "app/playwindow/quarnframe/playquarntoolhost.h"

#include <cstdint>
#include <functional>
#include <memory>

class GameWinCommandTarget;
class RtgBook;
class PlayQuarnFrameWnd;
class PlayQuarnGameWin;
namespace ChessEngine64 {
class EngineWrapper;
}

class PlayQuarnWinToolHost : public PlayQuarnToolHost {
public:
    // The host of the frame's play window; both outlive it.
    PlayQuarnWinToolHost(PlayQuarnFrameWnd& frame, PlayQuarnGameWin& window);
    ~PlayQuarnWinToolHost() override;

    void SetDisplayFlags(std::uint32_t flags) override;
    std::uint32_t GetDisplayFlags() const override;
    // The mode's layout with its tool bar alone beside the main tool bar's stop button;
    // LeaveMode brings the layout, the notation's tabs and the chosen tool bars back.
    void EnterMode(int mode) override;
    void LeaveMode(int mode) override;
    bool BeginLongOperation(std::int32_t message) override;
    bool BeginSeriousGameOperation() override;
    void EndLongOperation() override;
    void SetAutomaticPlay(bool on) override;
    // The window keeps no notation option of its own: the answer is the value given.
    bool SetNotationOption(bool on) override { return on; }
    // The further engine panes close; the main engine stays for the tool.
    void CloseAllEngines() override;
    void ShowMessageBarText(std::int32_t message) override;
    bool ConfirmLeaveGame() override;

    bool HasProductKernel() const override;
    bool HasLoadedMainEngine() const override;
    // The main engine plays the classical game and Chess960 (variants 0 and 2).
    bool MainEngineSupportsVariant() const override;
    // The main engine analyses as its pane loaded it (MainEngineSupportsVariant checks the
    // variant): the kernel's binding would make it the game's playing engine, and each search
    // of the analysis would then play its move into the game.
    void EnsureEngineForVariant() override {}
    // The window's Kibitzer: the default engine's pane.
    bool StartMainEngine() override;
    int GetLinePlies() const override;
    int GetVariant() const override;
    void SuspendForAutomaticPlay() override;
    void ResumeAfterAutomaticPlay() override;
    void StopInfiniteAnalysis() override;
    // The engine's switch is kept across the mate search.
    void SaveEngineState() override;
    void RestoreEngineState() override;
    // The book pane's book leaves the pane for the Monte Carlo run, the book manager keeping it
    // open meanwhile; ReturnBook puts it back into the pane (once: a second call does nothing).
    void HoldBook() override;
    void ReturnBook() override;
    int GetCorrespondenceEngines() const override;
    bool IsTrainingSet(Tool tool) const override;
    bool IsReplaceSet(Tool tool) const override;
    bool ChangeMainEngine() override;
    // Analyses of database games run from the database window, not from this one.
    bool OpenGameHere(Database* /*database*/, std::int32_t /*number*/) override { return false; }
    bool ReplaceGame() override { return false; }
    bool AppendGameToDatabase(int /*flags*/) override { return false; }
    bool IsTrainingOn(int kind) const override;
    void ToggleTraining(int kind) override;
    void ShowInformation(std::int32_t message) override;
    bool TakeBackInSeriousGame(bool user) override;

    // The analyses ask with their dialogs when they run.
    bool AskTool(Tool /*tool*/, bool /*severalGames*/) override { return true; }
    // Monte Carlo keeps its games in the run's own book, not in a database; the pane's book is
    // back before the run asks whether to keep its book.
    bool RunTool(Tool tool) override;
    std::unique_ptr<PlayQuarnMatchController> CreateMatchController() override;

    void StartSeriousGame(int layoutChoice) override;
    void StartTournamentSession(SeriousGameEnd& ended, std::function<void()> stopped) override;
    bool IsSessionRunning() const override;
    void CancelSession() override;
    void FinishSeriousGame() override;

private:
    ChessEngine64::EngineWrapper* MainEngine() const;
    bool RunMonteCarlo();

    PlayQuarnFrameWnd& frame;
    PlayQuarnGameWin& window;
    // The game window's analyses on this window.
    std::unique_ptr<GameWinCommandTarget> analyses;
    bool engineWasOff = false;
    // The book pane's book while a Monte Carlo run holds it.
    RtgBook* heldBook = nullptr;
};
