#pragma once
// The lists of geographic items the server sends the world map: the places of an area (routed
// sub-types 676 and 680), the location info (678) and the map picture's items (686). The items
// are the world map's own records of fixed size; the list keeps each as its bytes, in order,
// for the world map's readers.
#include "app/online/connection/messagekind.h"

#include <cstdint>
#include <vector>

class SocketsMessage;

// The item kinds, each with the sub-types that carry it, its size and its largest count.
enum class GeoItemKind {
    Places,     // 676 and 680, 96 bytes an item, at most 624
    Location,   // 678, 96 bytes an item, at most 624
    MapPicture, // 686, 104 bytes an item, at most 3
};

// Payload: listValue, listExtra, count (32 bits each), then count items.
class GeoItemList {
public:
    static constexpr std::uint16_t kPlacesSubType = Wire(RoutedType::AreaAnswer);
    static constexpr std::uint16_t kMorePlacesSubType = Wire(RoutedType::OwnWeatherAnswer);
    static constexpr std::uint16_t kLocationSubType = Wire(RoutedType::OwnAreaAnswer);
    static constexpr std::uint16_t kMapPictureSubType = Wire(RoutedType::MapPictureAnswer);
    static constexpr std::int32_t kItemBytes = 96;
    static constexpr std::int32_t kMapItemBytes = 104;
    static constexpr std::int32_t kMaxItems = 624;
    static constexpr std::int32_t kMaxMapItems = 3;

    using Item = std::vector<std::uint8_t>;

    // Reads a list of the kind from the payload's start. False, with the list empty, when the
    // message's sub-type does not carry the kind, the payload ends early (before the count or
    // within an item) or the count is outside 1 to the kind's largest count; a count of 0 reads
    // an empty list.
    bool FromMessage(SocketsMessage& message, GeoItemKind kind);

    // The size of one item of the kind.
    static std::int32_t ItemBytes(GeoItemKind kind);
    // Whether the sub-type carries items of the kind.
    static bool CarriesKind(std::uint16_t subType, GeoItemKind kind);

    std::int32_t GetCount() const { return static_cast<std::int32_t>(items.size()); }

    std::int32_t listValue = 0;
    std::int32_t listExtra = 0;
    std::int32_t count = 0;
    std::vector<Item> items;
};
