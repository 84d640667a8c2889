#pragma once
// Scratch files for fuzz targets whose readers take a path: one folder of the process's own
// (made once, unique across parallel runs, removed with what it holds when the process ends
// normally), each input written whole under a given name, and folders of files copied.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {

// The process's scratch folder, ending with '/'; made on first use.
inline const std::string& ScratchFolder() {
    static const struct Folder {
        std::string path;
        Folder() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "ardenix_fuzz_XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr)
                std::abort();
            path = pattern + "/";
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

// Writes the input as the named file of the scratch folder; its full path.
inline std::string WriteScratch(const std::string& name, const std::uint8_t* data,
                                std::size_t size) {
    const std::string path = ScratchFolder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    return path;
}

// Copies the files of a folder (not its subfolders) into another, made when missing. Through
// streams rather than std::filesystem::copy: the kernel's copy is cut short by libFuzzer's
// watchdog signal, which the library reports as an error, while streams read and write again.
inline void CopyScratchFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ofstream out(to / entry.path().filename(), std::ios::binary);
        if (!in || !out || !(out << in.rdbuf()) || !out.flush())
            std::abort();
    }
}

} // namespace fuzz
