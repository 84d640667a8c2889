#pragma once
// The one table that maps the face names the program asks for (Windows faces) to the free
// faces installed here (Liberation, DejaVu).
#include <string>

namespace plat {

// The installed family that stands for a face name, compared without regard to letter case;
// a name the table does not know is returned unchanged (fontconfig then picks its own match).
std::string MapFontFamily(const std::string& faceName);

} // namespace plat
