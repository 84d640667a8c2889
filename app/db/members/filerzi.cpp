/*
 * Keeps a table of 32-bit entries in a file, storing each value with its own entry number added.
 * Get and Set undo and apply that bias, while the range methods work on the raw words in chunks.
 * Word 0 names the last entry, and Set mirrors it in lastEntry once the write succeeds.
 */
#include "app/db/members/filerzi.h"

#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <vector>

namespace {

std::uint64_t EntryOffset(std::int32_t i) {
    // Widening before the multiplication keeps the product from wrapping at 32 bits: entry 2^30
    // lies at 4 GiB.
    return std::uint64_t(std::uint32_t(i)) * 4;
}

} // namespace

FileRzi::FileRzi(const SString& path, const SString& extension, bool create)
    : FileIO(path, extension, create, 2048, 1024, 1) {
    if (status_ == EC_OK) {
        lastEntry = Get(0);
        // Negative covers both a failed read and a stored word with its top bit set.
        if (lastEntry < 0) {
            lastEntry = 0;
            status_ = EC_READ_FAILED;
        }
    } else if (status_ == EC_CREATED) {
        Set(0, 1);
        Set(1, 1);
        lastEntry = 1;
    }
}

std::int32_t FileRzi::Get(std::int32_t i) {
    std::uint8_t word[4];
    if (i < 0 || Read64(word, EntryOffset(i), 4) != 0)
        return -1;
    // Unsigned subtraction wraps without undefined behaviour; a stored 105 at entry 5 yields 100.
    return static_cast<std::int32_t>(byteorder::GetBE32(word) - std::uint32_t(i));
}

std::int32_t FileRzi::Set(std::int32_t i, std::int32_t v) {
    if (i < 0)
        return -1;
    std::uint8_t word[4];
    byteorder::PutBE32(word, std::uint32_t(v) + std::uint32_t(i));
    if (Write64(word, EntryOffset(i), 4) != 0)
        return -1;
    if (i == 0)
        lastEntry = v;
    return 0;
}

void FileRzi::Reset() {
    CritSecGuard guard(GetLock());
    Set(0, 1);
    Set(1, 1);
    SetSize(8);
}

std::int32_t FileRzi::AddToRange(std::int32_t first, std::int32_t last, std::int32_t delta) {
    CritSecGuard guard(GetLock());
    if (first < 0)
        return EC_BLOCK_IO;
    std::vector<std::uint8_t> chunk(std::size_t(kAddChunk) * 4);
    // The 64-bit counter cannot overflow when last is near the 32-bit maximum; an empty range
    // returns 0. A failure midway leaves earlier chunks already changed.
    for (std::int64_t at = first; at <= last; at += kAddChunk) {
        const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(kAddChunk, last - at + 1));
        const std::uint64_t offset = std::uint64_t(at) * 4;
        if (Read64(chunk.data(), offset, n * 4) != 0)
            return EC_BLOCK_IO;
        // The bias needs no decoding here, since (v + i) + delta equals (v + delta) + i.
        for (std::int32_t k = 0; k < n; ++k)
            byteorder::PutBE32(&chunk[k * 4],
                               byteorder::GetBE32(&chunk[k * 4]) + std::uint32_t(delta));
        if (Write64(chunk.data(), offset, n * 4) != 0)
            return EC_BLOCK_IO;
    }
    return 0;
}

std::int32_t FileRzi::AppendRange(FileRzi& source, std::int32_t first, std::int32_t last) {
    CritSecGuard guard(GetLock());
    const std::int32_t a = Get(0);
    const std::int32_t b = Get(a);
    const std::int32_t c = source.Get(first);
    if (a < 0 || first < 0 || last < first)
        return -1;
    // Every copied stored word w becomes w + d: source value v lands at entry a + j with
    // value (v - c) + b, so the copied offsets continue where this index's data ends.
    const std::uint32_t d =
        std::uint32_t(b) + std::uint32_t(a) - std::uint32_t(c) - std::uint32_t(first);
    std::vector<std::uint8_t> chunk(std::size_t(kAppendChunk) * 4);
    for (std::int64_t j = 0; j <= std::int64_t(last) - first; j += kAppendChunk) {
        const auto n = static_cast<std::int32_t>(
            std::min<std::int64_t>(kAppendChunk, std::int64_t(last) - first - j + 1));
        if (source.Read64(chunk.data(), (std::uint64_t(first) + j) * 4, n * 4) != 0)
            return -1;
        for (std::int32_t k = 0; k < n; ++k)
            byteorder::PutBE32(&chunk[k * 4], byteorder::GetBE32(&chunk[k * 4]) + d);
        if (Write64(chunk.data(), (std::uint64_t(a) + j) * 4, n * 4) != 0)
            return -1;
    }
    // Written last, so a failed copy leaves the old last entry in force.
    return Set(0, last + a - first);
}
