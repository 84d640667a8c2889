#pragma once
// The places a player publishes: one place with its name and text (routed sub-type 603) and a
// list of players' places by user id and name (routed sub-type 504).
#include "app/core/nations/geoposition.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/records/senderheader.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

// Payload: placeValue (32 bits), placeName (text), position (message form), placeText (text).
struct GeoPlaceRecord : SenderHeader {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::GeoPlace);

    // The place's name, position and text; placeValue 0.
    GeoPlaceRecord(const SString& placeName, const GeoPosition& position, const SString& placeText)
        : placeName(placeName), position(position), placeText(placeText) {}

    // Routed sub-type 603 with the record's header words.
    SocketsMessage ToMessage() const;

    std::int32_t placeValue = 0;
    SString placeName;
    GeoPosition position;
    SString placeText;
};

// Payload: listValue, n (32 bits each), n pairs of name (text) and user id (32 bits), then one
// nested block holding m (32 bits) and m positions; m is n, or 0 when the positions do not
// match the entries one for one.
struct GeoPlaceList : SenderHeader {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::UserNames);

    // The id at the index; 0 beyond the ids.
    std::int32_t GetId(std::int32_t index) const;
    // The name at the index; empty beyond the names.
    SString GetName(std::int32_t index) const;
    // The position at the index; all zero beyond the positions.
    GeoPosition GetPosition(std::int32_t index) const;
    // The larger of the numbers of ids and of names.
    std::int32_t GetCount() const;

    // Routed sub-type 504 with the record's header words: GetCount entries, then the block.
    SocketsMessage ToMessage() const;

    std::int32_t listValue = 0;
    std::vector<std::int32_t> ids;
    std::vector<SString> names;
    std::vector<GeoPosition> positions;
};
