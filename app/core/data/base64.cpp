#include "app/core/data/base64.h"

#include "framework/base/sstring.h"

#include <array>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 254;
constexpr std::uint8_t kPadding = 255;

// Character -> six-bit value; 254 outside the alphabet, 255 for "=". A character with the high
// bit set decodes like the same character without it.
const std::array<std::uint8_t, 256>& DecodingTable() {
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        t.fill(kNotInAlphabet);
        for (int v = 0; v < 64; ++v) {
            auto c = static_cast<std::uint8_t>(kAlphabet[v]);
            t[c] = t[c + 128] = static_cast<std::uint8_t>(v);
        }
        t['='] = t['=' + 128] = kPadding;
        return t;
    }();
    return table;
}

// Size of a coder buffer that holds size bytes: whole 4096-byte pages, one more than needed.
std::uint32_t PagedSize(std::uint32_t size) {
    return ((size >> 12) + 1) * 4096;
}

} // namespace

void Base64Coder::Encode(const char* text) {
    if (text)
        Encode(reinterpret_cast<const std::uint8_t*>(text),
               static_cast<std::uint32_t>(std::strlen(text)));
}

void Base64Coder::Encode(const std::uint8_t* bytes, std::uint32_t n) {
    SetDecodeBuffer(bytes, n);
    AllocEncode(2 * n);
    std::uint32_t i = 0;
    for (; i + 3 <= n; i += 3) {
        Group group;
        std::memcpy(group.bytes, bytes + i, 3);
        group.count = 3;
        EncodeGroup(group, reinterpret_cast<char*>(encoded_.get() + encodedLength_));
        encodedLength_ += 4;
    }
    if (i < n) {
        Group group;
        group.count = static_cast<std::uint8_t>(n - i);
        std::memcpy(group.bytes, bytes + i, n - i);
        EncodeGroup(group, reinterpret_cast<char*>(encoded_.get() + encodedLength_));
        encodedLength_ += 4;
    }
}

void Base64Coder::Decode(const char* text) {
    if (text)
        Decode(reinterpret_cast<const std::uint8_t*>(text),
               static_cast<std::uint32_t>(std::strlen(text)));
}

void Base64Coder::Decode(const std::uint8_t* bytes, std::uint32_t n) {
    const auto& table = DecodingTable();
    SetEncodeBuffer(bytes, n);
    const auto m = static_cast<std::uint32_t>(encodedLength_);
    AllocDecode(n);
    auto valueAt = [&](std::uint32_t k) {
        std::uint8_t v = table[encoded_[k]];
        return v == kPadding ? std::uint8_t{0} : v;
    };
    std::uint32_t i = 0;
    for (; i + 4 <= m; i += 4) {
        Group group;
        group.bytes[0] = table[encoded_[i]];
        group.bytes[1] = table[encoded_[i + 1]];
        group.bytes[2] = valueAt(i + 2);
        group.bytes[3] = valueAt(i + 3);
        group.count = 4;
        DecodeGroup(group, plain_.get() + plainLength_);
        plainLength_ += 3;
    }
    if (i < m) {
        Group group;
        group.count = static_cast<std::uint8_t>(m - i);
        for (std::uint32_t k = 0; k < m - i; ++k)
            group.bytes[k] = valueAt(i + k);
        DecodeGroup(group, plain_.get() + plainLength_);
        plainLength_ += static_cast<std::int32_t>(m - i);
    }
}

void Base64Coder::AllocEncode(std::uint32_t size) {
    if (encodedCapacity_ < size) {
        encodedCapacity_ = PagedSize(size);
        encoded_ = std::make_unique<std::uint8_t[]>(encodedCapacity_);
    }
    if (encoded_)
        std::memset(encoded_.get(), 0, encodedCapacity_);
    encodedLength_ = 0;
}

void Base64Coder::AllocDecode(std::uint32_t size) {
    if (plainCapacity_ < size) {
        plainCapacity_ = PagedSize(size);
        plain_ = std::make_unique<std::uint8_t[]>(plainCapacity_);
    }
    if (plain_)
        std::memset(plain_.get(), 0, plainCapacity_);
    plainLength_ = 0;
}

void Base64Coder::SetEncodeBuffer(const std::uint8_t* bytes, std::uint32_t n) {
    AllocEncode(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!IsSkippedChar(bytes[i]))
            encoded_[encodedLength_++] = bytes[i];
}

void Base64Coder::SetDecodeBuffer(const std::uint8_t* bytes, std::uint32_t n) {
    AllocDecode(n);
    if (n > 0)
        std::memcpy(plain_.get(), bytes, n);
    plainLength_ = static_cast<std::int32_t>(n);
}

void Base64Coder::EncodeGroup(const Group& group, char out[4]) {
    std::uint8_t values[4];
    EncodeRaw(group.bytes, values);
    for (int k = 0; k < 4; ++k)
        out[k] = kAlphabet[values[k]];
    if (group.count == 1)
        out[2] = out[3] = '=';
    else if (group.count == 2)
        out[3] = '=';
}

void Base64Coder::DecodeGroup(const Group& group, std::uint8_t out[3]) {
    DecodeRaw(group.bytes, out);
}

void Base64Coder::EncodeRaw(const std::uint8_t in[3], std::uint8_t out[4]) {
    out[0] = in[0] >> 2;
    out[1] = ((in[0] << 4) & 63) | (in[1] >> 4);
    out[2] = ((in[1] << 2) & 63) | (in[2] >> 6);
    out[3] = in[2] & 63;
}

void Base64Coder::DecodeRaw(const std::uint8_t in[4], std::uint8_t out[3]) {
    out[0] = static_cast<std::uint8_t>((in[0] << 2) | ((in[1] >> 4) & 3));
    out[1] = static_cast<std::uint8_t>((in[1] << 4) | ((in[2] >> 2) & 15));
    out[2] = static_cast<std::uint8_t>((in[2] << 6) | (in[3] & 63));
}

bool Base64Coder::IsSkippedChar(std::uint8_t c) const {
    return (c >= 7 && c <= 13) || c == ' ';
}

namespace {

constexpr int kSixBitFirst = 63; // "?"
constexpr int kSixBitLast = 126; // "~"

} // namespace

int EncodeSixBit(const std::uint8_t* bytes, std::int32_t count, SString& text) {
    if (count <= 0) {
        text = SString();
        return 0;
    }
    const std::int64_t length = (std::int64_t{count} * 8 + 5) / 6;
    if (length > StringMaxLength) {
        text = SString();
        return 1;
    }
    char* out = text.AllocStrBuf(static_cast<unsigned>(length));
    std::uint32_t bits = 0;
    int held = 0;
    std::int64_t k = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        bits = (bits << 8) | bytes[i];
        held += 8;
        while (held >= 6) {
            held -= 6;
            out[k++] = static_cast<char>(kSixBitFirst + ((bits >> held) & 63));
        }
    }
    if (held > 0)
        out[k++] = static_cast<char>(kSixBitFirst + ((bits << (6 - held)) & 63));
    return 0;
}

int DecodeSixBit(std::uint8_t* out, std::int32_t& count, const SString& text) {
    count = 0;
    std::uint32_t bits = 0;
    int held = 0;
    std::int32_t written = 0;
    const unsigned length = text.Len();
    const char* chars = text.GetStr();
    for (unsigned i = 0; i < length; ++i) {
        const int c = static_cast<unsigned char>(chars[i]);
        if (c < kSixBitFirst || c > kSixBitLast)
            return 1;
        bits = (bits << 6) | static_cast<std::uint32_t>(c - kSixBitFirst);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out[written++] = static_cast<std::uint8_t>(bits >> held);
        }
    }
    count = written;
    return 0;
}
