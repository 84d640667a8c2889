#include "app/settings/recentbooksfile.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kBooksGroup = "Books";

SString EntryKey(std::uint32_t index) {
    return SString(("Book" + std::to_string(index)).c_str());
}

} // namespace

DirEntry GetRecentBooksFile(const DirEntry& dataFolder) {
    DirEntry file(dataFolder);
    file += DirEntry(SString("Books.recent"));
    return file;
}

std::vector<SString> ReadRecentBooks(const DirEntry& file) {
    std::vector<SString> paths;
    RZConfig config(file);
    // Without the group in the binary file the reads come from the older text file, if any.
    config.OpenGroup(kBooksGroup);
    std::uint32_t count = 0;
    config.ReadULong("NBooks", count);
    // A damaged count cannot make the reading run over billions of absent keys.
    count = std::min<std::uint32_t>(count, static_cast<std::uint32_t>(config.GetKeyCount()));
    for (std::uint32_t i = 0; i < count; ++i) {
        DirEntry path;
        if (config.ReadDirEntry(EntryKey(i), path))
            paths.push_back(path.GetFull());
    }
    return paths;
}

void WriteRecentBooks(const DirEntry& file, const std::vector<SString>& paths) {
    RZConfig config(file);
    config.ResetGroup(kBooksGroup);
    config.WriteULong("NBooks", static_cast<std::uint32_t>(paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i)
        config.WriteDirEntry(EntryKey(static_cast<std::uint32_t>(i)), DirEntry(paths[i]));
}
