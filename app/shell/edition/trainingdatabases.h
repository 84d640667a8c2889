#pragma once
// Where the portal's training items find their databases: on a disc (the optical media of
// ListOpticalMedia). The database viewer that comes on a disc names its database in a
// configuration file in the disc's root (group "Run", key "Database"); a database found this
// way must lie inside that disc's mount.
#include "framework/base/sstring.h"

#include <filesystem>
#include <vector>

// The viewer's configuration file in a disc's root.
inline constexpr const char* kDiscViewerFile = "ArdenixViewer.ini";

// The database file that a disc's viewer configuration names, with a database extension under
// which a file exists; empty when the disc has no configuration, names none, or the file lies
// outside the disc.
std::filesystem::path FindViewerDatabase(const std::filesystem::path& mount);
// The relative path with the extension "rzh" on every disc that holds it, in the order of the
// discs; a path that would leave a disc is not looked for.
std::vector<std::filesystem::path> FindOnDiscs(const std::vector<std::filesystem::path>& mounts,
                                               const SString& relativePath);
