#pragma once
// The check that a program file named by outside data may be started at all.
#include <string>
#include <vector>

namespace plat {

// True when the path names a regular file that its owner may execute, that neither its group
// nor other users may write, that belongs to the user or to root, and whose real path lies
// inside one of the folders.
bool IsTrustedExecutable(const std::string& path, const std::vector<std::string>& folders);

} // namespace plat
