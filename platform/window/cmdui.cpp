/*
 * By default a target handles no command, and DoUpdate lets an overriding target adjust the
 * element.
 */
#include "platform/window/cmdui.h"

namespace plat {

BOOL CCmdTarget::OnUpdateCommand(UINT, CCmdUI*) {
    return 0;
}

BOOL CCmdTarget::HasCommandHandler(UINT) {
    return 0;
}

void CCmdUI::Enable(BOOL) {
    m_bEnableChanged = 1;
}

void CCmdUI::SetCheck(int) {}

void CCmdUI::SetRadio(BOOL on) {
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const char*) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    m_bEnableChanged = 0;
    if (target == nullptr)
        return 0;
    const BOOL handled = target->OnUpdateCommand(m_nID, this);
    // Enable sets the flag, so a handler's own choice stands; an override must call the base or be
    // overruled here.
    if (disableIfNoHandler && !m_bEnableChanged)
        Enable(target->HasCommandHandler(m_nID));
    return handled;
}

} // namespace plat
