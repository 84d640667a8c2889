#pragma once
// DGTBoard: the program's side of an electronic chess board. The board's driver (a shared
// object loaded from the program's library folder) runs the board on a thread of its own and
// reports its events through callbacks; the adapter carries each event over to the
// user-interface thread and translates it into the game kernel's moves, take-backs, set-ups and
// results. Moves made in the program go to the board as positions and are recognised when the
// user carries them out there. One adapter exists in the program at a time, bound to the kernel
// that started it. PlayDGTBoard adds the clocks and results of a play kernel; the server
// variants follow a game played or watched on the server.
#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/game/eboard/dgtmovetable.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <string>

class DGTPlayKernel;
class Position;
namespace GameDocument {
class MiniGameKernel;
}
namespace plat {
class SharedLibrary;
}

class DGTBoard {
public:
    // The driver's file in its folder.
    static constexpr const char* kDriverFile = "DGTEBDLL.so";
    // Side modes: who is to move on the board.
    static constexpr int kWhiteToMove = 0;
    static constexpr int kBlackToMove = 1;
    static constexpr int kEitherSide = 2;

    // An adapter for the kernel (not owned; null: positions of standard chess). Loads the
    // driver, registers the callbacks and synchronises with the kernel.
    explicit DGTBoard(GameDocument::MiniGameKernel* kernel);
    DGTBoard(const DGTBoard&) = delete;
    DGTBoard& operator=(const DGTBoard&) = delete;
    // Hides the driver's dialog, unloads the driver.
    virtual ~DGTBoard();

    // --- the driver's events ---
    virtual void OnScan(const char* placement);
    virtual void OnResult(const char* result);
    virtual void OnWhiteClock(const char* time) { (void)time; }
    virtual void OnBlackClock(const char* time) { (void)time; }
    virtual void OnNewGame();
    virtual void OnWhiteMoveInput(const char* move) { ProcessMoveInput(move, kWhiteToMove); }
    virtual void OnBlackMoveInput(const char* move) { ProcessMoveInput(move, kBlackToMove); }
    virtual void OnWhiteMoveNow() { WhiteMoveNow(); }
    virtual void OnBlackMoveNow() { BlackMoveNow(); }
    virtual void OnStartSetup() { setupMode = true; }
    virtual void OnStopSetupWhiteToMove(const char* placement) { OnScan(placement); }
    virtual void OnStopSetupBlackToMove(const char* placement) { OnScan(placement); }

    // --- what the program sends and how the adapter follows ---
    // Writes the position to the board.
    virtual void WritePosition(const Position& position);
    // The clock times to the board's clock; nothing here.
    virtual void SendClocks(bool reset) { (void)reset; }
    // The game ended; nothing here.
    virtual void OnGameEnded() {}
    // Finds the position in the game or starts a new game from it.
    virtual void SetupFromBoard(const Position& position);
    // Completes a set-up from the board's pieces when they make a valid position.
    virtual void CompleteSetup(const Board& board);
    virtual void WhiteMoveNow();
    virtual void BlackMoveNow();
    virtual bool AcceptsMoveNow() const { return true; }
    // A move carried out on the board, already known legal in the working position.
    virtual void OnBoardMove(Move move);
    // The last move was taken back on the board.
    virtual void TakeBack();
    // Takes the kernel's current position (and last move) as what the board should show.
    virtual void Resync();
    // The base position and the move from it; the working position follows.
    virtual void SetWorkingPosition(const Position& position, const Move& move);
    // Whether the move is not the kernel's last move.
    virtual bool IsNewMove(const Move& move) const;
    // Whether the engine moves next after a move from the board.
    virtual bool EngineToMove() const { return false; }

    // A move text of the side (kWhiteToMove, kBlackToMove) from the board.
    void ProcessMoveInput(const char* text, int side);

    // --- state ---
    GameDocument::MiniGameKernel* GetKernel() const { return kernel; }
    bool IsDisabled() const { return disabled; }
    void Disable() { disabled = true; }
    bool IsLibraryLoaded() const;
    bool IsSetupMode() const { return setupMode; }
    int GetSideMode() const { return sideMode; }
    const Position& GetWorkingPosition() const { return *working; }
    // Calls the driver's entry point of that name with no argument but 0, when it has one.
    void CallDriver(const char* name);
    // The driver's entry point, or null.
    void* FindEntry(const char* name) const;

protected:
    // The position the kernel stands at, or a new standard one without a kernel (caller owns).
    Position* CopyKernelPosition() const;
    // Rebuilds the side-mode positions and the move table after a new working position.
    void WorkingPositionChanged();

    GameDocument::MiniGameKernel* kernel; // not owned
    bool disabled = false;
    bool setupMode = true;
    bool lastMoveKnown = false;
    int sideMode = kEitherSide;
    std::unique_ptr<Position> working;
    std::unique_ptr<Position> alternative;
    std::unique_ptr<Position> base;
    Move lastMove;
    DGTMoveTable moveTable;

private:
    void LoadDriver();

    std::string libraryPath;
    std::unique_ptr<plat::SharedLibrary> library;
};

// The adapter of the play kernel: the board's clock both ways and the result on the clock.
class PlayDGTBoard : public DGTBoard {
public:
    // The kernel and its play side (not owned; play may be null for tests of the base).
    PlayDGTBoard(GameDocument::MiniGameKernel* kernel, DGTPlayKernel* play);

    void OnResult(const char* result) override;
    void OnWhiteClock(const char* time) override;
    void OnBlackClock(const char* time) override;
    void OnNewGame() override;
    void SendClocks(bool reset) override;
    void OnGameEnded() override;
    void SetupFromBoard(const Position& position) override;
    bool EngineToMove() const override;

    // Hands a result code to the play kernel.
    virtual void SetResult(int code);
    // The board's clock values become the play kernel's clock times.
    virtual void ApplyClocks();

    std::int32_t GetWhiteClock() const { return whiteClock; }
    std::int32_t GetBlackClock() const { return blackClock; }

protected:
    DGTPlayKernel* play; // not owned

private:
    std::int32_t whiteClock = 0; // seconds, as the board's clock last told
    std::int32_t blackClock = 0;
    bool clockMessageShown = false;
};

// The adapter of a game played on the server: follows moves only, from the board's first new
// game on.
class PlayServerDGTBoard : public PlayDGTBoard {
public:
    using PlayDGTBoard::PlayDGTBoard;

    void OnScan(const char* placement) override;
    void OnResult(const char*) override {}
    void OnWhiteClock(const char*) override {}
    void OnBlackClock(const char*) override {}
    void OnNewGame() override;
    void OnStartSetup() override {}
    void OnStopSetupWhiteToMove(const char*) override {}
    void OnStopSetupBlackToMove(const char*) override {}
    void SetupFromBoard(const Position&) override {}
    void CompleteSetup(const Board&) override {}
    void WhiteMoveNow() override {}
    void BlackMoveNow() override {}
    bool AcceptsMoveNow() const override { return false; }
    void TakeBack() override {}
    bool IsNewMove(const Move& move) const override;
};

// The adapter of a watched server game: the board's clock is ignored, and its events other than
// moves count only while the view's display flags carry kFollowFlag.
class WatchServerDGTBoard : public PlayDGTBoard {
public:
    static constexpr std::uint32_t kFollowFlag = 0x40;
    using PlayDGTBoard::PlayDGTBoard;

    void OnScan(const char* placement) override;
    void OnResult(const char* result) override;
    void OnWhiteClock(const char*) override {}
    void OnBlackClock(const char*) override {}
    void OnNewGame() override;
    void OnWhiteMoveNow() override;
    void OnBlackMoveNow() override;
    void OnStartSetup() override;
    void OnStopSetupWhiteToMove(const char* placement) override;
    void OnStopSetupBlackToMove(const char* placement) override;
    bool IsNewMove(const Move& move) const override;

private:
    bool Following() const;
};

// --- the one adapter of the program ---

// Makes the adapter the program's one adapter unless one exists (the new one is then dropped);
// shows the driver's dialog, or stops the adapter at once when its driver did not load.
// Call on the user-interface thread.
void StartElectronicBoard(std::unique_ptr<DGTBoard> adapter);
// Whether an adapter exists (also a stopped one not yet deleted).
bool ElectronicBoardExists();
// The adapter exists, serves this kernel and is not stopped.
bool IsElectronicBoardOfKernel(const GameDocument::MiniGameKernel* kernel);
// The driver file exists, a serial device is set or named under /dev/serial/by-id, and the
// device host does not drive a DGT board itself.
bool IsElectronicBoardAvailable(const SString& portSetting, bool deviceHostDrivesBoard);
// Stops the adapter: its events are ignored from now on, the driver's dialog is hidden and the
// adapter is deleted later on the user-interface thread.
void StopElectronicBoard();
// The board of the kernel gets the clocks and the kernel's current position.
void RefreshElectronicBoard(GameDocument::MiniGameKernel* kernel);
// The game of the kernel ended: the result goes to the board's clock.
void ElectronicBoardGameEnded(GameDocument::MiniGameKernel* kernel);
// The adapter, or null.
DGTBoard* GetElectronicBoard();

// The folder the driver is loaded from: an absolute path. By default the program's library
// folder, "lib/ardenix/Devices" beside the program's folder (under the parent of the program's
// folder when that has two or more levels). A relative folder is refused (false).
bool SetElectronicBoardDriverFolder(const std::string& folder);
std::string GetElectronicBoardDriverFolder();
// The serial device of the board: the setting, else the first device named under
// /dev/serial/by-id; empty when there is none.
std::string ResolveElectronicBoardPort(const SString& portSetting);
