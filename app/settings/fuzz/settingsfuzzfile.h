#pragma once
// What the settings fuzz targets share: a scratch folder of the process and the input written
// as a settings file. The first byte picks the form: even, the binary file ("<base>.rz<ext>");
// odd, the older text file ("<base>.<ext>") the store falls back to.
#include "common/fuzz/scratchfile.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace settingsfuzz {

// Writes the input as the file and answers the path to hand to the reader (the text name).
inline DirEntry WriteFuzzFile(const std::uint8_t* data, std::size_t size, const std::string& base,
                              const std::string& extension) {
    const std::filesystem::path folder = fuzz::ScratchFolder();
    const bool text = size > 0 && (data[0] & 1);
    std::filesystem::remove(folder / (base + "." + extension));
    std::filesystem::remove(folder / (base + ".rz" + extension));
    const auto file = folder / (base + (text ? "." : ".rz") + extension);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (size > 0)
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    return DirEntry((folder / (base + "." + extension)).c_str());
}

} // namespace settingsfuzz
