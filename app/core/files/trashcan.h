#pragma once
// The user's trash as the desktop keeps it: "$XDG_DATA_HOME/Trash" (by default
// "~/.local/share/Trash") with the trashed entries in "files/" and for each a record of its
// original path and deletion time in "info/<name>.trashinfo", so that file managers and trash
// tools can list and restore what the program deleted to the recycle bin.
#include <filesystem>
#include <system_error>

// The trash folder of the user (the one holding "files" and "info").
std::filesystem::path UserTrashFolder();

// Moves the file, folder or symbolic link (as itself) at the absolute path into the user's
// trash under a name not yet taken there. An error when it could not be moved (the entry then
// stays where it was and no record is left behind).
std::error_code MoveToTrash(const std::filesystem::path& path);
