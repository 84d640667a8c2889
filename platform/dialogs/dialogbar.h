#pragma once
// Dialog bars, the class library's CDialogBar: a child window of a frame laid out like a
// dialog (from a description, or empty for bars that make their controls themselves), which
// its frame places and sizes along one of its edges.
#include "platform/dialogs/dialog.h"

namespace plat {

class CDialogBar : public CDialog {
public:
    CDialogBar() = default;
    // Makes the bar as a visible child of the parent with the control identifier; the
    // description "dialogs/<templateId>.dlg", or none (an empty bar) for 0. False when the
    // window could not be made.
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    // A bar stays: Enter and Escape do not end it.
    void OnOK() override {}
    void OnCancel() override {}
    // The identifier given to Create.
    UINT GetBarId() const { return m_barId; }

private:
    UINT m_barId = 0;
};

} // namespace plat
