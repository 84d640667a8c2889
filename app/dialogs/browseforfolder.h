#pragma once
// Choosing a folder with the platform's folder dialog, over the active frame.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "platform/window/window.h"

// Shows the folder dialog with the title and the folder preselected; true with the folder
// changed to the chosen one, false (folder unchanged) when the user cancelled or chose
// something that is not a file-system folder.
bool BrowseForFolder(const SString& title, DirEntry& folder);

// The folder dialog's callback: once the dialog exists it selects the start folder held in
// the settings record's display-name buffer (settings: the dialog's BROWSEINFOA, or 0);
// on every selection change it shows the selected folder's path as the status text.
// Answers 0.
int BrowseFolderCallback(plat::HWND dialog, plat::UINT event, plat::LPARAM data,
                         plat::LPARAM settings);
