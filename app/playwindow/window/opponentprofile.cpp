/*
 * Reads a player's record from the buffer, keeps its picture as JPEG bytes and decodes them only
 * when the picture is asked for. ReadOpponentProfile stores the bytes through SetJpegData, which
 * drops the decoded picture, and GetPicture decodes on demand once ReadJpegSize has found the
 * dimensions. Fields are stored as they are read, so a refused record may leave a partly changed
 * profile.
 */
#include "app/playwindow/window/opponentprofile.h"

#include "app/core/data/databuffer.h"

#include <new>

OpponentProfile::OpponentProfile(const OpponentProfile& other) {
    *this = other;
}

OpponentProfile& OpponentProfile::operator=(const OpponentProfile& other) {
    if (this == &other)
        return *this;
    name = other.name;
    firstText = other.firstText;
    secondText = other.secondText;
    longText = other.longText;
    middleText = other.middleText;
    lastText = other.lastText;
    value = other.value;
    place = other.place;
    date = other.date;
    rank = other.rank;
    smallValue = other.smallValue;
    wordValue = other.wordValue;
    jpegData = other.jpegData;
    // With bytes present the bitmap is left empty and GetPicture rebuilds it; without bytes the
    // other's bitmap is the only picture there is, so it is copied.
    picture = jpegData.empty() ? other.picture : Bitmap();
    return *this;
}

void OpponentProfile::SetJpegData(std::vector<std::uint8_t> data) {
    jpegData = std::move(data);
    // GetPicture returns a bitmap that already has a width, so an old one left here would hide the
    // new bytes.
    picture = Bitmap();
}

const Bitmap& OpponentProfile::GetPicture() {
    if (picture.GetSize().Width() > 0 || jpegData.empty() ||
        jpegData.size() > static_cast<std::size_t>(kMaxPictureBytes))
        return picture;
    // The dimensions are checked before the decoder runs, since a few bytes can announce a very
    // large picture: 2049 by 10 is refused on its width alone.
    int width = 0;
    int height = 0;
    if (!ReadJpegSize(jpegData.data(), jpegData.size(), width, height) || width <= 0 ||
        height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return picture;
    picture.ConstructFromJPEGData(jpegData.data(), static_cast<int>(jpegData.size()));
    return picture;
}

bool ReadJpegSize(const std::uint8_t* data, std::size_t length, int& width, int& height) {
    if (length < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    std::size_t at = 2;
    while (at + 4 <= length) {
        if (data[at] != 0xFF)
            return false;
        const std::uint8_t marker = data[at + 1];
        // 0xFF may be repeated as fill before a marker, so only one byte is skipped.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // The big-endian length counts its own two bytes, so less than 2 is invalid; with a length
        // of 16 a segment at 2 is followed by one at 20.
        const std::size_t segment = (static_cast<std::size_t>(data[at + 2]) << 8) | data[at + 3];
        if (segment < 2)
            return false;
        // The frame headers SOF0 to SOF15, leaving out DHT (C4), JPG (C8) and DAC (CC).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length, precision, height and width take nine bytes, seven of which count
            // towards the segment length.
            if (at + 9 > length || segment < 7)
                return false;
            height = (data[at + 5] << 8) | data[at + 6];
            width = (data[at + 7] << 8) | data[at + 8];
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return false;
        at += 2 + segment;
    }
    return false;
}

namespace {

bool ReadInt32(DataBuffer& buffer, std::int32_t& value) {
    std::uint32_t word = 0;
    if (!buffer.ReadUInt(word))
        return false;
    value = static_cast<std::int32_t>(word);
    return true;
}

bool ReadTexts(OpponentProfile& profile, DataBuffer& buffer) {
    return buffer.ReadString(profile.name, OpponentProfile::kNameLength) &&
           buffer.ReadString(profile.firstText, OpponentProfile::kShortTextLength) &&
           buffer.ReadString(profile.secondText, OpponentProfile::kShortTextLength) &&
           buffer.ReadString(profile.longText, OpponentProfile::kLongTextLength) &&
           buffer.ReadString(profile.middleText, OpponentProfile::kMiddleTextLength) &&
           buffer.ReadString(profile.lastText, OpponentProfile::kLastTextLength);
}

// The picture's length and bytes; a length outside 0 to kMaxPictureBytes or bytes cut short
// refuse the record.
bool ReadPicture(OpponentProfile& profile, DataBuffer& buffer) {
    std::int32_t length = 0;
    if (!ReadInt32(buffer, length) || length < 0 || length > OpponentProfile::kMaxPictureBytes)
        return false;
    if (length == 0) {
        profile.SetJpegData({});
        return true;
    }
    // Checked before the allocation, so a length the buffer cannot back reserves no memory.
    if (buffer.Available() < length)
        return false;
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (buffer.Read(bytes.data(), length) != length)
        return false;
    profile.SetJpegData(std::move(bytes));
    return true;
}

} // namespace

// The place is not part of the record and keeps its earlier value.
bool ReadOpponentProfile(OpponentProfile& profile, DataBuffer& buffer) {
    if (!ReadTexts(profile, buffer) || !ReadInt32(buffer, profile.value) ||
        !ReadPicture(profile, buffer))
        return false;
    std::uint32_t dateWord = 0;
    if (!buffer.ReadUInt(dateWord))
        return false;
    profile.date = PackedDate(dateWord);
    if (!profile.rank.Read(buffer))
        return false;
    std::uint32_t last = 0;
    if (!buffer.ReadUInt(last))
        return false;
    // Bits 8 to 15 are dropped: 0x00120034 gives 0x34 and 0x12.
    profile.smallValue = static_cast<std::uint8_t>(last & 0xFF);
    profile.wordValue = static_cast<std::uint16_t>(last >> 16);
    return true;
}
