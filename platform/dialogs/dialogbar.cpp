/*
 * Makes a bar's window from a numbered description or an empty one, and keeps its measured size as
 * the answer to layout questions.
 */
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
    // The window must exist before it is measured; edges at 100 and 500 give a width of 400.
    RECT area;
    GetWindowRect(m_hWnd, &area);
    m_sizeDefault = SIZE{area.right - area.left, area.bottom - area.top};
    ShowWindow(m_hWnd, SW_SHOW);
    return 1;
}

SIZE CDialogBar::CalcFixedLayout(BOOL, BOOL) {
    return m_sizeDefault;
}

} // namespace plat
