/*
 * Converts mask text between strings and its two stored forms; the fixed field ends at a zero byte
 * or its full width, the other form at its stored length.
 */
#include "app/db/search/masktext.h"

#include "app/core/data/rzstream.h"

#include <algorithm>
#include <cstring>

void WriteText64(RZStream& stream, const SString& text) {
    stream.WriteFixed(text.GetStr(), static_cast<std::int32_t>(text.Len()), kMaskText64);
}

SString ReadText64(RZStream& stream) {
    char field[kMaskText64] = {};
    // A short read leaves the rest of the zeroed field empty.
    stream.Read(field, kMaskText64);
    // A text that fills all 64 bytes has no terminator, so the search is bounded and null means
    // full length.
    const void* zero = std::memchr(field, 0, kMaskText64);
    const auto length = zero != nullptr
                            ? static_cast<unsigned>(static_cast<const char*>(zero) - field)
                            : static_cast<unsigned>(kMaskText64);
    return SString(field, 0, length, true);
}

bool ReadMaskString(RZStream& stream, SString& text) {
    const std::int16_t length = stream.ReadShortBE();
    // Refused before any character is read, leaving text unchanged; this also keeps the read
    // within chars.
    if (length < 0 || length > RZStream::kMaxStringLength)
        return false;
    char chars[RZStream::kMaxStringLength];
    const std::int32_t read = stream.Read(chars, length);
    text = SString(chars, 0, static_cast<unsigned>(std::max(read, 0)), true);
    return read == length;
}
