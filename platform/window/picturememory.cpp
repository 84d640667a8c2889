/*
 * Gives large 32-bit pictures their own anonymous page mappings and leaves the others to Qt's
 * allocation. A mapping made and filled ahead waits in one mutex-guarded slot until NewPicture
 * asks for the same mapped size; without a match, NewPicture maps afresh. Each mapping has one
 * owner at a time: the slot, the code moving it, or the image whose cleanup unmaps it.
 */
#include "platform/window/picturememory.h"

#include "platform/window/picturememory_qt.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>

namespace plat {

namespace {

std::size_t RoundedUp(std::size_t bytes, std::size_t unit) {
    // With 4096-byte pages, 1,792,000 bytes (800 x 560 x 4) become 438 pages, 1,794,048 bytes; an
    // exact multiple stays as it is.
    return (bytes + unit - 1) / unit * unit;
}

// The whole pages that hold the bytes.
std::size_t MappedSize(std::size_t bytes) {
    return RoundedUp(bytes, static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
}

// The bytes of a 32-bit picture of the size (rows of width * 4 bytes, as Qt lays them out);
// 0 for another format or a size out of range.
std::size_t BytesOf32BitPicture(int width, int height, QImage::Format format) {
    const bool is32Bit = format == QImage::Format_ARGB32 ||
                         format == QImage::Format_ARGB32_Premultiplied ||
                         format == QImage::Format_RGB32;
    // The sign tests come first, so the division never meets a zero height; it then rules out
    // overflow in the product below.
    if (!is32Bit || width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) >
            std::numeric_limits<std::size_t>::max() / 4 / static_cast<std::size_t>(height))
        return 0;
    return static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
}

// The memory prepared ahead, shared by the thread that prepares it and the one that takes it.
std::mutex preparedLock;
PictureMemory prepared;

// What Qt calls when the last image on picture memory goes.
void UnmapImageMemory(void* memory) {
    const auto* picture = static_cast<PictureMemory*>(memory);
    UnmapPictureMemory(*picture);
    delete picture;
}

} // namespace

PictureMemory MapPictureMemory(std::size_t bytes) {
    const std::size_t mapped = MappedSize(bytes);
    void* start =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, not null; callers test for a null start.
    if (start == MAP_FAILED)
        return {};
    return {start, mapped};
}

void UnmapPictureMemory(const PictureMemory& memory) {
    if (memory.start != nullptr)
        ::munmap(memory.start, memory.bytes);
}

void MakePagesPresent(const void* begin, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, so partly covered pages are left out: 10000 bytes from
    // address 5000 give 8192 to 12288, one 4096-byte page.
    const auto start = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(page - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

void PreparePictureMemory(int width, int height) {
    const std::size_t bytes =
        BytesOf32BitPicture(width, height, QImage::Format_ARGB32_Premultiplied);
    if (bytes < kLargePictureBytes)
        return;
    const PictureMemory memory = MapPictureMemory(bytes);
    if (memory.start == nullptr)
        return;
    // Done before taking the lock, so a thread taking memory never waits for the pages to be
    // filled.
    MakePagesPresent(memory.start, memory.bytes);
    PictureMemory replaced;
    {
        const std::lock_guard guard(preparedLock);
        replaced = std::exchange(prepared, memory);
    }
    UnmapPictureMemory(replaced);
}

PictureMemory TakePreparedPictureMemory(std::size_t bytes) {
    const std::lock_guard guard(preparedLock);
    // Compares whole-page sizes, so a slightly different byte count can still match; on a mismatch
    // the memory stays held.
    if (prepared.start == nullptr || prepared.bytes != MappedSize(bytes))
        return {};
    return std::exchange(prepared, PictureMemory{});
}

QImage NewPicture(int width, int height, QImage::Format format) {
    const std::size_t bytes = BytesOf32BitPicture(width, height, format);
    // Other formats and sizes out of range count as 0 bytes and also go this way.
    if (bytes < kLargePictureBytes)
        return QImage(width, height, format);
    PictureMemory memory = TakePreparedPictureMemory(bytes);
    if (memory.start == nullptr)
        memory = MapPictureMemory(bytes);
    if (memory.start == nullptr)
        return QImage();
    // The image gets a heap copy of the record, because its cleanup needs the mapped length as
    // well as the address.
    return QImage(static_cast<uchar*>(memory.start), width, height,
                  static_cast<qsizetype>(width) * 4, format, &UnmapImageMemory,
                  new PictureMemory(memory));
}

} // namespace plat
