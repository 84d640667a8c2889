#pragma once
// The players' photographs: the own photograph uploaded (routed sub-type 701, which the server
// also sends), the request for another player's (702) and the server's answer (703). A
// photograph travels as the bytes of a JPEG file; the records keep those bytes. The bitmap
// operations (the upload built from a bitmap, GetBitmap) are the library in window/, which
// decodes and encodes JPEG through the drawing library; the rest needs no window library.
#include "app/core/dates/packeddate.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/records/senderheader.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class Bitmap;

using PictureBytes = std::vector<std::uint8_t>;

// Payload: name (text), hasPicture (8 bits), pictureSize (32 bits), then pictureSize bytes.
class PictureUpload : public SenderHeader {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::OwnPicture);
    static constexpr std::int32_t kMaxName = 100;
    // The most picture bytes a reader takes; the rest of a larger picture stays unread.
    static constexpr std::int32_t kMaxPictureBytes = 524288;
    // Pictures from this size on are not decoded.
    static constexpr std::int32_t kMaxDecodedBytes = 1000000;

    // No name, no picture.
    PictureUpload() = default;
    // The name's upload; with hasPicture set the bitmap as JPEG bytes (none when it cannot be
    // encoded), without it no bytes.
    PictureUpload(const SString& name, bool hasPicture, const Bitmap& bitmap);

    // Routed sub-type 701 with the record's header words; the size written is the number of
    // bytes the record holds.
    SocketsMessage ToMessage() const;
    // Reads a 701 payload from its start: the name, the flag, the size (cut to
    // kMaxPictureBytes; a negative size is no picture) and that many bytes. False, with the
    // record empty, when the message is of another sub-type, the name is longer than allowed or
    // the payload ends early.
    bool FromMessage(SocketsMessage& message);
    // The picture decoded from its bytes when there are more than 0 and fewer than
    // kMaxDecodedBytes; an empty bitmap otherwise or when the bytes are no JPEG picture.
    Bitmap GetBitmap() const;

    SString name;
    std::uint8_t hasPicture = 0;
    std::int32_t pictureSize = 0;
    PictureBytes pictureBytes;
};

// The request for a player's photograph. Payload: name (text), knownDate (32-bit packed date of
// the copy the client has).
struct PictureRequest : SenderHeader {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::PhotoRequest);

    PictureRequest(const SString& name, const PackedDate& knownDate)
        : name(name), knownDate(knownDate) {}

    // Routed sub-type 702 with the record's header words.
    SocketsMessage ToMessage() const;

    SString name;
    PackedDate knownDate{0u};
};

// The server's answer with a player's photograph. Payload: name (text), answerStatus,
// pictureSize (32 bits each), then pictureSize bytes.
class PictureAnswer {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::PhotoAnswer);
    static constexpr std::int32_t kMaxName = 100;
    // The most picture bytes a reader takes; the rest of a larger picture stays unread. A
    // picture cut to this size is not decoded.
    static constexpr std::int32_t kMaxPictureBytes = 32768;

    // Reads a 703 payload from its start: the name, the status, the size (cut to
    // kMaxPictureBytes; a negative size is no picture) and that many bytes. False, with the
    // record empty, when the message is of another sub-type, the name is longer than allowed or
    // the payload ends early.
    bool FromMessage(SocketsMessage& message);
    // The picture decoded from its bytes when there are more than 0 and fewer than
    // kMaxPictureBytes; an empty bitmap otherwise or when the bytes are no JPEG picture.
    Bitmap GetBitmap() const;

    SString name;
    std::int32_t answerStatus = 0;
    std::int32_t pictureSize = 0;
    PictureBytes pictureBytes;
};
