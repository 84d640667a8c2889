#pragma once
// Deleting whole folders and matching files, and making paths relative to a base folder, for
// the maintenance of database, book and media folders. Symbolic links inside a folder are
// removed as links: nothing outside the folder is ever touched.
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>

// Deletes the folder with its files and subfolders (result codes of renamewithshell.h):
// kShellOk when it does not exist; the files go one by one until one fails, then each
// subfolder, with ask set only after the user confirmed it (Cancel ends the walk with
// kShellAborted), then the folder itself. The first failure ends the walk and is the answer.
std::int32_t DeleteTree(const SString& folder, bool toRecycleBin, bool ask);

// Which files DeleteMatchingFiles deletes: true for a file's full path to delete it.
using DeleteFileFilter = std::function<bool(const SString& path)>;

// Deletes each file of the folder the filter accepts and, with withSubfolders set, each
// subfolder as a whole (DeleteTree without asking). The last result, kShellOk when nothing
// was deleted or the folder does not exist.
std::int32_t DeleteMatchingFiles(const SString& folder, const DeleteFileFilter& filter,
                                 bool toRecycleBin, bool withSubfolders);

// Makes the path (made absolute) relative to the base folder when it lies inside it, compared
// without regard to case; otherwise "Path error in archive" is shown and the path stays
// absolute. Always 0.
std::int32_t MakePathRelative(SString& path, const SString& base);
