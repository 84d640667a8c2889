#pragma once
// Reads a file by path in chunks at given offsets; its users load a whole file into memory.
#include "framework/base/direntry.h"
#include "platform/file.h"

#include <cstdint>
#include <vector>

class WholeFileReader {
public:
    // Copies the path; nothing is opened yet.
    explicit WholeFileReader(const DirEntry& path);
    // Closes the file.
    ~WholeFileReader();
    WholeFileReader(const WholeFileReader&) = delete;
    WholeFileReader& operator=(const WholeFileReader&) = delete;

    // Opens the file; true when open. With create set or readOnly clear: reading and writing,
    // shared with readers and writers; otherwise reading, shared with readers. create makes a
    // missing file.
    bool Open(bool create, bool readOnly);
    // The file size (low 32 bits; 0 when not open).
    std::uint32_t GetSize() const;
    // Reads exactly length bytes at offset into buffer; false otherwise.
    bool ReadAt(void* buffer, std::uint32_t offset, std::uint32_t length);

private:
    DirEntry path;
    plat::File file;
};

// Loads the whole file: whole chunks of chunkSize bytes at 0, chunkSize, ..., then the rest.
// False (and no bytes) when the file is missing, cannot be opened, is empty or a read fails.
bool LoadWholeFile(const DirEntry& path, std::uint32_t chunkSize, std::vector<std::uint8_t>& bytes);
