#include "app/dialogs/rzframedialog.h"

#include "platform/dialogs/dialogtemplate.h"
#include "platform/system/resources.h"

DialogFolderSwitch::DialogFolderSwitch(const std::string& folder)
    : saved(plat::SetDialogResourceFolder(folder)) {}

DialogFolderSwitch::~DialogFolderSwitch() {
    plat::SetDialogResourceFolder(saved);
}

std::string FrameResourceFolder() {
    return plat::GetResourceFolder();
}

RZFrameDialog::RZFrameDialog(unsigned templateId, plat::CWnd* parent)
    : RZDialog(templateId, parent),
      folderSwitch(std::make_unique<DialogFolderSwitch>(FrameResourceFolder())) {}

plat::BOOL RZFrameDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    folderSwitch.reset();
    return 1;
}
