#pragma once
// QuarnWinMgr: the frame-window manager the program creates. Beyond the base it resets only
// the default layout file (to the edition's design), and when the last document frame closes
// it lets the edition decide whether the main window comes back or the program ends.
#include "app/shell/dbchessframewinmgr.h"

class QuarnWinMgr : public DBChessFrameWinMgr {
public:
    // Takes the frame out of the list; when it was the last one beside the main frame, the
    // main frame shows again (editions that keep it) or is asked to close.
    void RemoveFrame(RZFrameWnd* frame) override;
    // Deletes "Default.lay" only, then sets the edition's default design.
    void ResetLayouts() override;
};
