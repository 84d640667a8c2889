/*
 * Takes the host's active frame window once, at construction; a later change of frame is not
 * followed.
 */
#include "app/dialogs/entry/resourcehandleswitch.h"

#include "app/core/window/dialoghost.h"

CurrentFrameParent::CurrentFrameParent() {
    m_hWnd = GetDialogHost().ActiveFrame();
}
