#include "app/db/files/filedigest.h"

#include "app/core/data/byteorder.h"
#include "app/db/files/fileio.h"
#include "app/db/files/filestatus.h"

#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// Additive constants of RFC 1321: floor(abs(sin(i + 1)) × 2^32).
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Shift amounts per round and step.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

std::uint32_t Rotate(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

} // namespace

FileDigest::FileDigest() {
    Init();
}

FileDigest::FileDigest(const SString& fullPath) {
    Init();
    FileIO file(fullPath, false, 0, 0, 0);
    if (file.GetStatus() != EC_OK)
        return;
    const std::uint64_t size = file.GetSize64();
    if (size == 0 || size > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
        return;
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (file.Read(bytes.data(), 0, static_cast<std::int32_t>(size)) == 0)
        Update(bytes.data(), static_cast<std::uint32_t>(size));
}

void FileDigest::Init() {
    Init(kInitialWords);
}

void FileDigest::Init(const Words& words) {
    bitsLow = bitsHigh = 0;
    state = words;
}

void FileDigest::Update(const std::uint8_t* data, std::uint32_t length) {
    std::uint32_t used = (bitsLow >> 3) & 63;
    const std::uint32_t before = bitsLow;
    bitsLow += length << 3;
    if (bitsLow < before)
        ++bitsHigh;
    bitsHigh += length >> 29;
    std::uint32_t i = 0;
    if (used + length >= 64) {
        i = 64 - used;
        std::memcpy(block + used, data, i);
        Transform(block);
        for (; i + 63 < length; i += 64)
            Transform(data + i);
        used = 0;
    }
    std::memcpy(block + used, data + i, length - i);
}

void FileDigest::Transform(const std::uint8_t* input) {
    std::uint32_t x[16];
    for (int k = 0; k < 16; ++k)
        x[k] = byteorder::GetLE32(input + 4 * k);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t rotated = Rotate(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void FileDigest::Final(std::uint8_t out[16]) {
    std::uint8_t length[8];
    byteorder::PutLE32(length, bitsLow);
    byteorder::PutLE32(length + 4, bitsHigh);
    const std::uint32_t used = (bitsLow >> 3) & 63;
    const std::uint32_t pad = used < 56 ? 56 - used : 120 - used;
    std::uint8_t padding[64] = {0x80};
    Update(padding, pad);
    Update(length, 8);
    for (int k = 0; k < 4; ++k)
        byteorder::PutLE32(out + 4 * k, state[std::size_t(k)]);
}
