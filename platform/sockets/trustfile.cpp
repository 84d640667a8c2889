#include "platform/sockets/trustfile.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

bool IsOwnOrRoot(uid_t owner) {
    return owner == 0 || owner == geteuid();
}

bool OthersMayWrite(mode_t mode) {
    return (mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Why a folder on the way lets others change what lies in it; empty when it does not. A
// folder others may write keeps its entries when the sticky bit is set: only their owners may
// then rename or remove them.
std::string FolderProblem(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "the folder " + folder + " cannot be read";
    if (!IsOwnOrRoot(info.st_uid))
        return "the folder " + folder + " belongs to another user";
    if (OthersMayWrite(info.st_mode) && (info.st_mode & S_ISVTX) == 0)
        return "other users may write into the folder " + folder;
    return {};
}

// The folders above the path, nearest first, up to the root.
std::string ParentOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string("/") : parent;
}

// The path as named: every symbolic link on it must be this user's or root's, and the
// folders it passes must keep others out.
std::string NamedPathProblem(const std::string& path) {
    for (std::string at = path; at != "/"; at = ParentOf(at)) {
        struct stat link {};
        if (lstat(at.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && !IsOwnOrRoot(link.st_uid))
            return "the symbolic link " + at + " belongs to another user";
        if (const std::string problem = FolderProblem(ParentOf(at)); !problem.empty())
            return problem;
    }
    return {};
}

} // namespace

std::string TrustFileProblem(const std::string& path) {
    if (path.empty())
        return "no file is named";
    std::error_code error;
    const std::string named = std::filesystem::absolute(path, error).lexically_normal().string();
    char resolved[PATH_MAX];
    // A file that is not there is not read: the link fails without trusting anything.
    if (error || realpath(named.c_str(), resolved) == nullptr)
        return {};
    if (const std::string problem = NamedPathProblem(named); !problem.empty())
        return problem;
    const std::string real(resolved);
    struct stat info {};
    if (stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return "it is no regular file";
    if (!IsOwnOrRoot(info.st_uid))
        return "it belongs to another user";
    if (OthersMayWrite(info.st_mode))
        return "other users may write it";
    return real == named ? std::string() : NamedPathProblem(real);
}

} // namespace plat
