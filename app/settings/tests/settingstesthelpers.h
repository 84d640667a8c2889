#pragma once
// What the settings tests share: a fresh scratch folder per test, byte builders of the store's
// file form written out field by field, and files read back whole.
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace settingstest {

using Bytes = std::vector<std::uint8_t>;

// A new folder of its own under the system's temporary folder, removed at the end. Its name
// is drawn at random and taken only when no folder of that name exists yet, so parallel test
// processes never share one nor remove another's.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device entropy;
        std::mt19937_64 names((std::uint64_t(entropy()) << 32) ^ entropy());
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            char name[48];
            std::snprintf(name, sizeof name, "ardenix-settings-%016llx",
                          static_cast<unsigned long long>(names()));
            path_ = base / name;
            // False when the folder exists already: that one belongs to someone else.
            if (std::filesystem::create_directory(path_))
                return;
        }
        throw std::filesystem::filesystem_error("no new scratch folder", base,
                                                std::make_error_code(std::errc::file_exists));
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    DirEntry Entry(const std::string& name) const { return DirEntry((path_ / name).c_str()); }

private:
    std::filesystem::path path_;
};

inline Bytes ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWhole(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Appends little-endian numbers, big-endian header words and the store's strings.
class ByteWriter {
public:
    ByteWriter& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    ByteWriter& LE(std::uint64_t v, int width) {
        for (int i = 0; i < width; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    ByteWriter& I16(std::int16_t v) { return LE(static_cast<std::uint16_t>(v), 2); }
    ByteWriter& I32(std::int32_t v) { return LE(static_cast<std::uint32_t>(v), 4); }
    ByteWriter& I64(std::int64_t v) { return LE(static_cast<std::uint64_t>(v), 8); }
    ByteWriter& F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return LE(bits, 4);
    }
    ByteWriter& F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return LE(bits, 8);
    }
    ByteWriter& BE(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
        return *this;
    }
    ByteWriter& Str(const std::string& text) {
        I32(static_cast<std::int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    ByteWriter& Group(const std::string& name) { return U8(255).Str(name); }
    ByteWriter& Append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Bytes bytes;
};

// The whole file: magic, area length and the area.
inline Bytes StoreFile(const Bytes& area) {
    ByteWriter file;
    file.BE(0x0C0B0A0E).BE(static_cast<std::uint32_t>(area.size())).Append(area);
    return file.bytes;
}

} // namespace settingstest
