#pragma once
// What a JPEG file's markers say before the picture is decoded: whether it is a whole JPEG
// (start marker, a frame header, end marker) and its size and depth, so that a picture that is
// no JPEG or was cut short is refused instead of shown half.
#include <cstddef>
#include <cstdint>
#include <string>

struct JpegInfo {
    bool valid = false;
    int width = 0;
    int height = 0;
    // Sample precision times the number of components (24 for colour, 8 for grey).
    int bitsPerPixel = 0;
};

JpegInfo InspectJpeg(const std::uint8_t* data, std::size_t size);
// The file's JPEG markers; invalid when it does not open.
JpegInfo InspectJpegFile(const std::string& path);
