/*
 * Packs a database through PackDatabaseArchive, and unpacks an archive in two passes: first the
 * member names are listed and checked, then the files are written.
 */
#include "app/play/quarn/databasearchive.h"

#include "app/core/archive/archivefile.h"
#include "app/core/files/direntrylist.h"
#include "app/db/maintenance/packdatabase.h"
#include "framework/base/direntry.h"

#include <filesystem>

namespace {

// A member name that stays inside the folder it is unpacked into: no folder, no "..".
bool IsPlainName(const std::string& name) {
    // Both kinds of slash are refused, so ".." matters only as the whole name; "a..b" passes.
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

} // namespace

std::int32_t DatabaseArchive::PackDatabase(const SString& database, const SString& archive) {
    return PackDatabaseArchive(database, archive, false);
}

std::string DatabaseArchive::ExtractInto(const std::string& folder) const {
    ArchiveFile archive{DirEntry(SString(path.c_str()))};
    const DirEntry target(SString((folder + "/").c_str()));
    const std::string prefix = target.GetFull(true).GetStr();
    DirEntryList members(ArchiveFile::kWorkBufferSize);
    if (archive.ListEntries(members, target) != 0 || members.GetCount() == 0)
        return {};
    std::string first;
    for (int i = 0; i < members.GetCount(); ++i) {
        const std::string member = members.GetAt(i).GetFull().GetStr();
        // With the prefix "/tmp/q/", "/tmp/q/games.db" leaves "games.db" and passes, while
        // "/tmp/q/sub/games.db" leaves "sub/games.db". One such member refuses the whole archive
        // before Unpack is called.
        if (member.compare(0, prefix.size(), prefix) != 0 ||
            !IsPlainName(member.substr(prefix.size())))
            return {};
        // A checked name is not empty, so an empty first means that none is taken yet.
        if (first.empty())
            first = member.substr(prefix.size());
    }
    if (archive.Unpack(target) != 0)
        return {};
    return (std::filesystem::path(folder) / first).string();
}
