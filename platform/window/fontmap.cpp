#include "platform/window/fontmap.h"

#include <algorithm>
#include <array>
#include <cctype>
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

std::string Lower(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::string MapFontFamily(const std::string& faceName) {
    const std::string key = Lower(faceName);
    for (const auto& [windowsName, installedName] : FontTable) {
        if (key == windowsName) {
            return installedName;
        }
    }
    return faceName;
}

} // namespace plat
