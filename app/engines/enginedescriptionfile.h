#pragma once
// Engine description files (ini text naming an engine, its author and the file that holds
// it), paths written in them, their Chess960 switch, and version numbers from engine names.
#include "framework/base/sstring.h"

#include <cstdint>
#include <utility>

// Reads group "ENGINE": Name, then Author, then Filename (resolved against the file's folder),
// each only when the one before was present. True only when all three are; outputs whose key
// was not read or empty keep their content. False at once when the file does not exist.
bool ReadEngineDescriptionFile(const SString& descriptionPath, SString& name, SString& author,
                               SString& filePath);
// An absolute value as it is; otherwise the description file's folder followed by the value,
// a leading ".\" or "./" dropped.
SString ResolveEnginePath(const SString& value, const SString& descriptionPath);
// Group "OPTIONS", key "UCI_Chess960": on when its first character is t or T.
bool ReadChess960Switch(const SString& descriptionPath);
// (major, minor) from the digits of the name from start on: "10.1" gives (10, 1); a year or
// 960 alone is the minor number of release 0; "(NO MMX)" builds count one lower.
std::pair<std::int32_t, std::int32_t> ParseEngineVersion(const SString& name, unsigned start = 0);
