#include "platform/dialogs/dialogbar.h"

namespace plat {

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    if (!parent || !parent->m_hWnd)
        return 0;
    DialogTemplate description;
    if (templateId != 0 && !LoadDialogTemplate(templateId, &description))
        return 0;
    description.style |= WS_CHILD | style;
    if (!CreateIndirect(description, parent))
        return 0;
    m_barId = id;
    ShowWindow(m_hWnd, SW_SHOW);
    return 1;
}

} // namespace plat
