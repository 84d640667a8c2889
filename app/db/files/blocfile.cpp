#include "app/db/files/blocfile.h"

#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Clean blocks a flush writes back unchanged to join two runs of dirty blocks, in bytes.
constexpr std::int32_t kBlocFlushBridgedBytes = 1024;
// The longest single write of a flush, in bytes.
constexpr std::int32_t kBlocFlushLongestWrite = 256 * 1024;
// The most blocks a cache covers: a whole page past it still has a number.
constexpr std::int32_t kLargestCovered =
    std::numeric_limits<std::int32_t>::max() - BlocFile::kPageBlocks;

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

BlocFile::Page* BlocFile::LoadPage(std::int32_t n) {
    const std::size_t index = std::size_t(n / kPageBlocks);
    if (Page* page = pages[index].get()) {
        page->used = ++useClock;
        return page;
    }
    if (std::int64_t(residentPages + 1) * PageBytes() > std::max<std::int64_t>(cacheBudget, 1))
        EvictPages();
    auto page = std::make_unique<Page>();
    page->bytes = std::make_unique<std::uint8_t[]>(std::size_t(PageBytes()));
    const std::int32_t first = n - n % kPageBlocks;
    if (cacheLoaded) {
        // The blocks the file holds are loaded; those beyond its end keep zeros.
        const std::uint64_t size = GetSize64();
        const std::int64_t inFile =
            size > std::uint64_t(kHeaderSize)
                ? std::int64_t((size - kHeaderSize) / std::uint64_t(blockSize))
                : 0;
        const auto present = std::int32_t(std::clamp<std::int64_t>(inFile - first, 0, kPageBlocks));
        if (present > 0 &&
            Read64(page->bytes.get(), GetBlockOffset(first), present * blockSize) != 0)
            return nullptr;
    }
    page->used = ++useClock;
    pages[index] = std::move(page);
    ++residentPages;
    return pages[index].get();
}

std::uint8_t* BlocFile::BlockIn(Page& page, std::int32_t n) const {
    return page.bytes.get() + std::size_t(n % kPageBlocks) * std::size_t(blockSize);
}

void BlocFile::MarkDirty(Page& page, std::int32_t n) {
    std::uint8_t& mark = page.dirty[std::size_t(n % kPageBlocks)];
    if (!mark)
        ++page.dirtyCount;
    mark = 1;
    cachedExtent = std::max(cachedExtent, n + 1);
}

bool BlocFile::IsDirty(std::int32_t n) const {
    const Page* page = pages[std::size_t(n / kPageBlocks)].get();
    return page && page->dirty[std::size_t(n % kPageBlocks)];
}

std::int32_t BlocFile::ReadBlock(std::int32_t n, void* destination) {
    if (!valid)
        return EC_BLOCK_IO;
    n = std::max(n, 0);
    CritSecGuard guard(GetLock());
    if (n >= cachedCount)
        GrowCache(n);
    if (n < cachedCount) {
        if (Page* page = LoadPage(n)) {
            std::memcpy(destination, BlockIn(*page, n), std::size_t(blockSize));
            return 0;
        }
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
        if (Page* page = LoadPage(n)) {
            std::memcpy(BlockIn(*page, n), source, std::size_t(blockSize));
            MarkDirty(*page, n);
            return 0;
        }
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
    Page* page = pages[std::size_t(n / kPageBlocks)].get();
    if (!page)
        return nullptr;
    page->used = ++useClock;
    return BlockIn(*page, n);
}

std::uint8_t* BlocFile::ChangeCachedBlock(std::int32_t n) {
    if (!valid || n < 0 || n >= cachedCount)
        return nullptr;
    Page* page = LoadPage(n);
    if (!page)
        return nullptr;
    MarkDirty(*page, n);
    return BlockIn(*page, n);
}

void BlocFile::SetCache(bool on, bool load, std::int32_t extra) {
    CritSecGuard guard(GetLock());
    if (!on) {
        Shutdown();
        pages.clear();
        pages.shrink_to_fit();
        runBuffer = std::vector<std::uint8_t>();
        residentPages = 0;
        cachedCount = 0;
        cachedExtent = 0;
        headerDeferred = false;
        return;
    }
    if (cachedCount > 0 || !valid)
        return;
    const std::int64_t covered = std::int64_t(GetBlockCount()) + 1 + std::max(extra, 0);
    cachedCount = std::int32_t(std::min<std::int64_t>(covered, kLargestCovered));
    pages.resize(std::size_t((cachedCount + kPageBlocks - 1) / kPageBlocks));
    cacheLoaded = load;
    headerDeferred = true;
}

void BlocFile::GrowCache(std::int32_t n) {
    if (cachedCount == 0 || n >= kLargestCovered)
        return;
    // Doubling keeps the widenings of a growing cache few; pages load only when used.
    const auto grown = std::int32_t(
        std::min<std::int64_t>(std::max<std::int64_t>(n + 1, cachedCount * 2LL), kLargestCovered));
    if (grown <= n)
        return;
    pages.resize(std::size_t((grown + kPageBlocks - 1) / kPageBlocks));
    cachedCount = grown;
}

bool BlocFile::FlushBlocks(std::int32_t first, std::int32_t end) {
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
    for (std::int32_t n = first; n < end;) {
        const Page* page = pages[std::size_t(n / kPageBlocks)].get();
        if (!page || page->dirtyCount == 0) {
            n += kPageBlocks - n % kPageBlocks;
            continue;
        }
        if (!page->dirty[std::size_t(n % kPageBlocks)]) {
            ++n;
            continue;
        }
        std::int32_t stop = n + 1;
        while (stop < end && stop - n < longest) {
            if (IsDirty(stop)) {
                ++stop;
                continue;
            }
            std::int32_t next = stop;
            while (next < end && next < inFile && next - stop < bridged && !IsDirty(next) &&
                   pages[std::size_t(next / kPageBlocks)])
                ++next;
            if (next >= end || !IsDirty(next) || next - n >= longest)
                break;
            stop = next;
        }
        runBuffer.resize(std::size_t(stop - n) * std::size_t(blockSize));
        for (std::int32_t b = n; b < stop; ++b)
            std::memcpy(&runBuffer[std::size_t(b - n) * std::size_t(blockSize)],
                        BlockIn(*pages[std::size_t(b / kPageBlocks)], b), std::size_t(blockSize));
        if (Write64(runBuffer.data(), GetBlockOffset(n), std::int32_t(runBuffer.size())) == 0) {
            for (std::int32_t b = n; b < stop; ++b) {
                Page& in = *pages[std::size_t(b / kPageBlocks)];
                std::uint8_t& mark = in.dirty[std::size_t(b % kPageBlocks)];
                in.dirtyCount -= mark;
                mark = 0;
            }
        } else {
            written = false;
        }
        n = stop;
    }
    return written;
}

bool BlocFile::FlushCache() {
    return FlushBlocks(0, cachedCount);
}

void BlocFile::EvictPages() {
    std::vector<std::pair<std::uint64_t, std::int32_t>> resident; // (last use, page number)
    resident.reserve(std::size_t(residentPages));
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i])
            resident.emplace_back(pages[i]->used, std::int32_t(i));
    const std::size_t kept = std::size_t(std::max<std::int64_t>(cacheBudget / 2 / PageBytes(), 0));
    if (resident.size() <= kept)
        return;
    const auto oldest = resident.begin() + std::ptrdiff_t(resident.size() - kept);
    std::nth_element(resident.begin(), oldest, resident.end());
    // The pages go in file order, so that their dirty blocks are written as a flush writes them.
    std::sort(resident.begin(), oldest,
              [](const auto& a, const auto& b) { return a.second < b.second; });
    for (auto it = resident.begin(); it != oldest; ++it) {
        const std::int32_t first = it->second * kPageBlocks;
        // A page whose dirty blocks cannot be written stays, so that nothing is lost.
        if (!FlushBlocks(first, std::min(first + kPageBlocks, cachedCount)))
            continue;
        pages[std::size_t(it->second)].reset();
        --residentPages;
    }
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
