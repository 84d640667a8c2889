/*
 * Packs and reads the photograph messages, with the picture carried as plain bytes behind its
 * size. Both FromMessage methods clear the object, read into a local record through ReadPicture
 * and move it in only when everything was read. The two differ in their size cap and in the header
 * words, which only the upload keeps.
 */
#include "app/online/records/picturerecords.h"

#include <algorithm>

namespace {

// Reads the announced size (a negative one is no picture, a larger one is cut to the cap) and
// that many bytes; false when the size word or the bytes are cut short.
bool ReadPicture(DataBuffer& buffer, std::int32_t cap, std::int32_t& size, PictureBytes& bytes) {
    if (buffer.Available() < 4)
        return false;
    // With a cap of 32768 an announced -5 becomes 0 and 40000 becomes 32768. The length check
    // below uses the cut size, so an oversized picture is accepted, shortened, once the capped
    // number of bytes is there.
    size = std::min(std::max(buffer.ReadInt(), 0), cap);
    if (buffer.Available() < size)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    buffer.Read(bytes.data(), size);
    return true;
}

} // namespace

SocketsMessage PictureUpload::ToMessage() const {
    UserDataMessage message(kSubType);
    ApplyTo(message);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteString(name);
    buffer.WriteByte(hasPicture);
    // The size comes from the bytes themselves; pictureSize is not consulted, so a record filled
    // by hand cannot announce a wrong length.
    buffer.WriteInt(static_cast<std::int32_t>(pictureBytes.size()));
    buffer.Write(pictureBytes.data(), static_cast<std::int32_t>(pictureBytes.size()));
    return message;
}

bool PictureUpload::FromMessage(SocketsMessage& message) {
    *this = PictureUpload();
    if (message.subType != kSubType)
        return false;
    DataBuffer& buffer = message.GetReadStream();
    PictureUpload read;
    if (!buffer.ReadString(read.name, kMaxName) || buffer.Available() < 1)
        return false;
    read.hasPicture = buffer.ReadByte();
    if (!ReadPicture(buffer, kMaxPictureBytes, read.pictureSize, read.pictureBytes))
        return false;
    // The header words come from the message, not the payload, and are set on the local record
    // because the move below replaces the whole object.
    read.userId = message.userId;
    read.value = message.value;
    *this = std::move(read);
    return true;
}

SocketsMessage PictureRequest::ToMessage() const {
    UserDataMessage message(kSubType);
    ApplyTo(message);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteString(name);
    buffer.WriteInt(static_cast<std::int32_t>(knownDate.GetWord()));
    return message;
}

bool PictureAnswer::FromMessage(SocketsMessage& message) {
    *this = PictureAnswer();
    if (message.subType != kSubType)
        return false;
    DataBuffer& buffer = message.GetReadStream();
    PictureAnswer read;
    if (!buffer.ReadString(read.name, kMaxName) || buffer.Available() < 4)
        return false;
    read.answerStatus = buffer.ReadInt();
    if (!ReadPicture(buffer, kMaxPictureBytes, read.pictureSize, read.pictureBytes))
        return false;
    *this = std::move(read);
    return true;
}
