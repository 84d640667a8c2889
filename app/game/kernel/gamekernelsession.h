#pragma once
// GameKernelSession: a server session as a game kernel's link names it: the session the kernel of
// a play, watching or simultaneous view belongs to. The session itself lives in the online layer
// above the kernel, which only hands it on; code that knows the session's own class asks for it
// with dynamic_cast.

class GameKernelSession {
public:
    virtual ~GameKernelSession() = default;
};
