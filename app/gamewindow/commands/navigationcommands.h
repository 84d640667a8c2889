#pragma once
// The game commands that start a game, enter moves without the board, take moves back and walk
// through the game.
#include "app/gamewindow/commands/gamecommand.h"

namespace GameDocument {

// A navigation command that also runs while the program is busy in a play window's restricted
// mode.
template <std::uint32_t Flags> class BusyNavigationCommand : public GameCommandWithFlags<Flags> {
public:
    bool IsAvailableWhileBusy() const override { return this->IsPlayModeWindow(); }

protected:
    using GameCommandWithFlags<Flags>::GameCommandWithFlags;
};

class GameNewCmd : public GameCommandWithFlags<0x40> {
public:
    GameNewCmd() : GameCommandWithFlags("GameNew", 32877, 1209, 1210, 26, false) {}
    bool Execute() override;
};

class NewPositionCmd : public GameCommandWithFlags<0x40> {
public:
    NewPositionCmd() : GameCommandWithFlags("NewPosition", 32961, 1225, 1226, 39, true) {}
    bool Execute() override;
};

class GameNullmoveCmd : public GameCommandWithFlags<0x40> {
public:
    GameNullmoveCmd() : GameCommandWithFlags("GameNullmove", 40050, 1227, 1228, 40, false) {}
    // Enters a null move as a user move when the kernel allows one; else nothing.
    bool Execute() override;
};

class GameMoveNowCmd : public GameCommandWithFlags<0x40> {
public:
    GameMoveNowCmd() : GameCommandWithFlags("GameMoveNow", 32882, 1221, 1222, 37, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class EditUndoMoveCmd : public BusyNavigationCommand<0x40> {
public:
    EditUndoMoveCmd() : BusyNavigationCommand("EditUndoMove", 32976, 1674, 1675, 29, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class EditUndoCmd : public GameCommandWithFlags<0x40> {
public:
    EditUndoCmd() : GameCommandWithFlags("EditUndo", 57643, 1213, 1214, 28, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class MoveBeginCmd : public BusyNavigationCommand<0x4> {
public:
    MoveBeginCmd() : BusyNavigationCommand("MoveBegin", 40059, 1676, 1677, 30, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class MoveEndCmd : public BusyNavigationCommand<0x4> {
public:
    MoveEndCmd() : BusyNavigationCommand("MoveEnd", 40064, 1678, 1679, 31, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class MoveBackCmd : public BusyNavigationCommand<0x4> {
public:
    MoveBackCmd() : BusyNavigationCommand("MoveBack", 40061, 1682, 1683, 32, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class MoveExecCmd : public BusyNavigationCommand<0x4> {
public:
    MoveExecCmd() : BusyNavigationCommand("MoveExec", 40063, 1680, 1681, 33, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class JumpToNextLineCmd : public GameCommandWithFlags<0x4> {
public:
    JumpToNextLineCmd() : GameCommandWithFlags("JumpToNextLine", 40448, 3053, 3054, 80, false) {}
    bool Execute() override;
};

class JumpToPrevLineCmd : public GameCommandWithFlags<0x4> {
public:
    JumpToPrevLineCmd() : GameCommandWithFlags("JumpToPrevLine", 40449, 3055, 3056, 81, false) {}
    bool Execute() override;
};

// The choice the move-number dialog offers for a line: the move numbers from 1 to the one of
// the line's last move, starting at the current move.
struct MoveNumberChoice {
    int first = 1;
    int last = 1;
    int start = 1;

    // The choice for a line of the length at the ply.
    static MoveNumberChoice For(int lineLength, int ply) {
        return {1, (lineLength + 2) / 2, (ply + 2) / 2};
    }
    // The ply at which the move number's white move is to be played.
    static int PlyOf(int number) { return 2 * number - 2; }
};

// Runs from its key only: the move-number dialog of the game window.
class GotoMoveCmd : public GameCommandWithFlags<0x4> {
public:
    GotoMoveCmd() : GameCommandWithFlags("GotoMove", 0, 2383, 2384, 115, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class GameReplayCmd : public GameCommandWithFlags<0x4> {
public:
    GameReplayCmd() : GameCommandWithFlags("GameReplay", 32828, 1223, 1224, 38, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class EndVariationCmd : public GameCommandWithFlags<0x4> {
public:
    EndVariationCmd() : GameCommandWithFlags("EndVariation", 40053, 1279, 1280, 65, false) {}
    // Only inside a variation.
    bool IsEnabled() const override;
    bool Execute() override;
};

} // namespace GameDocument
