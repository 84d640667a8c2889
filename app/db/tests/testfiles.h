#pragma once
// Scratch folder and whole-file helpers for the database file tests.
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A new empty folder under the temporary folder whose name starts with the prefix; mkdtemp
// makes the name unique, so no other fixture, test run or process shares it.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "no scratch folder " << pattern;
    return pattern;
}

// A fresh folder of its own under the temporary folder, removed with the fixture.
class ScratchDir {
public:
    ScratchDir() : dir_(MakeScratchFolder("ardenix_db_")) {}
    ~ScratchDir() { std::filesystem::remove_all(dir_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    // The full path of a file in the folder.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    SString SPath(const std::string& name) const { return SString(Path(name).c_str()); }

private:
    std::filesystem::path dir_;
};

// The bytes of a file (empty when missing).
inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes as the whole file.
inline void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
