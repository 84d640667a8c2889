/*
 * Treats a page buffer as a packed list of records of varying length. Two big-endian 16-bit
 * numbers lead the page, the record count and the bytes in use, and the records follow without
 * gaps. As no offsets are stored, a record is reached by adding up the sizes of those before it,
 * which is how Find gets the index and offset that Remove takes. Append and Remove change the
 * buffer only; writing the page back is left to the caller.
 */
#include "app/books/recordpage.h"

#include "app/books/positionfileinfo.h"
#include "app/books/positionkey.h"
#include "app/books/treestatus.h"
#include "app/core/data/byteorder.h"

#include <cstring>

using namespace byteorder;

int RecordPage::GetCount() const {
    return ReadBigEndian16(page_);
}

int RecordPage::GetUsed() const {
    return GetBE16(page_ + 2);
}

void RecordPage::SetCount(int count) {
    PutBE16(page_, static_cast<std::uint16_t>(count));
}

void RecordPage::SetUsed(int used) {
    PutBE16(page_ + 2, static_cast<std::uint16_t>(used));
}

bool RecordPage::IsSane() const {
    const int used = GetUsed();
    // The used bytes include the header, so an empty page has exactly kHeaderSize.
    return used >= kHeaderSize && used <= pageSize_;
}

int RecordPage::RecordSize(const std::uint8_t* record, int available, int fixedSize) {
    if (available < 1)
        return 0;
    const int keyLength = PositionKey::LengthOf(record);
    // The length byte behind the key must lie within the available bytes before it is read.
    if (keyLength < PositionKey::kMinLength || keyLength + 1 > available)
        return 0;
    const int size = keyLength + record[keyLength] + fixedSize;
    // With a key of 20, a block of 5 and 30 fixed bytes the size is 55. A block counts its own
    // length byte, so a length of 0 is invalid.
    return record[keyLength] >= 1 && size <= available ? size : 0;
}

int RecordPage::RecordSizeAt(int offset) const {
    if (offset < kHeaderSize || offset >= GetUsed())
        return 0;
    return RecordSize(page_ + offset, GetUsed() - offset, fixedSize_);
}

void RecordPage::Find(const std::uint8_t* key, int& index, int& offset) const {
    index = -1;
    offset = -1;
    if (!IsSane())
        return;
    const int keyLength = PositionKey::LengthOf(key);
    const int count = GetCount();
    int at = kHeaderSize;
    for (int i = 0; i < count && at < GetUsed(); ++i) {
        const int size = RecordSizeAt(at);
        if (size == 0)
            return;
        if (PositionKey::LengthOf(page_ + at) == keyLength &&
            std::memcmp(page_ + at, key, static_cast<std::size_t>(keyLength)) == 0) {
            index = i;
            offset = at;
            return;
        }
        at += size;
    }
}

int RecordPage::Append(const std::uint8_t* record, int size, int& index, int& offset) {
    if (!IsSane())
        return TreeStatus::kBeyondEnd;
    const int used = GetUsed();
    // A full page is reported before anything is changed.
    if (used + size > pageSize_)
        return TreeStatus::kPageFull;
    std::memcpy(page_ + used, record, static_cast<std::size_t>(size));
    index = GetCount();
    offset = used;
    SetCount(index + 1);
    SetUsed(used + size);
    return TreeStatus::kOk;
}

int RecordPage::Remove(int index, int offset) {
    if (!IsSane() || index < 0 || index >= GetCount() || offset >= GetUsed())
        return TreeStatus::kBeyondEnd;
    const int size = RecordSizeAt(offset);
    if (size == 0)
        return TreeStatus::kBeyondEnd;
    const int used = GetUsed();
    // Closes the gap so that the records stay adjacent. Removing 50 bytes at offset 100 from 200
    // used moves bytes 150 to 199 down, clears the old tail and leaves 150 used.
    std::memmove(page_ + offset, page_ + offset + size,
                 static_cast<std::size_t>(used - offset - size));
    std::memset(page_ + used - size, 0, static_cast<std::size_t>(size));
    SetCount(GetCount() - 1);
    SetUsed(used - size);
    return TreeStatus::kOk;
}
