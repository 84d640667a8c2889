/*
 * Turns bump-map texels of three packed formats into one 32-bit layout: DecodeBumpTexels passes
 * each word through DecodeOne, whose two branches both pack their result with DeviceTexel.
 */
#include "platform/gl/bumptexels.h"

namespace plat::gl {

namespace {

// A signed offset of the bump formats as an unsigned byte biased by 128.
std::uint32_t BiasedOffset(std::int32_t offset) {
    // An offset of -128 gives 0, 0 gives 128 and 127 gives 255.
    return std::uint32_t(offset + 128) & 0xFF;
}

// A five-bit two's-complement field widened to the eight-bit range.
std::int32_t SignedFiveBits(std::uint32_t field) {
    // Field 15 gives 120, field 16 gives -128 and field 31, which is -1, gives -8.
    const std::int32_t value = std::int32_t(field & 31);
    return (value >= 16 ? value - 32 : value) * 8;
}

std::uint32_t DeviceTexel(std::int32_t du, std::int32_t dv, std::uint32_t luminance) {
    return 0xFF000000u | BiasedOffset(du) << 16 | BiasedOffset(dv) << 8 | (luminance & 0xFF);
}

std::uint32_t DecodeOne(std::uint32_t format, std::uint32_t word) {
    if (format == kFormatL6V5U5) {
        // Six bits are stretched to eight with rounding: 32 gives (8160 + 31) / 63 = 130, and 63
        // gives 255.
        const std::uint32_t luminance6 = (word >> 10) & 63;
        return DeviceTexel(SignedFiveBits(word), SignedFiveBits(word >> 5),
                           (luminance6 * 255 + 31) / 63);
    }
    // The int8_t casts restore the sign, so byte 0xFF is -1.
    const auto du = std::int32_t(std::int8_t(word & 0xFF));
    const auto dv = std::int32_t(std::int8_t((word >> 8) & 0xFF));
    const std::uint32_t luminance = format == kFormatX8L8V8U8 ? (word >> 16) & 0xFF : 255;
    return DeviceTexel(du, dv, luminance);
}

} // namespace

bool IsBumpFormat(std::uint32_t format) {
    return format == kFormatV8U8 || format == kFormatL6V5U5 || format == kFormatX8L8V8U8;
}

std::vector<std::uint32_t> DecodeBumpTexels(std::uint32_t format, const std::uint32_t* texels,
                                            std::size_t count) {
    std::vector<std::uint32_t> decoded(count);
    for (std::size_t i = 0; i < count; ++i)
        decoded[i] = DecodeOne(format, texels ? texels[i] : 0);
    return decoded;
}

} // namespace plat::gl
