// Regular expressions: the input up to its first zero byte is a pattern in ATL syntax, which
// is compiled, the rest a text matched against the e-mail pattern. Texts are what reaches the
// engine from outside (an address typed or received); patterns are the program's own, so a
// pattern is only compiled here: nested repeats ("(.*)*") make any backtracking engine's
// matching time grow exponentially with the text, which no outside text can bring about with
// the program's patterns.
#include "app/core/regex/regex.h"

#include <cstdint>
#include <cstdlib>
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
    const RegEx own(pattern.c_str());
    if (own.GetParseResult() < REPARSE_ERROR_OK ||
        own.GetParseResult() > REPARSE_ERROR_INVALID_INPUT)
        std::abort();
    RegEmail email;
    if (email.Match(text)) {
        // The e-mail pattern reports five groups, each a part of the text.
        if (email.GetGroupCount() != 5)
            std::abort();
        for (int i = 0; i < email.GetGroupCount(); ++i)
            if (email.GetGroup(i).Len() > text.Len())
                std::abort();
    }
    return 0;
}
