#pragma once
// The reader of packed media: the media files of an HTML text item packed as one archive into
// the item's record of a database's media list file ("rzm"). It opens the archive at the
// record's position, lists the files it contains and extracts them into a folder.
#include "framework/base/direntry.h"

#include <cstdint>
#include <fstream>
#include <vector>

class MediaContainer {
public:
    // 0 success; 13 the record or a file in it is damaged or cannot be read; 12 an extracted
    // file cannot be written.
    static constexpr std::int32_t kOk = 0;
    static constexpr std::int32_t kWriteFailed = 12;
    static constexpr std::int32_t kDamaged = 13;

    // A container of the media list file at the path; nothing is read yet.
    explicit MediaContainer(const DirEntry& mediaListFile);

    // Reads the archive's header and directory at the record's data position; kOk or kDamaged.
    std::int32_t Open(std::int32_t position);
    // The plain names of the contained files, in directory order (after Open).
    const std::vector<SString>& GetNames() const { return names_; }
    // Adds each contained file, joined to the folder, to the list; kOk.
    std::int32_t ListFiles(const DirEntry& folder, std::vector<DirEntry>& files) const;
    // Writes every contained file into the folder (which must exist) under its plain name,
    // replacing files of that name; kOk, kDamaged or kWriteFailed.
    std::int32_t ExtractAll(const DirEntry& folder);

private:
    // One directory record of the archive.
    struct Entry {
        SString name;
        std::uint32_t dataOffset = 0;
        std::uint32_t storedSize = 0;
        std::uint32_t size = 0;
        bool compressed = false;
    };
    bool ReadAt(std::uint64_t offset, std::uint8_t* bytes, std::size_t count);
    std::int32_t ExtractOne(const Entry& entry, std::ofstream& out);

    DirEntry path_;
    std::ifstream file_;
    std::uint64_t start_ = 0;
    std::vector<Entry> entries_;
    std::vector<SString> names_;
};
