#pragma once
// The cities that the program knows, with their positions, read from "cities.strings" in the
// language folder of the message catalogs: the nearest city to a position, the capital of a
// nation, and a position near a city for placing a user on the world map.
#include "app/core/nations/geoposition.h"
#include "common/pointerlist.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>

// One city.
struct RZCitiesData {
    SString name;                // the city's name
    std::int32_t nation = 0;     // nation number
    double latitude = 0.0;       // degrees, north positive
    double longitude = 0.0;      // degrees, east positive
    std::int32_t nation2 = 0;    // the nation number again
    std::uint8_t capital = 0;    // 1 for a capital
    std::int32_t importance = 0; // display importance; smaller is more important

    // A position near the city: latitude moved by -0.10 to +0.08 degrees in steps of 0.02,
    // longitude by -0.05 to +0.04 in steps of 0.01, from the C library's rand; nation 0.
    void GetScatteredPosition(GeoPosition& out) const;
    // The city's place with its nation.
    GeoPosition CopyGeoPosition() const;
    // The name of the city's nation in the interface language.
    SString GetCountryText() const;
};

// All cities and, as copies of their records, the capitals.
class CitiesList {
public:
    // Creates the two lists and loads the file.
    explicit CitiesList(const DirEntry& file);
    // Frees both lists.
    ~CitiesList() = default;
    CitiesList(const CitiesList&) = delete;
    CitiesList& operator=(const CitiesList&) = delete;

    // Reads the file again: empties both lists, then adds one city per accepted line (a
    // missing or unreadable file leaves them empty).
    void Load();
    // The number of cities.
    std::int32_t GetCount() const { return cities_.GetCount(); }
    // The number of capitals.
    std::int32_t GetCapitalCount() const { return capitals_.GetCount(); }
    // The city at the index, or null outside the list.
    const RZCitiesData* GetCity(std::int32_t index) const;
    // The capital at the index, or null outside the list.
    const RZCitiesData* GetCapitalAt(std::int32_t index) const;
    // The first capital of the nation, or null.
    const RZCitiesData* FindCapital(std::int32_t nation) const;
    // The city nearest to the position (the first on equal distances) among those closer than
    // 25,000 km; null when the position's latitude or longitude is exactly 0, or none is near.
    const RZCitiesData* FindNearest(const GeoPosition& position) const;

private:
    // Adds the city of one line; false when the line is skipped.
    bool AddLine(const SString& line);

    PointerList<RZCitiesData> cities_;
    PointerList<RZCitiesData> capitals_;
    DirEntry file_;
};

// The name the coordinate entry knows the city list by.
using CityList = CitiesList;
