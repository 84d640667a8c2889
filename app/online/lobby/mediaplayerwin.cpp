#include "app/online/lobby/mediaplayerwin.h"

void ServerMediaPlayerWin::SetViewingAllowed(bool allowed) {
    viewingAllowed_ = allowed;
    if (!allowed)
        Stop();
}
