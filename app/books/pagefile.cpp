/*
 * Keeps a table on disk that maps a node number to a page number, behind a small header. The
 * constructor creates or checks the file and leaves the outcome in openState_. SetPage lengthens
 * the table as needed and writes through at once, while a new first valid node stays in memory
 * until WriteHeader runs, at the latest in the destructor.
 */
#include "app/books/pagefile.h"

#include "app/books/treestatus.h"
#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <vector>

using namespace byteorder;

namespace {

// Bytes written at a time when the index grows, which is 256 entries.
constexpr std::uint32_t kGrowStep = 1024;
// Index entries are read through a window of this many bytes, which holds the whole index of
// most books.
constexpr std::int32_t kReadWindow = 65536;

// Computed in 64 bits, as four times a large node number exceeds 32. Entry 3 is at byte 28; the
// offset of the end node is the least length of the file.
std::uint64_t EntryOffset(std::uint32_t n) {
    return PageFile::kHeaderSize + static_cast<std::uint64_t>(n) * 4;
}

} // namespace

PageFile::PageFile(const SString& path, const SString& extension)
    : FileIO(path, extension, true, kReadWindow, 0, 0) {
    const std::int32_t status = GetStatus();
    if (status == EC_CREATED)
        openState_ = Create();
    else if (status == EC_OK)
        openState_ = ReadHeader();
    else
        openState_ = status;
}

PageFile::~PageFile() {
    if (changed_)
        WriteHeader();
}

int PageFile::Create() {
    // The end node is still 0 here, so SetPage grows the index by one entry, giving a file of 20
    // bytes.
    if (SetPage(0, 0) != TreeStatus::kOk || WriteHeader() != TreeStatus::kOk)
        return TreeStatus::kWriteFailed;
    return TreeStatus::kCreated;
}

int PageFile::ReadHeader() {
    std::uint8_t h[kHeaderSize] = {};
    if (Read(h, 0, kHeaderSize) != 0)
        return TreeStatus::kDamaged;
    // The fields are filled before they are checked, so they mean something only when the open
    // state is no error.
    endNode_ = GetBE32(h + 4);
    baseNode_ = GetBE32(h + 8);
    firstValid_ = GetBE32(h + 12);
    // The entries the header announces must lie in the file.
    if (GetBE16(h) != kHeaderSize || baseNode_ != 0 || endNode_ == 0 ||
        EntryOffset(endNode_) > GetSize64())
        return TreeStatus::kDamaged;
    return TreeStatus::kOk;
}

int PageFile::WriteHeader() {
    std::uint8_t h[kHeaderSize] = {};
    PutBE16(h, kHeaderSize);
    PutBE16(h + 2, 1);
    PutBE32(h + 4, endNode_);
    PutBE32(h + 8, baseNode_);
    PutBE32(h + 12, firstValid_);
    if (Write(h, 0, kHeaderSize) != 0)
        return TreeStatus::kWriteFailed;
    changed_ = false;
    return TreeStatus::kOk;
}

int PageFile::GetPage(std::uint32_t n, std::uint32_t& page) {
    page = kNoPage;
    if (n < baseNode_)
        return TreeStatus::kBelowBase;
    // Tested before the end node: a node below the first valid one answers kOk without a page and
    // without reading the file.
    if (n < firstValid_)
        return TreeStatus::kOk;
    if (n >= endNode_)
        return TreeStatus::kBeyondEnd;
    std::uint8_t entry[4] = {};
    if (Read64(entry, EntryOffset(n - baseNode_), 4) != 0)
        return TreeStatus::kReadFailed;
    page = GetBE32(entry);
    return TreeStatus::kOk;
}

int PageFile::SetPage(std::uint32_t n, std::uint32_t page) {
    if (n < baseNode_)
        return TreeStatus::kBelowBase;
    if (n >= endNode_) {
        // Bytes of 0xFF make each new entry read as kNoPage. Growing from end node 1 to hold node
        // 300 fills bytes 20 to 1219, in pieces of 1024 and 176.
        const std::vector<std::uint8_t> empty(kGrowStep, 0xFF);
        std::uint64_t at = EntryOffset(endNode_);
        const std::uint64_t end = EntryOffset(n + 1);
        while (at < end) {
            const auto length =
                static_cast<std::int32_t>(std::min<std::uint64_t>(kGrowStep, end - at));
            if (Write64(empty.data(), at, length) != 0)
                return TreeStatus::kWriteFailed;
            at += static_cast<std::uint64_t>(length);
        }
        // The header follows the entries, so that it does not announce entries the file lacks,
        // which ReadHeader would refuse as damaged.
        endNode_ = n + 1;
        if (WriteHeader() != TreeStatus::kOk)
            return TreeStatus::kWriteFailed;
    }
    std::uint8_t entry[4] = {};
    PutBE32(entry, page);
    return Write64(entry, EntryOffset(n - baseNode_), 4) == 0 ? TreeStatus::kOk
                                                              : TreeStatus::kWriteFailed;
}

void PageFile::SetFirstValidNode(std::uint32_t node) {
    if (node != firstValid_) {
        firstValid_ = node;
        changed_ = true;
    }
}
