/*
 * Cuts the archive out of a clipboard block and unpacks it on disk, so that a pasted database can
 * be opened by path. ExtractPastedArchive yields the bytes that PastedGameArchive::Unpack takes.
 * Once folder_ is set, it makes a second Unpack fail and tells the destructor what to delete, even
 * when a later step of Unpack failed.
 */
#include "app/db/collections/pastedgame.h"

#include "app/core/archive/archivefile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Bytes of the offset word at the block's start.
constexpr std::size_t kOffsetBytes = 4;

// Assembles the value from single bytes, so neither the host's byte order nor the pointer's
// alignment matters: bytes 10 00 00 00 (hex) give 16.
std::uint32_t ReadLittleEndian32(const std::uint8_t* data) {
    return static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
           (static_cast<std::uint32_t>(data[2]) << 16) |
           (static_cast<std::uint32_t>(data[3]) << 24);
}

} // namespace

bool ExtractPastedArchive(const std::uint8_t* data, std::size_t size,
                          std::vector<std::uint8_t>& archive) {
    archive.clear();
    if (!data || size <= kOffsetBytes)
        return false;
    const std::size_t offset = ReadLittleEndian32(data);
    // The archive runs from the offset to the byte before the last; it must hold a byte.
    if (offset < kOffsetBytes || offset >= size - 1)
        return false;
    // With size 10 and offset 4 this copies bytes 4 to 8, five in all; offset 8 would still leave
    // one byte.
    archive.assign(data + offset, data + size - 1);
    return true;
}

PastedGameArchive::~PastedGameArchive() {
    if (folder_.empty())
        return;
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(folder_, ignored);
}

bool PastedGameArchive::Unpack(const std::vector<std::uint8_t>& archive) {
    if (!folder_.empty())
        return false;
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "ardenix-paste-XXXXXX").string();
    if (error || ::mkdtemp(pattern.data()) == nullptr)
        return false;
    // Set only after mkdtemp has replaced the X's in the pattern, so the destructor never removes
    // a folder this object did not make.
    folder_ = pattern;
    const std::filesystem::path file = std::filesystem::path(folder_) / "Game.rzv";
    {
        // The stream's scope ends before the reader opens the file, so the buffered bytes are
        // written out by then.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        if (!out)
            return false;
    }
    const DirEntry target(SString((folder_ + "/").c_str()));
    DirEntry member;
    {
        ArchiveFile reader{DirEntry(SString(file.c_str()))};
        if (reader.Unpack(target) != archive_result::kOk)
            return false;
        member = reader.GetEntryPath(0);
    }
    std::filesystem::remove(file, error);
    if (member.GetFull().Len() == 0)
        return false;
    database_ =
        DirEntry(SString((std::filesystem::path(folder_) / member.GetFull().GetStr()).c_str()));
    return true;
}
