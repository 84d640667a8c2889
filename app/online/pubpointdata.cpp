/*
 * Builds the address of a publishing point, suggests video settings for a bit-rate set, and
 * converts the point to and from payload bytes. There are two layouts: Write produces the client
 * form, while WritePayload and ReadPayload share the shorter server form. Fields carry no tags, so
 * their order alone gives them meaning, and a change to WritePayload needs the same change in
 * ReadPayload.
 */
#include "app/online/pubpointdata.h"

#include "app/core/data/databuffer.h"

#include <string>

SString PubPointData::GetHttpUrl() const {
    if (serverName.Len() == 0 && pointName.Len() == 0)
        return SString();
    const std::string address =
        std::string("http://") + serverName.GetStr() + "/" + pointName.GetStr();
    return SString(address.c_str());
}

void PubPointData::Write(DataBuffer& buffer) const {
    buffer.WriteString(serverName);
    buffer.WriteString(pointName);
    buffer.WriteInt(valueA);
    buffer.WriteShort(static_cast<std::int16_t>(streamFlags));
    buffer.WriteInt(selectionA);
    buffer.WriteInt(valueB);
    buffer.WriteShort(static_cast<std::int16_t>(spareShort));
    buffer.WriteInt(selectionB);
    buffer.WriteInt(valueC);
    buffer.WriteInt(valueD);
    // The server form has pointText at this place; here it goes last, after the title and
    // description.
    buffer.WriteString(displayText1);
    buffer.WriteInt(valueE);
    buffer.WriteString(title);
    buffer.WriteString(description);
    buffer.WriteString(pointText);
}

namespace {

// The values index the arrays of the four Suggested functions, so their order must match: small,
// large, medium.
enum class SuggestedVideo { Small, Large, Medium };

SuggestedVideo SuggestionFor(std::uint16_t bitRates) {
    // The low bits are tested first, so 0x81 counts as small although it contains 0x80.
    if ((bitRates & 0xF) != 0)
        return SuggestedVideo::Small;
    // An exact comparison: 0x80 alone is large, while 0x90 and 0 both give medium.
    return bitRates == 0x80 ? SuggestedVideo::Large : SuggestedVideo::Medium;
}

} // namespace

std::int32_t PubPointData::SuggestedWidth(std::uint16_t bitRates) {
    constexpr std::int32_t widths[] = {160, 640, 320};
    return widths[static_cast<int>(SuggestionFor(bitRates))];
}

std::int32_t PubPointData::SuggestedHeight(std::uint16_t bitRates) {
    constexpr std::int32_t heights[] = {120, 480, 240};
    return heights[static_cast<int>(SuggestionFor(bitRates))];
}

std::int32_t PubPointData::SuggestedFrameRate(std::uint16_t bitRates) {
    constexpr std::int32_t rates[] = {10, 25, 15};
    return rates[static_cast<int>(SuggestionFor(bitRates))];
}

std::int32_t PubPointData::SuggestedKeyFrameDistance(std::uint16_t bitRates) {
    constexpr std::int32_t distances[] = {6, 2, 6};
    return distances[static_cast<int>(SuggestionFor(bitRates))];
}

void RZPubPointData::WritePayload(DataBuffer& buffer) const {
    buffer.WriteString(serverName);
    buffer.WriteString(pointName);
    buffer.WriteInt(valueA);
    buffer.WriteShort(static_cast<std::int16_t>(streamFlags));
    buffer.WriteInt(selectionA);
    buffer.WriteInt(valueB);
    buffer.WriteShort(static_cast<std::int16_t>(spareShort));
    buffer.WriteInt(selectionB);
    buffer.WriteInt(valueC);
    buffer.WriteInt(valueD);
    buffer.WriteString(pointText);
    buffer.WriteInt(valueE);
}

bool RZPubPointData::ReadPayload(DataBuffer& buffer) {
    // The length limits apply while reading. On failure the fields already read keep their new
    // values, so the caller should not use the object after false.
    if (!buffer.ReadString(serverName, kMaxServerName) ||
        !buffer.ReadString(pointName, kMaxPointName))
        return false;
    valueA = buffer.ReadInt();
    streamFlags = static_cast<std::uint16_t>(buffer.ReadShort());
    selectionA = buffer.ReadInt();
    valueB = buffer.ReadInt();
    spareShort = static_cast<std::uint16_t>(buffer.ReadShort());
    selectionB = buffer.ReadInt();
    valueC = buffer.ReadInt();
    valueD = buffer.ReadInt();
    if (!buffer.ReadString(pointText, kMaxPointText))
        return false;
    valueE = buffer.ReadInt();
    return true;
}
