#pragma once
// The Auto232 link: the play window's connection to an outside chess computer for an autoplay
// command. It owns the autoplayer, keeps the link's state flags that the device manager sets
// from the outside computer's events, and sends the link's commands.
#include "app/engines/minigamekernel.h"
#include "framework/base/direntry.h"

#include <functional>
#include <memory>

class Autoplayer;
class ChessPosition;
class Database;
namespace ChessEngine64 {
class DeviceManager;
}
namespace GameDocument {
class PlayGameKernel;
}

class Auto232Link : public ChessEngine64::DeviceAutoplayer {
public:
    // The commands the link sends to the outside computer.
    enum Command : int {
        kReset = 3,
        kGo = 257,
        kOpeningEnd = 260,
        kOpeningBegin = 261,
        kOpeningActive = 264,
        kOfferDraw = 513,
        kResign = 516,
        kOpenLink = 769,
        kConfirmLink = 770,
        kSaveGame = 773
    };
    // Runs the autoplayer's settings dialog; true for OK.
    using SettingsDialog = std::function<bool(Autoplayer&)>;

    // The link of the play kernel over the device manager (neither owned; no device manager: no
    // outside computer can be reached).
    Auto232Link(GameDocument::PlayGameKernel* kernel, ChessEngine64::DeviceManager* devices);
    ~Auto232Link() override;
    Auto232Link(const Auto232Link&) = delete;
    Auto232Link& operator=(const Auto232Link&) = delete;

    // Only when there is no autoplayer yet: makes one on "AutoPlay.rzauto" in the folder
    // (created when missing), as master, and runs the dialog on it; a cancelled dialog deletes
    // it again. True when an autoplayer is ready.
    bool CreateAutoplayer(const DirEntry& compBaseFolder, const SettingsDialog& dialog,
                          const SString& defaultTitle);
    Autoplayer* GetAutoplayer() const { return autoplayer.get(); }

    // Abort, ready and start-turn flags off (before a series).
    void ResetFlags();
    // Ready and start-turn flags off at the end of a run.
    void EndRun();
    // Asks the outside computer to open the link; the ready flag waits for its answer.
    void OpenAsMaster();
    // The cancel handler: the series stops after the current game and the game loop ends.
    void Cancel();
    // Waits the time while dispatching the program's messages; false at once on an abort.
    bool WaitPumping(int milliseconds);

    // Loads the start game after the last one of the openings database into the kernel (after
    // the last game the first again, deleted games skipped) and goes to its end.
    bool LoadNextOpening(Database& openings);
    int GetOpeningIndex() const { return openingIndex; }
    // Hands the kernel's current line to the outside computer as an opening: reset, the opening
    // transfer's begin, every move, its end. Without a device manager or an answer the game is
    // aborted.
    void SyncOpening();

    // The result the evaluation s (centipawns, White's view) gives an unfinished game: 2 White
    // wins, 0 Black wins, 1 draw, 3 open. A side without mating material never wins.
    static int AdjudicateByEvaluation(int s, bool whiteCanWin, bool blackCanWin);
    // Completes a finished or stopped game: the clock stops; an unfinished game with an
    // evaluation is decided by it.
    void OnGameEnd();
    // The engine's latest usable evaluation in the current game.
    void NoteEvaluation(int centipawns);

    bool IsAborted() const { return abort; }
    bool IsReady() const { return ready; }
    bool TakeStartTurn();
    // Whether the outside computer reported the end of a game since the last call.
    bool TakeGameEnd();
    // The engine's own book as the outside computer asks for it (on or off).
    bool IsEngineBookOn() const { return engineBook; }
    void SetEngineBookOn() { engineBook = true; }
    void SetEngineBookOff() { engineBook = false; }

    // The device manager's events.
    void StartNewGame() override;
    void SetReadyFlags() override;
    void SetPartnerDone() override;
    void FirstControl() override { SetEngineBookOn(); }
    void SecondControl() override { SetEngineBookOff(); }

private:
    // Sends the command when a device manager is there.
    void Send(int command);

    GameDocument::PlayGameKernel* kernel;
    ChessEngine64::DeviceManager* devices;
    std::unique_ptr<Autoplayer> autoplayer;
    bool abort = false;
    bool ready = false;
    bool startTurn = false;
    bool engineBook = true;
    bool gameEndReported = false;
    int openingIndex = 0;
    bool hasEvaluation = false;
    int lastEvaluation = 0;
};
