/*
 * Passes parent and frame to the base client and keeps the session pointer without checking it.
 */
#include "app/shell/frames/sessiongamefirstchildwin.h"

#include "app/shell/frames/laterframes.h"

SessionGameFirstChildWin::SessionGameFirstChildWin(Window* parent, SessionGameFrameWnd* frame,
                                                   GameSession* session)
    : GameFirstChildWin(parent, frame), session_(session) {}
