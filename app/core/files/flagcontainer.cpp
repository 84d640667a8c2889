#include "app/core/files/flagcontainer.h"

#include "app/core/data/byteorder.h"
#include "app/core/data/rzstream.h"
#include "framework/base/direntry.h"

#include <algorithm>

FlagContainer::FlagContainer(std::uint32_t bitsPerRecord) : bitsPerRecord_(bitsPerRecord) {}

bool FlagContainer::TestBit(std::uint32_t record, std::uint32_t bit) const {
    const std::uint64_t index = std::uint64_t(record) * bitsPerRecord_ + bit;
    const std::uint64_t word = index / 32;
    if (word >= words_.size())
        return false;
    return (words_[static_cast<std::size_t>(word)] >> (index % 32)) & 1u;
}

void FlagContainer::SetBit(std::uint32_t record, std::uint32_t bit, bool value) {
    const std::uint64_t index = std::uint64_t(record) * bitsPerRecord_ + bit;
    const std::size_t word = static_cast<std::size_t>(index / 32);
    if (word >= words_.size())
        words_.resize((word + 16) / 16 * 16, 0);
    const std::uint32_t mask = 1u << (index % 32);
    if (value)
        words_[word] |= mask;
    else
        words_[word] &= ~mask;
}

// File layout, all values 32-bit little-endian:
//   0  tag: kTagCurrent or kTagOlder
//   4  n, the number of words
//   8  bits per record (current form only, and only read when n is not 0)
//   then n words.
// The word count is bounded by what the file holds, so a damaged count cannot make the set
// allocate more than the file's size; a bits-per-record value of 0 reads as 1, and one above
// kMaxBitsPerRecord marks a damaged file that leaves the set unchanged (a later SetBit would
// otherwise ask for gigabytes).
int FlagContainer::Load(const DirEntry& file) {
    loaded_ = 0;
    RZFileStream stream;
    if (stream.Open(file.GetFull(), RZFileStream::ModeRead) != 0)
        return 1;
    std::uint8_t head[12] = {};
    std::int64_t used = stream.ReadRaw(head, 8);
    const std::uint32_t tag = byteorder::GetLE32(head);
    const std::uint32_t count = byteorder::GetLE32(head + 4);
    if (used == 8 && (tag == kTagCurrent || tag == kTagOlder) && count != 0) {
        std::uint32_t bits = 1;
        if (tag == kTagCurrent) {
            used += stream.ReadRaw(head + 8, 4);
            bits = std::max<std::uint32_t>(1, byteorder::GetLE32(head + 8));
        }
        if (bits > kMaxBitsPerRecord) {
            stream.Close();
            loaded_ = 1;
            return 0;
        }
        const std::int64_t room = std::max<std::int64_t>(0, (stream.GetSize() - used) / 4);
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(count, room));
        bitsPerRecord_ = bits;
        words_.assign(n, 0);
        std::uint8_t word[4];
        for (std::size_t i = 0; i < n && stream.ReadRaw(word, 4) == 4; ++i)
            words_[i] = byteorder::GetLE32(word);
    } else if (used == 8 && (tag == kTagCurrent || tag == kTagOlder)) {
        words_.clear();
    }
    stream.Close();
    loaded_ = 1;
    return 0;
}

int FlagContainer::Save(const DirEntry& file) const {
    RZFileStream stream;
    if (stream.Open(file.GetFull(), RZFileStream::ModeCreate) != 0)
        return 1;
    std::vector<std::uint8_t> bytes(12 + 4 * words_.size());
    byteorder::PutLE32(bytes.data(), kTagCurrent);
    byteorder::PutLE32(bytes.data() + 4, static_cast<std::uint32_t>(words_.size()));
    byteorder::PutLE32(bytes.data() + 8, bitsPerRecord_);
    for (std::size_t i = 0; i < words_.size(); ++i)
        byteorder::PutLE32(bytes.data() + 12 + 4 * i, words_[i]);
    stream.WriteRaw(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    const bool written = stream.IsOk();
    stream.Close();
    return written && stream.IsOk() ? 0 : 1;
}
