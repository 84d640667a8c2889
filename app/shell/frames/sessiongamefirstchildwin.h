#pragma once
// SessionGameFirstChildWin: the client window of a session's game frame. It knows the session
// whose window it hosts, so that the window made for it is the session's; the frame's game
// window is that window once the first child is built.
#include "app/shell/frames/gameframewnd.h"

class GameSession;
class SessionGameFrameWnd;

class SessionGameFirstChildWin : public GameFirstChildWin {
public:
    // The client of the session frame, for the frame's session (not owned; may be none).
    SessionGameFirstChildWin(Window* parent, SessionGameFrameWnd* frame, GameSession* session);
    GameSession* GetSession() const { return session_; }

private:
    GameSession* session_;
};
