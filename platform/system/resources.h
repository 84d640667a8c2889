#pragma once
// The program's resource folder: the "resources" tree of message catalogs, images and layouts
// that ships beside the program.
#include <string>

namespace plat {

// The resource folder as a Linux path without a trailing separator: the value of the
// environment variable ARDENIX_RESOURCES when set; otherwise the first folder named
// "resources" found beside the running program or beside one of the folders above it (so a
// build tree inside the source tree finds the source's resources); empty when none is found.
std::string GetResourceFolder();

} // namespace plat
