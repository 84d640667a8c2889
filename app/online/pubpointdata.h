#pragma once
// The publishing point of a media stream (server, point name, the streams it carries and its
// settings) and its form in server payloads.
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// The bits of a publishing point's stream flags.
struct StreamFlags {
    static constexpr std::uint16_t kVideo = 0x01;
    static constexpr std::uint16_t kAudio = 0x02;
    // The game's actions go with the stream as script commands.
    static constexpr std::uint16_t kGameEvents = 0x08;
    static constexpr std::uint16_t kSaveToFile = 0x10;
    // The stream is broadcast to a server's publishing point.
    static constexpr std::uint16_t kBroadcast = 0x20;
    // The member may broadcast.
    static constexpr std::uint16_t kBroadcastingAvailable = 0x40;
};

// A media stream's publishing point.
struct PubPointData {
    // Stream bits: each selects one stream.
    static constexpr std::uint16_t kStreamBits =
        StreamFlags::kVideo | StreamFlags::kAudio | StreamFlags::kGameEvents;

    SString serverName;
    SString pointName;
    std::int32_t valueA = 0;       // the price
    std::uint16_t streamFlags = 0; // StreamFlags
    std::int32_t selectionA = 0;   // the language index
    std::int32_t valueB = 0;       // the duration in minutes
    std::uint16_t spareShort = 0;  // the bit-rate set: one audience per bit
    std::int32_t selectionB = 1;   // the minimum rank
    std::int32_t valueC = 0;       // the largest number of players
    std::int32_t valueD = 0;       // a counter the server may fill
    SString pointText;             // the author
    std::int32_t valueE = 0;

    // The display texts of the stream, sent in the client form: a first one this client only
    // carries, the title and the description.
    SString displayText1;
    SString title;
    SString description;
    // The local side of a recording, never sent to the server: the archive file, the source
    // devices (a device text or a source file's path) and the video settings.
    SString outputFile;
    SString audioDevice;
    SString videoDevice;
    std::int32_t imageSharpness = 70;  // 0..100
    std::int32_t frameRate = 25;       // frames per second, 1..200
    std::int32_t keyFrameDistance = 1; // seconds, 1..120
    std::int32_t videoWidth = 0;       // pixels, 0..2000; 0 keeps the source's size
    std::int32_t videoHeight = 0;

    const SString& GetHost() const { return serverName; }
    const SString& GetPointName() const { return pointName; }
    const SString& GetAuthor() const { return pointText; }
    // The client form, in the broadcasts' announcements to the server: host, point name, the
    // offer's values, the first display text, value E, title, description and the author.
    void Write(DataBuffer& buffer) const;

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
