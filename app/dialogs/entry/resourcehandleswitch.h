#pragma once
// The scope in which an entry dialog is built and run: its description comes from the
// dialogs' resource library, and the folder read before is back when the scope ends, also
// when an exception leaves it. Also the window entry dialogs are opened over.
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
