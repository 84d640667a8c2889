#pragma once
// A place on the Earth (latitude, longitude, nation) with its 12-byte form in server payloads,
// its texts in degrees, minutes and seconds, and distances on a sphere of radius 6378 km; and a
// labelled position that the maps draw.
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// A position in degrees (north and east positive) and the nation index of the program's nation
// numbering (0: none). A plain value; nothing is clamped or normalised.
struct GeoPosition {
    // The highest nation index a read position may carry.
    static constexpr std::int32_t kLastNation = 454;

    double latitude = 0.0;
    double longitude = 0.0;
    std::int32_t nation = 0;

    // Latitude or longitude is not 0; the nation does not count.
    bool IsSet() const { return latitude != 0.0 || longitude != 0.0; }

    // Appends latitude and longitude as singles (rounded to nearest) and the nation: 12 bytes.
    void Write(DataBuffer& buffer) const;
    // Reads the 12 bytes (missing bytes read as 0); true when 0 <= nation <= kLastNation. The
    // fields are stored in every case.
    bool Read(DataBuffer& buffer);

    // 'S' south of the equator, else 'N'.
    char LatitudeLetter() const { return latitude < 0.0 ? 'S' : 'N'; }
    // 'E' east of Greenwich, else 'W'.
    char LongitudeLetter() const { return longitude > 0.0 ? 'E' : 'W'; }
    // Whole degrees, whole minutes and rounded seconds (modulo 60, no carry) of the magnitude.
    int LatitudeDegrees() const;
    int LatitudeMinutes() const;
    int LatitudeSeconds() const;
    int LongitudeDegrees() const;
    int LongitudeMinutes() const;
    int LongitudeSeconds() const;

    // "33.8688 S, 151.2093 E".
    SString FormatDecimal() const;
    // "33.9 S, 151.2 E".
    SString FormatDecimalShort() const;
    // "33°52'08'' S  151°12'33'' E", the degree sign as the single byte 0xB0.
    SString FormatDegMinSec() const;

    // Latitude >= 0.
    bool IsNorth() const { return latitude >= 0.0; }
    // Keeps the latitude's magnitude and chooses its sign.
    void SetNorth(bool north);
    // Longitude < 0.
    bool IsWest() const { return longitude < 0.0; }
    // Keeps the longitude's magnitude and chooses its sign.
    void SetEast(bool east);
    // The latitude becomes the text's number with the current hemisphere's sign (a text without
    // a number gives 0; a negative number flips the hemisphere).
    void SetLatitudeText(const SString& text);
    // The same for the longitude.
    void SetLongitudeText(const SString& text);

    // Great-circle distance in kilometres (law of cosines on a sphere of 6378 km); exactly 0
    // for equal coordinates.
    double DistanceKm(const GeoPosition& other) const;
    // Quick planar distance in miles: 69.1 per degree of latitude, 53 per degree of
    // longitude, truncated.
    int ApproxMiles(const GeoPosition& other) const;
    // The point at fraction f of the great-circle arc towards the other position (nation 0).
    // Identical or antipodal positions have no single arc: the answer is this position.
    GeoPosition Interpolate(const GeoPosition& other, double f) const;
};

// A labelled position on a map: the label is its tool tip, the value a number its creator
// attaches (the player map's member rank), emphasised ones are drawn larger.
struct GeoMarker {
    GeoMarker() = default;
    GeoMarker(const GeoPosition& position, const SString& text, std::int32_t value, bool emphasised)
        : position(position), text(text), value(value), emphasised(emphasised) {}

    GeoPosition position;
    SString text;
    std::int32_t value = 0;
    bool emphasised = false;
};
