#include "app/db/database/gameroot.h"

#include "platform/system/sysinfo.h"

namespace {

const char* const kProgramFolder = "Ardenix";

DirEntry& InstalledRoot() {
    static DirEntry root;
    return root;
}

} // namespace

DirEntry DefaultGameRoot() {
    std::string base = plat::SHGetFolderPath(plat::CSIDL_PERSONAL);
    if (base.empty())
        base = plat::SHGetFolderPath(plat::CSIDL_PROFILE);
    SString text(base.c_str());
    text += '/';
    text += kProgramFolder;
    text += '/';
    return DirEntry(text);
}

DirEntry GetGameRoot() {
    if (InstalledRoot().GetFull().Len() == 0)
        return DefaultGameRoot();
    return InstalledRoot();
}

void SetGameRoot(const DirEntry& folder) {
    InstalledRoot() = folder;
}
