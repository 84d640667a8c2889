/*
 * Loads a file into a byte vector through a small reader that owns the handle. The loader takes
 * the size once, allocates for it, then reads chunk by chunk at explicit offsets. A failure on the
 * way empties the vector, so callers never see a partly filled one.
 */
#include "app/db/files/wholefilereader.h"

WholeFileReader::WholeFileReader(const DirEntry& path) : path(path) {}

WholeFileReader::~WholeFileReader() {
    file.Close();
}

bool WholeFileReader::Open(bool create, bool readOnly) {
    const bool write = create || !readOnly;
    const auto share = write ? plat::FileShare::ReadWrite : plat::FileShare::Read;
    const auto creation =
        create ? plat::FileCreation::OpenAlways : plat::FileCreation::OpenExisting;
    return file.Open(path.GetFull().GetStr(), write, share, creation);
}

std::uint32_t WholeFileReader::GetSize() const {
    const std::int64_t size = file.Size();
    // A negative size, the sign of failure, becomes 0, which the loader treats like an empty file.
    return size < 0 ? 0 : static_cast<std::uint32_t>(size);
}

bool WholeFileReader::ReadAt(void* buffer, std::uint32_t offset, std::uint32_t length) {
    // A short read counts as failure, for example when the file shrank after its size was taken.
    return file.ReadAt(buffer, length, offset) == static_cast<std::int64_t>(length);
}

bool LoadWholeFile(const DirEntry& path, std::uint32_t chunkSize,
                   std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // A chunk size of 0 would keep the loop below from advancing.
    if (!path.Exists() || chunkSize == 0)
        return false;
    WholeFileReader reader(path);
    if (!reader.Open(false, true))
        return false;
    const std::uint32_t size = reader.GetSize();
    if (size == 0)
        return false;
    bytes.resize(size);
    std::uint32_t offset = 0;
    // Comparing the bytes left avoids offset + chunkSize, which could wrap at 32 bits. With size
    // 10 and chunks of 4, it reads at 0 and 4 and leaves 2 bytes at 8.
    for (; size - offset >= chunkSize; offset += chunkSize) {
        if (!reader.ReadAt(bytes.data() + offset, offset, chunkSize)) {
            bytes.clear();
            return false;
        }
    }
    // The remainder; 0 bytes when the size is a multiple of the chunk size.
    if (!reader.ReadAt(bytes.data() + offset, offset, size - offset)) {
        bytes.clear();
        return false;
    }
    return true;
}
