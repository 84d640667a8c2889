#pragma once
// The two text forms of the search-mask stream: a fixed 64-byte field and a length-prefixed
// string.
#include "framework/base/sstring.h"

#include <cstdint>

class RZStream;

// Width of a fixed text field.
constexpr std::int32_t kMaskText64 = 64;

// Writes the text's first 64 bytes, zero-padded to 64 bytes.
void WriteText64(RZStream& stream, const SString& text);
// Reads a 64-byte field up to its first zero byte.
SString ReadText64(RZStream& stream);
// Reads a length-prefixed string into text; false when the stored length is negative or above
// 999 (the writer never stores more, so the stream is damaged) or the characters end early.
bool ReadMaskString(RZStream& stream, SString& text);
