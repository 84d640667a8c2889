/*
 * Opens the robot game's frame for a session, asking the frame manager first so that at its limit
 * null comes back before any frame is made.
 */
#include "app/playwindow/sessionwin/playserverrobotframewnd.h"

#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/laterframewnd.h"
#include "app/shell/shellversion.h"

PlayServerRobotFrameWnd* PlayServerRobotFrameWnd::Create(GameSession* session) {
    const ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    if (!frames || !frames->CanAddFrame())
        return nullptr;
    const SString title = GetShellVersion() ? GetShellVersion()->GetName() : SString("Ardenix");
    return OpenNewFrame<PlayServerRobotFrameWnd>(title, session);
}
