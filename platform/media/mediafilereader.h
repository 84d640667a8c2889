#pragma once
// What a media file holds (picture, sound and script streams, its length) and its first
// picture, for the thumbnails of linked videos. Only local files are read: a stream address
// ("http...") is refused before any file access.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct MediaFileInfo {
    bool hasVideo = false;
    bool hasAudio = false;
    // A text track: the script commands of the program's own recordings.
    bool hasScript = false;
    // Nanoseconds; 0 when the file does not tell.
    std::int64_t duration = 0;
};

// A picture as a device-independent bitmap's pixel rows: 24 bits per pixel in blue, green,
// red order, rows bottom-up, each row padded to a multiple of 4 bytes.
struct MediaFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rows;
};

// Whether the path names a stream address rather than a file ("http" in any case).
bool IsStreamAddress(const std::string& path);

// The streams of a local media file; false with the reason in error when it cannot be read.
bool ReadMediaFileInfo(const std::string& path, MediaFileInfo& info, std::string& error);

// The first picture of a local media file's first video stream; false with the reason in error
// when the file has none, cannot be decoded or does not answer within a generous ceiling.
bool GrabFirstVideoFrame(const std::string& path, MediaFrame& frame, std::string& error);

} // namespace plat
