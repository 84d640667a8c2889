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

#include <fcntl.h>
#include <sys/stat.h>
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

// The bytes of a file (empty when missing). Plain system calls: the sweeps read every file of
// a database thousands of times, and a stream's buffer and byte-by-byte growth cost more than
// the reading itself, most of all under AddressSanitizer.
inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return bytes;
    struct stat info {};
    if (::fstat(file, &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        const ::ssize_t got = ::read(file, chunk, sizeof chunk);
        if (got <= 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(file);
    return bytes;
}

// Writes the bytes as the whole file.
inline void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        return;
    for (std::size_t done = 0; done < bytes.size();) {
        const ::ssize_t put = ::write(file, bytes.data() + done, bytes.size() - done);
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    ::close(file);
}
