#pragma once
// Files that only this user may see: a private folder under the user's run-time folder, and
// files read and written there without following symbolic links.
#include <cstddef>
#include <string>

namespace plat {

// The folder of the name under $XDG_RUNTIME_DIR (else the temporary folder, the name followed
// by the user id), made with mode 0700 when missing. Empty when it cannot be made or when
// what is there is not a folder of this user that only this user may enter.
std::string MakePrivateRuntimeFolder(const std::string& name);

// Writes the bytes as the whole file (mode 0600); false when the path is a symbolic link or the
// file cannot be written.
bool WriteFileNoFollow(const std::string& path, const std::string& bytes);
// Reads the whole file, at most limit bytes; false when the path is a symbolic link, the file
// cannot be read or it is larger.
bool ReadFileNoFollow(const std::string& path, std::string& bytes, std::size_t limit);
// True when the path is a symbolic link (whether its target exists or not).
bool IsSymbolicLink(const std::string& path);

} // namespace plat
