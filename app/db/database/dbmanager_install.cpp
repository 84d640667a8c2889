// The database manager's installation of a database from a disc: copying its member files to
// the hard disk or importing its games, after the copy-to-hard-disk dialog.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/files/copywithshell.h"
#include "app/core/files/direntrylist.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/dbmanager.h"
#include "app/db/manager/ccopytoharddiskdia.h"

#include <fnmatch.h>

namespace {

// Answers of InstallDatabase and of the copies.
constexpr int kInstallFailed = 1;
constexpr int kInstallNotADatabase = 5;
constexpr int kShellCopyError = 7;
// The most files one copy collects.
constexpr std::int32_t kMaxMatchingFiles = 10000;
// The event that tells a folder's windows that files arrived.
constexpr std::int32_t kEventFolderFilled = 133;

// The plain files of the pattern's folder whose names match the pattern's name.
DirEntryList MatchingInstallFiles(const DirEntry& pattern) {
    DirEntryList folderFiles(64);
    DirEntry folder = pattern;
    folder.CutName();
    folderFiles.AddFolderFiles(folder, 0);
    DirEntryList matching(64);
    const SString name = pattern.GetName();
    for (std::int32_t i = 0; i < folderFiles.GetCount() && matching.GetCount() < kMaxMatchingFiles;
         ++i) {
        const DirEntry& file = folderFiles.GetAt(i);
        if (fnmatch(name.GetStr(), file.GetName().GetStr(), FNM_PERIOD) == 0)
            matching.Add(file, 0);
    }
    return matching;
}

// The pattern of every file of the path's folder named like the path, any extension.
DirEntry SameNamePattern(const DirEntry& path, const DirEntry& folder) {
    DirEntry pattern = folder;
    SString name = path.GetBase();
    name += ".*";
    pattern.ChangeName(name);
    return pattern;
}

} // namespace

int DBManager::CopyMatchingFiles(const DirEntry& pattern, const DirEntry& folder, bool withMedia) {
    DirEntryList files = MatchingInstallFiles(pattern);
    if (!withMedia)
        files.RemoveByExtension(SString("wmv"));
    for (std::int32_t i = 0; i < files.GetCount(); ++i) {
        DirEntry copy = folder;
        copy.ChangeName(files.GetAt(i).GetName());
        if (CopyWithShell(files.GetAt(i).GetFull(), copy.GetFull()) != 0)
            return kShellCopyError;
    }
    return 0;
}

int DBManager::CopyDatabaseFiles(const SString& sourcePath, const DirEntry& folder,
                                 bool withMedia) {
    const DirEntry source(sourcePath);
    DirEntry target = folder;
    target.CutName();
    if (!target.MakeDir(true))
        return kShellCopyError;
    DirEntry sourceFolder = source;
    sourceFolder.CutName();
    const int result = CopyMatchingFiles(SameNamePattern(source, sourceFolder), target, withMedia);
    MatchingInstallFiles(SameNamePattern(source, target)).ClearReadOnly();
    DirEntryEvent filled(target, kEventFolderFilled, 0, 0);
    BroadcastAppEvent(filled);
    return result;
}

int DBManager::InstallDatabase(const SString& sourcePath, SString& installedPath) {
    const DirEntry source(sourcePath);
    if (!IsExistingDatabase(source))
        return kInstallNotADatabase;
    SString title;
    int usage = 0;
    const int category = ReadDatabaseDescription(source, title, usage);
    const int kind = KindOfPath(source);
    DirEntry folder = GetDatabaseFolder(category, kind, false);
    DirEntry target = GetImportTarget(category, kind);
    CCopyToHardDiskDia dialog(source, folder, target);
    const int choice = dialog.DoModal();
    if (choice == CCopyToHardDiskDia::kImportGames)
        return CopyFileIntoFile(sourcePath, target.GetFull());
    if (choice != CCopyToHardDiskDia::kCopyFiles)
        return kInstallFailed;
    if (CopyDatabaseFiles(sourcePath, folder, true) != 0)
        return kInstallFailed;
    DirEntry installed = folder;
    installed.CutName();
    installed.ToAbs();
    installed.ChangeName(source.GetName());
    installedPath = installed.GetFull();
    return 0;
}
