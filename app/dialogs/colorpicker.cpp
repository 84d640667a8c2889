#include "app/dialogs/colorpicker.h"

#include "app/core/window/dialoghost.h"
#include "app/dialogs/rzdialog.h"
#include "platform/dialogs/colordialog.h"

bool ShowColorDialog(plat::HWND parent, Color& colour) {
    if (!DialogsAllowed())
        return false;
    plat::CWnd owner;
    owner.m_hWnd = parent;
    const auto start = static_cast<plat::COLORREF>(static_cast<unsigned long>(colour) & 0xFFFFFF);
    plat::CColorDialog dialog(start, plat::CC_FULLOPEN | plat::CC_SOLIDCOLOR,
                              parent ? &owner : nullptr);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    colour = Color(static_cast<unsigned long>(dialog.GetColor()));
    return true;
}

bool PickColor(Color& colour) {
    return ShowColorDialog(GetDialogHost().ActiveFrame(), colour);
}
