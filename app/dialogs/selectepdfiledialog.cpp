#include "app/dialogs/selectepdfiledialog.h"

#include "app/core/texts/messagecatalog.h"

SelectEpdFileDialog::SelectEpdFileDialog(plat::HWND parent, const SString& folder)
    : FileDialog(parent, OpenFile) {
    SetDefaultExtension(SString("epd"));
    SString name = folder;
    // The length is tested first because an empty name has no last character.
    if (name.Len() != 0 && name[name.Len() - 1] != '/')
        name += "/";
    name += "*.epd";
    SetFileName(name);
    AddFilter(GetPlainMessageText(kFilterMessage), SString("*.epd"));
}
