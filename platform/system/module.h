#pragma once
// The running program's own file.
#include <cstdint>

namespace plat {

// Copies the full path of the running program's file into `buffer` (size characters, zero
// included) and returns its length; a path cut to fit gives size - 1 characters; 0 on failure.
std::uint32_t GetModuleFileName(char* buffer, std::uint32_t size);

} // namespace plat
