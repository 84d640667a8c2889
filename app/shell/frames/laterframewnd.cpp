/*
 * Calls AddFrame only after the frame parts are built, so a failed Open adds nothing to the
 * manager.
 */
#include "app/shell/frames/laterframewnd.h"

#include "app/shell/rzframewinmgr.h"

bool LaterFrameWnd::Open(const SString& title) {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    if (!CreateFrameParts(title, manager ? manager->GetDefaultLayoutPath() : DirEntry()))
        return false;
    if (manager)
        manager->AddFrame(this);
    return true;
}
