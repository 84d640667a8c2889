#include "app/db/files/blocfile.h"

#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <cstring>

namespace {

// Clean blocks a flush writes back unchanged to join two runs of dirty blocks, in bytes.
constexpr std::int32_t kBlocFlushBridgedBytes = 1024;
// The longest single write of a flush, in bytes.
constexpr std::int32_t kBlocFlushLongestWrite = 256 * 1024;

} // namespace

BlocFile::BlocFile(const SString& path, const SString& extension, bool create, std::int32_t size)
    : FileIO(path, extension, create, 4096, 0, 0) {
    if (status_ == EC_CREATED) {
        blockSize = size > 0 ? size : 64;
        WriteHeader();
        status_ = EC_OK;
    } else if (status_ == EC_OK) {
        status_ = ReadHeader();
    } else {
        valid = false;
    }
}

BlocFile::~BlocFile() {
    // Dirty cached blocks are written, never dropped.
    BlocFile::Shutdown();
}

bool BlocFile::HeaderFits(std::int32_t size, std::int32_t count, std::int32_t head) const {
    return size > 0 && size <= kMaxBlockSize && count >= 0 && head >= 0 &&
           (head == 0 || head < count);
}

std::int32_t BlocFile::ReadHeader() {
    if (headerDeferred)
        return 0;
    std::uint8_t header[kHeaderSize];
    if (Read(header, 0, kHeaderSize) != 0) {
        valid = false;
        return EC_BLOCK_IO;
    }
    const auto size = static_cast<std::int32_t>(byteorder::GetLE32(header));
    const auto count = static_cast<std::int32_t>(byteorder::GetLE32(header + 4));
    const auto head = static_cast<std::int32_t>(byteorder::GetLE32(header + 8));
    const std::uint64_t fileSize = GetSize64();
    const std::uint64_t stored = size > 0 && fileSize > std::uint64_t(kHeaderSize)
                                     ? (fileSize - kHeaderSize) / std::uint64_t(size)
                                     : 0;
    // A header that claims more blocks than the file holds is damaged.
    if (!HeaderFits(size, count, head) || std::uint64_t(count) > stored) {
        valid = false;
        return EC_BAD_PROLOG;
    }
    blockSize = size;
    blockCount = count;
    freeHead = head;
    valid = true;
    return 0;
}

std::int32_t BlocFile::WriteHeader() {
    if (headerDeferred)
        return 0;
    std::uint8_t header[kHeaderSize];
    byteorder::PutLE32(header, static_cast<std::uint32_t>(blockSize));
    byteorder::PutLE32(header + 4, static_cast<std::uint32_t>(blockCount));
    byteorder::PutLE32(header + 8, static_cast<std::uint32_t>(freeHead));
    return Write(header, 0, kHeaderSize) != 0 ? EC_BLOCK_IO : 0;
}

std::int32_t BlocFile::GetBlockCount() {
    const std::uint64_t size = GetSize64();
    const std::int64_t inFile = size > std::uint64_t(kHeaderSize)
                                    ? std::int64_t((size - kHeaderSize) / std::uint64_t(blockSize))
                                    : 0;
    // Blocks written to the cache beyond the file's end exist as well: counting them keeps
    // callers that extend the file from overwriting them.
    return static_cast<std::int32_t>(std::max<std::int64_t>(inFile, cachedExtent));
}

std::uint64_t BlocFile::GetBlockOffset(std::int32_t n) const {
    return std::uint64_t(std::uint32_t(n)) * std::uint64_t(blockSize) + kHeaderSize;
}

std::int32_t BlocFile::ReadBlock(std::int32_t n, void* destination) {
    if (!valid)
        return EC_BLOCK_IO;
    n = std::max(n, 0);
    CritSecGuard guard(GetLock());
    if (n >= cachedCount)
        GrowCache(n);
    if (n < cachedCount) {
        std::memcpy(destination, &cache[std::size_t(n) * std::size_t(blockSize)],
                    std::size_t(blockSize));
        return 0;
    }
    return Read64(destination, GetBlockOffset(n), blockSize) != 0 ? EC_BLOCK_IO : 0;
}

std::int32_t BlocFile::WriteBlock(std::int32_t n, const void* source) {
    if (!valid)
        return EC_BLOCK_IO;
    n = std::max(n, 0);
    CritSecGuard guard(GetLock());
    if (n >= cachedCount)
        GrowCache(n);
    if (n < cachedCount) {
        std::memcpy(&cache[std::size_t(n) * std::size_t(blockSize)], source,
                    std::size_t(blockSize));
        dirty[std::size_t(n)] = 1;
        cachedExtent = std::max(cachedExtent, n + 1);
        return 0;
    }
    return Write64(source, GetBlockOffset(n), blockSize) != 0 ? EC_BLOCK_IO : 0;
}

std::int32_t BlocFile::AllocateBlock() {
    if (!valid)
        return -1;
    CritSecGuard guard(GetLock());
    std::vector<std::uint8_t> block(std::size_t(blockSize), 0);
    std::int32_t n = -1;
    std::int32_t nextHead = 0;
    std::int32_t nextCount = blockCount;
    if (freeHead != 0 && ReadBlock(freeHead, block.data()) == 0) {
        n = freeHead;
        const auto next = static_cast<std::int32_t>(byteorder::GetLE32(block.data()));
        // A damaged link ends the free list instead of handing out a wrong block later.
        nextHead = (next > 0 && next < blockCount && next != n) ? next : 0;
    } else {
        n = nextCount++;
    }
    // The block is written before the header counts it: a failed write (a full disk) leaves
    // the header describing the file as it was.
    std::fill(block.begin(), block.end(), 0);
    if (WriteBlock(n, block.data()) != 0)
        return -1;
    const std::int32_t oldHead = freeHead;
    const std::int32_t oldCount = blockCount;
    freeHead = nextHead;
    blockCount = nextCount;
    if (WriteHeader() != 0) {
        freeHead = oldHead;
        blockCount = oldCount;
        return -1;
    }
    return n;
}

std::int32_t BlocFile::FreeBlock(std::int32_t n) {
    if (!valid || n < 0 || n >= blockCount)
        return EC_BLOCK_IO;
    CritSecGuard guard(GetLock());
    std::vector<std::uint8_t> block(std::size_t(blockSize), 0);
    ReadBlock(n, block.data());
    byteorder::PutLE32(block.data(), static_cast<std::uint32_t>(freeHead));
    WriteBlock(n, block.data());
    freeHead = n;
    return WriteHeader();
}

const std::uint8_t* BlocFile::PeekCachedBlock(std::int32_t n) const {
    if (!valid || n < 0 || n >= cachedCount)
        return nullptr;
    return &cache[std::size_t(n) * std::size_t(blockSize)];
}

std::uint8_t* BlocFile::ChangeCachedBlock(std::int32_t n) {
    if (!valid || n < 0 || n >= cachedCount)
        return nullptr;
    dirty[std::size_t(n)] = 1;
    cachedExtent = std::max(cachedExtent, n + 1);
    return &cache[std::size_t(n) * std::size_t(blockSize)];
}

void BlocFile::SetCache(bool on, bool load, std::int32_t extra) {
    CritSecGuard guard(GetLock());
    if (!on) {
        Shutdown();
        cache.clear();
        cache.shrink_to_fit();
        dirty.clear();
        cachedCount = 0;
        cachedExtent = 0;
        headerDeferred = false;
        return;
    }
    if (cachedCount > 0 || !valid)
        return;
    const std::int64_t inFile = GetBlockCount();
    cachedCount = static_cast<std::int32_t>(std::min<std::int64_t>(inFile + 1, kMaxCachedBlocks) +
                                            std::max(extra, 0));
    cache.assign(std::size_t(cachedCount) * std::size_t(blockSize), 0);
    dirty.assign(std::size_t(cachedCount), 0);
    cacheLoaded = load;
    if (load) {
        // Blocks beyond the end of the file keep zeros.
        const std::int64_t present = std::min<std::int64_t>(inFile, cachedCount);
        for (std::int64_t n = 0; n < present; ++n)
            Read64(&cache[std::size_t(n) * std::size_t(blockSize)], GetBlockOffset(std::int32_t(n)),
                   blockSize);
    }
    headerDeferred = true;
}

void BlocFile::GrowCache(std::int32_t n) {
    if (cachedCount == 0 || n >= kMaxCachedBlocks)
        return;
    // Doubling keeps the copies of a growing cache to a constant share per block.
    const std::int32_t grown = std::min(std::max(n + 1, cachedCount * 2), kMaxCachedBlocks);
    const std::uint64_t size = GetSize64();
    const std::int64_t inFile = size > std::uint64_t(kHeaderSize)
                                    ? std::int64_t((size - kHeaderSize) / std::uint64_t(blockSize))
                                    : 0;
    const std::int32_t first = cachedCount;
    const std::int32_t present = static_cast<std::int32_t>(std::min<std::int64_t>(inFile, grown));
    cache.resize(std::size_t(grown) * std::size_t(blockSize), 0);
    dirty.resize(std::size_t(grown), 0);
    // Blocks the file already holds are loaded; those beyond its end keep zeros.
    if (present > first &&
        Read64(&cache[std::size_t(first) * std::size_t(blockSize)], GetBlockOffset(first),
               static_cast<std::int32_t>(std::size_t(present - first) * std::size_t(blockSize))) !=
            0) {
        cache.resize(std::size_t(first) * std::size_t(blockSize));
        dirty.resize(std::size_t(first));
        return;
    }
    cachedCount = grown;
}

bool BlocFile::FlushCache() {
    // Runs of dirty blocks are written together, and so are runs parted by a few clean blocks
    // the file already holds when the cache was loaded from it: those are written back
    // unchanged, one write instead of several.
    const std::uint64_t size = cacheLoaded ? GetSize64() : 0;
    const std::int64_t inFile = size > std::uint64_t(kHeaderSize)
                                    ? std::int64_t((size - kHeaderSize) / std::uint64_t(blockSize))
                                    : 0;
    const std::int32_t bridged = std::max<std::int32_t>(1, kBlocFlushBridgedBytes / blockSize);
    const std::int32_t longest = std::max<std::int32_t>(1, kBlocFlushLongestWrite / blockSize);
    bool written = true;
    for (std::int32_t n = 0; n < cachedCount;) {
        if (!dirty[std::size_t(n)]) {
            ++n;
            continue;
        }
        std::int32_t end = n + 1;
        while (end < cachedCount && end - n < longest) {
            if (dirty[std::size_t(end)]) {
                ++end;
                continue;
            }
            std::int32_t next = end;
            while (next < cachedCount && next < inFile && next - end < bridged &&
                   !dirty[std::size_t(next)])
                ++next;
            if (next >= cachedCount || !dirty[std::size_t(next)] || next - n >= longest)
                break;
            end = next;
        }
        const std::size_t bytes = std::size_t(end - n) * std::size_t(blockSize);
        if (Write64(&cache[std::size_t(n) * std::size_t(blockSize)], GetBlockOffset(n),
                    static_cast<std::int32_t>(bytes)) == 0)
            std::fill(dirty.begin() + n, dirty.begin() + end, 0);
        else
            written = false;
        n = end;
    }
    return written;
}

std::int32_t BlocFile::WriteCache() {
    CritSecGuard guard(GetLock());
    if (cachedCount == 0 || !valid)
        return EC_OK;
    if (!FlushCache())
        return EC_BLOCK_IO;
    headerDeferred = false;
    const std::int32_t result = WriteHeader();
    headerDeferred = true;
    return result;
}

void BlocFile::Shutdown() {
    CritSecGuard guard(GetLock());
    if (cachedCount > 0 && valid) {
        // The header counts cached blocks only once they are all in the file: after a failed
        // write (a full disk) the file keeps the header it had.
        const bool flushed = FlushCache();
        headerDeferred = false;
        if (flushed)
            WriteHeader();
    }
    FileIO::Shutdown();
}
