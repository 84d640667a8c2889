#pragma once
// The command manager of the item windows (a game or text of a database in a window of its
// own): the application-wide commands; the game windows' managers derive from it.
#include "app/shell/rzframewndcommandmgr.h"

// Holds the application-wide commands under the name "All Windows". The next- and
// previous-item commands join it with the item windows.
class RZItemCommandMgr : public RZFrameWndCommandMgr {
public:
    RZItemCommandMgr() = default;
};
