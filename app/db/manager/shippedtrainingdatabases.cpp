#include "app/db/manager/shippedtrainingdatabases.h"

#include "app/db/database/gameroot.h"
#include "platform/system/filesystem.h"
#include "platform/system/resources.h"

#include <string>
#include <system_error>
#include <vector>

namespace {

// The member files of a native database; the header file, which names the database, last.
constexpr const char* kMembers[] = {".rzg", ".rza", ".rzj", ".rzn", ".rzk", ".rzp", ".rzt",
                                    ".rzs", ".rzc", ".rze", ".rzm", ".cib", ".cit", ".rzh"};

std::filesystem::path UserFolder() {
    return std::filesystem::path(plat::ToLinuxPath(GetGameRoot().GetFull().GetStr())) / "Training";
}

// Copies the database's members that exist in the shipped folder, each under a name of its own
// first and renamed afterwards, the header file last, so that a copy broken off is never taken
// for the database; false (nothing left behind) when a file cannot be copied.
bool CopyDatabase(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::create_directories(to.parent_path(), error);
    const auto part = [](std::filesystem::path file) { return file += ".part"; };
    std::vector<std::filesystem::path> copied;
    const auto removeAll = [&] {
        for (const std::filesystem::path& file : copied) {
            std::filesystem::remove(file, error);
            std::filesystem::remove(part(file), error);
        }
    };
    for (const char* member : kMembers) {
        const std::filesystem::path source = std::filesystem::path(from).replace_extension(member);
        if (!std::filesystem::is_regular_file(source, error))
            continue;
        const std::filesystem::path target = std::filesystem::path(to).replace_extension(member);
        copied.push_back(target);
        if (!std::filesystem::copy_file(source, part(target),
                                        std::filesystem::copy_options::overwrite_existing, error)) {
            removeAll();
            return false;
        }
        // An installed program's files may be read-only; the copy is the user's.
        std::filesystem::permissions(part(target), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, error);
    }
    for (const std::filesystem::path& target : copied) {
        std::filesystem::rename(part(target), target, error);
        if (error) {
            removeAll();
            return false;
        }
    }
    return !copied.empty();
}

} // namespace

DirEntry ShippedTrainingDatabases::UserCopy(const char* name) {
    return DirEntry(SString((UserFolder() / name).c_str()));
}

int ShippedTrainingDatabases::InstallMissing() {
    const std::string resources = plat::GetResourceFolder();
    if (resources.empty())
        return 0;
    return InstallMissing(std::filesystem::path(resources) / "Training", UserFolder());
}

int ShippedTrainingDatabases::InstallMissing(const std::filesystem::path& shipped,
                                             const std::filesystem::path& folder) {
    int installed = 0;
    std::error_code error;
    for (const char* name : {kTactics, kOpenings, kEndgames}) {
        const std::filesystem::path source = shipped / name;
        const std::filesystem::path copy = folder / name;
        if (std::filesystem::exists(copy, error) ||
            !std::filesystem::is_regular_file(source, error))
            continue;
        if (CopyDatabase(source, copy))
            ++installed;
    }
    return installed;
}
