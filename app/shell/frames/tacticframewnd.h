#pragma once
// TacticFrameWnd: the frame of a server tactics run, whose first child holds the run's
// TacticGameWin. The run opens it through the frame opener installed here; a 51st frame is
// refused, and the run is then not made. Besides the session frame's commands it carries the
// run's own (added by the installed adder).
#include "app/online/models/tacticgamesession.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/laterframes.h"

class TacticFrameWnd : public SessionGameFrameWnd {
public:
    explicit TacticFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("Tactic"), session) {}

    using SessionGameFrameWnd::Open;
    // The session frame's registry, then the run's commands.
    std::unique_ptr<CommandManager> CreateCommandManager() override {
        std::unique_ptr<CommandManager> commands = SessionGameFrameWnd::CreateCommandManager();
        if (CommandsAdder())
            CommandsAdder()(*commands);
        return commands;
    }
    // Adds the run's commands to a registry (installed by the tactics window's layer).
    static void SetCommandsAdder(SessionCommandsAdder adder) { CommandsAdder() = adder; }
    // The frame of the run with its window; none when the frame manager holds its most frames
    // already or there is no frame manager.
    static TacticFrameWnd* Open(TacticGameSession& session) {
        ChessFrameWinMgr* frames = GetChessFrameWinMgr();
        return frames ? frames->OpenTacticFrame(&session) : nullptr;
    }
    static SessionCommandsAdder& CommandsAdder() {
        static SessionCommandsAdder adder = nullptr;
        return adder;
    }
    // Runs open their frames here from now on.
    static void InstallFrameOpener() {
        TacticGameSession::InstalledFrameOpener() = [](TacticGameSession& session) {
            return Open(session) != nullptr;
        };
    }
};
