/*
 * Parses typed text with strtoll, which stops at the first character that does not fit, and holds
 * the result within int: "3000000000" gives 2147483647.
 */
#include "app/clocks/dialogs/dialognumbers.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

int Clamped(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

} // namespace

int LeadingInteger(const std::string& text) {
    return Clamped(std::strtoll(text.c_str(), nullptr, 10));
}

int LeadingDigits(const std::string& text) {
    // Turns away signs and leading blanks, which strtoll would accept: "-5" gives 0 here.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
        return 0;
    return LeadingInteger(text);
}
