#pragma once
// PlayQuarnGameKernelGameWinLink: how the product play kernel reaches its window beyond the game
// window's link: the talking opponent's speech, the sparring signal lamp, the clock reminder of
// the tournament version, the move tutor, the evaluation profile and the board window. Every
// operation does nothing (or answers none) here; the play window overrides them.
// NoWindowGameKernelWinLink is the link of a kernel without window: it keeps the engines the
// kernel plays with in an engine manager of its own, without output panes.
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/gamekernelwinlink.h"

class EvalHistoryDisplay;
class QuarnBoardView;
class SString;
struct EvalWatcher;

class PlayQuarnGameKernelGameWinLink : public GameKernelWinLink {
public:
    // Shows a text of the talking opponent on the board and in the chatter pane; takes it away.
    virtual void ShowSpeech(const SString& text, int flag) { (void)text, (void)flag; }
    virtual void HideSpeech(int flag) { (void)flag; }
    // The sparring signal lamp: shown with the level, started after an engine move, stopped
    // after the user's, removed when another level is set.
    virtual void ShowSparringSignal() {}
    virtual void StartSparringSignal() {}
    virtual void StopSparringSignal() {}
    virtual void RemoveSparringSignal() {}
    // The frame's caption reminds the operator to adjust the clock (tournament version).
    virtual void SetClockReminder(bool on) { (void)on; }
    // The move tutor pane: re-armed for the user's next move, disarmed, or refreshed.
    virtual void RearmMoveTutor(bool armed) { (void)armed; }
    virtual void RefreshMoveTutor() {}
    // The evaluation profile pane, the watcher of the main engine's output pane and the board
    // window; none without them.
    virtual EvalHistoryDisplay* GetEvaluationProfile() { return nullptr; }
    virtual EvalWatcher* GetEvalWatcher() { return nullptr; }
    virtual QuarnBoardView* GetBoardView() { return nullptr; }
    // Detaches the notation so that the engine may stay off; false when it cannot.
    virtual bool DetachNotation() { return false; }
};

class NoWindowGameKernelWinLink : public PlayQuarnGameKernelGameWinLink {
public:
    LocalEngineManager* GetEngineManager() override { return &engines; }
    ChessEngine64::EngineWrapper* GetMainEngine() override { return engines.GetMainEngine(); }

    LocalEngineManager engines;
};
