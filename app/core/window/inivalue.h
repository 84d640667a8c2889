#pragma once
// Typed settings values in text ini files: one fixed text form per value type, so that every
// owner reads what another wrote. Each reader takes a Config whose group the caller selected,
// a key and the variable to fill; it answers false and leaves the variable unchanged when the
// key is missing or empty. Each writer stores the value's text form under the key.
#include "framework/base/config.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"

#include <array>
#include <cstdint>

// A Config over the file named by the entry's full text.
Config ConstructConfigForPath(const DirEntry& path);
// A Config over the file named by the text.
Config ConstructConfig(const SString& path);
// A Config over the application's own ini file (in the user's configuration folder).
Config ConstructAppConfig();
// The order of configuration items by key: the framework string's less-than.
bool ConfigKeyLess(const SString& keyA, const SString& keyB);

// Writes the text itself.
void WriteConfigString(Config& config, const SString& key, const SString& value);
// Writes the decimal value, "-" before a negative one.
void WriteConfigInt(Config& config, const SString& key, std::int32_t value);
// Writes the decimal value as WriteConfigInt does.
void WriteConfigLong(Config& config, const SString& key, std::int32_t value);
// Writes the value that the pointer shows.
void WriteConfigLong(Config& config, const SString& key, const std::int32_t* value);
// Writes "2" for true and "1" for false.
void WriteConfigBool(Config& config, const SString& key, bool value);
// Writes the absolute full path, or "?Invalid?" for a path that is not valid.
void WriteConfigPath(Config& config, const SString& key, const DirEntry& value);

// Reads with the current content of out as default; true when out is now not empty.
bool ReadConfigString(const Config& config, const SString& key, SString& out);
// True exactly when the text's integer value is 2.
bool ReadConfigBool(const Config& config, const SString& key, bool& out);
// The first character of the text.
bool ReadConfigChar(const Config& config, const SString& key, std::uint8_t& out);
// The integer value cut to 16 bits.
bool ReadConfigShort(const Config& config, const SString& key, std::int16_t& out);
// The integer value (leading blanks and a sign allowed; stops at the first non-digit).
bool ReadConfigInt(const Config& config, const SString& key, std::int32_t& out);
// The leading decimal digits only (a blank or sign first reads as 0), modulo 2^32.
bool ReadConfigUInt(const Config& config, const SString& key, std::uint32_t& out);
// The 32-bit integer value.
bool ReadConfigLong(const Config& config, const SString& key, std::int32_t& out);
// The leading decimal digits only, as ReadConfigUInt.
bool ReadConfigULong(const Config& config, const SString& key, std::uint32_t& out);
// The 32-bit integer value stored as an unsigned 32-bit date.
bool ReadConfigDate(const Config& config, const SString& key, std::uint32_t& out);
// The 64-bit integer value.
bool ReadConfigInt64(const Config& config, const SString& key, std::int64_t& out);
// The C library's conversion of the whole text.
bool ReadConfigFloat(const Config& config, const SString& key, float& out);
// The C library's conversion of the whole text.
bool ReadConfigDouble(const Config& config, const SString& key, double& out);
// Three real numbers x, y, z; missing ones are 0; false when none is read.
bool ReadConfigVector(const Config& config, const SString& key, Point3D& out);
// Four integers left, top, right, bottom; missing ones are 0; false when none is read.
bool ReadConfigRect(const Config& config, const SString& key, CRectangle& out);
// Two integers x, y.
bool ReadConfigPoint(const Config& config, const SString& key, Point& out);
// Two integers width, height.
bool ReadConfigSize(const Config& config, const SString& key, Size& out);
// Two integers low, high.
bool ReadConfigRange(const Config& config, const SString& key, Range& out);
// Three integers of a language choice.
bool ReadConfigLanguageChoice(const Config& config, const SString& key,
                              std::array<std::int32_t, 3>& out);
// Red, green and blue from three 16-bit intensities (each shifted right by 8, at most 255).
bool ReadConfigColor(const Config& config, const SString& key, Color& out);
// A font of the face name (each "_" a blank) and the height (0 becomes 16).
bool ReadConfigFont(const Config& config, const SString& key, Font& out);
// A text starting with "?" gives an empty, invalid path; any other text is the path.
bool ReadConfigPath(const Config& config, const SString& key, DirEntry& out);
// A text kept in the six-bit text form of scrambled bytes, unscrambled.
bool ReadConfigCrypted(const Config& config, const SString& key, SString& out);
