#pragma once
// The program's own TrueType fonts (the figurine and diagram faces the build makes), found
// beside its resources and registered with the font system, so that fonts of those face
// names draw with them.
#include <string>
#include <vector>

namespace plat {

// The folders that hold the program's own fonts, given its resource folder: "fonts" inside
// it (the installed layout), and, when the resource folder is a symbolic link (a build
// folder's link to the source's resources), the folder "fonts" beside that link, where the
// build makes them. Only folders that exist are answered.
std::vector<std::string> FindProgramFontFolders(const std::string& resourceFolder);

// Registers every TrueType file of the program's font folders with the font system; the
// number of font files registered. Needs the application object: EnsureGuiApplication calls
// it once after making it.
int RegisterProgramFonts();

} // namespace plat
