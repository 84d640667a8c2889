#pragma once
// DatabaseArchive: a native database packed with its member files (the settings file among
// them) into one archive file, and unpacked again. Unpacking is for files that may have been
// changed by someone else: it takes only members with plain file names (no folder, no "..")
// and unpacks them into a folder the caller owns.
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>

class DatabaseArchive {
public:
    // The archive file at the path.
    explicit DatabaseArchive(std::string path) : path(std::move(path)) {}

    // Packs the database's files into the archive at the path; 0 on success, else the
    // packer's code (the archive is then deleted).
    static std::int32_t PackDatabase(const SString& database, const SString& archive);

    // Unpacks every member into the folder and answers the path of the first member (the
    // database); empty when the archive cannot be read, holds no member, names a member with a
    // folder or "..", or a member fails to unpack.
    std::string ExtractInto(const std::string& folder) const;

    const std::string& GetPath() const { return path; }

private:
    std::string path;
};
