#include "app/core/window/inivalue.h"

#include "app/core/data/base64.h"
#include "app/core/data/bytescrambler.h"
#include "app/core/texts/incfileparser.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The fixed key word of the scrambler behind crypted texts.
constexpr std::uint32_t kCryptedKey = 0x5A3C96E1u;
// The text of a path that is not valid.
constexpr const char* kInvalidPath = "?Invalid?";
// The height of a font whose stored height is 0.
constexpr std::int32_t kDefaultFontHeight = 16;

// The key's text; false when it is missing or empty.
bool ReadText(const Config& config, const SString& key, SString& text) {
    text = config.ReadKey(key);
    return text.Len() > 0;
}

// Reads up to N integers into out; false (out unchanged) when none is read.
template <std::size_t N>
bool ReadIntegers(const Config& config, const SString& key, std::array<std::int32_t, N>& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    std::array<std::int32_t, N> values{};
    if (ParseIntegerList(text, values.data(), static_cast<int>(N)) == 0)
        return false;
    out = values;
    return true;
}

} // namespace

Config ConstructConfigForPath(const DirEntry& path) {
    return Config(path.GetFull());
}

Config ConstructConfig(const SString& path) {
    return Config(path);
}

Config ConstructAppConfig() {
    return Config();
}

bool ConfigKeyLess(const SString& keyA, const SString& keyB) {
    return keyA < keyB;
}

void WriteConfigString(Config& config, const SString& key, const SString& value) {
    config.WriteKey(key, value);
}

void WriteConfigInt(Config& config, const SString& key, std::int32_t value) {
    config.WriteKey(key, SString(static_cast<int>(value)));
}

void WriteConfigLong(Config& config, const SString& key, std::int32_t value) {
    WriteConfigInt(config, key, value);
}

void WriteConfigLong(Config& config, const SString& key, const std::int32_t* value) {
    WriteConfigInt(config, key, *value);
}

void WriteConfigBool(Config& config, const SString& key, bool value) {
    config.WriteKey(key, value ? "2" : "1");
}

void WriteConfigPath(Config& config, const SString& key, const DirEntry& value) {
    if (!value.IsValid()) {
        config.WriteKey(key, kInvalidPath);
        return;
    }
    DirEntry absolute = value;
    absolute.ToAbs();
    config.WriteKey(key, absolute.GetFull());
}

bool ReadConfigString(const Config& config, const SString& key, SString& out) {
    out = config.ReadKey(key, out);
    return out.Len() > 0;
}

bool ReadConfigBool(const Config& config, const SString& key, bool& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    out = static_cast<int>(text) == 2;
    return true;
}

bool ReadConfigChar(const Config& config, const SString& key, std::uint8_t& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    out = static_cast<std::uint8_t>(text[0]);
    return true;
}

bool ReadConfigShort(const Config& config, const SString& key, std::int16_t& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    out = static_cast<short>(text);
    return true;
}

bool ReadConfigInt(const Config& config, const SString& key, std::int32_t& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    out = static_cast<int>(text);
    return true;
}

bool ReadConfigUInt(const Config& config, const SString& key, std::uint32_t& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    out = static_cast<unsigned int>(text);
    return true;
}

bool ReadConfigLong(const Config& config, const SString& key, std::int32_t& out) {
    return ReadConfigInt(config, key, out);
}

bool ReadConfigULong(const Config& config, const SString& key, std::uint32_t& out) {
    return ReadConfigUInt(config, key, out);
}

bool ReadConfigDate(const Config& config, const SString& key, std::uint32_t& out) {
    std::int32_t value = 0;
    if (!ReadConfigInt(config, key, value))
        return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

bool ReadConfigInt64(const Config& config, const SString& key, std::int64_t& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    out = static_cast<long long>(text);
    return true;
}

bool ReadConfigFloat(const Config& config, const SString& key, float& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    out = static_cast<float>(std::atof(text.GetStr()));
    return true;
}

bool ReadConfigDouble(const Config& config, const SString& key, double& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    out = std::atof(text.GetStr());
    return true;
}

bool ReadConfigVector(const Config& config, const SString& key, Point3D& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    double values[3] = {};
    if (ParseRealList(text, values, 3) == 0)
        return false;
    out = Point3D(values[0], values[1], values[2]);
    return true;
}

bool ReadConfigRect(const Config& config, const SString& key, CRectangle& out) {
    std::array<std::int32_t, 4> values{};
    if (!ReadIntegers(config, key, values))
        return false;
    out = CRectangle(values[0], values[1], values[2], values[3]);
    return true;
}

bool ReadConfigPoint(const Config& config, const SString& key, Point& out) {
    std::array<std::int32_t, 2> values{};
    if (!ReadIntegers(config, key, values))
        return false;
    out = Point(values[0], values[1]);
    return true;
}

bool ReadConfigSize(const Config& config, const SString& key, Size& out) {
    std::array<std::int32_t, 2> values{};
    if (!ReadIntegers(config, key, values))
        return false;
    out = Size(values[0], values[1]);
    return true;
}

bool ReadConfigRange(const Config& config, const SString& key, Range& out) {
    std::array<std::int32_t, 2> values{};
    if (!ReadIntegers(config, key, values))
        return false;
    out = Range(values[0], values[1]);
    return true;
}

bool ReadConfigLanguageChoice(const Config& config, const SString& key,
                              std::array<std::int32_t, 3>& out) {
    return ReadIntegers(config, key, out);
}

bool ReadConfigColor(const Config& config, const SString& key, Color& out) {
    std::array<std::int32_t, 3> intensities{};
    if (!ReadIntegers(config, key, intensities))
        return false;
    out = Color(static_cast<unsigned>(intensities[0]), static_cast<unsigned>(intensities[1]),
                static_cast<unsigned>(intensities[2]));
    return true;
}

bool ReadConfigFont(const Config& config, const SString& key, Font& out) {
    SString text;
    SString name;
    std::int32_t value = 0;
    if (!ReadText(config, key, text) || !ParseNamedValue(text, name, value))
        return false;
    name.ReplaceAllChars('_', ' ');
    out = Font(name, value == 0 ? kDefaultFontHeight : value);
    return true;
}

bool ReadConfigPath(const Config& config, const SString& key, DirEntry& out) {
    SString text;
    if (!ReadText(config, key, text))
        return false;
    out = text[0] == '?' ? DirEntry() : DirEntry(text);
    return true;
}

bool ReadConfigCrypted(const Config& config, const SString& key, SString& out) {
    SString text;
    if (!ReadConfigString(config, key, text))
        return false;
    std::vector<std::uint8_t> bytes(text.Len() + 10, 0);
    std::int32_t count = 0;
    DecodeSixBit(bytes.data(), count, text);
    ByteScrambler(kCryptedKey).Unscramble(bytes.data(), count, true);
    bytes[static_cast<std::size_t>(count)] = 0;
    out = SString(reinterpret_cast<const char*>(bytes.data()));
    return true;
}
