#include "app/core/data/blockcodec.h"

#include "app/core/data/byteorder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kMinLzBlock = 48;
constexpr std::int32_t kMaxRun = 4114;
constexpr std::int32_t kMaxMatch = 271;
constexpr std::int32_t kMaxDistance = 4098;
constexpr int kMaxCodeLength = 15;

std::int32_t RunLength(const std::uint8_t* source, std::int32_t pos, std::int32_t length) {
    std::int32_t n = 1;
    while (pos + n < length && n < kMaxRun && source[pos + n] == source[pos])
        ++n;
    return n;
}

int Hash(const std::uint8_t* p) {
    return (((p[2] << 4) | (p[0] >> 4)) ^ ((p[0] << 8) | p[1])) & 0xFFF;
}

// Writes bits most significant first; refuses to produce more than limit bytes.
class BitWriter {
public:
    BitWriter(std::uint8_t* target, std::int32_t limit) : target_(target), limit_(limit) {}
    bool Put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (used_ == 0) {
                if (bytes_ >= limit_)
                    return false;
                target_[bytes_++] = 0;
            }
            if ((value >> i) & 1)
                target_[bytes_ - 1] |= static_cast<std::uint8_t>(0x80 >> used_);
            used_ = (used_ + 1) & 7;
        }
        return true;
    }
    std::int32_t Bytes() const { return bytes_; }

private:
    std::uint8_t* target_;
    std::int32_t limit_;
    std::int32_t bytes_ = 0;
    int used_ = 0;
};

// Reads bits most significant first; fails instead of reading past the end.
class BitReader {
public:
    BitReader(const std::uint8_t* source, std::int32_t length) : source_(source), length_(length) {}
    bool Get(int bits, std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < bits; ++i) {
            if (position_ >= std::int64_t(length_) * 8)
                return false;
            value = (value << 1) | ((source_[position_ >> 3] >> (7 - (position_ & 7))) & 1);
            ++position_;
        }
        return true;
    }

private:
    const std::uint8_t* source_;
    std::int32_t length_;
    std::int64_t position_ = 0;
};

} // namespace

std::int32_t LzCoder::Compress(const std::uint8_t* source, std::int32_t length,
                               std::uint8_t* target, std::int32_t& outLength) {
    if (length <= kMinLzBlock)
        return kCodecNotWorth;
    hash.fill(-1);
    std::int32_t out = 2;
    std::int32_t flagPos = 0;
    std::uint32_t flags = 0;
    int items = 0;
    for (std::int32_t pos = 0; pos < length; ++items) {
        if (items == 16) {
            byteorder::PutLE16(target + flagPos, static_cast<std::uint16_t>(flags));
            if (out + 2 > length - kMinLzBlock)
                return kCodecNotWorth;
            flagPos = out;
            out += 2;
            flags = 0;
            items = 0;
        }
        const std::uint8_t b = source[pos];
        const std::int32_t run = RunLength(source, pos, length);
        if (run >= 3) {
            if (run <= 18) {
                target[out++] = static_cast<std::uint8_t>(run - 3);
            } else {
                const std::int32_t n = run - 19;
                target[out++] = static_cast<std::uint8_t>(0x10 + (n & 15));
                target[out++] = static_cast<std::uint8_t>(n >> 4);
            }
            target[out++] = b;
            flags = (flags << 1) | 1;
            pos += run;
            continue;
        }
        std::int32_t matched = 0;
        std::int32_t distance = 0;
        if (length - pos >= 3) {
            const int h = Hash(source + pos);
            const std::int32_t candidate = hash[std::size_t(h)];
            hash[std::size_t(h)] = pos;
            if (candidate >= 0 && pos - candidate <= kMaxDistance) {
                distance = pos - candidate;
                // A match never reaches its own start: its length stays below its distance.
                while (matched < kMaxMatch && matched < distance && pos + matched < length &&
                       source[candidate + matched] == source[pos + matched])
                    ++matched;
            }
        }
        if (matched >= 3) {
            const std::int32_t d = distance - 3;
            if (matched <= 15) {
                target[out++] = static_cast<std::uint8_t>((matched << 4) + (d & 15));
                target[out++] = static_cast<std::uint8_t>(d >> 4);
            } else {
                target[out++] = static_cast<std::uint8_t>(0x20 + (d & 15));
                target[out++] = static_cast<std::uint8_t>(d >> 4);
                target[out++] = static_cast<std::uint8_t>(matched - 16);
            }
            flags = (flags << 1) | 1;
            pos += matched;
        } else {
            target[out++] = b;
            flags <<= 1;
            ++pos;
        }
    }
    byteorder::PutLE16(target + flagPos, static_cast<std::uint16_t>(flags << (16 - items)));
    outLength = out;
    return kCodecOk;
}

std::int32_t LzCoder::Expand(const std::uint8_t* source, std::int32_t length, std::uint8_t* target,
                             std::int32_t& outLength, std::int32_t capacity) {
    std::int32_t in = 0;
    std::int32_t out = 0;
    outLength = 0;
    while (in < length) {
        if (length - in < 2)
            return kCodecDamaged;
        std::uint32_t flags = byteorder::GetLE16(source + in);
        in += 2;
        for (int item = 0; item < 16 && in < length; ++item, flags <<= 1) {
            if (!(flags & 0x8000)) {
                if (out >= capacity)
                    return kCodecDamaged;
                target[out++] = source[in++];
                continue;
            }
            const std::uint8_t first = source[in];
            const int kind = first >> 4;
            const std::int32_t size = (kind == 0) ? 2 : (kind <= 2 ? 3 : 2);
            if (length - in < size)
                return kCodecDamaged;
            const std::int32_t low = (first & 15) | (source[in + 1] << 4);
            std::int32_t count;
            if (kind <= 1) {
                count = kind == 0 ? (first & 15) + 3 : low + 19;
                const std::uint8_t b = source[in + size - 1];
                if (count > capacity - out)
                    return kCodecDamaged;
                std::memset(target + out, b, std::size_t(count));
            } else {
                count = kind == 2 ? source[in + 2] + 16 : kind;
                const std::int32_t back = low + 3;
                if (back > out || count > capacity - out)
                    return kCodecDamaged;
                for (std::int32_t k = 0; k < count; ++k)
                    target[out + k] = target[out - back + k];
            }
            out += count;
            in += size;
        }
    }
    outLength = out;
    return kCodecOk;
}

std::int32_t HuffmanCoder::Encode(const std::uint8_t* source, std::int32_t length,
                                  std::uint8_t* target, std::int32_t& outLength) {
    constexpr int kNodes = 512;
    std::array<std::uint32_t, kNodes> weight{};
    std::array<std::int32_t, kNodes> parent;
    std::array<std::uint8_t, kNodes> side{};
    parent.fill(-1);
    for (std::int32_t i = 0; i < length; ++i)
        weight[source[i]] = static_cast<std::uint16_t>(weight[source[i]] + 1);
    std::array<std::int32_t, 258> heap{};
    int n = 0;
    for (int v = 0; v < 256; ++v)
        if (weight[std::size_t(v)] != 0)
            heap[std::size_t(++n)] = v;
    // A block of a single byte value has no code of positive length: the stage is skipped.
    if (n < 2)
        return kCodecNotWorth;
    int size = n;
    auto siftDown = [&](int at) {
        const std::int32_t moved = heap[std::size_t(at)];
        for (int child = 2 * at; child <= size; child = 2 * at) {
            if (child < size && weight[std::size_t(heap[std::size_t(child + 1)])] <
                                    weight[std::size_t(heap[std::size_t(child)])])
                ++child;
            if (weight[std::size_t(heap[std::size_t(child)])] >= weight[std::size_t(moved)])
                break;
            heap[std::size_t(at)] = heap[std::size_t(child)];
            at = child;
        }
        heap[std::size_t(at)] = moved;
    };
    for (int at = size / 2; at >= 1; --at)
        siftDown(at);
    std::int32_t nextNode = n + 255;
    while (size > 1) {
        const std::int32_t first = heap[1];
        heap[1] = heap[std::size_t(size--)];
        siftDown(1);
        const std::int32_t second = heap[1];
        const std::int32_t node = nextNode--;
        weight[std::size_t(node)] = weight[std::size_t(first)] + weight[std::size_t(second)];
        parent[std::size_t(first)] = node;
        side[std::size_t(first)] = 0;
        parent[std::size_t(second)] = node;
        side[std::size_t(second)] = 1;
        heap[1] = node;
        siftDown(1);
    }
    std::array<std::uint32_t, 256> code{};
    std::array<int, 256> bits{};
    for (int v = 0; v < 256; ++v) {
        for (std::int32_t at = v; parent[std::size_t(at)] >= 0; at = parent[std::size_t(at)]) {
            if (bits[std::size_t(v)] == kMaxCodeLength)
                return kCodecNotWorth;
            code[std::size_t(v)] |= std::uint32_t(side[std::size_t(at)]) << bits[std::size_t(v)];
            ++bits[std::size_t(v)];
        }
    }
    BitWriter writer(target, length);
    bool fits = writer.Put(std::uint32_t(length), 16);
    for (int v = 0; v < 256 && fits; ++v)
        fits = writer.Put(std::uint32_t(bits[std::size_t(v)]), 4) &&
               writer.Put(code[std::size_t(v)], bits[std::size_t(v)]);
    for (std::int32_t i = 0; i < length && fits; ++i)
        fits = writer.Put(code[source[i]], bits[source[i]]);
    if (!fits)
        return kCodecNotWorth;
    outLength = writer.Bytes();
    return kCodecOk;
}

std::int32_t HuffmanCoder::Decode(const std::uint8_t* source, std::int32_t length,
                                  std::uint8_t* target, std::int32_t& outLength,
                                  std::int32_t capacity) {
    struct Node {
        std::int32_t child[2] = {-1, -1};
        std::int32_t value = -1;
    };
    outLength = 0;
    BitReader reader(source, length);
    std::uint32_t count = 0;
    if (!reader.Get(16, count) || std::int64_t(count) > capacity)
        return kCodecDamaged;
    std::vector<Node> tree(1);
    for (int v = 0; v < 256; ++v) {
        std::uint32_t bits = 0;
        std::uint32_t code = 0;
        if (!reader.Get(4, bits) || !reader.Get(int(bits), code))
            return kCodecDamaged;
        if (bits == 0)
            continue;
        std::size_t at = 0;
        for (int i = int(bits) - 1; i >= 0; --i) {
            if (tree[at].value >= 0)
                return kCodecDamaged; // a code running through another value's leaf
            const int bit = (code >> i) & 1;
            if (tree[at].child[bit] < 0) {
                tree[at].child[bit] = static_cast<std::int32_t>(tree.size());
                tree.emplace_back();
            }
            at = std::size_t(tree[at].child[bit]);
        }
        if (tree[at].value >= 0 || tree[at].child[0] >= 0 || tree[at].child[1] >= 0)
            return kCodecDamaged;
        tree[at].value = v;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::size_t at = 0;
        while (tree[at].value < 0) {
            std::uint32_t bit = 0;
            if (!reader.Get(1, bit) || tree[at].child[bit] < 0)
                return kCodecDamaged;
            at = std::size_t(tree[at].child[bit]);
        }
        target[i] = static_cast<std::uint8_t>(tree[at].value);
    }
    outLength = static_cast<std::int32_t>(count);
    return kCodecOk;
}

BlockCodec::BlockCodec() : work(std::size_t(kMaxBlock)) {}

std::int32_t BlockCodec::Compress(const std::uint8_t* source, std::int32_t length,
                                  std::uint8_t* target, std::int32_t& outLength) {
    if (length < 0 || length > kMaxBlock)
        return 1;
    std::uint8_t flag = 0;
    std::int32_t workLength = 0;
    if (lz.Compress(source, length, work.data(), workLength) == kCodecOk) {
        flag = 1;
    } else {
        std::copy(source, source + length, work.begin());
        workLength = length;
    }
    std::int32_t payload = 0;
    if (huffman.Encode(work.data(), workLength, target + 1, payload) == kCodecOk) {
        flag |= 2;
    } else {
        std::copy(work.begin(), work.begin() + workLength, target + 1);
        payload = workLength;
    }
    target[0] = flag;
    outLength = payload + 1;
    return 0;
}

std::int32_t BlockCodec::Expand(const std::uint8_t* source, std::int32_t length,
                                std::uint8_t* target, std::int32_t& outLength,
                                std::int32_t capacity) {
    outLength = 0;
    if (length < 1 || (source[0] & ~3) != 0)
        return kCodecDamaged;
    const std::uint8_t flag = source[0];
    const std::uint8_t* payload = source + 1;
    const std::int32_t payloadLength = length - 1;
    std::int32_t workLength = 0;
    if (flag & 2) {
        if (huffman.Decode(payload, payloadLength, work.data(), workLength, kMaxBlock) != kCodecOk)
            return kCodecDamaged;
    } else {
        if (payloadLength > kMaxBlock)
            return kCodecDamaged;
        std::copy(payload, payload + payloadLength, work.begin());
        workLength = payloadLength;
    }
    if (flag & 1)
        return lz.Expand(work.data(), workLength, target, outLength, capacity);
    if (workLength > capacity)
        return kCodecDamaged;
    std::copy(work.begin(), work.begin() + workLength, target);
    outLength = workLength;
    return kCodecOk;
}
