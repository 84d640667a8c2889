#pragma once
// Dialog bars, the class library's CDialogBar: a child window of a frame laid out like a
// dialog (from a description, or empty for bars that make their controls themselves), which
// its frame places and sizes along one of its edges.
#include "platform/dialogs/dialog.h"

namespace plat {

// Sent to bars when the program is idle, so they refresh their controls' command states;
// wParam is nonzero when commands without a handler are to be disabled.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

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
    // The size the frame gives the bar along its edge: the default size, which Create takes
    // from the description's window.
    virtual SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal);

protected:
    SIZE m_sizeDefault;

private:
    UINT m_barId = 0;
};

} // namespace plat
