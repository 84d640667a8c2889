/*
 * Judges from the markers alone whether bytes form a whole JPEG, and reads the size and depth
 * without decoding. InspectJpegFile loads the file into memory and hands it to InspectJpeg, which
 * checks both ends and then walks the segments up to the first frame header. Leaving before that
 * header gives the default, invalid result.
 */
#include "app/online/streaming/jpegcheck.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

// Start-of-frame markers: C0 to CF without C4 (Huffman tables), C8 (reserved), CC (arithmetic
// conditioning).
bool IsFrameMarker(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

int BigEndian16(const std::uint8_t* at) {
    return (at[0] << 8) | at[1];
}

} // namespace

JpegInfo InspectJpeg(const std::uint8_t* data, std::size_t size) {
    JpegInfo info;
    // The size test comes first, so empty input is not dereferenced and size - 2 below cannot
    // wrap.
    if (size < 4 || data[0] != kMarker || data[1] != kStartOfImage)
        return info;
    // A whole file ends with its end marker.
    if (data[size - 2] != kMarker || data[size - 1] != kEndOfImage)
        return info;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != kMarker)
            return info;
        const std::uint8_t marker = data[at + 1];
        const int length = BigEndian16(data + at + 2);
        // The length counts its own two bytes but not the marker's: a 6-byte body gives 8, so with
        // at = 2 the segment ends at 12, which must not exceed size.
        if (length < 2 || at + 2 + static_cast<std::size_t>(length) > size)
            return info;
        if (IsFrameMarker(marker)) {
            // Two length bytes and six field bytes make 8, which keeps frame[5] inside the
            // segment.
            if (length < 8)
                return info;
            const std::uint8_t* frame = data + at + 4;
            info.height = BigEndian16(frame + 1);
            info.width = BigEndian16(frame + 3);
            info.bitsPerPixel = frame[0] * frame[5];
            info.valid = info.width > 0 && info.height > 0 && info.bitsPerPixel > 0;
            return info;
        }
        if (marker == kStartOfScan)
            return info; // a scan before any frame header
        at += 2 + static_cast<std::size_t>(length);
    }
    return info;
}

JpegInfo InspectJpegFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return InspectJpeg(bytes.data(), bytes.size());
}
