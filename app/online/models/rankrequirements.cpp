/*
 * Decodes a record of unmet rank conditions and turns it into display texts. Read fills the fields
 * from the payload, and the setters can fill the ratings by hand; from then on the flag word
 * decides what counts, with the numbers only supplying the values shown. The text getters return
 * an empty string when their condition is not flagged, so a caller can test the length. Category
 * words pass through HeldIndex before they index the two value arrays.
 */
#include "app/online/models/rankrequirements.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/ratingset.h"

namespace {

constexpr std::int32_t kDataTexts[] = {1652, 1731, 1724};
constexpr std::int32_t kMissingText = 3261;
constexpr std::int32_t kGamesText = 3262;
constexpr std::int32_t kRatingConditionText = 3263;
constexpr std::int32_t kLowerText = 3264;
constexpr std::int32_t kUpperText = 3265;
constexpr std::int32_t kConductBText = 3266;
constexpr std::int32_t kConductAText = 3267;
constexpr std::int32_t kExtraText = 3268;

// A rating category's flag bits and name.
struct CategoryLine {
    std::uint32_t word;
    std::uint32_t lowerBit;
    std::uint32_t upperBit;
    std::int32_t nameText;
};
// In the order the rating text looks at them.
constexpr CategoryLine kCategoryLines[] = {
    {2, 0x100, 0x200, 1952},
    {1, 0x40, 0x80, 1951},
    {4, 0x400, 0x800, 1953},
};

// Null for a category word without flag bits of its own; the setters then store the value and
// leave the flags alone.
const CategoryLine* FindLine(std::uint32_t category) {
    for (const CategoryLine& line : kCategoryLines)
        if (line.word == category)
            return &line;
    return nullptr;
}

// The index of a category word within the held five; -1 outside.
int HeldIndex(std::uint32_t category) {
    // Both bounds are checked because the result indexes arrays of five.
    const int index = RatingSet::IndexOfCategoryWord(category);
    return index >= 0 && index < RankRequirements::kCategories ? index : -1;
}

SString ValueLine(std::int32_t boundText, std::int32_t nameText, std::int32_t value) {
    SString line = GetMessageText(boundText);
    line += " (";
    line += GetMessageText(nameText);
    line += "): ";
    line += value;
    return line;
}

} // namespace

bool RankRequirements::Read(DataBuffer& buffer) {
    Clear();
    // flags, rank, count, the rating byte, extra and the pair count.
    constexpr std::int32_t kFixedBytes = 21;
    // 4 + 4 + 4 + 1 + 4 + 4 = 21 bytes; the tail is not counted here.
    if (buffer.Available() < kFixedBytes)
        return false;
    flags = static_cast<std::uint32_t>(buffer.ReadInt());
    rank = buffer.ReadInt();
    count = buffer.ReadInt();
    hasRatings = buffer.ReadByte();
    extra = buffer.ReadInt();
    const std::int32_t pairs = buffer.ReadInt();
    // The product is formed in 64 bits: 0x20000000 pairs times 8 would wrap to 0 in 32 bits and
    // pass the test.
    if (pairs < 0 || buffer.Available() < 8 * static_cast<std::int64_t>(pairs)) {
        Clear();
        return false;
    }
    for (std::int32_t k = 0; k < pairs; ++k) {
        const std::int32_t upperValue = buffer.ReadInt();
        const std::int32_t lowerValue = buffer.ReadInt();
        // Surplus pairs are still read, so that the stream stands at the tail afterwards; on the
        // wire the upper value precedes the lower one.
        if (k < kCategories) {
            upper[k] = upperValue;
            lower[k] = lowerValue;
        }
    }
    buffer.EnterBlock();
    tail = buffer.ReadInt();
    buffer.LeaveBlock();
    return true;
}

bool RankRequirements::FromMessage(SocketsMessage& message) {
    // Clearing here keeps values of an earlier message from surviving a failed read.
    if (!message.HasPayload()) {
        Clear();
        return false;
    }
    return Read(message.GetReadStream());
}

void RankRequirements::SetUpper(std::uint32_t category, std::int32_t value) {
    const int index = HeldIndex(category);
    if (index < 0)
        return;
    upper[index] = value;
    hasRatings = 1;
    if (const CategoryLine* line = FindLine(category))
        flags |= line->upperBit;
}

void RankRequirements::SetLower(std::uint32_t category, std::int32_t value) {
    const int index = HeldIndex(category);
    if (index < 0)
        return;
    lower[index] = value;
    hasRatings = 1;
    if (const CategoryLine* line = FindLine(category))
        flags |= line->lowerBit;
}

std::int32_t RankRequirements::GetUpper(std::uint32_t category) const {
    const int index = HeldIndex(category);
    // The mask covers the upper bits of all categories, so one category's bit also opens the
    // values of the others. With no such bit set a stored value reads as 0.
    return index >= 0 && (flags & kUpperBits) ? upper[index] : 0;
}

std::int32_t RankRequirements::GetLower(std::uint32_t category) const {
    const int index = HeldIndex(category);
    return index >= 0 && (flags & kLowerBits) ? lower[index] : 0;
}

// Looks at the bits of categories 1 and 2 and the two general bits, not at those of category 4.
// Flags 0x2100 give false, 0x2000 alone gives true, and 0x6000 gives false.
bool RankRequirements::RatingsAccepted() const {
    const bool firstClear = (flags & (0x80 | 0x40)) == 0;
    const bool secondClear = (flags & (0x200 | 0x100)) == 0;
    if (firstClear && (flags & 0x2000) == 0)
        return true;
    if (!secondClear)
        return !firstClear;
    return (flags & 0x4000) == 0;
}

SString RankRequirements::GetMissingDataText() const {
    SString text;
    if (flags & kNameMissing)
        text = "Name";
    // Bits 0x2, 0x4 and 0x8 pick the texts in table order; flags 0x5 name the first item and text
    // 1731.
    for (int k = 0; k < 3; ++k)
        if (flags & (0x2u << k))
            text.AddSeparated(GetMessageText(kDataTexts[k]), '/');
    if (text.Len() == 0)
        return text;
    text += " ";
    text += GetMessageText(kMissingText);
    text += ".";
    return text;
}

SString RankRequirements::GetGamesText() const {
    SString text;
    // Games and minutes share the one count, so only one text can appear; games win when both bits
    // are set.
    if (flags & kGamesMissing) {
        text = GetMessageText(kGamesText);
        text += ": ";
        text += count;
    } else if (flags & kMinutesMissing) {
        text += count;
        text += " more minutes required";
    }
    return text;
}

SString RankRequirements::GetRatingText() const {
    if (!hasRatings)
        return SString();
    if (flags & kRatingConditions)
        return GetMessageText(kRatingConditionText);
    // The first category with a flagged bound supplies the whole text, and later ones are not
    // mentioned.
    for (const CategoryLine& line : kCategoryLines) {
        const int index = HeldIndex(line.word);
        SString text;
        if (flags & line.lowerBit)
            text = ValueLine(kLowerText, line.nameText, lower[index]);
        // Category 2 shows its upper bound only when it has no lower one; the others show both, on
        // two lines.
        if ((flags & line.upperBit) && (line.word != 2 || text.Len() == 0))
            text.AddSeparated(ValueLine(kUpperText, line.nameText, upper[index]), '\n');
        if (text.Len() != 0)
            return text;
    }
    return SString();
}

SString RankRequirements::GetConductText() const {
    if (flags & kConductB)
        return GetMessageText(kConductBText);
    if (flags & kConductA)
        return GetMessageText(kConductAText);
    return SString();
}

SString RankRequirements::GetExtraText() const {
    return (flags & kExtraCondition) ? SString(" ") + GetMessageText(kExtraText) : SString();
}
