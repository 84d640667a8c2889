#pragma once
// Dialogs whose description lies in the frame's resource library. Here that library is the
// program's resource folder: the dialog switches the folder descriptions are read from to it
// for the time until its initialisation, through a scoped guard that also puts the previous
// folder back when the dialog goes before it was ever initialised.
#include "app/dialogs/rzdialog.h"
#include "app/dialogs/rztabbeddialog.h"

#include <memory>
#include <string>

// Sets the folder dialog descriptions are read from and puts the previous one back when it
// goes.
class DialogFolderSwitch {
public:
    explicit DialogFolderSwitch(const std::string& folder);
    ~DialogFolderSwitch();
    DialogFolderSwitch(const DialogFolderSwitch&) = delete;
    DialogFolderSwitch& operator=(const DialogFolderSwitch&) = delete;

private:
    std::string saved;
};

// The program's resource libraries: the frame's (Vistrel) and the dialogs' (Ressilo).
enum class ResourceLibrary { Vistrel, Ressilo };
// The folder of a resource library: both are the program's resource folder.
std::string ResourceLibraryFolder(ResourceLibrary library);
// The folder of the frame's resource library.
std::string FrameResourceFolder();

class RZFrameDialog : public RZDialog {
public:
    // Reads its description from the frame's resource library until it is initialised.
    RZFrameDialog(unsigned templateId, plat::CWnd* parent);
    // The base's initialisation, then the previous folder is back.
    plat::BOOL OnInitDialog() override;

protected:
    // Reads its description from the library until it is initialised.
    RZFrameDialog(unsigned templateId, plat::CWnd* parent, ResourceLibrary library);

private:
    std::unique_ptr<DialogFolderSwitch> folderSwitch;
};

// Dialogs whose description lies in the dialogs' resource library; initialised as frame
// dialogs are.
class RZChessDialog : public RZFrameDialog {
public:
    RZChessDialog(unsigned templateId, plat::CWnd* parent);
};

// A tabbed dialog whose description lies in the dialogs' resource library: the folder is
// switched from construction until the end of its initialisation, and put back when the
// dialog goes before that (a refused DoModal never initialises it).
class RZChessTabbedDialog : public RZTabbedDialog {
public:
    RZChessTabbedDialog(unsigned templateId, plat::CWnd* parent);
    // The base's initialisation, then the previous folder is back.
    plat::BOOL OnInitDialog() override;

private:
    std::unique_ptr<DialogFolderSwitch> folderSwitch;
};
