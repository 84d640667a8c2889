#pragma once
// The binary form of DirectX ".x" files ("xof 0303bin 0032"): a stream of little-endian token
// records (names, strings, integers, GUIDs, integer and float lists, marks). It is turned into
// the text form's tokens, which the text reader then reads, so that both forms of a mesh
// give the same content. Every count is checked against the bytes left.
#include <string>
#include <string_view>

// The text of the binary body (what follows the 16-byte header); doubles when the header gives
// 64-bit floats. False, with the reason, for a damaged or cut stream.
bool XBinaryToText(std::string_view body, bool doubles, std::string& text, std::string& why);
