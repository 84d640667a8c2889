#pragma once
// The platform shell's folder dialog (SHBrowseForFolder): a dialog of the layer with a tree of
// the file system's folders, a title line, a status line, OK and Cancel.
//
// - The tree starts at the root folder "/" and lists the subfolders of a folder when it is
//   first expanded. A folder whose real location is already one of its ancestors (a symbolic
//   link back up the tree) is listed but never expanded, so no folder is entered twice.
// - The caller's callback hears BFFM_INITIALIZED once the dialog exists and BFFM_SELCHANGED
//   (with the new selection's item list) whenever the selection changes; it may send the
//   dialog BFFM_SETSELECTIONA (lParam: a path text) and BFFM_SETSTATUSTEXTA (lParam: a text).
// - OK answers the selected folder's item list (free it with ILFree) and writes the folder's
//   name into the display-name buffer; Cancel answers null.
#include "platform/window/window.h"

#include <string>

namespace plat {

// Browsing flags (BROWSEINFOA::ulFlags).
constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
constexpr UINT BIF_STATUSTEXT = 0x0004;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

// Events of the callback and messages to the dialog.
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
constexpr UINT BFFM_SETSTATUSTEXTA = WM_USER + 100;
constexpr UINT BFFM_SETSELECTIONA = WM_USER + 102;

// The control identifiers of the folder dialog.
constexpr int IDC_FOLDER_TITLE = 0x3742;
constexpr int IDC_FOLDER_STATUS = 0x3743;
constexpr int IDC_FOLDER_TREE = 0x3741;

// The longest path the shell's buffers hold, terminating zero included.
constexpr std::size_t MAX_PATH = 260;

// The shell's item list of one folder: here its path.
struct ITEMIDLIST {
    std::string path;
};

// The callback of the folder dialog: (dialog, event, event data, the caller's lParam).
using BFFCALLBACK = int (*)(HWND, UINT, LPARAM, LPARAM);

// What SHBrowseForFolderA shows and whom it tells.
struct BROWSEINFOA {
    HWND hwndOwner = nullptr;
    const ITEMIDLIST* pidlRoot = nullptr; // null: the whole file system
    char* pszDisplayName = nullptr;       // MAX_PATH bytes; receives the chosen folder's name
    const char* lpszTitle = nullptr;      // the line above the tree
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};

// Runs the folder dialog modally over the owner; the chosen folder's item list, or null when
// the user cancelled.
ITEMIDLIST* SHBrowseForFolderA(BROWSEINFOA* info);
// Writes the item list's path (at most MAX_PATH bytes with the zero) into the buffer; false
// when the list has no file-system path or the path does not fit.
BOOL SHGetPathFromIDListA(const ITEMIDLIST* list, char* path);
// Frees an item list SHBrowseForFolderA answered.
void ILFree(ITEMIDLIST* list);

} // namespace plat
