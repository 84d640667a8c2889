#pragma once
// The bump-map texels of the formats 60 (V8U8), 61 (L6V5U5) and 62 (X8L8V8U8) as the device's
// fragment program reads them. The caller hands each texel in the low bytes of a 32-bit word,
// in the format's own layout; the device keeps one layout for all three: red the signed du
// and green the signed dv, both biased by 128, blue the luminance from 0 to 255 (255 where
// the format has none), alpha 255.
#include <cstdint>
#include <vector>

namespace plat::gl {

constexpr std::uint32_t kFormatV8U8 = 60;
constexpr std::uint32_t kFormatL6V5U5 = 61;
constexpr std::uint32_t kFormatX8L8V8U8 = 62;

bool IsBumpFormat(std::uint32_t format);

// The texels in the device's layout, as 32-bit ARGB words; null texels give flat ones.
std::vector<std::uint32_t> DecodeBumpTexels(std::uint32_t format, const std::uint32_t* texels,
                                            std::size_t count);

} // namespace plat::gl
