/*
 * Carries out copy, move, delete and rename requests on lists of paths and answers with the shell
 * result codes. ShellFileOperation makes the target folder where one is needed and passes each
 * source to ApplyToSource, which picks the file system helper or the functions of
 * renamewithshell.h. CopyWithShell goes its own way through DirEntry for one file.
 */
#include "app/core/files/copywithshell.h"

#include "app/core/files/renamewithshell.h"
#include "framework/base/direntry.h"
#include "platform/system/filesystem.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Falls back to the path as given when the current folder cannot be determined, so a list entry is
// not lost here.
fs::path AbsoluteListPath(const SString& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(plat::ToLinuxPath(path.GetStr()), error);
    return error ? fs::path(plat::ToLinuxPath(path.GetStr())) : absolute.lexically_normal();
}

// Copies the entry into the folder under its own name; links stay links.
std::error_code CopyIntoFolder(const fs::path& source, const fs::path& folder) {
    constexpr fs::copy_options options = fs::copy_options::recursive |
                                         fs::copy_options::copy_symlinks |
                                         fs::copy_options::overwrite_existing;
    std::error_code error;
    // Looks at the entry itself, not at what it points to, so a link whose target is gone still
    // counts as present.
    if (fs::symlink_status(source, error).type() == fs::file_type::not_found)
        return std::make_error_code(std::errc::no_such_file_or_directory);
    fs::copy(source, folder / source.filename(), options, error);
    return error;
}

// Moves the entry into the folder under its own name; across file systems it is copied and
// the original removed.
std::error_code MoveIntoFolder(const fs::path& source, const fs::path& folder) {
    const fs::path destination = folder / source.filename();
    std::error_code error;
    fs::rename(source, destination, error);
    // Success leaves here too, as an empty error; only a move between file systems goes on to
    // copy.
    if (error != std::errc::cross_device_link)
        return error;
    // The original may go only after the copy has fully succeeded.
    if ((error = CopyIntoFolder(source, folder)))
        return error;
    fs::remove_all(source, error);
    return error;
}

bool MakeTargetFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Asks for the folder itself, since creating one that already exists reports nothing created.
    return fs::is_directory(folder, error);
}

std::int32_t ApplyToSource(ShellOperation operation, const SString& source,
                           const fs::path& target) {
    switch (operation) {
    case kShellCopy:
        return CopyIntoFolder(AbsoluteListPath(source), target) ? kShellFailed : kShellOk;
    case kShellMove:
        return MoveIntoFolder(AbsoluteListPath(source), target) ? kShellFailed : kShellOk;
    case kShellDelete:
        return DeleteWithShell(source);
    case kShellRename:
        // The target is the full new path here, not a folder to put the source in.
        return RenameWithShell(source, SString(target.c_str()));
    }
    return kShellFailed;
}

} // namespace

std::int32_t ShellFileOperation(ShellOperation operation, const std::vector<SString>& sources,
                                const SString& target) {
    if (sources.empty())
        return kShellNothingToDo;
    const fs::path targetPath = AbsoluteListPath(target);
    if ((operation == kShellCopy || operation == kShellMove) && !MakeTargetFolder(targetPath))
        return kShellFailed;
    for (const SString& source : sources) {
        // Any result but 0 ends the list, so later sources stay untouched.
        if (const std::int32_t result = ApplyToSource(operation, source, targetPath))
            return result;
    }
    return kShellOk;
}

std::int32_t CopyListWithShell(const std::vector<SString>& sources, const SString& target) {
    return ShellFileOperation(kShellCopy, sources, target);
}

std::int32_t CopyWithShell(const SString& source, const SString& destination) {
    const DirEntry from(source);
    const DirEntry to(destination);
    if (!from.IsExistingFile() || !to.IsValid())
        return kShellFailed;
    if (!to.MakeDir(true))
        return kShellFailed;
    return from.CopyTo(to, false) ? kShellOk : kShellFailed;
}
