// Fuzz target of the archive reader: each input is an archive file, embedded after a few
// bytes as well; it is measured, listed and unpacked into a scratch folder that is emptied
// afterwards.
#include "app/core/archive/archivefile.h"
#include "app/core/files/direntrylist.h"
#include "common/fuzz/scratchfile.h"

#include <filesystem>
#include <vector>

namespace {
void ReadArchive(const ArchiveLocation& location, const std::string& folder) {
    ArchiveFile archive(location);
    std::uint64_t size = 0;
    archive.GetTotalSize(size);
    DirEntryList list(4);
    archive.ListEntries(list, DirEntry(SString(folder.c_str())));
    archive.GetEntryPath(0);
    std::filesystem::create_directories(folder);
    archive.Unpack(DirEntry(SString((folder + "/").c_str())));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("input.rzv", data, size);
    const std::string folder = fuzz::ScratchFolder() + "unpacked";
    ReadArchive(ArchiveLocation(DirEntry(SString(path.c_str()))), folder);
    std::vector<std::uint8_t> embedded(7, 0xAB);
    embedded.insert(embedded.end(), data, data + size);
    const std::string outer = fuzz::WriteScratch("outer.rzm", embedded.data(), embedded.size());
    ReadArchive(ArchiveLocation(DirEntry(SString(outer.c_str())), 7), folder);
    return 0;
}
