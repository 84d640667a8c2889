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

#include <array>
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
    virtual void OnBoardScan(const char* placement);
    virtual void OnBoardResult(const char* result);
    virtual void OnWhiteClock(const char* time) { (void)time; }
    virtual void OnBlackClock(const char* time) { (void)time; }
    // The driver's new game: the board shows the starting position.
    virtual void OnBoardNewGame() { OnInitialPosition(); }
    virtual void OnWhiteMoveInput(const char* move) { ProcessMoveInput(move, kWhiteToMove); }
    virtual void OnBlackMoveInput(const char* move) { ProcessMoveInput(move, kBlackToMove); }
    virtual void OnWhiteMoveNow() { WhiteMoveNow(); }
    virtual void OnBlackMoveNow() { BlackMoveNow(); }
    virtual void OnStartSetup() { setupMode = true; }
    virtual void OnStopSetupWhiteToMove(const char* placement) { OnBoardScan(placement); }
    virtual void OnStopSetupBlackToMove(const char* placement) { OnBoardScan(placement); }

    // --- what the program sends and how the adapter follows ---
    // The board shows the starting position: a new game unless the kernel stands at one.
    virtual void OnInitialPosition();
    // Whether the board may change the game beyond playing moves (take-backs).
    virtual bool AcceptsBoardInput() const { return true; }
    // The board stands turned: the kernel's display turns with it.
    virtual void ToggleOrientation();
    // The kernel tells the board of a change; the answer is the kernel's to read (0: nothing
    // done).
    virtual int NotifyKernel(GameDocument::MiniGameKernel* notifying) {
        (void)notifying;
        return 0;
    }
    // Writes the position to the board.
    virtual void WritePosition(const Position& position);
    // The clock times to the board's clock; nothing here.
    virtual void SendClocks(bool reset) { (void)reset; }
    // The game ended; nothing here.
    virtual void OnGameEnded() {}
    // Finds the position in the game or starts a new game from it.
    virtual void OnBoardPosition(const Position& position);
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
    virtual bool MoveDiffersFromGame(const Move& move) const;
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
    // The driver's entry point of that name, or null: one of the bound entries, else looked up.
    void* FindEntry(const char* name) const;
    // Forgets the driver's entry points: no call reaches the driver afterwards.
    void ClearDriverEntries();
    void ShowDriverDialog() { CallDriver("_DGTDLL_ShowDialog"); }
    void HideDriverDialog() { CallDriver("_DGTDLL_HideDialog"); }

    // The driver's entry points the adapter binds when it loads the driver.
    static constexpr std::size_t kDriverEntryCount = 19;
    static const std::array<const char*, kDriverEntryCount> kDriverEntries;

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
    // The driver's start position of a turned board: the starting position upside down.
    bool IsTurnedStart(const Board& board) const;

    std::string libraryPath;
    std::unique_ptr<plat::SharedLibrary> library;
    std::array<void*, kDriverEntryCount> entries{};
};

// The adapter of the play kernel: the board's clock both ways and the result on the clock.
class PlayDGTBoard : public DGTBoard {
public:
    // The kernel and its play side (not owned; play may be null for tests of the base).
    PlayDGTBoard(GameDocument::MiniGameKernel* kernel, DGTPlayKernel* play);

    void OnBoardResult(const char* result) override;
    void OnWhiteClock(const char* time) override;
    void OnBlackClock(const char* time) override;
    void OnInitialPosition() override;
    void SendClocks(bool reset) override;
    void OnGameEnded() override;
    void OnBoardPosition(const Position& position) override;
    bool EngineToMove() const override;

    // Hands a result code from the board (0 Black won, 1 draw offer, 2 White won) to the play
    // kernel.
    virtual void ApplyBoardResult(int code);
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

    void OnBoardScan(const char* placement) override;
    void OnBoardResult(const char*) override {}
    void OnWhiteClock(const char*) override {}
    void OnBlackClock(const char*) override {}
    void OnInitialPosition() override;
    void OnStartSetup() override {}
    void OnStopSetupWhiteToMove(const char*) override {}
    void OnStopSetupBlackToMove(const char*) override {}
    void OnBoardPosition(const Position&) override {}
    void CompleteSetup(const Board&) override {}
    void WhiteMoveNow() override {}
    void BlackMoveNow() override {}
    bool AcceptsMoveNow() const override { return false; }
    void TakeBack() override {}
    bool MoveDiffersFromGame(const Move& move) const override;
};

// The adapter of a watched server game: the board's clock is ignored, and its events other than
// moves count only while the view's display flags carry kFollowFlag.
class WatchServerDGTBoard : public PlayDGTBoard {
public:
    static constexpr std::uint32_t kFollowFlag = 0x40;
    using PlayDGTBoard::PlayDGTBoard;

    void OnBoardScan(const char* placement) override;
    void OnBoardResult(const char* result) override;
    void OnWhiteClock(const char*) override {}
    void OnBlackClock(const char*) override {}
    void OnInitialPosition() override;
    void OnWhiteMoveNow() override;
    void OnBlackMoveNow() override;
    void OnStartSetup() override;
    void OnStopSetupWhiteToMove(const char* placement) override;
    void OnStopSetupBlackToMove(const char* placement) override;
    bool MoveDiffersFromGame(const Move& move) const override;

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
// Deletes the adapter at once, if there is one; the slot is empty afterwards.
void DeleteElectronicBoard();
// The adapter exists, serves this kernel and is not stopped.
bool IsElectronicBoardOf(const GameDocument::MiniGameKernel* kernel);
// The kernel's notification to its board: the adapter's answer, or 0 when the board is not the
// kernel's.
int NotifyElectronicBoard(GameDocument::MiniGameKernel* kernel);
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
