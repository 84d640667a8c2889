#pragma once
// The running program's own file.
#include <cstdint>
#include <filesystem>

namespace plat {

// Copies the full path of the running program's file into `buffer` (size characters, zero
// included) and returns its length; a path cut to fit gives size - 1 characters; 0 on failure.
std::uint32_t GetModuleFileName(char* buffer, std::uint32_t size);

// The first existing <folder>/relative from the running program's folder upwards; empty when
// there is none. The program's own libraries and modules lie in "lib" of its installation or
// build folder: the parent of the program's folder, or further up for the test programs deeper
// in the build folder.
std::filesystem::path FindAboveProgram(const std::filesystem::path& relative);

} // namespace plat
