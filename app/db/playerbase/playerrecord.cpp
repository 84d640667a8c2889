#include "app/db/playerbase/playerrecord.h"

#include "app/core/data/byteorder.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kFirstNameOffset = 25;
// Bytes passed at most before the comparison of a name stops.
constexpr int kLastNameLimit = 24;
constexpr int kFirstNameLimit = 19;

// The signed difference where two names first differ or end, at most limit bytes in.
int ComparePlayerName(const std::uint8_t* a, const std::uint8_t* b, int limit) {
    int i = 0;
    while (a[i] == b[i] && a[i] != 0 && i < limit)
        ++i;
    return static_cast<std::int16_t>(static_cast<std::int8_t>(a[i]) -
                                     static_cast<std::int8_t>(b[i]));
}

template <std::size_t N>
void CopyPlayerName(std::array<char, N>& target, const char* text, std::size_t length) {
    target.fill('\0');
    std::memcpy(target.data(), text, std::min(length, N - 1));
}
} // namespace

int ComparePlayerKeys(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t /*length*/) {
    if (a == nullptr || b == nullptr)
        return -3;
    const int last = ComparePlayerName(a, b, kLastNameLimit);
    if (last != 0)
        return last;
    return ComparePlayerName(a + kFirstNameOffset, b + kFirstNameOffset, kFirstNameLimit);
}

void PlayerRecord::FromBytes(const std::uint8_t* bytes) {
    const auto* chars = reinterpret_cast<const char*>(bytes);
    CopyPlayerName(lastName_, chars, strnlen(chars, kLastNameSize));
    CopyPlayerName(firstName_, chars + kFirstNameOffset,
                   strnlen(chars + kFirstNameOffset, kFirstNameSize));
    valueA = std::int32_t(byteorder::GetLE32(bytes + 45));
    valueB = std::int32_t(byteorder::GetLE32(bytes + 49));
    titles = byteorder::GetLE16(bytes + 53);
    valueC = byteorder::GetLE16(bytes + 55);
    valueD = byteorder::GetLE16(bytes + 57);
    valueE = bytes[59];
    ratingNumber = std::int32_t(byteorder::GetLE32(bytes + 60));
    valueG = std::int32_t(byteorder::GetLE32(bytes + 64));
    valueH = std::int32_t(byteorder::GetLE32(bytes + 68));
    valueI = std::int32_t(byteorder::GetLE32(bytes + 72));
    valueJ = std::int32_t(byteorder::GetLE32(bytes + 76));
    valueK = std::int32_t(byteorder::GetLE32(bytes + 80));
    valueL = std::int32_t(byteorder::GetLE32(bytes + 84));
}

std::int32_t PlayerRecord::ToBytes(std::uint8_t* bytes) const {
    std::memset(bytes, 0, kSize);
    std::memcpy(bytes, lastName_.data(), strnlen(lastName_.data(), kLastNameSize));
    std::memcpy(bytes + kFirstNameOffset, firstName_.data(),
                strnlen(firstName_.data(), kFirstNameSize));
    byteorder::PutLE32(bytes + 45, std::uint32_t(valueA));
    byteorder::PutLE32(bytes + 49, std::uint32_t(valueB));
    byteorder::PutLE16(bytes + 53, std::uint16_t(titles));
    byteorder::PutLE16(bytes + 55, std::uint16_t(valueC));
    byteorder::PutLE16(bytes + 57, std::uint16_t(valueD));
    bytes[59] = std::uint8_t(valueE);
    byteorder::PutLE32(bytes + 60, std::uint32_t(ratingNumber));
    byteorder::PutLE32(bytes + 64, std::uint32_t(valueG));
    byteorder::PutLE32(bytes + 68, std::uint32_t(valueH));
    byteorder::PutLE32(bytes + 72, std::uint32_t(valueI));
    byteorder::PutLE32(bytes + 76, std::uint32_t(valueJ));
    byteorder::PutLE32(bytes + 80, std::uint32_t(valueK));
    byteorder::PutLE32(bytes + 84, std::uint32_t(valueL));
    return kSize;
}

ByteKey PlayerRecord::MakeKey() const {
    std::uint8_t bytes[kSize];
    ToBytes(bytes);
    return ByteKey(bytes, kSize, &ComparePlayerKeys);
}

SString PlayerRecord::GetLastName() const {
    return SString(lastName_.data());
}

SString PlayerRecord::GetFirstName() const {
    return SString(firstName_.data());
}

void PlayerRecord::SetNames(const SString& firstName, const SString& lastName) {
    *this = PlayerRecord();
    CopyPlayerName(firstName_, firstName.GetStr(), firstName.Len());
    CopyPlayerName(lastName_, lastName.GetStr(), lastName.Len());
}
