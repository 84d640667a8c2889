/*
 * Builds shop addresses from a base supplied by the caller and percent-encoded values. Both
 * builders test the base with IsWebAddress first and return an empty string when it fails, which
 * callers must treat as nothing to open.
 */
#include "app/online/thalers/shopaddress.h"

#include <cctype>

namespace shopaddress {

namespace {

// Only the text is lowered, so start must be given in lower case. The unsigned cast keeps tolower
// defined for bytes above 127.
bool StartsWithNoCase(const std::string& text, const std::string& start) {
    if (text.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i])
            return false;
    return true;
}

// The language part of the thalers page's query: one page for 1, one for 3, one for the rest.
const char* LanguagePage(int language) {
    switch (language) {
    case 1:
        return "de";
    case 3:
        return "fr";
    default:
        return "en";
    }
}

} // namespace

std::string Encode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned bytes keep c >> 4 within 0 to 15; '&' is 0x26 and becomes "%26".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

bool IsWebAddress(const std::string& address) {
    std::size_t hostStart = 0;
    if (StartsWithNoCase(address, "http://"))
        hostStart = 7;
    else if (StartsWithNoCase(address, "https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart >= address.size() || address[hostStart] == '/')
        return false;
    // Spaces and control characters are refused anywhere in the address.
    for (const unsigned char c : address)
        if (c <= ' ' || c == 0x7F)
            return false;
    return true;
}

std::string ForServerShop(const std::string& shop, const std::string& user,
                          const std::string& coin) {
    if (!IsWebAddress(shop))
        return {};
    // Nothing is inserted before "user=", so the shop address must already end in "?" or "&".
    return shop + "user=" + Encode(user) + "&coin=" + Encode(coin);
}

std::string ForThalersPage(const std::string& site, int language, const std::string& user) {
    if (!IsWebAddress(site))
        return {};
    std::string base = site;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/shop/thalers?lang=" + LanguagePage(language) + "&user=" + Encode(user);
}

} // namespace shopaddress
