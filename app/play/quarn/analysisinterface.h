#pragma once
// AnalysisInterface: the engine is switched off and analyses without end. After every change it
// stops and, unless automatic restart is off, starts again 200 ms later on its timer (the kernel
// hands it one: a window timer in the program, a hand-fired one in tests); with the restart off
// the engine pane is cleared instead. It never lets the engine move on its own.
#include "app/game/clock/clocktimer.h"
#include "app/play/quarn/playinterface.h"

#include <memory>

class AnalysisInterface : public PlayInterface {
public:
    // The pause before the analysis starts again.
    static constexpr unsigned kRestartMs = 200;

    AnalysisInterface(PlayInterfaceHost& kernel, std::unique_ptr<ClockTimer> timer);
    // Stops the timer.
    ~AnalysisInterface() override;

    // Restart when active.
    void OnUserMove(const MoveNode& move) override;
    // The clock stops when active.
    void OnEngineMove(const MoveNode& move) override;
    void OnCursorMoved() override;
    bool CanMoveNow() override { return IsActive(); }
    // With a best move the kernel's engine-move link takes it, then the analysis restarts.
    void MoveNow() override;
    // False without an engine, or while the engine manager has paused the main engine.
    bool IsActive() override;
    void SetAutoRestart(int value) override { autoRestart = value; }
    int GetAutoRestart() const override { return autoRestart; }
    bool IsAnalysis() const override { return true; }
    ClockTimer& GetTimer() { return *timer; }

private:
    // Stops the engine and restarts it after the pause, or clears its pane.
    void Restart();

    int autoRestart = 1;
    std::unique_ptr<ClockTimer> timer;
};
