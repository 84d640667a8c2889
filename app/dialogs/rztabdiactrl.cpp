/*
 * Clears the dialog's pointer to this control on destruction, if one is linked.
 */
#include "app/dialogs/rztabdiactrl.h"

#include "app/dialogs/rztabbeddialog.h"

RZTabDiaCtrl::~RZTabDiaCtrl() {
    if (dialog)
        dialog->SetTabControl(nullptr);
}
