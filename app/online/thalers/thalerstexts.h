#pragma once
// Reading the texts and extension blocks of the thalers records: a text that the payload holds
// but that is longer than its limit or cut short refuses the record; a payload that ends early
// reads empty texts and zeros.
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

namespace thalers {

// Reads a text of at most limit characters into text; false when it is refused.
bool ReadText(DataBuffer& payload, std::int32_t limit, SString& text);
// Skips an extension block (a byte count and that many bytes); false when the count is
// negative or larger than the payload's rest.
bool SkipExtension(DataBuffer& payload);
// Writes an empty extension block.
void WriteExtension(DataBuffer& payload);

} // namespace thalers
