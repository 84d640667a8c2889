/*
 * Translates asked-for face names into installed families and scales interface text heights. Both
 * name lookups lower the asked name first and compare it whole with lower-case tables, so new
 * table entries must be lower case.
 */
#include "platform/window/fontmap.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace plat {

namespace {

// Metric-compatible Liberation faces where they exist, DejaVu for the rest.
constexpr std::array<std::pair<const char*, const char*>, 10> FontTable{{
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"tahoma", "DejaVu Sans"},
    {"segoe ui", "DejaVu Sans"},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"marlett", "DejaVu Sans"},
}};

// The faces of the program's interface texts, lower case.
constexpr std::array<const char*, 7> InterfaceFaces{
    "ms sans serif", "microsoft sans serif", "ms shell dlg", "ms shell dlg 2", "segoe ui",
    "tahoma",        "sans serif",
};

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 may be in a plain char.
std::string Lower(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

// "ARIAL" gives "Liberation Sans"; an unlisted name comes back in its own spelling, not the
// lowered one.
std::string MapFontFamily(const std::string& faceName) {
    const std::string key = Lower(faceName);
    for (const auto& [windowsName, installedName] : FontTable) {
        if (key == windowsName) {
            return installedName;
        }
    }
    return faceName;
}

bool IsInterfaceFace(const std::string& faceName) {
    const std::string key = Lower(faceName);
    return std::any_of(InterfaceFaces.begin(), InterfaceFaces.end(),
                       [&](const char* face) { return key == face; });
}

int InterfaceTextHeight(int pixelHeight, double desktopPointSize) {
    if (desktopPointSize <= 0)
        return pixelHeight;
    // With 16 pixels and 10 points, 16 * 10 / 9 = 17.8 rounds to 18; 1 pixel at 4 points rounds to
    // 0 and is raised to 1.
    const long scaled = std::lround(pixelHeight * desktopPointSize / kQtDefaultPointSize);
    return static_cast<int>(std::max(scaled, 1L));
}

} // namespace plat
