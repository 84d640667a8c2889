#include "app/dialogs/browseforfolder.h"

#include "app/core/window/dialoghost.h"
#include "platform/dialogs/folderdialog.h"

#include <cstdio>
#include <cstring>

namespace {

// The sizes of the title and path buffers handed to the dialog, and of the status text.
constexpr std::size_t BrowseBufferBytes = 520;
constexpr std::size_t BrowseStatusBytes = 515;
// Only file-system folders, not below the domain, with a status text, in the new style.
constexpr plat::UINT BrowseFolderFlags = plat::BIF_RETURNONLYFSDIRS | plat::BIF_DONTGOBELOWDOMAIN |
                                         plat::BIF_STATUSTEXT | plat::BIF_NEWDIALOGSTYLE;

// Copies the text into the buffer, cut to fit with its terminating zero.
void CopyIntoBrowseBuffer(char (&buffer)[BrowseBufferBytes], const char* text) {
    std::snprintf(buffer, sizeof buffer, "%s", text);
}

} // namespace

bool BrowseForFolder(const SString& title, DirEntry& folder) {
    char titleBuffer[BrowseBufferBytes];
    char pathBuffer[BrowseBufferBytes];
    CopyIntoBrowseBuffer(titleBuffer, title.GetStr());
    CopyIntoBrowseBuffer(pathBuffer, folder.GetFull().GetStr());

    plat::BROWSEINFOA info;
    info.hwndOwner = GetDialogHost().ActiveFrame();
    info.pidlRoot = nullptr;
    info.pszDisplayName = pathBuffer;
    info.lpszTitle = titleBuffer;
    info.ulFlags = BrowseFolderFlags;
    info.lpfn = &BrowseFolderCallback;
    info.lParam = reinterpret_cast<plat::LPARAM>(&info);

    plat::ITEMIDLIST* chosen = plat::SHBrowseForFolderA(&info);
    if (!chosen)
        return false;
    char path[plat::MAX_PATH];
    const bool isFolder = plat::SHGetPathFromIDListA(chosen, path) != 0;
    plat::ILFree(chosen);
    if (!isFolder)
        return false;
    folder = DirEntry(SString(path));
    return true;
}

int BrowseFolderCallback(plat::HWND dialog, plat::UINT event, plat::LPARAM data,
                         plat::LPARAM settings) {
    if (event == plat::BFFM_INITIALIZED && settings != 0) {
        const auto* info = reinterpret_cast<const plat::BROWSEINFOA*>(settings);
        plat::SendMessage(dialog, plat::BFFM_SETSELECTIONA, 1,
                          reinterpret_cast<plat::LPARAM>(info->pszDisplayName));
    } else if (event == plat::BFFM_SELCHANGED) {
        char path[plat::MAX_PATH];
        if (plat::SHGetPathFromIDListA(reinterpret_cast<const plat::ITEMIDLIST*>(data), path)) {
            char status[BrowseStatusBytes];
            std::snprintf(status, sizeof status, "%s", path);
            plat::SendMessage(dialog, plat::BFFM_SETSTATUSTEXTA, 0,
                              reinterpret_cast<plat::LPARAM>(status));
        }
    }
    return 0;
}
