/*
 * Redirects the folder that dialog descriptions are read from while a dialog is under construction
 * and initialisation. The guard is made in the constructor, so the folder is in place before the
 * description is read, and it is released at the end of OnInitDialog or, failing that, with the
 * object.
 */
#include "app/dialogs/rzframedialog.h"

#include "platform/dialogs/dialogtemplate.h"
#include "platform/system/resources.h"

// The setter hands back the folder it replaces, which the destructor needs.
DialogFolderSwitch::DialogFolderSwitch(const std::string& folder)
    : saved(plat::SetDialogResourceFolder(folder)) {}

DialogFolderSwitch::~DialogFolderSwitch() {
    plat::SetDialogResourceFolder(saved);
}

std::string ResourceLibraryFolder(ResourceLibrary) {
    return plat::GetResourceFolder();
}

std::string FrameResourceFolder() {
    return ResourceLibraryFolder(ResourceLibrary::Vistrel);
}

RZFrameDialog::RZFrameDialog(unsigned templateId, plat::CWnd* parent)
    : RZFrameDialog(templateId, parent, ResourceLibrary::Vistrel) {}

RZFrameDialog::RZFrameDialog(unsigned templateId, plat::CWnd* parent, ResourceLibrary library)
    : RZDialog(templateId, parent),
      folderSwitch(std::make_unique<DialogFolderSwitch>(ResourceLibraryFolder(library))) {}

RZChessDialog::RZChessDialog(unsigned templateId, plat::CWnd* parent)
    : RZFrameDialog(templateId, parent, ResourceLibrary::Ressilo) {}

plat::BOOL RZFrameDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    // Released after the base has finished, so dialogs opened later read from the previous folder
    // again.
    folderSwitch.reset();
    return 1;
}

RZChessTabbedDialog::RZChessTabbedDialog(unsigned templateId, plat::CWnd* parent)
    : RZTabbedDialog(templateId, parent), folderSwitch(std::make_unique<DialogFolderSwitch>(
                                              ResourceLibraryFolder(ResourceLibrary::Ressilo))) {}

plat::BOOL RZChessTabbedDialog::OnInitDialog() {
    RZTabbedDialog::OnInitDialog();
    folderSwitch.reset();
    return 1;
}
