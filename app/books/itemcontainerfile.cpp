/*
 * Stores fixed-size pages behind a big-endian header and keeps one of them in memory, with
 * current_ naming the page that page_ holds. Reading another page replaces it, after any deferred
 * write has gone out; writing goes to the file at once or, with write-behind on, waits for a
 * flush. New pages come from a chain of free pages, whose links lie in those pages themselves, or
 * from the end of the file. VisitFile builds on this and uses each page as a mask of 128 bits.
 */
#include "app/books/itemcontainerfile.h"

#include "app/books/treestatus.h"
#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <cstring>

using namespace byteorder;

namespace {

constexpr std::uint16_t kFormatWord = 1;
constexpr std::uint16_t kPageHeaderSize = 4;
// The furthest page-0 offset a valid file may declare.
constexpr std::uint32_t kMaxPageZeroOffset = 1u << 20;

} // namespace

ItemContainerFile::ItemContainerFile(const SString& path, const SString& extension,
                                     std::int16_t kind, std::uint16_t pageSize,
                                     std::uint32_t pageZeroOffset)
    : FileIO(path, extension, true, 0, 0, 0), kind_(kind), pageSize_(pageSize),
      pageZeroOffset_(pageZeroOffset) {}

ItemContainerFile::~ItemContainerFile() {
    // A destructor cannot report a failure, so a caller that must know whether the last page
    // reached the file has to flush beforehand.
    FlushPage();
    if (changed_)
        WriteHeader();
}

// The file layer's status picks the path: a new file ends as kCreated, an existing one as kOk, and
// any other status is kept as the open state.
void ItemContainerFile::OpenContents() {
    const std::int32_t status = GetStatus();
    if (status == EC_CREATED)
        openState_ = CreateContents();
    else if (status == EC_OK)
        openState_ = ReadContents();
    else
        openState_ = status;
}

int ItemContainerFile::CreateContents() {
    page_.assign(pageSize_, 0);
    split_.assign(pageSize_, 0);
    std::vector<std::uint8_t> zeros(4096, 0);
    // Fills the space before page 0 in chunks of at most 4096 bytes: an offset of 10000 takes
    // 4096, 4096 and 1808.
    for (std::uint32_t at = 0; at < pageZeroOffset_; at += 4096) {
        const auto n =
            static_cast<std::int32_t>(std::min<std::uint32_t>(4096, pageZeroOffset_ - at));
        if (Write(zeros.data(), at, n) != 0)
            return TreeStatus::kWriteFailed;
    }
    if (CreateBlocks() != TreeStatus::kOk)
        return TreeStatus::kWriteFailed;
    // The image has to be ready before the allocation, which writes page_ as the new page's
    // contents.
    ClearPageImage(page_.data());
    std::uint32_t first = 0;
    if (AllocatePage(first) != TreeStatus::kOk || WriteHeader() != TreeStatus::kOk)
        return TreeStatus::kWriteFailed;
    return TreeStatus::kCreated;
}

int ItemContainerFile::ReadContents() {
    // The header comes first because it sets the page count and the offset of page 0; the buffers
    // are sized only once it is accepted.
    const int header = ReadHeader();
    if (header != TreeStatus::kOk)
        return header;
    const int blocks = ReadBlocks();
    if (blocks != TreeStatus::kOk)
        return blocks;
    page_.assign(pageSize_, 0);
    split_.assign(pageSize_, 0);
    ClearPageImage(page_.data());
    ClearPageImage(split_.data());
    return TreeStatus::kOk;
}

int ItemContainerFile::ReadHeader() {
    std::uint8_t h[kHeaderSize] = {};
    if (Read(h, 0, kHeaderSize) != 0)
        return TreeStatus::kDamaged;
    const std::uint16_t headerSize = GetBE16(h);
    const std::uint16_t pageZero = GetBE16(h + 2);
    const std::uint16_t pageSize = GetBE16(h + 10);
    // Only the sizes this program writes are accepted: a file with other ones is not a book
    // file of this kind, and trusting its sizes would read outside the page buffers.
    if (headerSize != kHeaderSize || pageSize != pageSize_ || pageZero < pageZeroOffset_ ||
        pageZero > kMaxPageZeroOffset || static_cast<std::int16_t>(GetBE16(h + 6)) != kind_)
        return TreeStatus::kDamaged;
    pageZeroOffset_ = pageZero;
    std::memcpy(reserved_, h + 8, 2);
    std::memcpy(reserved_ + 2, h + 12, 4);
    pageCount_ = GetBE32(h + 16);
    // A free-page list whose head lies beyond the pages names no page; kept, it would name a
    // page in use once the file grows to it.
    const std::uint32_t freeHead = GetBE32(h + 20);
    freeHead_ = freeHead < pageCount_ ? freeHead : kNoPage;
    positionCount_ = GetBE32(h + 24);
    gameCount_ = GetBE32(h + 28);
    // The offset of the page after the last is where the pages end, so a count the file is too
    // short for is refused. Extra bytes behind the pages are accepted.
    if (OffsetOf(pageCount_) > GetSize64())
        return TreeStatus::kDamaged;
    return TreeStatus::kOk;
}

int ItemContainerFile::WriteHeader() {
    std::uint8_t h[kHeaderSize] = {};
    PutBE16(h, kHeaderSize);
    PutBE16(h + 2, static_cast<std::uint16_t>(pageZeroOffset_));
    PutBE16(h + 4, kFormatWord);
    PutBE16(h + 6, static_cast<std::uint16_t>(kind_));
    // Bytes 8-9 and 12-15 go back as they were read.
    std::memcpy(h + 8, reserved_, 2);
    PutBE16(h + 10, pageSize_);
    std::memcpy(h + 12, reserved_ + 2, 4);
    PutBE32(h + 16, pageCount_);
    PutBE32(h + 20, freeHead_);
    PutBE32(h + 24, positionCount_);
    PutBE32(h + 28, gameCount_);
    if (Write(h, 0, kHeaderSize) != 0)
        return TreeStatus::kWriteFailed;
    // Cleared only after a successful write, so that after a failure the destructor tries again.
    changed_ = false;
    return TreeStatus::kOk;
}

std::uint64_t ItemContainerFile::OffsetOf(std::uint32_t p) const {
    // Widened before multiplying: with 4096-byte pages, page 1048576 starts beyond 4 GB, where a
    // 32-bit product would wrap to 0.
    return static_cast<std::uint64_t>(pageZeroOffset_) + static_cast<std::uint64_t>(p) * pageSize_;
}

int ItemContainerFile::FlushPage() {
    if (!pageDirty_ || current_ == kNoPage)
        return TreeStatus::kOk;
    if (Write64(page_.data(), OffsetOf(current_), pageSize_) != 0)
        return TreeStatus::kWriteFailed;
    // A failed write leaves the page marked, so a later flush can repeat it.
    pageDirty_ = false;
    return TreeStatus::kOk;
}

int ItemContainerFile::SetWriteBehind(bool on) {
    writeBehind_ = on;
    // Turning write-behind off writes the waiting page at once; its failure is the answer.
    return on ? TreeStatus::kOk : FlushPage();
}

void ItemContainerFile::ClearPageImage(std::uint8_t* page) const {
    std::memset(page, 0, pageSize_);
    PutBE16(page + 2, kPageHeaderSize);
}

int ItemContainerFile::ReadPage(std::uint32_t p) {
    // The copy in memory may be newer than the file, so it must not be read again.
    if (p == current_)
        return TreeStatus::kOk;
    if (p >= pageCount_)
        return TreeStatus::kBeyondEnd;
    if (FlushPage() != TreeStatus::kOk)
        return TreeStatus::kWriteFailed;
    // A failed read can leave page_ half overwritten; with no current page, the next call reads
    // from the file instead of trusting the buffer.
    current_ = kNoPage;
    if (Read64(page_.data(), OffsetOf(p), pageSize_) != 0)
        return TreeStatus::kReadFailed;
    current_ = p;
    return TreeStatus::kOk;
}

// Writes whatever page_ holds under number p, which becomes the current page. Only the page
// already current can be deferred.
int ItemContainerFile::WritePage(std::uint32_t p) {
    if (p >= pageCount_)
        return TreeStatus::kBeyondEnd;
    if (writeBehind_ && p == current_) {
        pageDirty_ = true;
        return TreeStatus::kOk;
    }
    pageDirty_ = false;
    if (Write64(page_.data(), OffsetOf(p), pageSize_) != 0) {
        current_ = kNoPage;
        return TreeStatus::kWriteFailed;
    }
    current_ = p;
    return TreeStatus::kOk;
}

int ItemContainerFile::AllocatePage(std::uint32_t& p) {
    // page_ is about to be stored as the new page, so a deferred write must be flushed before the
    // caller builds the new image there.
    if (pageDirty_)
        return TreeStatus::kWriteFailed;
    if (freeHead_ != kNoPage && freeHead_ < pageCount_) {
        std::uint8_t link[4] = {};
        // The first four bytes of a free page name the next free one. They are read into a local
        // buffer because page_ already holds the new page's image.
        if (Read64(link, OffsetOf(freeHead_), 4) != 0)
            return TreeStatus::kReadFailed;
        p = freeHead_;
        const std::uint32_t next = GetBE32(link);
        // A link beyond the page count, kNoPage included, ends the chain.
        freeHead_ = next < pageCount_ ? next : kNoPage;
    } else {
        // With 5 pages in the file the new one gets number 5 and the count becomes 6.
        p = pageCount_++;
    }
    MarkChanged();
    if (Write64(page_.data(), OffsetOf(p), pageSize_) != 0) {
        current_ = kNoPage;
        return TreeStatus::kWriteFailed;
    }
    current_ = p;
    // The page count goes to the file at once: a program that ends before closing the file
    // leaves no page beyond the count its header gives.
    return WriteHeader();
}

bool ItemContainerFile::IsFreePage(std::uint32_t p) {
    std::uint32_t at = freeHead_;
    // A chain without repeats has at most pageCount_ entries, so the step limit ends the walk even
    // when damaged links form a loop.
    for (std::uint32_t steps = 0; at != kNoPage && at < pageCount_ && steps < pageCount_; ++steps) {
        if (at == p)
            return true;
        std::uint8_t link[4] = {};
        // An unreadable link answers false, just as a page that is not in the chain does.
        if (Read64(link, OffsetOf(at), 4) != 0)
            return false;
        at = GetBE32(link);
    }
    return false;
}

void ItemContainerFile::SetPositionCount(std::uint32_t count) {
    positionCount_ = count;
    // Only marks the header; the count reaches the file with the next header write, at the latest
    // on closing.
    MarkChanged();
}

void ItemContainerFile::SetGameCount(std::uint32_t count) {
    gameCount_ = count;
    MarkChanged();
}

VisitFile::VisitFile(const SString& path, const SString& extension)
    : ItemContainerFile(path, extension, kKind, kPageSize, ItemContainerFile::kHeaderSize) {
    OpenContents();
}

int VisitFile::TestBit(std::uint32_t p, int i, bool& visited) {
    visited = false;
    if (i < 0 || i > 127)
        return TreeStatus::kPageFull;
    // A page not yet in the file counts as unvisited, not as an error, and testing does not create
    // it.
    if (p >= GetPageCount())
        return TreeStatus::kOk;
    const int read = ReadPage(p);
    if (read != TreeStatus::kOk)
        return read;
    // The bits follow the four-byte page header, lowest bit first: i = 13 is mask 0x20 of byte 5.
    visited = (GetPage()[4 + i / 8] & (1 << (i % 8))) != 0;
    return TreeStatus::kOk;
}

int VisitFile::SetBit(std::uint32_t p, int i) {
    if (i < 0 || i > 127)
        return TreeStatus::kPageFull;
    // Page p exists only once the file has p + 1 pages.
    const int added = AddPages(p + 1);
    if (added != TreeStatus::kOk)
        return added;
    const int read = ReadPage(p);
    if (read != TreeStatus::kOk)
        return read;
    GetPage()[4 + i / 8] |= static_cast<std::uint8_t>(1 << (i % 8));
    return WritePage(p);
}

int VisitFile::AddPages(std::uint32_t count) {
    // Each page added is already recorded in the header, so a failure midway keeps the earlier
    // ones.
    while (GetPageCount() < count) {
        ClearPageImage(GetPage());
        std::uint32_t added = 0;
        const int allocated = AllocatePage(added);
        if (allocated != TreeStatus::kOk)
            return allocated;
    }
    return TreeStatus::kOk;
}
