/*
 * Forwards raw reads to the source until one comes up short; from then on reads return 0 and leave
 * the caller's buffer untouched.
 */
#include "app/db/search/maskreadstream.h"

#include <algorithm>
#include <array>

void MaskReadStream::Skip(std::int32_t n) {
    if (n < 0) {
        failed_ = true;
        return;
    }
    std::array<std::uint8_t, 256> dropped{};
    // Skipping 600 bytes takes reads of 256, 256 and 88; ReadRaw sets failed_ on a short one.
    while (n > 0 && !failed_) {
        const std::int32_t chunk = std::min<std::int32_t>(n, std::int32_t(dropped.size()));
        ReadRaw(dropped.data(), chunk);
        n -= chunk;
    }
}

std::int32_t MaskReadStream::ReadRaw(void* buffer, std::int32_t length) {
    if (failed_)
        return 0;
    const std::int32_t read = source_.Read(buffer, length);
    if (read != length)
        failed_ = true;
    return read;
}

std::int32_t MaskReadStream::WriteRaw(const void* /*data*/, std::int32_t /*length*/) {
    return 0;
}
