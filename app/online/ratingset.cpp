/*
 * Keeps ratings and game counts in one array of 16 words and turns two kinds of key into an index
 * for it: a game's flags through GetRatingCategory, a category word through IndexOfCategoryWord.
 * The rating accessors then go through GetByIndex and SetByIndex, where an index outside 0 to 10
 * reads as 0 or changes nothing. Write and Read share kWordOrder, so a change to the payload order
 * has to reach both.
 */
#include "app/online/ratingset.h"

#include "app/core/data/databuffer.h"

namespace {

// The categories written as 32-bit words behind the first three, in their order.
constexpr int kWordOrder[] = {1, 6, 2, 7, 3, 8, 4, 9};
// Bytes of the fixed part: 4 + 2 + 2 + 8 × 4 + the extension count.
constexpr std::int32_t kFixedBytes = 4 + 2 + 2 + 8 * 4 + 4;

} // namespace

// The order of the tests decides when several flags are set: 0x21 gives 6, not 0. Flags that match
// nothing give 1, so the result is always a valid index.
std::int32_t GetRatingCategory(std::uint32_t gameFlags) {
    if ((gameFlags & 0x20) != 0)
        return 6;
    if ((gameFlags & 0x40) != 0)
        return 7;
    if ((gameFlags & 0x80) != 0)
        return 8;
    if ((gameFlags & 0x1000) != 0)
        return 9;
    if ((gameFlags & 0x8) != 0) {
        if ((gameFlags & 0x4) != 0)
            return 5;
        return (gameFlags & 0x1) != 0 ? 10 : 3;
    }
    if ((gameFlags & 0x10) != 0)
        return 4;
    if ((gameFlags & 0x1) != 0)
        return 0;
    // 0x4 alone gives 2, but 0x6 falls through to 1.
    if ((gameFlags & 0x4) != 0 && (gameFlags & 0x2) == 0)
        return 2;
    return 1;
}

// Small words must match exactly, unlike game flags: 3 gives -1 here, while GetRatingCategory(3)
// gives 0.
int RatingSet::IndexOfCategoryWord(std::uint32_t word) {
    switch (word) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    case 16:
        return 4;
    case 12:
        return 5;
    case 9:
        return 10;
    default:
        break;
    }
    if ((word & 0x20) != 0)
        return 6;
    if ((word & 0x40) != 0)
        return 7;
    if ((word & 0x80) != 0)
        return 8;
    if ((word & 0x1000) != 0)
        return 9;
    return -1;
}

std::int32_t RatingSet::Get(std::uint32_t categoryWord) const {
    return GetByIndex(IndexOfCategoryWord(categoryWord));
}

void RatingSet::Set(std::uint32_t categoryWord, std::int32_t rating) {
    SetByIndex(IndexOfCategoryWord(categoryWord), rating);
}

std::int32_t RatingSet::GetForGameFlags(std::uint32_t gameFlags) const {
    return GetByIndex(GetRatingCategory(gameFlags));
}

void RatingSet::Fill(std::int32_t value) {
    for (int index = 0; index < kWords; ++index)
        words_[index] = index < kCategories ? value : 0;
}

void RatingSet::SetForGameFlags(std::int32_t value, std::uint32_t gameFlags) {
    SetByIndex(GetRatingCategory(gameFlags), value);
}

void RatingSet::SetGamesForGameFlags(std::int32_t value, std::uint32_t gameFlags) {
    const int category = GetRatingCategory(gameFlags);
    // Counts follow the ratings in words 11 to 15. Without this check category 5 would land on
    // word 16, past the end of the array.
    if (category < kWords - kCategories)
        words_[kCategories + category] = value;
}

std::int32_t RatingSet::GetGamesForGameFlags(std::uint32_t gameFlags) const {
    const int category = GetRatingCategory(gameFlags);
    return category < kWords - kCategories ? words_[kCategories + category] : 0;
}

std::int32_t RatingSet::GetByIndex(int index) const {
    return index >= 0 && index < kCategories ? words_[index] : 0;
}

void RatingSet::SetByIndex(int index, std::int32_t rating) {
    if (index >= 0 && index < kCategories)
        words_[index] = rating;
}

void RatingSet::Write(DataBuffer& buffer) const {
    // The mask keeps 0 to 4095; 5000 would be sent as 904.
    buffer.WriteInt(words_[0] & 0xFFF);
    buffer.WriteShort(static_cast<std::int16_t>(words_[5] & 0xFFF));
    buffer.WriteShort(static_cast<std::int16_t>(words_[10] & 0xFFF));
    for (const int index : kWordOrder)
        buffer.WriteInt(words_[index] & 0xFFF);
    buffer.WriteInt(0);
}

bool RatingSet::Read(DataBuffer& buffer) {
    // The fixed part is 44 bytes. Checking it before the first read leaves the set unchanged when
    // the payload is too short.
    if (buffer.Available() < kFixedBytes)
        return false;
    words_[0] = buffer.ReadInt() & 0xFFF;
    words_[5] = static_cast<std::uint16_t>(buffer.ReadShort()) & 0xFFF;
    words_[10] = static_cast<std::uint16_t>(buffer.ReadShort()) & 0xFFF;
    for (const int index : kWordOrder)
        words_[index] = buffer.ReadInt() & 0xFFF;
    const std::int32_t extension = buffer.ReadInt();
    // By now the ratings have been replaced, even when this returns false.
    if (extension < 0 || extension > buffer.Available())
        return false;
    buffer.Skip(extension);
    return true;
}
