#pragma once
// Scope guard for building and running an entry dialog: while it lives, dialog descriptions
// load from the dialogs' resource library; on leaving (normally or by exception) the previous
// resource folder is restored. Also knows the window entry dialogs are opened over.
#include "app/dialogs/rzframedialog.h"
#include "platform/window/window.h"

class ResourceHandleSwitch {
public:
    // Reads descriptions from the dialogs' resource library until the switch goes.
    ResourceHandleSwitch() : folder(ResourceLibraryFolder(ResourceLibrary::Ressilo)) {}

private:
    DialogFolderSwitch folder;
};

// The window of the frame the user works in (the frame manager's current frame), as the
// parent of a dialog; a parent without window when there is no frame.
class CurrentFrameParent : public plat::CWnd {
public:
    CurrentFrameParent();
    // Null when there is no frame, so that the dialog opens without a parent.
    plat::CWnd* Get() { return m_hWnd ? this : nullptr; }
};
