#pragma once
// TacticFrameWnd: the frame of a server tactics run, whose first child holds the run's
// TacticGameWin. The run opens it through the frame opener installed here; a 51st frame is
// refused, and the run is then not made.
#include "app/online/models/tacticgamesession.h"
#include "app/shell/framemgr/chessframewinmgr.h"
#include "app/shell/frames/laterframes.h"

class TacticFrameWnd : public SessionGameFrameWnd {
public:
    explicit TacticFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("Tactic"), session) {}

    using SessionGameFrameWnd::Open;
    // The frame of the run with its window; none when the frame manager holds its most frames
    // already or there is no frame manager.
    static TacticFrameWnd* Open(TacticGameSession& session) {
        ChessFrameWinMgr* frames = GetChessFrameWinMgr();
        return frames ? frames->OpenTacticFrame(&session) : nullptr;
    }
    // Runs open their frames here from now on.
    static void InstallFrameOpener() {
        TacticGameSession::InstalledFrameOpener() = [](TacticGameSession& session) {
            return Open(session) != nullptr;
        };
    }
};
