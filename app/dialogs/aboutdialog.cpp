/*
 * Builds the about box from a template made in memory, so no dialog resource is needed: the
 * constructor passes 0 as the resource number and then sets what MakeTemplate returns.
 */
#include "app/dialogs/aboutdialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/staticcontrol.h"

#include <string>

AboutDialog::AboutDialog(const SString& editionName, plat::CWnd* parent) : RZDialog(0, parent) {
    SetTemplate(MakeTemplate(editionName));
}

plat::DialogTemplate AboutDialog::MakeTemplate(const SString& editionName) {
    const std::string name = editionName.GetStr();
    // The lines carry SS_NOPREFIX: an edition name with "&" shows the character, not a
    // mnemonic underline.
    const plat::DWORD line = plat::SS_CENTER | plat::SS_NOPREFIX;
    plat::DialogTemplate description;
    description.caption = "About " + name;
    description.cx = 180;
    description.cy = 72;
    // Both text lines start at 10 and are 160 wide, leaving 10 of the 180 at the right; OK leaves
    // 65 at each side.
    description.items = {
        {"Static", kNameLine, name, 10, 10, 160, 12, line},
        {"Static", kDescriptionLine, "A chess program for Linux.", 10, 26, 160, 10, line},
        {"Button", plat::IDOK, "OK", 65, 48, 50, 14, plat::WS_TABSTOP | plat::BS_DEFPUSHBUTTON},
    };
    return description;
}
