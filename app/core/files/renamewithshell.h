#pragma once
// Renaming and deleting single files and folders as the program's file maintenance needs them.
// Symbolic links are never followed: a link is renamed, trashed or deleted as itself.
#include "framework/base/sstring.h"

#include <cstdint>

// Result codes of the file operations.
enum ShellResult : std::int32_t {
    kShellOk = 0,
    kShellAborted = 1,
    kShellNothingToDo = 5,
    kShellFailed = 7,
};

// Renames `from` to `to` (a file or a folder, both made absolute), replacing an existing
// file `to`. kShellOk, or kShellFailed when the source does not exist (its full path and
// " not found" are shown) or the rename failed (the system's error text is shown).
std::int32_t RenameWithShell(const SString& from, const SString& to);

// Deletes the file or the folder with its contents; kShellOk at once when it does not exist.
// With toRecycleBin set it moves into the user's trash instead, from where it can be
// restored. kShellFailed when it could not be deleted (the system's error text is shown).
std::int32_t DeleteWithShell(const SString& path, bool toRecycleBin = false);
