/*
 * Both functions resolve the /proc/self/exe link anew at each call, so the result depends on
 * neither the working directory nor argv[0].
 */
#include "platform/system/module.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace plat {

std::uint32_t GetModuleFileName(char* buffer, std::uint32_t size) {
    if (size == 0)
        return 0;
    std::error_code error;
    const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error || path.empty())
        return 0;
    // One character is kept for the terminator: a 10-character path with size 8 copies and returns
    // 7.
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(path.size(), size - 1));
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return length;
}

std::filesystem::path FindAboveProgram(const std::filesystem::path& relative) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // The root has no relative path and ends the climb unsearched: for /a/b/prog, /a/b and then /a
    // are tried.
    for (std::filesystem::path folder = program.parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        std::filesystem::path candidate = folder / relative;
        if (std::filesystem::exists(candidate, error))
            return candidate;
    }
    return {};
}

} // namespace plat
