/*
 * Resolves the file and each folder with realpath before comparing them, so symbolic links and
 * ".." are judged by where they lead.
 */
#include "platform/system/trustedexecutable.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

bool IsTrustedExecutable(const std::string& path, const std::vector<std::string>& folders) {
    char resolved[PATH_MAX];
    if (path.empty() || realpath(path.c_str(), resolved) == nullptr)
        return false;
    struct stat info {};
    if (stat(resolved, &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & S_IXUSR) == 0 ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (info.st_uid != 0 && info.st_uid != geteuid()))
        return false;
    const std::string real(resolved);
    for (const std::string& folder : folders) {
        char folderResolved[PATH_MAX];
        if (folder.empty() || realpath(folder.c_str(), folderResolved) == nullptr)
            continue;
        std::string prefix(folderResolved);
        // The closing slash makes the prefix end at a folder name: "/opt/app/" does not match
        // "/opt/apple/x". The root folder already ends in one.
        if (prefix.back() != '/')
            prefix += '/';
        if (real.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

} // namespace plat
