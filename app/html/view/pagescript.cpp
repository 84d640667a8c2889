/*
 * Carries texts between the program and the scripts of a page. ListOf builds a script whose answer
 * ReadList splits at the commas and decodes through PercentDecoded, so the two must keep to the
 * same format. Literal serves the other direction and quotes a text for use inside a script.
 */
#include "app/html/view/pagescript.h"

#include <charconv>
#include <cstdio>

namespace PageScript {

namespace {

// The byte two hexadecimal digits at `digits` name; -1 unless both are digits.
int HexPair(const char* digits) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits, digits + 2, value, 16);
    // The end check refuses a pair such as 4g, where parsing stops after one digit without an
    // error.
    return error == std::errc() && end == digits + 2 ? static_cast<int>(value) : -1;
}

} // namespace

std::string Literal(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and fall under the
        // control character test.
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (code < 0x20 || c == '<') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", code);
            result += escape;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

std::string ListOf(const std::string& arrayExpression) {
    // encodeURIComponent writes a comma inside an item as %2C, so a comma in the answer can only
    // be a separator.
    return "Array.prototype.map.call(" + arrayExpression +
           ", function (v) { return v === null || v === undefined ? '!' : "
           "encodeURIComponent(v); }).join(',')";
}

std::vector<std::optional<std::string>> ReadList(const std::string& answer) {
    std::vector<std::optional<std::string>> items;
    if (answer.empty())
        return items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = answer.find(',', start);
        const std::string item = answer.substr(start, comma - start);
        if (item == "!")
            items.emplace_back(std::nullopt);
        else
            items.emplace_back(PercentDecoded(item));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return items;
}

std::string PercentDecoded(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decoding is a single pass: %2541 becomes %41, not A. A percent sign without two
        // hexadecimal digits after it is kept as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int byte = HexPair(text.data() + i + 1);
            if (byte >= 0) {
                result += static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

} // namespace PageScript
