#include "app/dialogs/entry/resourcehandleswitch.h"

#include "app/shell/rzframewinmgr.h"

CurrentFrameParent::CurrentFrameParent() {
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        m_hWnd = frames->GetActiveFrameHandle();
}
