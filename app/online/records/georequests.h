#pragma once
// The world map's requests to the server: the players and places inside an area (routed
// sub-types 601, 675 and 677), the data of one id (679) and of a pair of values (685). A
// position travels in its message form: latitude and longitude as 32-bit floats, then the
// nation index (32 bits).
#include "app/core/nations/geoposition.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/records/senderheader.h"
#include "framework/base/sstring.h"

#include <cstdint>

// The lobby's request for the geographic data of an area. Payload: requestKind, cornerA,
// cornerB, requestValue, the decimal value of requestText (32 bits).
class RZRequestGeoData {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::GeoDataRequest);
    // The kind the lobby asks with.
    static constexpr std::int32_t kAreaKind = 1;

    // The kind and the area's corners; requestValue 0, requestText empty.
    RZRequestGeoData(std::int32_t requestKind, const GeoPosition& cornerA,
                     const GeoPosition& cornerB);
    virtual ~RZRequestGeoData() = default;

    // Routed sub-type 601, user id 1 and value 0: the sender puts the own user id in.
    SocketsMessage ToMessage() const;

    std::int32_t requestKind = kAreaKind;
    GeoPosition cornerA;
    GeoPosition cornerB;
    std::int32_t requestValue = 0;
    SString requestText;
};

// An area of the map. Payload: areaValue, cornerA, cornerB.
struct GeoAreaRequest : SenderHeader {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::AreaRequest);
    static constexpr std::uint16_t kSecondSubType = Wire(RoutedType::OwnAreaRequest);

    GeoAreaRequest(const GeoPosition& cornerA, const GeoPosition& cornerB)
        : cornerA(cornerA), cornerB(cornerB) {}

    // Routed sub-type 675 with the record's header words.
    SocketsMessage ToMessage() const;
    // The same payload as routed sub-type 677.
    SocketsMessage ToSecondMessage() const;

    std::int32_t areaValue = 0;
    GeoPosition cornerA;
    GeoPosition cornerB;
};

// The data of one id. Payload: requestedId.
struct GeoIdRequest : SenderHeader {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::OwnWeatherRequest);

    // Routed sub-type 679 with the record's header words.
    SocketsMessage ToMessage() const;

    std::int32_t requestedId = 0;
};

// The data of a pair of values. Payload: valueA, valueB.
struct GeoPairRequest : SenderHeader {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::MapPictureRequest);

    // Routed sub-type 685 with the record's header words.
    SocketsMessage ToMessage() const;

    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
};
