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

#include <sys/statvfs.h>
#include <unistd.h>

// Where the scratch folders go: $TMPDIR when it is set, else the memory file system
// /dev/shm when it is writable and has room, else the system's temporary folder. The
// database tests make, cut short and remove many thousands of small files; on a disk each of
// them pays the file system's journal and, on a busy machine, waits for the disk.
inline std::filesystem::path ScratchRoot() {
    static const std::filesystem::path root = [] {
        constexpr unsigned long long kRoomNeeded = 1ull << 30;
        const char* memory = "/dev/shm";
        struct statvfs space {};
        if (!std::getenv("TMPDIR") && ::access(memory, W_OK | X_OK) == 0 &&
            ::statvfs(memory, &space) == 0 &&
            static_cast<unsigned long long>(space.f_bavail) * space.f_frsize >= kRoomNeeded)
            return std::filesystem::path(memory);
        return std::filesystem::temp_directory_path();
    }();
    return root;
}

// A new empty folder under ScratchRoot whose name starts with the prefix; mkdtemp makes the
// name unique, so no other fixture, test run or process shares it.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
    std::string pattern = (ScratchRoot() / (prefix + "XXXXXX")).string();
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
