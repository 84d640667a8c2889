#include "app/chess/headerlibitem.h"

#include "app/core/data/databuffer.h"
#include "app/core/files/disktree.h"

#include <algorithm>
#include <vector>

SString HeaderLibItem::CutText(const SString& text, unsigned width) {
    return SString(text.GetStr(), 0, std::min(width, text.Len()));
}

SString HeaderLibItem::ReadField(std::span<const std::uint8_t> record, std::size_t offset,
                                 unsigned width) {
    unsigned n = 0;
    while (n < width && offset + n < record.size() && record[offset + n] != 0)
        ++n;
    if (n == 0)
        return SString();
    return SString(reinterpret_cast<const char*>(record.data() + offset), 0, n, true);
}

void HeaderLibItem::WriteField(std::span<std::uint8_t> record, std::size_t offset,
                               const SString& text, unsigned chars) {
    const unsigned n = std::min(chars, text.Len());
    std::copy_n(reinterpret_cast<const std::uint8_t*>(text.GetStr()), n, record.begin() + offset);
    if (n < chars)
        record[offset + n] = 0;
}

std::uint32_t HeaderLibItem::ReadNumber(std::span<const std::uint8_t> record, std::size_t offset,
                                        int n) {
    std::uint32_t value = 0;
    for (int i = n - 1; i >= 0; --i)
        value = (value << 8) | (offset + i < record.size() ? record[offset + i] : 0u);
    return value;
}

void HeaderLibItem::WriteNumber(std::span<std::uint8_t> record, std::size_t offset,
                                std::uint32_t value, int n) {
    for (int i = 0; i < n; ++i)
        record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void HeaderLibItem::WriteStreamText(DataBuffer& buffer, const SString& text) {
    const unsigned n = std::min(text.Len(), 254u);
    buffer.WriteByte(static_cast<std::uint8_t>(n + 1));
    buffer.Write(text.GetStr(), static_cast<std::int32_t>(n));
    buffer.WriteByte(0);
}

bool HeaderLibItem::ReadStreamText(DataBuffer& buffer, SString& text, unsigned limit,
                                   unsigned width) {
    text = SString();
    if (buffer.Available() < 1)
        return false;
    const unsigned length = buffer.ReadByte();
    if (length > limit)
        return false;
    std::vector<std::uint8_t> bytes(length);
    if (length != 0 && buffer.Read(bytes.data(), static_cast<std::int32_t>(length)) !=
                           static_cast<std::int32_t>(length))
        return false;
    text = ReadField(bytes, 0, width);
    return true;
}

int HeaderLibItem::CompareFields(const std::uint8_t* a, const std::uint8_t* b, unsigned n,
                                 bool isSigned) {
    for (unsigned i = 0; i < n; ++i) {
        const int ca = isSigned ? static_cast<std::int8_t>(a[i]) : a[i];
        const int cb = isSigned ? static_cast<std::int8_t>(b[i]) : b[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (a[i] == 0)
            return 0;
    }
    return 0;
}

bool HeaderLibItem::IsFieldPrefix(const std::uint8_t* a, const std::uint8_t* b, unsigned n) {
    for (unsigned i = 0; i < n && a[i] != 0; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

std::unique_ptr<ByteKey> HeaderLibItem::MakeKey(int (*compare)(const std::uint8_t*,
                                                               const std::uint8_t*,
                                                               std::uint16_t)) const {
    std::uint8_t record[128] = {};
    int length = 0;
    ToRecord(record, length);
    return std::make_unique<ByteKey>(record, static_cast<std::uint16_t>(length), compare);
}
