/*
 * Reads and writes a profile as one run of fields without tags, so Read and Write must keep the
 * same order. The position is not part of the payload and keeps its value.
 */
#include "app/online/accounts/playerprofile.h"

#include "app/core/data/databuffer.h"

bool PlayerProfile::Read(DataBuffer& buffer) {
    if (!buffer.ReadString(name, kMaxName) || !buffer.ReadString(firstName, kMaxPersonName) ||
        !buffer.ReadString(lastName, kMaxPersonName) || !buffer.ReadString(notes, kMaxNotes) ||
        !buffer.ReadString(homePage, kMaxHomePage) || !buffer.ReadString(further, kMaxFurther) ||
        buffer.Available() < 8)
        return false;
    nation = buffer.ReadInt();
    const std::int32_t length = buffer.ReadInt();
    // The length is checked against the limit and the bytes left before the picture is allocated,
    // so a false length cannot force a large buffer.
    if (length < 0 || length > kMaxPictureBytes || length > buffer.Available())
        return false;
    picture.assign(static_cast<std::size_t>(length), 0);
    if (length > 0)
        buffer.Read(picture.data(), length);
    if (buffer.Available() < 4)
        return false;
    date.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    if (!votes.Read(buffer) || buffer.Available() < 4)
        return false;
    const std::int32_t rankWord = buffer.ReadInt();
    // The extra sits in the upper half and the code in the low byte: 0x00110003 gives code 3 and
    // extra 17.
    rank = MemberRank(rankWord & 0xFF, static_cast<std::int16_t>(rankWord >> 16));
    return true;
}

void PlayerProfile::Write(DataBuffer& buffer) const {
    for (const SString* text : {&name, &firstName, &lastName, &notes, &homePage, &further})
        buffer.WriteString(*text);
    buffer.WriteInt(nation);
    buffer.WriteInt(static_cast<std::int32_t>(picture.size()));
    if (!picture.empty())
        buffer.Write(picture.data(), static_cast<std::int32_t>(picture.size()));
    buffer.WriteInt(static_cast<std::int32_t>(date.GetWord()));
    votes.Write(buffer);
    // Going through 16 bits keeps a negative code from filling the extra's half with ones.
    buffer.WriteInt(static_cast<std::int32_t>(static_cast<std::uint16_t>(rank.code) |
                                              static_cast<std::uint32_t>(rank.extra) << 16));
}
