#pragma once
// PlayerProfile: a member's public profile as the server answers a player query (message 201):
// names, finger notes, home page, nation, picture, a date, the community's votes and the rank;
// the lobby adds the position from its player list. PlayerVotes are the conduct counters the
// player records carry, with their applause count and behaviour and fairness texts.
#include "app/core/dates/packeddate.h"
#include "app/core/nations/geoposition.h"
#include "app/online/conductrecord.h"
#include "app/online/connection/messagekind.h"
#include "app/online/memberrank.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class DataBuffer;

using PlayerVotes = ConductRecord;

struct PlayerProfile {
    static constexpr std::uint16_t kMessageType = Wire(MessageType::PersonalInfo);
    static constexpr std::int32_t kMaxName = 50;
    static constexpr std::int32_t kMaxPersonName = 40;
    static constexpr std::int32_t kMaxNotes = 400;
    static constexpr std::int32_t kMaxHomePage = 300;
    static constexpr std::int32_t kMaxFurther = 100;
    static constexpr std::int32_t kMaxPictureBytes = 163839;

    // The payload in order: name, first and last name, notes, home page, a further text
    // (texts of their limits), nation (32 bits), the picture (a length and that many bytes),
    // the date (32 bits), the votes and the rank word (code in the low byte, extra in the upper
    // 16 bits). False at the first text beyond its limit, a picture beyond its limit or a
    // payload cut short; what was read before stays.
    bool Read(DataBuffer& buffer);
    void Write(DataBuffer& buffer) const;

    SString name;
    SString firstName;
    SString lastName;
    SString notes;
    SString homePage;
    SString further;
    std::int32_t nation = 0;
    std::vector<std::uint8_t> picture;
    PackedDate date{0};
    PlayerVotes votes;
    MemberRank rank;
    GeoPosition position;
};
