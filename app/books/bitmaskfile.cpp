/*
 * Keeps a growing set of bits in a file behind a small header, with only the bytes after the full
 * prefix in memory. The constructor writes or reads the header and records the outcome; tests are
 * then answered from memory, while a change goes to memory first and its byte is written at once.
 * Setting a bit may first lengthen the file and afterwards shorten the memory, and both rewrite
 * the header. A byte's place in memory is its file index less prefixBits_ / 8, so prefix and
 * memory must change together.
 */
#include "app/books/bitmaskfile.h"

#include "app/books/treestatus.h"
#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <new>

using namespace byteorder;

namespace {

constexpr std::uint32_t kExtendStep = 256;
constexpr std::size_t kMemoryStep = 16384;

} // namespace

BitMaskFile::BitMaskFile(const SString& path, const SString& extension)
    : FileIO(path, extension, true, 0, 0, 0) {
    const std::int32_t status = GetStatus();
    if (status == EC_CREATED)
        openState_ =
            WriteHeader() == TreeStatus::kOk ? TreeStatus::kCreated : TreeStatus::kWriteFailed;
    else if (status == EC_OK)
        openState_ = ReadHeader();
    else
        openState_ = status;
}

BitMaskFile::~BitMaskFile() {
    if (changed_)
        WriteHeader();
}

int BitMaskFile::ReadHeader() {
    std::uint8_t h[kHeaderSize] = {};
    if (Read(h, 0, kHeaderSize) != 0)
        return TreeStatus::kDamaged;
    prefixBits_ = GetBE32(h + 4);
    totalBits_ = GetBE32(h + 8);
    // Both counts must be whole bytes and the file long enough for them: 80 bits need 12 + 10 = 22
    // bytes. The 64-bit sum cannot overflow.
    if (GetBE16(h) != kHeaderSize || prefixBits_ % 8 != 0 || totalBits_ % 8 != 0 ||
        prefixBits_ > totalBits_ || kHeaderSize + std::uint64_t{totalBits_} / 8 > GetSize64())
        return TreeStatus::kDamaged;
    return LoadMemory();
}

int BitMaskFile::LoadMemory() {
    const std::uint32_t first = prefixBits_ / 8;
    const std::uint32_t length = totalBits_ / 8 - first;
    try {
        // Reserves at least one byte more than needed: 20,000 bytes reserve 32,768, and so do
        // exactly 16,384.
        memory_.reserve((length / kMemoryStep + 1) * kMemoryStep);
        memory_.assign(length, 0);
    } catch (const std::bad_alloc&) {
        return TreeStatus::kNoMemory;
    }
    if (length != 0 &&
        Read(memory_.data(), kHeaderSize + first, static_cast<std::int32_t>(length)) != 0)
        return TreeStatus::kDamaged;
    return TreeStatus::kOk;
}

int BitMaskFile::WriteHeader() {
    std::uint8_t h[kHeaderSize] = {};
    PutBE16(h, kHeaderSize);
    PutBE16(h + 2, 1);
    PutBE32(h + 4, prefixBits_);
    PutBE32(h + 8, totalBits_);
    if (Write(h, 0, kHeaderSize) != 0)
        return TreeStatus::kWriteFailed;
    changed_ = false;
    return TreeStatus::kOk;
}

bool BitMaskFile::TestBit(std::uint32_t b) const {
    if (b < prefixBits_)
        return true;
    if (b >= totalBits_)
        return false;
    return (memory_[b / 8 - prefixBits_ / 8] >> (b % 8)) & 1;
}

int BitMaskFile::Extend(std::uint32_t b) {
    const std::vector<std::uint8_t> zeros(kExtendStep, 0);
    std::uint32_t at = totalBits_ / 8;
    // With an empty mask, bit 2100 needs 263 bytes, written as 256 and then 7, and the total
    // becomes 2104 bits.
    const std::uint32_t end = b / 8 + 1;
    while (at < end) {
        const std::uint32_t length = std::min(kExtendStep, end - at);
        if (Write(zeros.data(), kHeaderSize + at, static_cast<std::int32_t>(length)) != 0)
            return TreeStatus::kWriteFailed;
        at += length;
    }
    try {
        // The total is raised only after the memory has grown, so a failed allocation leaves
        // TestBit within its bounds.
        memory_.resize(end - prefixBits_ / 8, 0);
    } catch (const std::bad_alloc&) {
        return TreeStatus::kNoMemory;
    }
    totalBits_ = end * 8;
    return WriteHeader();
}

int BitMaskFile::WriteByte(std::uint32_t index) {
    const std::uint8_t value = memory_[index - prefixBits_ / 8];
    return Write(&value, kHeaderSize + index, 1) == 0 ? TreeStatus::kOk : TreeStatus::kWriteFailed;
}

int BitMaskFile::DropFullBytes() {
    std::size_t full = 0;
    while (full < memory_.size() && memory_[full] == 0xFF)
        ++full;
    if (full == 0)
        return TreeStatus::kOk;
    // Bytes FF FF 03 after a prefix of 0 leave one byte in memory and a prefix of 16.
    memory_.erase(memory_.begin(), memory_.begin() + static_cast<std::ptrdiff_t>(full));
    prefixBits_ += static_cast<std::uint32_t>(full * 8);
    return WriteHeader();
}

int BitMaskFile::SetBit(std::uint32_t b) {
    if (b < prefixBits_)
        return TreeStatus::kOk;
    if (b >= totalBits_) {
        const int extended = Extend(b);
        if (extended != TreeStatus::kOk)
            return extended;
    }
    memory_[b / 8 - prefixBits_ / 8] |= static_cast<std::uint8_t>(1u << (b % 8));
    // The byte must be written before full bytes are dropped, because dropping may remove it from
    // memory.
    const int written = WriteByte(b / 8);
    if (written != TreeStatus::kOk)
        return written;
    return DropFullBytes();
}

int BitMaskFile::ClearBit(std::uint32_t b) {
    if (b < prefixBits_ || b >= totalBits_)
        return TreeStatus::kOk;
    memory_[b / 8 - prefixBits_ / 8] &= static_cast<std::uint8_t>(~(1u << (b % 8)));
    return WriteByte(b / 8);
}
