/*
 * Turns the text and numbers of header items into fixed-width record fields, length-prefixed
 * stream texts and sort keys, and reads the first two back. A text field has a closing zero only
 * when it is shorter than its width, so readers and comparers need the width too. CutText and
 * WriteField share LibItemCutLength and therefore cut alike. MakeKey lets the derived class write
 * its record and joins the bytes to a compare function.
 */
#include "app/chess/headerlibitem.h"

#include "app/core/data/databuffer.h"
#include "app/core/files/disktree.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Where a text is cut to at most width bytes: width, or the start of a well-formed UTF-8
// sequence that a cut there would split.
std::size_t LibItemCharacterCut(std::string_view text, std::size_t width) {
    if (width >= text.size())
        return text.size();
    std::size_t lead = width;
    // Steps back from the first dropped byte over continuation bytes, three at most, since a UTF-8
    // sequence has no more than four bytes.
    while (lead > 0 && width - lead < 3 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80)
        --lead;
    const auto first = static_cast<unsigned char>(text[lead]);
    // A byte that cannot start a multi-byte sequence gives 0, so text in another encoding is cut
    // plainly at width.
    const std::size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                               : first >= 0xE0 && first <= 0xEF ? 3
                               : first >= 0xF0 && first <= 0xF4 ? 4
                                                                : 0;
    // Only a sequence that starts before the cut and ends after it moves the cut. For the bytes M,
    // C3, BC with width 2, lead is 1 and 1 + 2 > 2, so the answer is 1 and only M stays.
    if (lead == width || length == 0 || lead + length <= width || lead + length > text.size())
        return width;
    for (std::size_t k = lead + 1; k < lead + length; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80)
            return width;
    return lead;
}

// The length of the text cut to at most width bytes: a longer text is cut before a UTF-8
// sequence that does not fit whole and loses the blanks before the cut.
unsigned LibItemCutLength(const SString& text, unsigned width) {
    if (text.Len() <= width)
        return text.Len();
    const std::string_view bytes(text.GetStr(), text.Len());
    std::size_t cut = LibItemCharacterCut(bytes, width);
    // "Anna Maria" at width 5 becomes "Anna". Text that fits returned earlier and keeps its
    // trailing blanks.
    while (cut > 0 && bytes[cut - 1] == ' ')
        --cut;
    return static_cast<unsigned>(cut);
}

} // namespace

SString HeaderLibItem::CutText(const SString& text, unsigned width) {
    return SString(text.GetStr(), 0, LibItemCutLength(text, width));
}

SString HeaderLibItem::ReadField(std::span<const std::uint8_t> record, std::size_t offset,
                                 unsigned width) {
    unsigned n = 0;
    while (n < width && offset + n < record.size() && record[offset + n] != 0)
        ++n;
    // An offset beyond the record also ends here, before a pointer past its end is formed.
    if (n == 0)
        return SString();
    return SString(reinterpret_cast<const char*>(record.data() + offset), 0, n, true);
}

// A text longer than the field is cut as CutText cuts it: never inside a UTF-8 character,
// without blanks before the cut.
void HeaderLibItem::WriteField(std::span<std::uint8_t> record, std::size_t offset,
                               const SString& text, unsigned chars) {
    // The record must reach offset + chars. Bytes after the closing zero are left as they were.
    const unsigned n = LibItemCutLength(text, chars);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(text.GetStr()), n, record.begin() + offset);
    if (n < chars)
        record[offset + n] = 0;
}

std::uint32_t HeaderLibItem::ReadNumber(std::span<const std::uint8_t> record, std::size_t offset,
                                        int n) {
    std::uint32_t value = 0;
    // Starts at the highest byte: 2C 01 gives 1, then 1 * 256 + 44 = 300.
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
    // With its zero, a text of 254 bytes makes 255, the largest value the length byte can hold.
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
    // The length byte is consumed by now, so after a failure the buffer does not stand at the
    // start of the text. A length of 0 is accepted and gives an empty text.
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
        // The sign decides where bytes from 0x80 up sort: C3 is 195 and follows ASCII when
        // unsigned, but is -61 and precedes even the closing zero when signed.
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
        // A shorter b fails at its own zero, so bytes behind it are not read. An empty a is a
        // prefix of everything.
        if (a[i] != b[i])
            return false;
    }
    return true;
}

std::unique_ptr<ByteKey> HeaderLibItem::MakeKey(int (*compare)(const std::uint8_t*,
                                                               const std::uint8_t*,
                                                               std::uint16_t)) const {
    // Zero filling gives a defined value to bytes that WriteField leaves untouched after a short
    // text.
    std::uint8_t record[128] = {};
    int length = 0;
    ToRecord(record, length);
    return std::make_unique<ByteKey>(record, static_cast<std::uint16_t>(length), compare);
}
