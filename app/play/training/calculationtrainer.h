#pragma once
// CalculationTrainer: the calculation training of a play kernel. From the current position the
// user enters a line on a board without rules while the board keeps showing the start; the
// trainer checks the line's legality, scores it (against the opponent engine when there is one),
// lets the main engine pane look at it, merges it into the game and ends with the game as it was
// before, the merged line kept. The play kernel owns it and hands its training operations to it.
#include "app/chess/board.h"
#include "app/play/calculationtraining.h"

#include <functional>
#include <memory>

class ClockTickSource;
class SString;

namespace GameDocument {

class PlayGameKernel;

class CalculationTrainer {
public:
    // The trainer of the kernel (not owned), which outlives it; an engine comparison waits on
    // the ticks (not owned) for at most CalculationTraining::kEngineWaitMs.
    CalculationTrainer(PlayGameKernel& kernel, const ClockTickSource& ticks);
    ~CalculationTrainer();
    CalculationTrainer(const CalculationTrainer&) = delete;
    CalculationTrainer& operator=(const CalculationTrainer&) = delete;

    // Starts a training from the current position: the game is put aside and a game of the
    // rule-less variant with the same side to move takes its place. False when no new game
    // could be started.
    bool Start();
    // Checks the entered line from the start position; a correct line is told in a panel.
    // False without a training.
    bool CheckLineLegal();
    // A correct line becomes a normal game from the start position and the main engine pane
    // looks at it. Always false, so that the training goes on.
    bool CheckLineWithEngine();
    // Scores the line (compared with the opponent engine when there is one) and writes the
    // score into the game's text; answers the comparison's result.
    bool ScoreLine();
    // Refreshes the views; false without a training.
    bool ShowHelp();
    // Clears the entered line after asking; false without a training or when cancelled.
    bool ResetLine();
    // Merges a line of two plies or more into the training's copy of the game.
    void MergeLine();
    // Loads the game from before the training (with the merged line) and ends the training.
    void End();

    bool IsRunning() const { return training != nullptr; }
    // Set from the start of a training until its end.
    bool IsStarting() const { return starting; }
    // The training's start position's board; only while a training runs.
    Board GetBoard() const { return training->GetBoard(); }

private:
    // The game restarts from the training's start position with the legal part of the entered
    // line (checked in the mode first); the cursor at its start.
    void MakeLineNormalGame(int mode);
    // Shows the training's panel with the text, or runs the action without one.
    void WithPanel(const SString& text, const std::function<void()>& action);
    // Keeps messages flowing until done or kEngineWaitMs; false when the wait ran out.
    bool WaitForEngine(const std::function<bool()>& done);

    PlayGameKernel& kernel;
    const ClockTickSource& ticks;
    std::unique_ptr<CalculationTraining> training;
    bool starting = false;
};

} // namespace GameDocument
