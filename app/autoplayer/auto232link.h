#pragma once
// The Auto232 link: the play window's connection to an outside chess computer for an autoplay
// command. It owns the autoplayer, keeps the link's state flags that the device manager sets
// from the outside computer's events, and sends the link's commands.
#include "app/chess/evalscore.h"
#include "app/engines/engineofferlistener.h"
#include "app/engines/minigamekernel.h"
#include "framework/base/direntry.h"
#include "framework/base/link.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Autoplayer;
class ChessPosition;
class GameEndDetector;
class Database;
class RZFileDatabase;
namespace ChessEngine64 {
class DeviceManager;
}
namespace GameDocument {
class PlayGameKernel;
}

class Auto232Link : public ChessEngine64::DeviceAutoplayer,
                    public LinkHdl,
                    public ChessEngine64::EngineOfferListener {
public:
    // How long the link waits for the outside computer, in milliseconds.
    struct Waits {
        // For the first game's link answer, and after it.
        int firstReady = 5000;
        int afterReady = 5000;
        // Before the end of a game is handled, and for the outside computer to save it.
        int beforeSave = 3500;
        int save = 15000;
        // Between the steps of an opening transfer, and for the answer before it.
        int transferStep = 1400;
        int syncReady = 70000;
        // With no move of either side for this long the game is given up (0: as long as the
        // clock's level allows a move, see ChessClock::GetNoMoveTimeout; no limit without an
        // engine).
        int noMove = 0;
    };
    // What the link needs of the program's engine in the play window; each may be empty (a
    // kernel without an engine).
    struct EngineHooks {
        // The engine is to move (first: at the start of a game, when it has the first move).
        std::function<void(bool first)> move;
        // The engine's evaluation of its last move, White's view; false without one.
        std::function<bool(EvalScore& score)> score;
        // The engine's name.
        std::function<SString()> name;
        // The engine's own book on or off.
        std::function<void(bool on)> book;
        // Sets the listeners to the engine's draw offers and resignations and answers the two
        // they replace: a device game hands the engine's offers to the link and gives the old
        // listeners back after it.
        std::function<
            std::pair<ChessEngine64::EngineOfferListener*, ChessEngine64::EngineOfferListener*>(
                ChessEngine64::EngineOfferListener* drawOffer,
                ChessEngine64::EngineOfferListener* resigns)>
            offers;
        // Whether the engine's book can learn from games; its learning from the current game
        // (the engine's colour: 0 White).
        std::function<bool()> canLearn;
        std::function<void(int engineColour)> learn;
        // Asks the user for the result of an unfinished game (a result code, preset with the
        // open game's); false when the user cancels.
        std::function<bool(int& result)> askResult;
    };
    // Names the players once the side of the engine is known (0 White, 1 Black).
    using PlayersHook = std::function<void(int engineColour)>;

    // The commands the link sends to the outside computer.
    enum Command : int {
        kReset = 3,
        kGo = 257,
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
    // Plays the autoplayer's series on the kernel (nothing without an autoplayer or kernel).
    void Run();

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

    // Plays one game with the outside computer from the kernel's position: the engine moves
    // first in odd games (unless OneGame is 2), the outside computer is told to go otherwise
    // when go is allowed; the engine's moves go out to the outside computer, its moves come in
    // through the device manager. Ends with the game, a take-back, an abort or the no-move
    // limit; then OnGameEnd.
    void PlayDeviceGame(int gameNumber, bool goAllowed);
    // The side of the engine in the current game (0 White, 1 Black).
    int GetEngineColour() const { return engineColour; }

    void SetWaits(const Waits& waits) { wait = waits; }
    void SetEngineHooks(EngineHooks hooks) { engine = std::move(hooks); }
    bool HasEngine() const { return static_cast<bool>(engine.move); }
    // Whether an outside computer can be reached at all (a device manager is there).
    bool HasDevices() const { return devices != nullptr; }
    // The engine's name, or the given one when that is not empty.
    SString GetEngineName(const SString& given) const;
    void SetPlayersHook(PlayersHook hook) { playersHook = std::move(hook); }
    // Asked while the link waits: true when the user cancelled the series (the cancel handler
    // runs then).
    void SetCancelCheck(std::function<bool()> check) { cancelCheck = std::move(check); }
    // Where finished games are stored (not owned; null: nowhere).
    void SetGamesDatabase(RZFileDatabase* database) { gamesDatabase = database; }
    void SetOpeningIndex(int index) { openingIndex = index; }
    // The message-list lines of the link (the program's message list gets them too).
    const std::vector<SString>& GetReport() const { return report; }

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
    void SetEngineBookOn();
    void SetEngineBookOff();

    // The device manager's events.
    void StartNewGame() override;
    void SetReadyFlags() override;
    void SetPartnerDone() override;
    void FirstControl() override { SetEngineBookOn(); }
    void SecondControl() override { SetEngineBookOff(); }

    // The engine's offers while a device game runs: it offers a draw, it resigns; true when
    // the offer or resignation went out to the outside computer.
    bool OnEngineDrawOffer(ChessEngine64::EngineWrapper* engine) override;
    bool OnEngineResignOffer(ChessEngine64::EngineWrapper* engine) override;

    // The message list's texts of a device game.
    static constexpr const char* kResignsText = "Resigns";
    static constexpr const char* kNoMoveText = "No move for too long in game";
    static constexpr const char* kEvaluationText = "Evaluation";
    static constexpr const char* kSavingText = "The outside computer saves the game.";

private:
    // Sends the command when a device manager is there.
    void Send(int command);
    // Adds the line to the report and the program's message list.
    void Report(const SString& line);
    // Waits until the condition holds, the abort flag is set or the time has passed; pumps.
    bool WaitFor(const std::function<bool()>& done, int milliseconds);
    // The engine's moves played since the last look go out to the outside computer.
    void SendEngineMovesFrom(int ply);
    // Mate and the draw rules decide the game in the kernel.
    void CheckGameEnd();
    bool GameRunning() const;
    // Notes the engine's first evaluation in the header: as annotator with its move number, and
    // the header's mark of a clear first evaluation.
    void MarkFirstEvaluation();
    // An open game with an evaluation is decided by it (mating material considered).
    void AdjudicateOpenGame();
    // Without openings, a game still open is decided by the user when the engine's book
    // learns; a decided game then teaches the book.
    void AskResultForLearning();
    void LearnFromDecidedGame();

    GameDocument::PlayGameKernel* kernel;
    ChessEngine64::DeviceManager* devices;
    std::unique_ptr<Autoplayer> autoplayer;
    bool abort = false;
    bool ready = false;
    bool startTurn = false;
    bool engineBook = true;
    bool gameEndReported = false;
    // The device manager hands the link the outside computer's events.
    bool attached = false;
    int openingIndex = 0;
    bool hasEvaluation = false;
    int lastEvaluation = 0;
    int engineColour = 0;
    Waits wait;
    EngineHooks engine;
    PlayersHook playersHook;
    std::function<bool()> cancelCheck;
    EvalScore lastScore;
    // The engine's first usable evaluation of the game and the plies before its move, minus 1.
    EvalScore firstScore;
    int firstEvaluationPly = -1;
    RZFileDatabase* gamesDatabase = nullptr;
    std::unique_ptr<GameEndDetector> detector;
    std::vector<SString> report;
};
