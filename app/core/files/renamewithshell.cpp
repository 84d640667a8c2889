#include "app/core/files/renamewithshell.h"

#include "app/core/feedback/feedbackmanager.h"

#include <filesystem>
#include <system_error>

namespace {

// Result of a delete that failed.
constexpr std::int32_t kDeleteFailed = 7;

std::filesystem::path AbsolutePath(const SString& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path.GetStr(), error);
    return error ? std::filesystem::path(path.GetStr()) : absolute;
}

} // namespace

bool RenameWithShell(const SString& from, const SString& to) {
    const std::filesystem::path source = AbsolutePath(from);
    std::error_code error;
    if (!std::filesystem::exists(source, error))
        return true;
    std::filesystem::rename(source, AbsolutePath(to), error);
    return !error;
}

std::int32_t DeleteWithShell(const SString& path) {
    std::error_code error;
    const std::filesystem::path file = AbsolutePath(path);
    if (!std::filesystem::exists(file, error))
        return 0;
    // As the shell does, a folder goes with everything in it.
    std::filesystem::remove_all(file, error);
    if (!error)
        return 0;
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(SString(error.message().c_str()));
    return kDeleteFailed;
}
