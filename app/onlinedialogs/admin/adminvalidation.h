#pragma once
// The data exchange checks of the administration dialogs that the platform's exchange lacks.
#include "platform/dialogs/dialog.h"

#include <charconv>
#include <string>

namespace adminvalidation {

// Fails a saving exchange when the text is longer than maximum characters.
inline void MaxChars(plat::CDataExchange* exchange, const std::string& text, std::size_t maximum) {
    if (exchange->m_bFailed || !exchange->m_bSaveAndValidate)
        return;
    if (text.size() > maximum)
        exchange->Fail();
}

// A whole number with an optional sign and nothing else; false for anything other.
inline bool ParseInt(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return first != last && error == std::errc() && end == last;
}

} // namespace adminvalidation
