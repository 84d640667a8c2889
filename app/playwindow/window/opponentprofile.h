#pragma once
// OpponentProfile: what the online server sends about a player and the opponent pane of the
// play window shows: the name and five further texts, a value, the picture as JPEG bytes and
// decoded, the player's place, a date, the member rank and two small values.
//
// ReadOpponentProfile reads a profile record from outside; the picture is decoded only on
// first use and only within the size limits below.
#include "app/core/dates/packeddate.h"
#include "app/core/nations/citylist.h"
#include "app/online/memberrank.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"

#include <cstdint>
#include <vector>

class DataBuffer;

class OpponentProfile {
public:
    // The longest texts a record may hold, in the record's order.
    static constexpr int kNameLength = 50;
    static constexpr int kShortTextLength = 40;
    static constexpr int kLongTextLength = 400;
    static constexpr int kMiddleTextLength = 300;
    static constexpr int kLastTextLength = 100;
    // The longest picture, in bytes.
    static constexpr std::int32_t kMaxPictureBytes = 163839;
    // The largest picture side decoded; a larger picture is not shown.
    static constexpr int kMaxPictureSide = 2048;

    OpponentProfile() = default;
    // Copies every text and value and the JPEG bytes; the copy decodes its picture again.
    OpponentProfile(const OpponentProfile& other);
    OpponentProfile& operator=(const OpponentProfile& other);

    // The picture, decoded from the JPEG bytes on first use; empty without a picture or when
    // the bytes are no JPEG picture within kMaxPictureSide.
    const Bitmap& GetPicture();
    const std::vector<std::uint8_t>& GetJpegData() const { return jpegData; }
    void SetJpegData(std::vector<std::uint8_t> data);

    SString name;
    SString firstText;
    SString secondText;
    SString longText;
    SString middleText;
    SString lastText;
    std::int32_t value = 0;
    GeoPosition place;
    PackedDate date;
    MemberRank rank;
    std::uint8_t smallValue = 0;
    std::uint16_t wordValue = 0;

private:
    std::vector<std::uint8_t> jpegData;
    Bitmap picture;
};

// The width and height a JPEG stream's frame header gives; false when the bytes hold no frame
// header.
bool ReadJpegSize(const std::uint8_t* data, std::size_t length, int& width, int& height);

// Reads a profile record: the six texts (each within its length), the value, the picture's
// length and bytes, the date word, the rank and a last word (low byte and high 16 bits). False
// when the record ends early or the picture's length is negative or above kMaxPictureBytes;
// the profile then holds what was read.
bool ReadOpponentProfile(OpponentProfile& profile, DataBuffer& buffer);
