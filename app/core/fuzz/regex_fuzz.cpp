// Regular expressions: the input up to its first zero byte is a pattern in ATL syntax, the rest
// a text matched against it and against the e-mail pattern.
#include "app/core/regex/regex.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(bytes, 0, size);
    const std::size_t split = zero ? static_cast<const char*>(zero) - bytes : size;
    const std::string pattern(bytes, split);
    const std::size_t textStart = split < size ? split + 1 : size;
    const std::size_t textLength = std::min<std::size_t>(size - textStart, StringMaxLength);
    const SString text(bytes + textStart, 0, static_cast<unsigned>(textLength), true);
    RegEx own(pattern.c_str());
    if (own.Match(text)) {
        for (int i = 0; i < own.GetGroupCount(); ++i)
            own.GetGroup(i);
    }
    RegEmail email;
    email.Match(text);
    return 0;
}
