#pragma once
// Renaming and deleting single files as the shell would, for database maintenance.
#include "framework/base/sstring.h"

#include <cstdint>

// Renames the file `from` to `to` (both made absolute), replacing an existing `to`; nothing
// happens when `from` does not exist. False when the rename failed (the files then as before).
bool RenameWithShell(const SString& from, const SString& to);

// Deletes the file (a folder with its contents); nothing happens when it does not exist. 0,
// or 7 when it could not be deleted (the system's error text is shown).
std::int32_t DeleteWithShell(const SString& path);
