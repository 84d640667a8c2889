#pragma once
// The publishing point of a media stream (server, point name, the streams it carries and its
// settings) and its form in server payloads.
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// A media stream's publishing point.
struct PubPointData {
    // Stream bits: each selects one stream.
    static constexpr std::uint16_t kStreamBits = 0x1 | 0x2 | 0x8;

    SString serverName;
    SString pointName;
    std::int32_t valueA = 0;
    std::uint16_t streamFlags = 0;
    std::int32_t selectionA = 0;
    std::int32_t valueB = 0;
    std::uint16_t spareShort = 0;
    std::int32_t selectionB = 1;
    std::int32_t valueC = 0;
    std::int32_t valueD = 0;
    SString pointText;
    std::int32_t valueE = 0;

    // "http://" + host + "/" + point name; empty when both are empty.
    SString GetHttpUrl() const;
    // The video settings suggested for the bit-rate set: 160 x 120 at 10 frames and a key
    // frame every 6 s for any of its four lowest bits, 640 x 480 at 25 and 2 s for 0x80
    // alone, else 320 x 240 at 15 and 6 s.
    static std::int32_t SuggestedWidth(std::uint16_t bitRates);
    static std::int32_t SuggestedHeight(std::uint16_t bitRates);
    static std::int32_t SuggestedFrameRate(std::uint16_t bitRates);
    static std::int32_t SuggestedKeyFrameDistance(std::uint16_t bitRates);
};

// The publishing point as the server sends it (rooms list theirs; message sub-type 461).
struct RZPubPointData : PubPointData {
    // Longest texts a reader takes.
    static constexpr std::int32_t kMaxServerName = 200;
    static constexpr std::int32_t kMaxPointName = 100;
    static constexpr std::int32_t kMaxPointText = 100;

    // Appends the fields in their order.
    void WritePayload(DataBuffer& buffer) const;
    // Reads the fields in their order; false when a text is longer than allowed or cut short.
    bool ReadPayload(DataBuffer& buffer);
};
