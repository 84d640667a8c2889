#include "app/settings/designcolor.h"

#include <algorithm>

namespace {

// The high byte of a 16-bit-scale component, 255 at most.
unsigned DesignColourChannel(std::uint32_t component) {
    return std::min<std::uint32_t>(component >> 8, 255);
}

} // namespace

Color ColorFromRGB(std::uint32_t rgb) {
    return Color(static_cast<unsigned long>(rgb & 0xFFFFFFu));
}

Color ColorFrom16BitComponents(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    // Color's channel constructor takes 16-bit-scale values.
    return Color(DesignColourChannel(red) << 8, DesignColourChannel(green) << 8,
                 DesignColourChannel(blue) << 8);
}
