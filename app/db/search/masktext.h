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
// Reads a length-prefixed string; a stored length above 999 gives the empty text and leaves
// the characters unread.
SString ReadMaskString(RZStream& stream);
