#pragma once
// Packs the files of a database (main file, member files, media beside it) into one archive.
#include "framework/base/sstring.h"

#include <cstdint>

// Packs the database's files into the archive, with progress when showProgress is set, else
// with the wait cursor. 0 success; 1 to 3 as the archive writer answered (archive deleted);
// 12 any other failure (error box shown, archive deleted).
std::int32_t PackDatabaseArchive(const SString& databasePath, const SString& archivePath,
                                 bool showProgress);
// The same; the two middle arguments are ignored.
std::int32_t PackDatabaseArchive(const SString& databasePath, const SString& archivePath,
                                 std::int32_t ignoredA, std::int32_t ignoredB, bool showProgress);
