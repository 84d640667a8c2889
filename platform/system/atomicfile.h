#pragma once
// Replacing a file's whole contents so that a crash, a full disk or a refused write never
// leaves a half-written file: the new bytes go into a temporary file beside the old one, are
// flushed to the disk, and the temporary file then takes the old one's name in one step.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// Writes the bytes into a new temporary file in the folder of path (created when missing),
// syncs it and renames it over path; the folder is synced too. The new file keeps the old
// one's permission bits (unless keepOldMode is false), or is made with mode (less the umask)
// when there was none. On any
// failure the temporary file is removed, the old file stays as it was, error names the step
// and the system's reason, and the answer is false.
bool ReplaceFileContents(std::string_view path, const void* bytes, std::size_t length,
                         std::string& error, unsigned mode = 0666, bool keepOldMode = true);

} // namespace plat
