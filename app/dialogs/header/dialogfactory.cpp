/*
 * Shows the modal about box, passing an empty name when no shell version is available.
 */
#include "app/dialogs/header/dialogfactory.h"

#include "app/dialogs/aboutdialog.h"
#include "app/shell/shellversion.h"

void DialogFactory::ShowAbout(plat::CWnd* parent) {
    const ShellVersion* version = GetShellVersion();
    AboutDialog dialog(version ? version->GetName() : SString(), parent);
    dialog.DoModal();
}
