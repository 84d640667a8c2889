#pragma once
// Copies, moves, renames and deletes of files and folders as lists, and the single-file copy
// that long operations use. Symbolic links are copied and moved as links, never followed.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

// What ShellFileOperation does with its sources (the shell's numbers).
enum ShellOperation : std::uint32_t {
    kShellMove = 1,
    kShellCopy = 2,
    kShellDelete = 3,
    kShellRename = 4,
};

// Applies the operation to every source with the target folder (created without asking for a
// copy or a move; a rename takes the target as the new path of its one source). Result codes
// of renamewithshell.h: kShellNothingToDo for an empty list, kShellFailed at the first source
// that could not be handled (the ones before stay done), else kShellOk.
std::int32_t ShellFileOperation(ShellOperation operation, const std::vector<SString>& sources,
                                const SString& target);

// Copies every source file or folder (with its contents) into the target folder, replacing
// entries of the same name: ShellFileOperation with kShellCopy.
std::int32_t CopyListWithShell(const std::vector<SString>& sources, const SString& target);

// Copies the source file to the destination path, creating the destination's folders
// without asking and replacing an existing file; 0 success, 7 error.
std::int32_t CopyWithShell(const SString& source, const SString& destination);
