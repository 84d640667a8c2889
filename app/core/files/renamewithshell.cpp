/*
 * Renames and deletes entries through the file system library, and turns its error codes into a
 * message for the user and a result code. Both operations make their paths absolute and check that
 * the entry exists first; a missing entry fails a rename but satisfies a delete.
 */
#include "app/core/files/renamewithshell.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/trashcan.h"

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path AbsoluteShellPath(const SString& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path.GetStr(), error);
    // When no absolute form can be made, the path is used as given.
    return error ? std::filesystem::path(path.GetStr()) : absolute;
}

// Whether anything (a link counts as itself, even a dangling one) is at the path.
bool ShellEntryExists(const std::filesystem::path& path) {
    std::error_code error;
    // Only a definite "not found" counts as missing. If the status cannot be read, for instance
    // for lack of rights, the entry is taken as present and the operation itself reports the
    // error.
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

std::int32_t ReportShellFailure(const std::error_code& error) {
    // An error value of 0 shows no message, but the result is still kShellFailed.
    if (FeedBackManager* manager = GetFeedBackManager(); manager != nullptr && error.value() != 0)
        manager->ShowSystemError(static_cast<std::uint32_t>(error.value()));
    return kShellFailed;
}

} // namespace

std::int32_t RenameWithShell(const SString& from, const SString& to) {
    const std::filesystem::path source = AbsoluteShellPath(from);
    if (!ShellEntryExists(source)) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowError(SString(source.c_str()) + " not found");
        return kShellFailed;
    }
    std::error_code error;
    std::filesystem::rename(source, AbsoluteShellPath(to), error);
    return error ? ReportShellFailure(error) : kShellOk;
}

std::int32_t DeleteWithShell(const SString& path, bool toRecycleBin) {
    const std::filesystem::path target = AbsoluteShellPath(path);
    if (!ShellEntryExists(target))
        return kShellOk;
    std::error_code error;
    if (toRecycleBin)
        error = MoveToTrash(target);
    else
        std::filesystem::remove_all(target, error); // a link goes as itself, never its target
    return error ? ReportShellFailure(error) : kShellOk;
}
