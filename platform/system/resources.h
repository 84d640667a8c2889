#pragma once
// The program's resource folder: the "resources" tree of message catalogs, images and layouts
// that ships with the program.
#include <string>

namespace plat {

// The resource folder as a Linux path without a trailing separator: the value of the
// environment variable ARDENIX_RESOURCES when set, otherwise FindResourceFolder for the
// running program (looked for until found, then kept); empty when none is found.
std::string GetResourceFolder();

// The resource folder of the program file at the given path: "share/ardenix" beside the
// program's folder when it exists (the installed layout, program in <prefix>/bin), otherwise
// the first folder named "resources" beside the program or beside one of the folders above it
// (a build folder holds a link of that name to the source's resources); empty when neither
// exists.
std::string FindResourceFolder(const std::string& program);

} // namespace plat
